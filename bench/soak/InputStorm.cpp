/*
 * Each feed plays one frame: keys, gamepads and pointers draw in turn from one random generator
 * and send what they drew to the devices. held_, pads_ and fingers_ remember what is down or
 * connected, so that later releases, unplugs and lifts name something the storm began. Because all
 * draws share one sequence, adding or moving a single draw changes everything after it for the
 * same seed.
 */
#include "InputStorm.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace soak {
namespace {

using skid::KeyId;

// What menus, cars and the pause answer to, so the storm gets somewhere instead of only typing.
constexpr std::array kLikelyKeys = {
    KeyId::UpArrow, KeyId::DownArrow, KeyId::LeftArrow, KeyId::RightArrow, KeyId::Return, KeyId::Return,
    KeyId::Space,   KeyId::Escape,    KeyId::Backspace, KeyId::W,          KeyId::A,      KeyId::S,
    KeyId::D,       KeyId::Mouse0,    KeyId::P,         KeyId::R,
};
constexpr int kMaxPads = 3;
constexpr int kMaxFingers = 3;
constexpr float kWidth = 1280, kHeight = 720;

}  // namespace

// Return stands twice among the 16 likely keys, so it is drawn twice as often as the others there.
// The remaining fifth of the draws can hit any key id, the likely ones included.
KeyId InputStorm::pickKey() {
    if (chance(0.8))
        return kLikelyKeys[static_cast<std::size_t>(below(static_cast<int>(kLikelyKeys.size())))];
    const auto all = skid::allKeyIds();
    return all[static_cast<std::size_t>(below(static_cast<int>(all.size())))];
}

void InputStorm::keys(skid::InputDevices& input) {
    // Releases run before new presses, so a key pressed in this frame stays down at least until
    // the next. A key can be in the list twice; each entry then sends its own release.
    for (auto it = held_.begin(); it != held_.end();) {
        if (it->releaseFrame <= frame_) {
            input.setKey(it->key, false);
            ++events_;
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
    // A key pressed in frame 50 is let go in frames 51 to 56 as a tap, or in frames 60 to 179 as a
    // long hold.
    if (chance(0.15)) {
        const KeyId key = pickKey();
        input.setKey(key, true);
        ++events_;
        // Mostly taps; sometimes held long enough to drive or repeat.
        held_.push_back({key, frame_ + (chance(0.8) ? 1 + below(6) : 10 + below(120))});
    }
    if (chance(0.002)) {
        input.releaseKeys();  // the window lost focus
        // The devices have just let go of the keys, so their pending releases are dropped too.
        held_.clear();
        ++events_;
    }
}

void InputStorm::gamepads(skid::InputDevices& input) {
    if (chance(0.003) && static_cast<int>(pads_.size()) < kMaxPads) {
        const int device = 100 + below(1000);
        // Only a device that was accepted is remembered; the attempt counts as an event either
        // way.
        if (input.connectGamepad(device, "Storm Pad " + std::to_string(device)))
            pads_.push_back(device);
        ++events_;
    }
    if (!pads_.empty() && chance(0.002)) {
        const std::size_t i = static_cast<std::size_t>(below(static_cast<int>(pads_.size())));
        input.disconnectGamepad(pads_[i]);
        pads_.erase(pads_.begin() + static_cast<std::ptrdiff_t>(i));
        ++events_;
    }
    for (int device : pads_) {
        if (chance(0.05)) {
            input.setGamepadButton(device, below(skid::kPadButtonsPerPad), chance(0.5));
            ++events_;
        }
        // A fifth of the moves set exactly 0, a stick back at rest, which the continuous range
        // would hardly ever draw.
        if (chance(0.1)) {
            // 0 and kAxisCount + 1 are no axis: the devices must shrug them off.
            input.setGamepadAxis(device, below(skid::GamepadLayout::kAxisCount + 2),
                                 chance(0.2) ? 0.0f : between(-1.0f, 1.0f));
            ++events_;
        }
    }
    if (chance(0.01)) {
        // Named axes of pads that may or may not be there.
        input.setAxis("Joystick" + std::to_string(1 + below(2)) + "Axis" + std::to_string(1 + below(10)),
                      between(-1.0f, 1.0f));
        ++events_;
    }
}

void InputStorm::pointers(skid::InputDevices& input) {
    if (chance(0.05)) {
        // Positions reach 20 units past every edge, so the pointer also leaves the window area.
        input.moveMouse(between(-20, kWidth + 20), between(-20, kHeight + 20), between(-50, 50),
                        between(-50, 50));
        ++events_;
    }
    if (chance(0.005)) {
        input.scrollMouse(between(-3, 3));
        ++events_;
    }
    if (chance(0.02) && static_cast<int>(fingers_.size()) < kMaxFingers) {
        const std::int64_t finger = 1 + below(1 << 20);
        input.touchDown(finger, between(0, kWidth), between(0, kHeight));
        fingers_.push_back(finger);
        ++events_;
    }
    // A finger put down above already takes part in this pass, so each finger sends one event per
    // frame, a move or a lift. With a chance of 0.1 it stays down about ten frames on average.
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        if (chance(0.1)) {
            input.touchUp(*it, between(0, kWidth), between(0, kHeight));
            it = fingers_.erase(it);
        } else {
            input.touchMove(*it, between(0, kWidth), between(0, kHeight));
            ++it;
        }
        ++events_;
    }
}

void InputStorm::feed(skid::InputDevices& input) {
    keys(input);
    gamepads(input);
    pointers(input);
    // Advanced last, so that presses and releases within one call see the same frame number.
    ++frame_;
}

// Sends no releases, since the old devices are gone. The generator, frame number and event count
// run on, so the storm continues rather than repeats.
void InputStorm::reset() {
    held_.clear();
    pads_.clear();
    fingers_.clear();
}

}  // namespace soak
