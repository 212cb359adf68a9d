/*
 * Translates SDL events into calls on InputDevices. start() brings up the SDL subsystems and opens
 * the pads already present; after that events arrive through handleEvent(), either from the
 * application or from pumpEvents(), and are sent on by type. Pads are tracked in open_ by SDL
 * instance id, the same id that InputDevices receives for connects, buttons, axes and disconnects.
 * pressedAs_ remembers which KeyId each held scancode was reported as, so that its release
 * matches. stop() closes the pads before it shuts the subsystems down.
 */
#include "platform/devices/SdlInput.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/devices/GamepadLayout.hpp"
#include "platform/devices/SdlKeyMap.hpp"
#include "platform/engine/Log.hpp"

namespace skid {
namespace {

// One mask serves both start() and stop(), because SDL counts subsystem starts and each needs a
// matching quit.
constexpr Uint32 kSubsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;

// SDL names controller buttons by position (A is the bottom face button), which is what the table
// in GamepadLayout is written in. The touchpad click has no number.
constexpr std::pair<SDL_GameControllerButton, int> kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadLayout::kDpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadLayout::kDpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadLayout::kDpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadLayout::kDpadRight},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadLayout::kLeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadLayout::kRightShoulder},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamepadLayout::kLeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GamepadLayout::kRightStick},
    {SDL_CONTROLLER_BUTTON_BACK, GamepadLayout::kBack},
    {SDL_CONTROLLER_BUTTON_START, GamepadLayout::kStart},
    {SDL_CONTROLLER_BUTTON_GUIDE, GamepadLayout::kGuide},
    {SDL_CONTROLLER_BUTTON_MISC1, GamepadLayout::kMisc},
    {SDL_CONTROLLER_BUTTON_PADDLE1, GamepadLayout::kPaddle1},
    {SDL_CONTROLLER_BUTTON_PADDLE2, GamepadLayout::kPaddle1 + 1},
    {SDL_CONTROLLER_BUTTON_PADDLE3, GamepadLayout::kPaddle1 + 2},
    {SDL_CONTROLLER_BUTTON_PADDLE4, GamepadLayout::kPaddle1 + 3},
    {SDL_CONTROLLER_BUTTON_A, GamepadLayout::kSouth},
    {SDL_CONTROLLER_BUTTON_B, GamepadLayout::kEast},
    {SDL_CONTROLLER_BUTTON_X, GamepadLayout::kWest},
    {SDL_CONTROLLER_BUTTON_Y, GamepadLayout::kNorth},
};

// Axis numbers here must be above 0, since padAxis() uses 0 for "no number" and handleEvent()
// drops it.
constexpr std::pair<SDL_GameControllerAxis, int> kAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, GamepadLayout::kLeftX},
    {SDL_CONTROLLER_AXIS_LEFTY, GamepadLayout::kLeftY},
    {SDL_CONTROLLER_AXIS_RIGHTX, GamepadLayout::kRightX},
    {SDL_CONTROLLER_AXIS_RIGHTY, GamepadLayout::kRightY},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, GamepadLayout::kLeftTrigger},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, GamepadLayout::kRightTrigger},
};

}  // namespace

// The missing value is -1 and not 0, because button 0 is a valid pad button number.
int SdlInput::padButton(int sdlButton) {
    for (auto [b, n] : kButtons) {
        if (b == sdlButton)
            return n;
    }
    return -1;
}

int SdlInput::padAxis(int sdlAxis) {
    for (auto [a, n] : kAxes) {
        if (a == sdlAxis)
            return n;
    }
    return 0;
}

// SDL's stick Y grows downwards, so the vertical axes take their own conversion. SDL triggers rest
// at 0 and only go up, hence a separate 0..1 scale. An axis outside the cases is scaled as a plain
// stick, but handleEvent() filters by padAxis() before it gets here.
float SdlInput::padAxisValue(int sdlAxis, std::int16_t value) {
    switch (sdlAxis) {
        case SDL_CONTROLLER_AXIS_LEFTY:
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return GamepadLayout::stickValueUp(value);
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return GamepadLayout::triggerValue(value);
        default:
            return GamepadLayout::stickValue(value);
    }
}

SdlInput::SdlInput(InputDevices& devices) : devices_(devices) {}

// Stopping reports each open pad as disconnected, so the InputDevices passed to the constructor
// must outlive this object.
SdlInput::~SdlInput() {
    stop();
}

// Calling it again while started does nothing. The hints are set before the subsystem starts, so
// that they already apply when the first pads are detected and opened.
bool SdlInput::start() {
    if (started_)
        return true;
    // Pads keep working while another window has focus (and with no window at all, as in tools).
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Nintendo pads would otherwise swap A and B to match their labels; the table is positional.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // On failure started_ stays false, so stop() and pumpEvents() do nothing and start() may be
    // tried again.
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        Log::error(std::string("input: SDL game controller and events could not start: ") + SDL_GetError());
        return false;
    }
    started_ = true;
    // Pads present at start are numbered in SDL's device order; their queued "added" events are then
    // recognised as already open.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i))
            addController(i);
    }
    return true;
}

void SdlInput::stop() {
    if (!started_)
        return;
    // removeController() erases the entry it is given, so the list shrinks on each pass until it
    // is empty. This has to happen before the subsystem quits, while the controller handles are
    // still valid.
    while (!open_.empty())
        removeController(open_.back().id);
    SDL_QuitSubSystem(kSubsystems);
    started_ = false;
}

// A zero or negative size is ignored and the previous one stays in force.
void SdlInput::setWindowSize(int width, int height) {
    if (width > 0 && height > 0) {
        windowWidth_ = width;
        windowHeight_ = height;
    }
}

void SdlInput::pumpEvents() {
    if (!started_)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handleEvent(event);
}

// Takes a device index, which can shift as devices come and go, and turns it at once into the
// instance id, which stays the same for as long as the pad is connected.
void SdlInput::addController(int deviceIndex) {
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0)
        return;
    // A pad opened by start() also has an "added" event waiting in the queue; without this check
    // it would be opened and connected twice.
    if (std::any_of(open_.begin(), open_.end(), [id](const OpenPad& p) { return p.id == id; }))
        return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::warning(std::string("input: gamepad could not be opened: ") + SDL_GetError());
        return;
    }
    const char* name = SDL_GameControllerName(controller);
    open_.push_back({controller, id});
    devices_.connectGamepad(id, name ? name : "");
}

// Takes an instance id, not a device index. An id that was never opened, or is already closed, is
// ignored, so a repeated removal reports nothing.
void SdlInput::removeController(SDL_JoystickID id) {
    auto it = std::find_if(open_.begin(), open_.end(), [id](const OpenPad& p) { return p.id == id; });
    if (it == open_.end())
        return;
    // The handle is closed before the erase, which invalidates the iterator. `id` is a copy, so it
    // is still usable for the disconnect even when the caller read it from the erased entry.
    SDL_GameControllerClose(it->controller);
    open_.erase(it);
    devices_.disconnectGamepad(id);
}

// A key is released under the KeyId it was pressed as. If a key printing "/" goes down as Slash
// and the layout then changes so that it prints "-", a fresh lookup would release Minus and leave
// Slash held.
void SdlInput::handleKey(const SDL_KeyboardEvent& key) {
    SDL_Scancode code = key.keysym.scancode;
    // The scancode indexes pressedAs_, so one outside the array is never stored and is looked up
    // again on release.
    bool inRange = code >= 0 && code < SDL_NUM_SCANCODES;
    if (key.type == SDL_KEYDOWN) {
        // Auto-repeat sends further key-down events while a key is held; only the first counts as
        // a press.
        if (key.repeat)
            return;
        KeyId id = SdlKeyMap::key(code, key.keysym.sym);
        if (inRange)
            pressedAs_[code] = id;
        devices_.setKey(id, true);
        return;
    }
    // Release what was pressed, even if the layout changed in between.
    KeyId id =
        inRange && pressedAs_[code] != KeyId::None ? pressedAs_[code] : SdlKeyMap::key(code, key.keysym.sym);
    // Clearing the entry makes a later release without a recorded press fall back to a fresh
    // lookup.
    if (inRange)
        pressedAs_[code] = KeyId::None;
    devices_.setKey(id, false);
}

void SdlInput::handleFinger(const SDL_TouchFingerEvent& finger) {
    // SDL mirrors mouse clicks as touches on some platforms; the mouse is already its own pointer.
    if (finger.touchId == SDL_MOUSE_TOUCHID)
        return;
    // The size from setWindowSize() is the fallback; the finger's own window replaces it when
    // video is running and the window is found. A finger at (0.5, 0.25) in 1280 x 720 becomes
    // (640, 180).
    int w = windowWidth_, h = windowHeight_;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_Window* window = SDL_GetWindowFromID(finger.windowID))
            SDL_GetWindowSize(window, &w, &h);
    }
    float x = finger.x * static_cast<float>(w);
    float y = finger.y * static_cast<float>(h);
    if (finger.type == SDL_FINGERDOWN)
        devices_.touchDown(finger.fingerId, x, y);
    if (finger.type == SDL_FINGERMOTION)
        devices_.touchMove(finger.fingerId, x, y);
    if (finger.type == SDL_FINGERUP)
        devices_.touchUp(finger.fingerId, x, y);
}

// True means the event was of an input type, even if it was then ignored, as with synthetic mouse
// events or unmapped buttons.
bool SdlInput::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(e.key);
            return true;
        case SDL_MOUSEMOTION:
            // Touches also arrive as synthetic mouse events; they are handled as fingers instead.
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                devices_.moveMouse(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y),
                                   static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
            }
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID) {
                // The pointer is placed first so that the press happens where the click was made.
                // Zero motion keeps this from counting as mouse movement.
                devices_.moveMouse(static_cast<float>(e.button.x), static_cast<float>(e.button.y), 0, 0);
                devices_.setKey(SdlKeyMap::mouseButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            }
            return true;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                // The whole-step value is used when the precise one is 0. A flipped wheel has its
                // sign reversed, so y = 1 is passed on as -1.
                float y = e.wheel.preciseY != 0.0f ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
                devices_.scrollMouse(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -y : y);
            }
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(e.tfinger);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // For "added" events `which` is a device index; for "removed", button and axis events
            // it is an instance id.
            addController(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            removeController(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (int b = padButton(e.cbutton.button); b >= 0) {
                devices_.setGamepadButton(e.cbutton.which, b, e.type == SDL_CONTROLLERBUTTONDOWN);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (int a = padAxis(e.caxis.axis); a > 0) {
                devices_.setGamepadAxis(e.caxis.which, a, padAxisValue(e.caxis.axis, e.caxis.value));
            }
            return true;
        case SDL_JOYDEVICEADDED:
            // Mapped pads also raise a controller "added" event and are opened there, so only
            // unmapped joysticks are logged here.
            if (!SDL_IsGameController(e.jdevice.which)) {
                const char* name = SDL_JoystickNameForIndex(e.jdevice.which);
                Log::info(std::string("input: joystick \"") + (name ? name : "?") +
                          "\" has no game controller mapping and is not used");
            }
            return true;
        case SDL_WINDOWEVENT:
            // Keys released while another window had focus would otherwise stay held.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                devices_.releaseKeys();
            // Window events are reported as not input, even after a focus loss has released the
            // keys, so the caller can still act on them.
            return false;
        default:
            return false;
    }
}

}  // namespace skid
