/*
 * Checks how SDL keys, buttons and axes are translated, and what an InputDevices reads after SDL
 * events have reached it. The first two tests call the mapping functions directly, with SDL not
 * started. The others use a fixture that starts SDL, queues events or drives virtual pads, and
 * then calls frame(), which opens a new input frame before pumping the queue. A pushed event or a
 * changed pad therefore shows in the readings only after the next frame(). Tests that depend on
 * pad numbers are skipped when a real pad is connected.
 */
#include "platform/devices/SdlInput.hpp"

#include <gtest/gtest.h>

#include <set>

#include "platform/devices/SdlKeyMap.hpp"

namespace skid {
namespace {

TEST(SdlKeyMap, PositionForLettersAndDigitsPrintedCharacterForPunctuation) {
    struct Case {
        SDL_Scancode scancode;
        SDL_Keycode keycode;
        KeyId expected;
    };
    // The slash position gives Exclaim or Slash by the character it prints, while the 1 position
    // gives Alpha1 even when it prints an ampersand. The semicolon position printing m gives
    // Semicolon, not M: a printed letter does not override the position.
    const Case cases[] = {
        {SDL_SCANCODE_E, SDLK_e, KeyId::E},
        {SDL_SCANCODE_Q, SDLK_a, KeyId::Q},  // French A key sits where the US Q is
        {SDL_SCANCODE_1, SDLK_AMPERSAND, KeyId::Alpha1},
        {SDL_SCANCODE_0, SDLK_0, KeyId::Alpha0},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, KeyId::LeftArrow},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KeyId::KeypadEnter},
        {SDL_SCANCODE_KP_0, SDLK_KP_0, KeyId::Keypad0},
        {SDL_SCANCODE_F13, SDLK_F13, KeyId::F13},
        {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KeyId::LeftShift},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, KeyId::Return},
        {SDL_SCANCODE_SLASH, SDLK_EXCLAIM, KeyId::Exclaim},
        {SDL_SCANCODE_SLASH, SDLK_SLASH, KeyId::Slash},
        {SDL_SCANCODE_SEMICOLON, SDLK_m, KeyId::Semicolon},
        {SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, KeyId::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SdlKeyMap::key(c.scancode, c.keycode), c.expected) << SDL_GetScancodeName(c.scancode);
    }
    EXPECT_EQ(SdlKeyMap::mouseButton(SDL_BUTTON_LEFT), KeyId::Mouse0);
    // SDL numbers middle 2 and right 3, but here right is Mouse1 and middle is Mouse2, so
    // subtracting one from SDL's number would swap them.
    EXPECT_EQ(SdlKeyMap::mouseButton(SDL_BUTTON_RIGHT), KeyId::Mouse1);
    EXPECT_EQ(SdlKeyMap::mouseButton(SDL_BUTTON_MIDDLE), KeyId::Mouse2);
}

TEST(SdlPadTable, EveryControllerButtonHasItsOwnNumber) {
    std::set<int> seen;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        int n = SdlInput::padButton(b);
        // The touchpad click has no number and gives -1, so it must leave the loop before the
        // range check below.
        if (b == SDL_CONTROLLER_BUTTON_TOUCHPAD) {
            EXPECT_EQ(n, -1);
            continue;
        }
        EXPECT_TRUE(n >= 0 && n < kPadButtonsPerPad) << b;
        // insert() reports false for a number already taken; two buttons sharing one could not be
        // told apart by a binding.
        EXPECT_TRUE(seen.insert(n).second) << "button " << b << " shares " << n;
    }
    std::set<int> axes;
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
        axes.insert(SdlInput::padAxis(a));
    // Six axes filling six numbers also proves that no two share one. Numbering starts at 1, as in
    // "Joystick1Axis1".
    EXPECT_EQ(axes, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

// Events go through SDL's own queue, as they do in the game.
class SdlInputTest : public ::testing::Test {
  protected:
    // The pump after start() lets a pad that is already plugged in be counted before the test body
    // runs; realPadPresent() is asked before the first frame() and relies on it.
    void SetUp() override {
        ASSERT_TRUE(sdl.start());
        sdl.pumpEvents();
    }
    // Handles are closed before their devices are detached. Detaching moves later device indices
    // down, so the loop runs from the highest index and skips none. SDL stops last because the
    // joystick calls need it running.
    void TearDown() override {
        for (SDL_Joystick* j : opened_)
            SDL_JoystickClose(j);
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i) {
            if (SDL_JoystickIsVirtual(i))
                SDL_JoystickDetachVirtual(i);
        }
        sdl.stop();
    }

    // beginFrame comes first so that what the pump delivers counts as new in this frame.
    void frame() {
        in.beginFrame(1.0f / 60.0f);
        sdl.pumpEvents();
    }
    // SDL copies the event into its queue, so the local may go at return. A result of 1 means
    // queued; 0 means an event filter dropped it, and a negative value is an error.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // scancode is the position of the key and keycode what the layout makes of it. Passing a pair
    // that disagrees imitates another layout or a change of layout.
    void key(Uint32 type, SDL_Scancode scancode, SDL_Keycode keycode, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = keycode;
        push(e);
    }
    // The pad numbering is absolute, so a real pad on the machine would shift the virtual ones.
    bool realPadPresent() const { return in.gamepadCount() != 0; }
    // A virtual pad that SDL treats as a game controller with every button and axis.
    SDL_Joystick* attachPad(const char* name) {
        // The axis and button counts match SDL's controller enums, so tests can pass an
        // SDL_CONTROLLER_AXIS_ or SDL_CONTROLLER_BUTTON_ value directly as the virtual pad's
        // index. On failure the result is null and the failure is already recorded; callers must
        // check before using it.
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = name;
        int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* j = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
        EXPECT_NE(j, nullptr) << SDL_GetError();
        if (j)
            opened_.push_back(j);
        return j;
    }
    // The instance ID is read before the close, after which the handle is no longer valid. The
    // device is then found by that ID because indices shift as pads come and go. Taking the handle
    // out of opened_ keeps TearDown from closing it twice.
    void detachPad(SDL_Joystick* j) {
        SDL_JoystickID id = SDL_JoystickInstanceID(j);
        SDL_JoystickClose(j);
        std::erase(opened_, j);
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id)
                SDL_JoystickDetachVirtual(i);
        }
    }

    InputDevices in;
    // Holds a reference to in, so it must be declared after it: built later, destroyed earlier.
    SdlInput sdl{in};
    std::vector<SDL_Joystick*> opened_;
};

TEST_F(SdlInputTest, KeyboardEventsPressAndReleaseKeys) {
    frame();
    key(SDL_KEYDOWN, SDL_SCANCODE_H, SDLK_h);
    frame();
    EXPECT_TRUE(in.keyDown(KeyId::H));
    // An auto-repeat of a key that is already down must keep it held without counting as a second
    // press.
    key(SDL_KEYDOWN, SDL_SCANCODE_H, SDLK_h, 1);
    frame();
    EXPECT_TRUE(in.keyHeld(KeyId::H));
    EXPECT_FALSE(in.keyDown(KeyId::H));
    // The layout changed while the key was down: the release still ends the press it began.
    key(SDL_KEYUP, SDL_SCANCODE_H, SDLK_j);
    frame();
    EXPECT_TRUE(in.keyUp(KeyId::H));
    EXPECT_FALSE(in.keyHeld(KeyId::H));
}

TEST_F(SdlInputTest, MouseEventsDriveButtonsAxesAndThePointer) {
    frame();
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 300;
    e.motion.y = 200;
    e.motion.xrel = 20;
    e.motion.yrel = 10;
    push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 300;
    e.button.y = 200;
    push(e);
    e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 1;
    push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks mouse events it makes up from touches with this ID. The right button is used here
    // so that the check on Mouse1 below shows whether the event was dropped.
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_RIGHT;
    push(e);
    frame();
    EXPECT_TRUE(in.keyDown(KeyId::Mouse0));
    EXPECT_TRUE(in.mouseButtonHeld(0));
    EXPECT_FALSE(in.keyHeld(KeyId::Mouse1));
    EXPECT_FLOAT_EQ(in.axis("Mouse X"), 2.0f);
    // Axes read a tenth of the pixels, and SDL's y grows downwards while the axis grows upwards:
    // yrel 10 becomes -1, xrel 20 becomes 2.
    EXPECT_FLOAT_EQ(in.axis("Mouse Y"), -1.0f);
    EXPECT_FLOAT_EQ(in.axis("Mouse ScrollWheel"), 0.1f);
    ASSERT_EQ(in.pointers().size(), 1u);
    EXPECT_TRUE(in.pointers()[0].pressed);
    EXPECT_EQ(in.pointers()[0].x, 300);
}

TEST_F(SdlInputTest, FingersBecomePointersInWindowPixels) {
    sdl.setWindowSize(800, 600);
    frame();
    for (SDL_FingerID finger : {5, 9}) {
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = finger == 5 ? 0.5f : 0.25f;
        e.tfinger.y = 0.25f;
        push(e);
    }
    frame();
    // No mouse event came, so only the fingers are listed, in the order they touched. SDL gives
    // finger positions as fractions of the window: 0.5 * 800 = 400, 0.25 * 600 = 150 and 0.25 *
    // 800 = 200.
    ASSERT_EQ(in.pointers().size(), 2u);
    EXPECT_EQ(in.pointers()[0].x, 400);
    EXPECT_EQ(in.pointers()[0].y, 150);
    EXPECT_EQ(in.pointers()[1].x, 200);
    EXPECT_TRUE(in.pointers()[0].held && in.pointers()[1].held);
}

TEST_F(SdlInputTest, ControllerMapsOntoTheBindingNames) {
    if (realPadPresent())
        GTEST_SKIP() << "a real gamepad is connected";
    SDL_Joystick* pad = attachPad("Test Pad");
    ASSERT_NE(pad, nullptr);
    frame();
    ASSERT_EQ(in.gamepadCount(), 1);

    struct AxisCase {
        SDL_GameControllerAxis axis;
        Sint16 value;
        const char* name;
        float expected;
    };
    // Both ends must give exactly 1 or -1 although SDL's range is lopsided: -32768 / 32767 would
    // fall just below -1. Stick up is negative in SDL and positive here.
    const AxisCase axes[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, "Joystick1Axis1", 1.0f},
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, "Joystick1Axis1", -1.0f},
        {SDL_CONTROLLER_AXIS_LEFTY, -32768, "Joystick1Axis2", 1.0f},
        {SDL_CONTROLLER_AXIS_RIGHTX, 32767, "Joystick1Axis3", 1.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, "Joystick1Axis5", 1.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, "Joystick1Axis6", 1.0f},
        // A virtual pad's triggers are full-range axes that SDL folds onto 0..32767, so rest is -32768.
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768, "Joystick1Axis6", 0.0f},
    };
    for (const auto& c : axes) {
        SDL_JoystickSetVirtualAxis(pad, c.axis, c.value);
        frame();
        EXPECT_EQ(in.axisRaw(c.name), c.expected) << c.name << " at " << c.value;
    }

    const std::pair<SDL_GameControllerButton, KeyId> buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, KeyId::Joystick1Button16},
        {SDL_CONTROLLER_BUTTON_B, KeyId::Joystick1Button17},
        {SDL_CONTROLLER_BUTTON_START, KeyId::Joystick1Button9},
        {SDL_CONTROLLER_BUTTON_Y, KeyId::Joystick1Button19},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyId::Joystick1Button2},
    };
    for (auto [button, expected] : buttons) {
        SDL_JoystickSetVirtualButton(pad, button, SDL_PRESSED);
        frame();
        // Equality with the lowest key also shows that no lower-numbered key went down along with
        // the expected one.
        EXPECT_EQ(in.lowestKeyDown(), expected) << keyName(expected);
        SDL_JoystickSetVirtualButton(pad, button, SDL_RELEASED);
        frame();
        EXPECT_TRUE(in.keyUp(expected)) << keyName(expected);
    }
}

TEST_F(SdlInputTest, HotPlugRenumbersPads) {
    if (realPadPresent())
        GTEST_SKIP() << "a real gamepad is connected";
    SDL_Joystick* first = attachPad("First Pad");
    SDL_Joystick* second = attachPad("Second Pad");
    ASSERT_TRUE(first && second);
    frame();
    ASSERT_EQ(in.gamepadCount(), 2);

    // Left pressed on purpose, so that the pad is renumbered while one of its buttons is held.
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    frame();
    EXPECT_TRUE(in.keyDown(KeyId::Joystick2Button16));

    // Read back from the device list, so the check below depends on which pad remains and not on
    // how SDL reports its name.
    std::string secondName = in.connectedGamepads()[1];
    detachPad(first);
    frame();
    ASSERT_EQ(in.connectedGamepads(), std::vector<std::string>{secondName});
    // The second pad moves up to number 1 and its held button moves with it; nothing may stay held
    // under the old number.
    EXPECT_TRUE(in.keyHeld(KeyId::Joystick1Button16));
    EXPECT_FALSE(in.keyHeld(KeyId::Joystick2Button16));

    detachPad(second);
    frame();
    EXPECT_EQ(in.gamepadCount(), 0);
}

}  // namespace
}  // namespace skid
