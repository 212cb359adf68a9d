/*
 * Drives InputDevices with made-up key, pad, mouse and touch events and checks what a game would
 * read in each frame. Every frame starts with beginFrame, which ends the previous frame's press
 * and release edges, and the events set after it belong to the new frame. The tests follow those
 * events into key and button queries, raw and smoothed axes, and the pointer list. They also cover
 * pad numbering, dead zones, resets, loss of focus and names that mean nothing.
 */
#include "platform/devices/InputDevices.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Log.hpp"

namespace skid {
namespace {

// Device ids, used for feeding events. Key and axis names use the pad's place in connection order
// instead, so id 10 is read as Joystick1 and id 20 as Joystick2.
constexpr int kPadA = 10;
constexpr int kPadB = 20;

class InputDevicesTest : public ::testing::Test {
  protected:
    // Call this before setting a frame's events, since events set earlier count for the frame
    // before. With the default 0.1 s, a smoothed axis moves by at most 0.3 per frame.
    void next(float dt = 0.1f) { in.beginFrame(dt); }
    void connectTwoPads() {
        in.connectGamepad(kPadA, "Pad A");
        in.connectGamepad(kPadB, "Pad B");
    }

    InputDevices in;
};

TEST_F(InputDevicesTest, DownAndUpLastExactlyOneFrame) {
    connectTwoPads();
    // One keyboard key, one mouse button and one button of the second pad must share the same edge
    // rules. The pad key needs both pads connected, because keys of an absent pad are ignored.
    for (KeyId key : {KeyId::H, KeyId::Mouse0, KeyId::Joystick2Button16}) {
        SCOPED_TRACE(std::string(keyName(key)));
        next();
        in.setKey(key, true);
        // No new frame is needed: an event is visible as soon as it is set.
        EXPECT_TRUE(in.keyHeld(key));
        EXPECT_TRUE(in.keyDown(key));
        EXPECT_FALSE(in.keyUp(key));
        EXPECT_TRUE(in.anyKeyDown());
        next();
        EXPECT_TRUE(in.keyHeld(key));
        EXPECT_FALSE(in.keyDown(key));
        EXPECT_FALSE(in.anyKeyDown());
        next();
        in.setKey(key, false);
        EXPECT_FALSE(in.keyHeld(key));
        EXPECT_TRUE(in.keyUp(key));
        next();
        EXPECT_FALSE(in.keyUp(key));
    }
}

TEST_F(InputDevicesTest, TapWithinOneFrameIsNotLostAndDuplicatesMakeNoEdges) {
    next();
    in.setKey(KeyId::Space, true);
    // The key is already up again, yet press, release and held must all read true until the next
    // frame. Without this, a tap shorter than a frame would be missed by code that polls keyHeld.
    in.setKey(KeyId::Space, false);
    EXPECT_TRUE(in.keyDown(KeyId::Space));
    EXPECT_TRUE(in.keyUp(KeyId::Space));
    EXPECT_TRUE(in.keyHeld(KeyId::Space));
    EXPECT_TRUE(in.buttonHeld("Submit"));
    EXPECT_EQ(in.lowestKeyHeld(), KeyId::Space);
    next();
    EXPECT_FALSE(in.keyHeld(KeyId::Space));

    next();
    // Releasing a key that is already up makes no up edge.
    in.setKey(KeyId::Space, false);
    EXPECT_FALSE(in.keyUp(KeyId::Space));
    in.setKey(KeyId::Space, true);
    next();
    // A second press without a release, as key repeat would send, makes no new down edge.
    in.setKey(KeyId::Space, true);
    EXPECT_FALSE(in.keyDown(KeyId::Space));
    EXPECT_FALSE(in.anyKeyDown());
}

// Menus move the focus with the axes and cars steer with held keys: both must see the tap.
TEST_F(InputDevicesTest, TapBetweenFramesMovesTheAxesForThatFrameOnly) {
    in.connectGamepad(kPadA, "Pad A");
    next();
    in.setKey(KeyId::DownArrow, true);
    in.setKey(KeyId::DownArrow, false);
    // The d-pad arrives as buttons but is also read as pad axis 7, and through that it feeds
    // Horizontal. The tap must reach both.
    in.setGamepadButton(kPadA, GamepadLayout::kDpadRight, true);
    in.setGamepadButton(kPadA, GamepadLayout::kDpadRight, false);
    EXPECT_EQ(in.axisRaw("Vertical"), -1.0f);
    EXPECT_EQ(in.axisRaw("Joystick1Axis7"), 1.0f);
    EXPECT_EQ(in.axisRaw("Horizontal"), 1.0f);
    EXPECT_TRUE(in.keyHeld("down"));
    next();
    EXPECT_EQ(in.axisRaw("Vertical"), 0.0f);
    EXPECT_EQ(in.axisRaw("Joystick1Axis7"), 0.0f);
}

TEST_F(InputDevicesTest, LowestPressedKeyIsTheLowestValue) {
    in.connectGamepad(kPadA, "Pad A");
    next();
    // Pressed from highest to lowest value, so an answer based on the order of pressing would
    // fail.
    in.setKey(KeyId::Joystick1Button16, true);
    in.setKey(KeyId::Mouse0, true);
    in.setKey(KeyId::H, true);
    EXPECT_EQ(in.lowestKeyDown(), KeyId::H);
    EXPECT_EQ(in.lowestKeyHeld(), KeyId::H);
    next();
    EXPECT_EQ(in.lowestKeyDown(), KeyId::None);
    in.setKey(KeyId::H, false);
    // With H up, the lowest held value is Mouse0, which sorts below the pad button still held.
    EXPECT_EQ(in.lowestKeyHeld(), KeyId::Mouse0);
}

TEST_F(InputDevicesTest, PadPressReportsOnlyItsOwnPadName) {
    in.connectGamepad(kPadA, "Pad A");
    next();
    in.setGamepadButton(kPadA, GamepadLayout::kNorth, true);
    // The north button is number 19 of pad 1. The name without a pad number stays up, so a screen
    // that records key bindings gets one definite key.
    EXPECT_EQ(in.lowestKeyDown(), KeyId::Joystick1Button19);
    EXPECT_FALSE(in.keyHeld(KeyId::JoystickButton19));
    EXPECT_FALSE(in.keyDown(KeyId::JoystickButton19));
    // Setting a key without a pad number directly has no effect either.
    in.setKey(KeyId::JoystickButton3, true);
    EXPECT_FALSE(in.keyHeld(KeyId::JoystickButton3));
}

TEST_F(InputDevicesTest, PadsAreNumberedInConnectionOrderAndMoveUpWhenOneLeaves) {
    connectTwoPads();
    // A second connect with a known id is refused and leaves the pad's first name in place.
    EXPECT_FALSE(in.connectGamepad(kPadA, "Pad A again"));
    EXPECT_EQ(in.connectedGamepads(), (std::vector<std::string>{"Pad A", "Pad B"}));
    next();
    // Pressed while this pad is number 2, so the state can be followed when its number changes.
    in.setGamepadButton(kPadB, GamepadLayout::kSouth, true);
    in.setGamepadAxis(kPadB, GamepadLayout::kRightTrigger, 1.0f);
    EXPECT_TRUE(in.keyHeld(KeyId::Joystick2Button16));
    EXPECT_EQ(in.axisRaw("Joystick2Axis6"), 1.0f);

    // Pad B moves up to number 1 and takes its held button and trigger along. Joystick2 must then
    // read as rest, with no stale values left in the vacated place.
    in.disconnectGamepad(kPadA);
    EXPECT_EQ(in.connectedGamepads(), std::vector<std::string>{"Pad B"});
    EXPECT_TRUE(in.keyHeld(KeyId::Joystick1Button16));
    EXPECT_FALSE(in.keyHeld(KeyId::Joystick2Button16));
    EXPECT_EQ(in.axisRaw("Joystick1Axis6"), 1.0f);
    EXPECT_EQ(in.axisRaw("Joystick2Axis6"), 0.0f);

    Log::Capture log;
    // Number 2 has no pad now, so the press is dropped and logged.
    in.setKey(KeyId::Joystick2Button0, true);
    EXPECT_FALSE(in.keyHeld(KeyId::Joystick2Button0));
    EXPECT_TRUE(log.contains("no gamepad 2"));
}

// The 16-bit stick range is lopsided, from -32768 to 32767, yet both ends must give exactly 1 in
// size. One step short of an end must stay below that: -32767 is still above -1. The Up variant
// flips the sign, and a trigger reads anything below 0 as 0.
TEST(GamepadLayoutScaling, FullDeflectionIsExactlyOne) {
    EXPECT_EQ(GamepadLayout::stickValue(32767), 1.0f);
    EXPECT_EQ(GamepadLayout::stickValue(-32768), -1.0f);
    EXPECT_EQ(GamepadLayout::stickValue(0), 0.0f);
    EXPECT_LT(GamepadLayout::stickValue(32766), 1.0f);
    EXPECT_GT(GamepadLayout::stickValue(-32767), -1.0f);
    EXPECT_EQ(GamepadLayout::stickValueUp(-32768), 1.0f);
    EXPECT_EQ(GamepadLayout::stickValueUp(32767), -1.0f);
    EXPECT_EQ(GamepadLayout::triggerValue(32767), 1.0f);
    EXPECT_LT(GamepadLayout::triggerValue(32766), 1.0f);
    EXPECT_EQ(GamepadLayout::triggerValue(0), 0.0f);
    EXPECT_EQ(GamepadLayout::triggerValue(-40), 0.0f);
}

TEST_F(InputDevicesTest, UnknownAxisNamesReadZeroAndWarnOnce) {
    in.connectGamepad(kPadA, "Pad A");
    next();
    // Moves a real axis of the pad, so that a bad name wrongly matched to it would not read 0.
    in.setGamepadAxis(kPadA, 1, 1.0f);
    Log::Capture log;
    for (const char* name : {"", "Joystick3Axis1", "Joystick1Axis11", "Joystick1Axis0", "joystick1axis1",
                             "Mouse Z", "Fire1", "None"}) {
        EXPECT_EQ(in.axisRaw(name), 0.0f) << '"' << name << '"';
        EXPECT_EQ(in.axis(name), 0.0f) << '"' << name << '"';
    }
    // Eight names are read twice each, through axisRaw and axis, but only six warnings may appear.
    // A repeated read adds none, and the empty name is silent.
    EXPECT_EQ(log.count(LogLevel::Warning), 6);
    EXPECT_FALSE(log.contains("\"\""));
}

TEST_F(InputDevicesTest, KeyAndButtonNamesReadAsAxesGiveZeroOrOne) {
    in.connectGamepad(kPadA, "Pad A");
    next();
    EXPECT_EQ(in.axisRaw("Joystick1Button19"), 0.0f);
    in.setGamepadButton(kPadA, GamepadLayout::kNorth, true);
    in.setKey(KeyId::UpArrow, true);
    EXPECT_EQ(in.axisRaw("Joystick1Button19"), 1.0f);
    // The smoothed reading of a key is 1 at once, where a smoothed stick would be at 0.3 after
    // this frame.
    EXPECT_EQ(in.axis("Joystick1Button19"), 1.0f);
    EXPECT_EQ(in.axisRaw("UpArrow"), 1.0f);
}

TEST_F(InputDevicesTest, PadAxisValuesAreClampedAndNanIsRest) {
    in.connectGamepad(kPadA, "Pad A");
    next();
    // Pairs of given and read values. Out-of-range values are clamped to -1 or 1, and NaN becomes
    // 0 so that it cannot spread into steering or smoothing.
    const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {2.0f, 1.0f}, {-7.0f, -1.0f}, {NAN, 0.0f}};
    for (auto [given, read] : cases) {
        in.setGamepadAxis(kPadA, GamepadLayout::kLeftX, given);
        EXPECT_EQ(in.axisRaw("Joystick1Axis1"), read) << given;
    }
    EXPECT_TRUE(in.setAxis("Joystick1Axis5", 1.0f));
    EXPECT_EQ(in.axisRaw("Joystick1Axis5"), 1.0f);
    Log::Capture log;
    EXPECT_FALSE(in.setAxis("Joystick2Axis5", 1.0f));
    // Horizontal is combined from several sources, so it cannot be set directly. It is refused
    // with a warning, like the axis of the absent second pad.
    EXPECT_FALSE(in.setAxis("Horizontal", 1.0f));
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
}

TEST_F(InputDevicesTest, HorizontalAndVerticalCombineKeysSticksAndDpad) {
    in.connectGamepad(kPadA, "Pad A");
    struct Case {
        const char* what;
        std::vector<KeyId> keys;
        float stickX, stickY;
        std::vector<int> padButtons;
        float horizontal, vertical;
    };
    // Opposite keys cancel to 0, and between keys and stick the value larger in size wins instead
    // of the sum. Stick values are rescaled beyond the dead zone: 0.5 reads as 0.375, which is
    // (0.5 - 0.2) / (1 - 0.2), and 0.15 reads as 0.
    const Case cases[] = {
        {"right arrow", {KeyId::RightArrow}, 0, 0, {}, 1, 0},
        {"A", {KeyId::A}, 0, 0, {}, -1, 0},
        {"both arrows cancel", {KeyId::LeftArrow, KeyId::RightArrow}, 0, 0, {}, 0, 0},
        {"W and down cancel", {KeyId::W, KeyId::DownArrow}, 0, 0, {}, 0, 0},
        {"S", {KeyId::S}, 0, 0, {}, 0, -1},
        {"stick inside dead zone", {}, 0.15f, -0.15f, {}, 0, 0},
        {"stick full", {}, 1.0f, -1.0f, {}, 1, -1},
        {"stronger source wins", {KeyId::RightArrow}, -0.6f, 0.5f, {}, 1, 0.375f},
        {"d-pad", {}, 0, 0, {GamepadLayout::kDpadLeft, GamepadLayout::kDpadUp}, -1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the keys and buttons of the previous case, which would otherwise still be held
        // and mix into this one.
        in.resetAxes();
        next();
        for (KeyId k : c.keys)
            in.setKey(k, true);
        for (int b : c.padButtons)
            in.setGamepadButton(kPadA, b, true);
        in.setGamepadAxis(kPadA, GamepadLayout::kLeftX, c.stickX);
        in.setGamepadAxis(kPadA, GamepadLayout::kLeftY, c.stickY);
        EXPECT_FLOAT_EQ(in.axisRaw("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(in.axisRaw("Vertical"), c.vertical);
    }
    // The last case left the d-pad pressed, so its own axes can be read here: left is -1 on axis 7
    // and up is 1 on axis 8.
    EXPECT_EQ(in.axisRaw("Joystick1Axis7"), -1.0f);
    EXPECT_EQ(in.axisRaw("Joystick1Axis8"), 1.0f);
}

TEST_F(InputDevicesTest, LeftAndRightAxesFollowTheirKeys) {
    next();
    in.setKey(KeyId::LeftArrow, true);
    EXPECT_EQ(in.axisRaw("Left"), 1.0f);
    EXPECT_EQ(in.axisRaw("Right"), 0.0f);
    // D counts for Right just as the right arrow does. Left and Right are separate axes, so the
    // left arrow still held does not cancel it.
    in.setKey(KeyId::D, true);
    EXPECT_EQ(in.axisRaw("Right"), 1.0f);
}

// Toward the raw value at 3 per second, snapping to 0 when the raw value changes sign.
TEST_F(InputDevicesTest, SmoothingLaw) {
    struct Step {
        KeyId press, release;
        float expected;
    };
    // Each frame moves by 3 * 0.1 = 0.3. From 0.9 the value stops at the raw 1.0 instead of
    // overshooting. After the release it falls to 0.7, and the left arrow then snaps it to 0 and
    // moves on to -0.3 in the same frame. KeyId::None means no key to press or release in that
    // step.
    const Step steps[] = {
        {KeyId::RightArrow, KeyId::None, 0.3f}, {KeyId::None, KeyId::None, 0.6f},
        {KeyId::None, KeyId::None, 0.9f},       {KeyId::None, KeyId::None, 1.0f},
        {KeyId::None, KeyId::RightArrow, 0.7f}, {KeyId::LeftArrow, KeyId::None, -0.3f},
        {KeyId::None, KeyId::None, -0.6f},      {KeyId::None, KeyId::LeftArrow, -0.3f},
        {KeyId::None, KeyId::None, 0.0f},       {KeyId::None, KeyId::None, 0.0f},
    };
    int frame = 0;
    for (const auto& s : steps) {
        next(0.1f);
        in.setKey(s.press, true);
        in.setKey(s.release, false);
        EXPECT_NEAR(in.axis("Horizontal"), s.expected, 1e-6f) << "frame " << frame++;
    }
}

TEST_F(InputDevicesTest, SmoothedPadAxisLagsTheRawReading) {
    in.connectGamepad(kPadA, "Pad A");
    next(0.1f);
    in.setGamepadAxis(kPadA, GamepadLayout::kLeftX, 1.0f);
    EXPECT_EQ(in.axisRaw("Joystick1Axis1"), 1.0f);
    EXPECT_NEAR(in.axis("Joystick1Axis1"), 0.3f, 1e-6f);
    next(0.1f);
    in.setGamepadAxis(kPadA, GamepadLayout::kLeftX, -1.0f);
    // The raw value went from 1 to -1, so smoothing restarts from 0 and reaches -0.3. Without the
    // snap, 0.3 - 0.3 would give 0.
    EXPECT_NEAR(in.axis("Joystick1Axis1"), -0.3f, 1e-6f);
}

// Frames in which nobody reads the smoothed axis still count, with their own dt and raw value.
TEST(InputDevicesSmoothing, AdvancesEveryFrameWhetherOrNotRead) {
    // Both get the same events, and only the first is read in every frame, so a difference at the
    // end means that reading changes the smoothing.
    InputDevices readEveryFrame, readAtEnd;
    const float dts[] = {0.05f, 0.1f, 0.02f, 0.2f, 0.1f, 0.03f, 0.1f};
    const KeyId held[] = {KeyId::RightArrow, KeyId::RightArrow, KeyId::LeftArrow, KeyId::LeftArrow,
                          KeyId::None,       KeyId::RightArrow, KeyId::RightArrow};
    KeyId previous = KeyId::None;
    for (std::size_t i = 0; i < std::size(dts); ++i) {
        for (InputDevices* in : {&readEveryFrame, &readAtEnd}) {
            in->beginFrame(dts[i]);
            // Release before press: where the same key is held in two frames running, the other
            // order would leave it up.
            in->setKey(previous, false);
            in->setKey(held[i], true);
        }
        previous = held[i];
        readEveryFrame.axis("Horizontal");
    }
    // Frame by frame the value is 0.15, 0.45, -0.06, -0.66, -0.36, 0.09 and 0.39, with a snap to 0
    // at the third and sixth frames, where the sign changes.
    EXPECT_NEAR(readAtEnd.axis("Horizontal"), 0.39f, 1e-6f);
    EXPECT_EQ(readAtEnd.axis("Horizontal"), readEveryFrame.axis("Horizontal"));
}

TEST_F(InputDevicesTest, ResetBringsEverythingToRestUntilPressedOrMovedAgain) {
    in.connectGamepad(kPadA, "Pad A");
    next();
    in.setKey(KeyId::Return, true);
    in.setGamepadButton(kPadA, GamepadLayout::kSouth, true);
    in.setGamepadAxis(kPadA, GamepadLayout::kLeftX, 1.0f);
    // The smoothed value is off 0 at this point, so the check after the reset covers it as well as
    // the raw one.
    in.axis("Joystick1Axis1");

    // Works at once, within the frame in which the keys went down, and takes the press edges away
    // too.
    in.resetAxes();
    EXPECT_FALSE(in.anyKeyDown());
    EXPECT_EQ(in.lowestKeyDown(), KeyId::None);
    EXPECT_EQ(in.lowestKeyHeld(), KeyId::None);
    EXPECT_FALSE(in.buttonHeld("Submit"));
    EXPECT_EQ(in.axisRaw("Joystick1Axis1"), 0.0f);
    EXPECT_EQ(in.axis("Joystick1Axis1"), 0.0f);

    next();
    EXPECT_EQ(in.axis("Joystick1Axis1"), 0.0f);
    // The reset already put Return up, so the late physical release must not show as a key-up. The
    // press after it counts as new.
    in.setKey(KeyId::Return, false);
    EXPECT_FALSE(in.keyUp(KeyId::Return));
    in.setKey(KeyId::Return, true);
    EXPECT_TRUE(in.keyDown(KeyId::Return));
    in.setGamepadAxis(kPadA, GamepadLayout::kLeftX, -1.0f);
    EXPECT_EQ(in.axisRaw("Joystick1Axis1"), -1.0f);
}

TEST_F(InputDevicesTest, SubmitIsReturnEnterSpaceOrAnyPadSouth) {
    connectTwoPads();
    // Any connected pad's south button submits, not just the first pad's.
    for (KeyId key : {KeyId::Return, KeyId::KeypadEnter, KeyId::Space, KeyId::Joystick1Button16,
                      KeyId::Joystick2Button16}) {
        SCOPED_TRACE(std::string(keyName(key)));
        next();
        in.setKey(key, true);
        EXPECT_TRUE(in.buttonHeld("Submit"));
        EXPECT_TRUE(in.buttonDown("Submit"));
        next();
        in.setKey(key, false);
        EXPECT_TRUE(in.buttonUp("Submit"));
        EXPECT_FALSE(in.buttonHeld("Submit"));
    }
    next();
    in.setKey(KeyId::Joystick1Button17, true);
    EXPECT_FALSE(in.buttonHeld("Submit"));
    // Any key name also works as a button name. Button 17 answers to its own name without being a
    // Submit key.
    EXPECT_TRUE(in.buttonHeld("Joystick1Button17"));
    EXPECT_FALSE(in.buttonHeld(""));
    EXPECT_FALSE(in.buttonHeld("Cancel"));
}

TEST_F(InputDevicesTest, KeysByLowerCaseName) {
    next();
    in.setKey(KeyId::R, true);
    in.setKey(KeyId::LeftShift, true);
    EXPECT_TRUE(in.keyDown("r"));
    EXPECT_TRUE(in.keyHeld("left shift"));
    next();
    in.setKey(KeyId::R, false);
    EXPECT_TRUE(in.keyUp("r"));
    // The binding name works here as well as the lower-case input name.
    EXPECT_TRUE(in.keyUp("R"));
    EXPECT_FALSE(in.keyUp("t"));
    EXPECT_FALSE(in.keyUp("not a key"));
}

TEST_F(InputDevicesTest, MouseAxesAreThisFramesMotion) {
    next();
    // The first two numbers are the position and the last two the motion. Axes read a tenth of the
    // motion with y flipped, so 10 gives 1.0 and -5 gives 0.5.
    in.moveMouse(110, 95, 10, -5);
    in.scrollMouse(2);
    EXPECT_FLOAT_EQ(in.axisRaw("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(in.axis("Mouse Y"), 0.5f);
    EXPECT_FLOAT_EQ(in.axis("Mouse ScrollWheel"), 0.2f);
    EXPECT_EQ(in.mousePosition(), Vec2(110, 95));
    next();
    // Mouse axes are not smoothed: without motion they are 0 at once, not fading out over several
    // frames.
    EXPECT_EQ(in.axis("Mouse X"), 0.0f);
    EXPECT_EQ(in.axis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(InputDevicesTest, PointersForMouseAndSeveralFingers) {
    next();
    in.moveMouse(5, 6, 0, 0);
    in.setKey(KeyId::Mouse0, true);
    // The system's finger ids are mapped to small pointer ids from 1 up, next to the mouse's fixed
    // entry at the front.
    in.touchDown(7001, 100, 600);
    in.touchDown(7002, 1200, 650);
    ASSERT_EQ(in.pointers().size(), 3u);
    const Pointer& mouse = in.pointers()[0];
    EXPECT_EQ(mouse.id, InputDevices::kMousePointer);
    EXPECT_TRUE(mouse.held && mouse.pressed);
    EXPECT_EQ(in.pointers()[1].id, 1);
    EXPECT_EQ(in.pointers()[2].id, 2);
    EXPECT_TRUE(in.pointers()[1].pressed && in.pointers()[2].pressed);

    next();
    in.touchMove(7002, 1210, 640);
    in.touchUp(7001, 101, 601);
    // A lifted finger stays in the list for the frame of its release, so that the release can be
    // seen, and is gone in the next.
    ASSERT_EQ(in.pointers().size(), 3u);
    EXPECT_TRUE(in.pointers()[1].released);
    EXPECT_FALSE(in.pointers()[1].held);
    EXPECT_FALSE(in.pointers()[2].pressed);
    EXPECT_EQ(in.pointers()[2].x, 1210);

    next();
    ASSERT_EQ(in.pointers().size(), 2u);
    in.touchDown(7003, 50, 50);
    in.touchUp(7003, 50, 50);
    // The new finger takes the freed id 1 while the other finger keeps 2, and it goes to the back.
    // The list is therefore not sorted by id.
    EXPECT_EQ(in.pointers().back().id, 1);
    // Down and up within one frame show both edges, as a key tap does.
    EXPECT_TRUE(in.pointers().back().pressed && in.pointers().back().released);
}

TEST_F(InputDevicesTest, LosingFocusReleasesHeldKeys) {
    next();
    in.setKey(KeyId::UpArrow, true);
    in.setKey(KeyId::Mouse0, true);
    next();
    // Counts as an ordinary release, with an up edge for keys and for the mouse pointer, so code
    // waiting for either is not left hanging.
    in.releaseKeys();
    EXPECT_TRUE(in.keyUp(KeyId::UpArrow));
    EXPECT_FALSE(in.keyHeld(KeyId::Mouse0));
    EXPECT_TRUE(in.pointers()[0].released);
}

}  // namespace
}  // namespace skid
