/*
 * Builds lists of input bindings and writes them to the settings store. The built-in defaults and
 * those of an asset go through the same table function, which walks players, devices and actions
 * in a fixed order and asks a callback for each value, so both lists have the same length and
 * order. Fire lies outside that table and gets a short list of its own. InputBindings::key makes
 * the store key for each binding, which ties the stored names to the order of InputAction.
 */
#include "input/InputBindings.hpp"

#include <utility>
#include <vector>

#include "input/DefaultInputsValues.hpp"
#include "platform/engine/Log.hpp"
#include "platform/storage/SettingsStore.hpp"

namespace {

constexpr int kPlayers = 2;
// Both table and fireDefaults follow this order, so Pad comes before Desktop for each player.
constexpr std::array<InputDevice, 2> kWriteOrder = {InputDevice::Pad, InputDevice::Desktop};

// [player - 1][action]
constexpr std::array<std::array<std::string_view, InputBindings::kActionCount>, kPlayers> kDesktop = {{
    {"LeftArrow", "RightArrow", "UpArrow", "DownArrow", "", "H", "", "", ""},
    {"S", "F", "E", "D", "", "C", "", "", ""},
}};
constexpr std::array<std::array<std::string_view, InputBindings::kActionCount>, kPlayers> kPad = {{
    {"Joystick1Axis1", "Joystick1Axis1", "Joystick1Axis6", "Joystick1Axis5", "", "Joystick1Button19",
     "Joystick1Button16", "Joystick1Button17", "Joystick1Button9"},
    {"Joystick2Axis1", "Joystick2Axis1", "Joystick2Axis6", "Joystick2Axis5", "", "Joystick2Button19",
     "Joystick2Button16", "Joystick2Button17", "Joystick2Button9"},
}};

// [player - 1]: the west face button on the pad, a key the driving hand can reach on the keyboard.
constexpr std::array<std::string_view, kPlayers> kPadFire = {"Joystick1Button18", "Joystick2Button18"};
constexpr std::array<std::string_view, kPlayers> kDesktopFire = {"Space", "LeftShift"};

// Players count from 1, and action must be below kActionCount: Fire (9) is past the end of these
// tables. Player 2, Desktop, action 5 gives "C".
std::string_view builtIn(int player, InputDevice device, int action) {
    const auto& table = device == InputDevice::Pad ? kPad : kDesktop;
    return table[player - 1][action];
}

// Actions the asset supplies per device; the rest are written unbound.
bool readFromAsset(InputDevice device, int action) {
    const auto a = static_cast<InputAction>(action);
    if (a == InputAction::Other)
        return false;
    if (device == InputDevice::Pad)
        return true;
    // Respawn is 5, so the keyboard takes Left to Break (0 to 3) and Respawn from the asset, while
    // Validate, Back and Pause (6 to 8) are left out.
    return action <= static_cast<int>(InputAction::Respawn);
}

template <class ValueOf>
std::vector<InputBinding> table(ValueOf&& valueOf) {
    std::vector<InputBinding> out;
    out.reserve(InputBindings::kBindingCount);
    for (int player = 1; player <= kPlayers; ++player) {
        for (InputDevice device : kWriteOrder) {
            for (int action = 0; action < InputBindings::kActionCount; ++action) {
                // The value is copied into a string at once, so a view returned by valueOf only
                // has to last for this statement.
                out.push_back({player, device, static_cast<InputAction>(action),
                               std::string(valueOf(player, device, action))});
            }
        }
    }
    return out;
}

}  // namespace

std::string InputBinding::key() const {
    return InputBindings::key(player, device, action);
}

std::string_view InputBindings::deviceName(InputDevice device) {
    return device == InputDevice::Pad ? "Pad" : "Desktop";
}

std::string InputBindings::key(int player, InputDevice device, InputAction action) {
    std::string k = "PP_" + std::to_string(player) + "_";
    k += deviceName(device);
    k += "_";
    // The enum value is the index, so kActionNames must keep the order of InputAction. Player 2,
    // Pad, Pause gives "PP_2_Pad_Pause".
    k += kActionNames[static_cast<int>(action)];
    return k;
}

std::vector<InputBinding> InputBindings::builtInDefaults() {
    return table([](int player, InputDevice device, int action) { return builtIn(player, device, action); });
}

std::vector<InputBinding> InputBindings::fromAsset(const DefaultInputsValues& asset) {
    std::vector<std::string> missing;
    auto bindings = table([&](int player, InputDevice device, int action) -> std::string_view {
        // Tested before the asset's lists, so actions that are unbound by rule are not reported as
        // missing.
        if (!readFromAsset(device, action))
            return "";
        const auto p = static_cast<std::size_t>(player - 1);
        const std::vector<std::string>* list = nullptr;
        if (p < asset.ListOfInputs.size()) {
            const ListOfInputsEntry& entry = asset.ListOfInputs[p];
            list = device == InputDevice::Pad ? &entry.Gamepad : &entry.Desktop;
        }
        // The list's length decides, not its content: an empty string in it stays as unbound. If
        // player 1's Desktop list has four entries, Left to Break come from it, and Respawn falls
        // back to "H" and is reported as PP_1_Desktop_Respawn.
        if (list && static_cast<std::size_t>(action) < list->size())
            return (*list)[action];
        missing.push_back(key(player, device, static_cast<InputAction>(action)));
        return builtIn(player, device, action);
    });
    // All gaps are gathered into one warning instead of one line per entry.
    if (!missing.empty()) {
        std::string line = "Zorvel : The input defaults asset '" + asset.assetName + "' lacks " +
                           std::to_string(missing.size()) + " entries; the built-in defaults fill";
        for (const auto& k : missing)
            line += " " + k;
        skid::Log::warning(line);
    }
    return bindings;
}

std::vector<InputBinding> InputBindings::fireDefaults() {
    std::vector<InputBinding> out;
    for (int player = 1; player <= kPlayers; ++player) {
        for (InputDevice device : kWriteOrder) {
            const auto& table = device == InputDevice::Pad ? kPadFire : kDesktopFire;
            out.push_back({player, device, InputAction::Fire, std::string(table[player - 1])});
        }
    }
    return out;
}

bool InputBindings::hasBindings(const skid::SettingsStore& store) {
    return store.hasKey(kPresenceKey);
}

// A set of bindings is written in one go: a run stopped part-way leaves all of them or none (the set
// counts as present once any is there), and one commit costs one round of the file's locks instead of
// one per key.
void InputBindings::write(skid::SettingsStore& store, const std::vector<InputBinding>& bindings) {
    std::vector<std::pair<std::string, skid::SettingValue>> values;
    for (const auto& b : bindings)
        values.emplace_back(b.key(), b.value);
    store.setAll(values);
}

void InputBindings::writeMissing(skid::SettingsStore& store, const std::vector<InputBinding>& bindings) {
    std::vector<std::pair<std::string, skid::SettingValue>> values;
    for (const auto& b : bindings) {
        // Bindings already stored keep their values, and when no key is lacking the store is not
        // written to at all.
        if (!store.hasKey(b.key()))
            values.emplace_back(b.key(), b.value);
    }
    if (!values.empty())
        store.setAll(values);
}
