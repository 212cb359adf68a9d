#pragma once
// The input state the game reads each frame: keys, mouse, gamepads, named axes and buttons, pointers.
// Backends (SdlInput, ScriptedInput) feed it; every rule about edges, axes and smoothing lives here.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices/GamepadLayout.hpp"
#include "platform/devices/KeyId.hpp"
#include "platform/math/Vec3.hpp"

namespace skid {

// One finger or the mouse, as the UI sees it.
struct Pointer {
    int id = 0;                // kMousePointer for the mouse; fingers count from 1, reused once lifted
    float x = 0, y = 0;        // window pixels, origin top left
    bool held = false;         // mouse: the first button
    bool pressed = false;      // went down this frame
    bool released = false;     // went up this frame; a lifted finger is listed for that one frame
    std::int64_t finger = -1;  // the backend's finger id; -1 for the mouse
};

// Per rendered frame: beginFrame(dt), then the backend's events, then any number of queries.
//
// Named axes (an unknown name or "" reads 0; a key or pad button name reads 0 or 1):
//   "Horizontal", "Vertical"  arrows and WASD, each connected pad's left stick (dead zone 0.2) and
//                             d-pad; the source with the largest magnitude wins
//   "Left", "Right"           1 while the left (right) arrow or A (D) is held
//   "Joystick<n>Axis<a>"      pad n = 1, 2, axis a = 1..10 as in GamepadLayout; 0 without that pad
//   "Mouse X", "Mouse Y"      this frame's motion, 0.1 per pixel, right and up positive
//   "Mouse ScrollWheel"       this frame's wheel, 0.1 per notch, away from the user positive
// The smoothed read moves toward the raw value at 3 per second and snaps to 0 first when the raw
// value has the opposite sign; the mouse axes and button names are not smoothed. Smoothing advances
// once per frame with that frame's dt, whether or not anyone reads it.
//
// Gamepad buttons are reported only as "Joystick<n>Button<b>"; "JoystickButton<b>" never fires.
class InputDevices {
  public:
    static constexpr int kMousePointer = 0;
    static constexpr float kSmoothingRate = 3.0f;
    static constexpr float kStickDeadZone = 0.2f;
    static constexpr float kMouseAxisPerPixel = 0.1f;
    static constexpr float kScrollPerNotch = 0.1f;

    // Ends the previous frame: went-down and released flags, mouse motion and lifted fingers clear.
    void beginFrame(float dt);

    // Held now, or went down this frame: a tap that comes and goes between two frames reads held
    // (and down, and up) for that one frame, here and in every axis and button built on keys.
    bool keyHeld(KeyId key) const;
    bool keyDown(KeyId key) const;  // went down this frame
    bool keyUp(KeyId key) const;    // released this frame
    // By a lower-case name such as "r" or "left shift", or a KeyId name; unknown reads false.
    bool keyHeld(std::string_view name) const;
    bool keyDown(std::string_view name) const;
    bool keyUp(std::string_view name) const;
    // Any key, mouse button or gamepad button went down this frame.
    bool anyKeyDown() const { return anyDown_; }
    // The lowest KeyId that went down this frame / is held, or None.
    KeyId lowestKeyDown() const;
    KeyId lowestKeyHeld() const;

    bool mouseButtonHeld(int button) const { return keyHeld(mouseButtonKey(button)); }
    Vec2 mousePosition() const { return mousePos_; }

    float axisRaw(std::string_view name) const;
    float axis(std::string_view name) const;
    // Everything to rest: axes read 0 until their device reports a new value, held keys and buttons
    // read released (without a release edge) until pressed again, and this frame's edges are dropped.
    void resetAxes();

    // "Submit": Return, keypad Enter, Space or the south button of any connected pad. Any other name
    // is read as a KeyId name; "" or unknown is false.
    bool buttonHeld(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool buttonUp(std::string_view name) const;

    // Platform names of the connected pads in connection order; entry i is pad i + 1.
    std::vector<std::string> connectedGamepads() const;
    int gamepadCount() const { return static_cast<int>(pads_.size()); }

    const std::vector<Pointer>& pointers() const { return pointers_; }

    // Feeding, for the backends. Keys and mouse buttons come as KeyIds; "Joystick<n>Button<b>"
    // presses the button of pad n if it is connected.
    void setKey(KeyId key, bool down);
    // Releases every held key and mouse button, as when the window loses focus.
    void releaseKeys();
    void moveMouse(float x, float y, float dx, float dy);
    void scrollMouse(float notches);
    // `device` is the backend's own id of the pad; false if it is already connected.
    bool connectGamepad(int device, std::string_view name);
    void disconnectGamepad(int device);
    void setGamepadButton(int device, int button, bool down);
    void setGamepadAxis(int device, int axis, float value);
    // "Joystick<n>Axis<a>" of a connected pad; false (with a log line) for anything else.
    bool setAxis(std::string_view name, float value);
    void touchDown(std::int64_t finger, float x, float y);
    void touchMove(std::int64_t finger, float x, float y);
    void touchUp(std::int64_t finger, float x, float y);

  private:
    struct Pad {
        int device = 0;
        std::string name;
        std::array<std::uint8_t, kPadButtonsPerPad> buttons{};
        std::array<float, GamepadLayout::kAxisCount> raw{};
        mutable std::array<float, GamepadLayout::kAxisCount> smoothed{};
    };
    enum VirtualAxis { kHorizontal, kVertical, kLeft, kRight, kVirtualAxisCount };

    std::uint8_t keyFlags(KeyId key) const;
    Pad* findPad(int device);
    bool pressFlags(std::uint8_t& flags);
    void releaseFlags(std::uint8_t& flags);
    void setPadButton(Pad& pad, int slot, int button, bool down);
    static void updateDpadAxes(Pad& pad);
    float virtualRaw(int axis) const;
    void settle() const;
    void advanceSmoothing(float dt) const;
    Pointer& mousePointer();
    Pointer* heldFinger(std::int64_t finger);
    bool keyByName(std::string_view name, std::uint8_t flag) const;
    bool buttonByName(std::string_view name, std::uint8_t flag) const;
    void warnOnce(std::string_view before, std::string_view name, std::string_view after) const;

    std::array<std::uint8_t, kKeyIdCount> keys_{};
    std::vector<Pad> pads_;
    bool anyDown_ = false;

    Vec2 mousePos_;
    float mouseDx_ = 0, mouseDy_ = 0, scroll_ = 0;
    std::vector<Pointer> pointers_;

    float frameDt_ = 0;
    mutable bool smoothedFresh_ = false;
    mutable std::array<float, kVirtualAxisCount> virtualSmoothed_{};
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace skid
