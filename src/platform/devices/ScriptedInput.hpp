#pragma once
// A timeline of presses, releases, axis values, gamepads and pointers by frame number, fed into
// InputDevices for tests and headless runs. The same timeline always gives the same frames.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/devices/InputDevices.hpp"

namespace skid {

// Per frame: devices.beginFrame(dt), then step(). Events of one frame are fed in the order they were
// added; frames are counted from 0 by step().
class ScriptedInput {
  public:
    explicit ScriptedInput(InputDevices& devices) : devices_(devices) {}

    ScriptedInput& press(int frame, KeyId key);
    ScriptedInput& release(int frame, KeyId key);
    // Pressed at `frame`, released `frames` frames later.
    ScriptedInput& tap(int frame, KeyId key, int frames = 1);
    // "Joystick<n>Axis<a>" of a connected pad.
    ScriptedInput& axis(int frame, std::string_view name, float value);
    ScriptedInput& connectGamepad(int frame, int device, std::string_view name);
    ScriptedInput& disconnectGamepad(int frame, int device);
    // To a window position; the motion since the last scripted position drives "Mouse X"/"Mouse Y".
    ScriptedInput& moveMouse(int frame, float x, float y);
    ScriptedInput& scroll(int frame, float notches);
    // The mouse moves to (x, y) and its first button goes down at `frame` and up the frame after.
    ScriptedInput& click(int frame, float x, float y);
    ScriptedInput& touchDown(int frame, std::int64_t finger, float x, float y);
    ScriptedInput& touchMove(int frame, std::int64_t finger, float x, float y);
    ScriptedInput& touchUp(int frame, std::int64_t finger, float x, float y);

    // Feeds this frame's events and moves on to the next frame.
    void step();
    int frame() const { return frame_; }
    // True once every scheduled event has been fed.
    bool finished() const { return events_.empty() || events_.rbegin()->first < frame_; }

  private:
    struct Event {
        enum Kind { Key, Axis, Connect, Disconnect, Mouse, Scroll, TouchDown, TouchMove, TouchUp };
        Kind kind = Key;
        KeyId key = KeyId::None;
        bool down = false;
        std::string name{};
        float x = 0, y = 0;
        int device = 0;
        std::int64_t finger = 0;
    };

    ScriptedInput& add(int frame, Event event);
    ScriptedInput& touch(int frame, Event::Kind kind, std::int64_t finger, float x, float y);
    void apply(const Event& event);

    InputDevices& devices_;
    std::multimap<int, Event> events_;
    int frame_ = 0;
    float mouseX_ = 0, mouseY_ = 0;
};

}  // namespace skid
