// Browsing the car page with keys, pad buttons and sticks.
#include <string>

#include "frontend/CarSelection.hpp"
#include "frontend/RaceChoices.hpp"
#include "platform/devices/InputDevices.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/storage/SettingsStore.hpp"

namespace {

constexpr int kStickControllers = 2;
constexpr int kAxesPerController = 10;
constexpr float kStickThreshold = 0.5f;

// Both bounds are exclusive, as are the push tests: a reading of exactly 0.5 is neither a push nor
// the centre.
bool inCentre(float value) {
    return value > -kStickThreshold && value < kStickThreshold;
}

}  // namespace

// Builds the store key from its parts: player 1's left pad binding is under "PP_1_Pad_Left".
// Players count from 1 here, slots from 0.
std::string CarSelection::binding(int player, const char* device, const char* side) const {
    const skid::SettingsStore* store = context().store;
    if (!store)
        return {};
    return store->getString("PP_" + std::to_string(player) + "_" + device + "_" + side);
}

// Starts every latch open, one per connected gamepad. A stick held over during this call therefore
// counts as a new push.
void CarSelection::updateInputs() {
    l_gamepadActivateJoystick.clear();
    if (const skid::InputDevices* input = context().input)
        l_gamepadActivateJoystick.assign(input->connectedGamepads().size(), false);
}

skid::KeyId CarSelection::FindThePressedKey() const {
    const skid::InputDevices* input = context().input;
    // Only one key is looked at, so a bound key pressed in the same frame as a lower unbound one
    // goes unseen.
    const skid::KeyId key = input ? input->lowestKeyDown() : skid::KeyId::None;
    if (key == skid::KeyId::None)
        return key;
    const std::string_view name = skid::keyName(key);
    // The arrows pass without a binding, and so also without a store.
    if (name == "LeftArrow" || name == "RightArrow")
        return key;
    for (int player : {1, 2}) {
        for (const char* device : {"Desktop", "Pad"}) {
            for (const char* side : {"Left", "Right"}) {
                if (binding(player, device, side) == name)
                    return key;
            }
        }
    }
    return skid::KeyId::None;
}

void CarSelection::onFrame() {
    // The input test here covers browseWithSticks, which uses the devices without checking them
    // again.
    if (!parentMenu || !parentMenu->activeInHierarchy() || !context().input)
        return;
    browseWithSticks();
    if (context().input->anyKeyDown())
        browseWithKeys();
}

// One push of a stick steps once; the latch lets go when the stick is back in the centre on an axis
// bound to left. The smoothed reading lags the stick, so it must be back in the centre too: letting go
// on the raw reading alone would step again on every other frame while the smoothed one dies away.
void CarSelection::browseWithSticks() {
    const skid::InputDevices& input = *context().input;
    const int controllers = std::min<int>(kStickControllers, input.gamepadCount());
    // Gives a latch to controllers that were connected after updateInputs sized the list.
    if (static_cast<int>(l_gamepadActivateJoystick.size()) < controllers)
        l_gamepadActivateJoystick.resize(controllers, false);
    for (int c = 0; c < controllers && c < static_cast<int>(ListOfCars.size()); ++c) {
        for (int k = 1; k <= kAxesPerController; ++k) {
            // Controller and axis numbers start at 1 in the name, so c = 0 and k = 1 read
            // "Joystick1Axis1".
            const std::string axis = "Joystick" + std::to_string(c + 1) + "Axis" + std::to_string(k);
            const float value = input.axis(axis);
            // Right needs a positive reading and left a negative one, so both can be bound to the
            // same axis. A push to 0.8 on the axis bound to right sets the latch and steps once;
            // while it stays at 0.8, the latch blocks both step branches.
            if (value > kStickThreshold && !l_gamepadActivateJoystick[c] &&
                axis == binding(c + 1, "Pad", "Right")) {
                l_gamepadActivateJoystick[c] = true;
                NextCar(c);
            } else if (value < -kStickThreshold && !l_gamepadActivateJoystick[c] &&
                       axis == binding(c + 1, "Pad", "Left")) {
                l_gamepadActivateJoystick[c] = true;
                lastCar(c);
            } else if (l_gamepadActivateJoystick[c] && inCentre(input.axisRaw(axis)) && inCentre(value) &&
                       (axis == binding(1, "Pad", "Left") || axis == binding(2, "Pad", "Left"))) {
                l_gamepadActivateJoystick[c] = false;
            }
        }
    }
}

// The arrow keys always browse player 1's slot, whatever his keyboard bindings are.
void CarSelection::browseWithKeys() {
    const skid::KeyId key = FindThePressedKey();
    if (key == skid::KeyId::None)
        return;
    const std::string_view name = skid::keyName(key);
    // Without a store one chooser is assumed, so only slot 0 reacts to keys.
    const int choosers = context().store ? RaceChoices::carChoosers(*context().store) : 1;
    for (int q = 1; q <= 2 && q - 1 < static_cast<int>(ListOfCars.size()); ++q) {
        if (q > choosers)
            break;
        const int slot = q - 1;
        const std::string desktopLeft = binding(q, "Desktop", "Left");
        const std::string desktopRight = binding(q, "Desktop", "Right");
        // The matches are worked out before a step is taken. The extra arrow test holds for q = 1
        // alone: LeftArrow moves player 2's slot only when one of his own bindings names it.
        const struct {
            bool matches;
            int delta;
        } tests[] = {
            {name == desktopLeft || (q == 1 && desktopLeft != "LeftArrow" && name == "LeftArrow"), -1},
            {name == desktopRight || (q == 1 && desktopRight != "RightArrow" && name == "RightArrow"), +1},
            {name == binding(q, "Pad", "Left"), -1},
            {name == binding(q, "Pad", "Right"), +1},
        };
        // Rows do not exclude each other: a key bound to left on one device and right on the other
        // steps back and forward, ending on the same car.
        for (const auto& test : tests) {
            if (test.matches)
                test.delta > 0 ? NextCar(slot) : lastCar(slot);
        }
    }
}
