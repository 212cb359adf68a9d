#pragma once
// Feeds InputDevices from SDL events: keyboard, mouse, touch and game controllers with hot-plug.
// Starts only SDL's game controller and event subsystems, so it works without a display.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/devices/InputDevices.hpp"

namespace skid {

class SdlInput {
  public:
    explicit SdlInput(InputDevices& devices);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // False, with a log line, if SDL refuses; the game then runs with no input devices.
    bool start();
    void stop();
    bool started() const { return started_; }

    // One event from the application's loop; true if it was an input event.
    bool handleEvent(const SDL_Event& event);
    // Polls and handles every pending event, for tools and tests without a loop of their own.
    void pumpEvents();
    // Fingers report 0..1 of their window; this size converts them when the window is not known.
    void setWindowSize(int width, int height);

    // The gamepad table of GamepadLayout in SDL's terms: the button number of an
    // SDL_GameControllerButton (-1 if it has none), the axis number of an SDL_GameControllerAxis
    // (0 if none), and the axis reading scaled to -1..1 (triggers 0..1).
    static int padButton(int sdlButton);
    static int padAxis(int sdlAxis);
    static float padAxisValue(int sdlAxis, std::int16_t value);

  private:
    struct OpenPad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID id = -1;
    };

    void addController(int deviceIndex);
    void removeController(SDL_JoystickID id);
    void handleKey(const SDL_KeyboardEvent& key);
    void handleFinger(const SDL_TouchFingerEvent& finger);

    InputDevices& devices_;
    std::vector<OpenPad> open_;
    std::array<KeyId, SDL_NUM_SCANCODES> pressedAs_{};
    bool started_ = false;
    int windowWidth_ = 1280;
    int windowHeight_ = 720;
};

}  // namespace skid
