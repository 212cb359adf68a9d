/*
 * Stores input events in a multimap keyed by frame number and replays them into the devices
 * object. The public builder calls pack their arguments into an Event and hand it to add(),
 * returning the script itself so calls can be chained. step() then passes the events of the
 * current frame to apply(), which makes the matching device call. The frame counter ties the two
 * halves together: add() compares against it and step() advances it.
 */
#include "platform/devices/ScriptedInput.hpp"

#include <algorithm>
#include <utility>

#include "platform/engine/Log.hpp"

namespace skid {

// An event for a past frame is moved to the current one: with frame_ at 5, an event for frame 3 is
// stored under 5.
ScriptedInput& ScriptedInput::add(int frame, Event event) {
    if (frame < frame_) {
        Log::warning("input script: an event for frame " + std::to_string(frame) + " added at frame " +
                     std::to_string(frame_) + " is fed now");
        // step() looks up only frame_, which never goes back, so an event left under an earlier
        // frame would not be fed.
        frame = frame_;
    }
    // multimap keeps insertion order among equal frames, which is the feed order.
    events_.emplace(frame, std::move(event));
    return *this;
}

ScriptedInput& ScriptedInput::press(int frame, KeyId key) {
    return add(frame, {.kind = Event::Key, .key = key, .down = true});
}

ScriptedInput& ScriptedInput::release(int frame, KeyId key) {
    return add(frame, {.kind = Event::Key, .key = key, .down = false});
}

// With `frames` of 0 or less both events share one frame, and the press still comes first because
// it is added first.
ScriptedInput& ScriptedInput::tap(int frame, KeyId key, int frames) {
    press(frame, key);
    return release(frame + std::max(frames, 0), key);
}

ScriptedInput& ScriptedInput::axis(int frame, std::string_view name, float value) {
    return add(frame, {.kind = Event::Axis, .name = std::string(name), .x = value});
}

ScriptedInput& ScriptedInput::connectGamepad(int frame, int device, std::string_view name) {
    return add(frame, {.kind = Event::Connect, .name = std::string(name), .device = device});
}

ScriptedInput& ScriptedInput::disconnectGamepad(int frame, int device) {
    return add(frame, {.kind = Event::Disconnect, .device = device});
}

ScriptedInput& ScriptedInput::moveMouse(int frame, float x, float y) {
    return add(frame, {.kind = Event::Mouse, .x = x, .y = y});
}

ScriptedInput& ScriptedInput::scroll(int frame, float notches) {
    return add(frame, {.kind = Event::Scroll, .x = notches});
}

ScriptedInput& ScriptedInput::click(int frame, float x, float y) {
    moveMouse(frame, x, y);
    return tap(frame, KeyId::Mouse0);
}

ScriptedInput& ScriptedInput::touchDown(int frame, std::int64_t finger, float x, float y) {
    return touch(frame, Event::TouchDown, finger, x, y);
}

ScriptedInput& ScriptedInput::touchMove(int frame, std::int64_t finger, float x, float y) {
    return touch(frame, Event::TouchMove, finger, x, y);
}

ScriptedInput& ScriptedInput::touchUp(int frame, std::int64_t finger, float x, float y) {
    return touch(frame, Event::TouchUp, finger, x, y);
}

ScriptedInput& ScriptedInput::touch(int frame, Event::Kind kind, std::int64_t finger, float x, float y) {
    return add(frame, {.kind = kind, .x = x, .y = y, .finger = finger});
}

void ScriptedInput::apply(const Event& e) {
    switch (e.kind) {
        case Event::Key:
            devices_.setKey(e.key, e.down);
            break;
        case Event::Axis:
            devices_.setAxis(e.name, e.x);
            break;
        case Event::Connect:
            devices_.connectGamepad(e.device, e.name);
            break;
        case Event::Disconnect:
            devices_.disconnectGamepad(e.device);
            break;
        case Event::Mouse:
            // Motion is the difference from the last scripted position, which starts at (0, 0): a
            // move to (100, 50) and then to (130, 40) reports 30 and -10.
            devices_.moveMouse(e.x, e.y, e.x - mouseX_, e.y - mouseY_);
            mouseX_ = e.x;
            mouseY_ = e.y;
            break;
        case Event::Scroll:
            devices_.scrollMouse(e.x);
            break;
        case Event::TouchDown:
            devices_.touchDown(e.finger, e.x, e.y);
            break;
        case Event::TouchMove:
            devices_.touchMove(e.finger, e.x, e.y);
            break;
        case Event::TouchUp:
            devices_.touchUp(e.finger, e.x, e.y);
            break;
    }
}

// Fed events stay in the map; finished() compares the last key with frame_ instead of waiting for
// the map to empty.
void ScriptedInput::step() {
    auto [first, last] = events_.equal_range(frame_);
    for (auto it = first; it != last; ++it)
        apply(it->second);
    ++frame_;
}

}  // namespace skid
