#pragma once
// The stored input bindings: the key scheme PP_<player>_<device>_<action>, the built-in default
// table, the defaults taken from a DefaultInputsValues asset, and writing a set into the store.
#include <array>
#include <string>
#include <string_view>
#include <vector>

class DefaultInputsValues;

namespace skid {
class SettingsStore;
}

enum class InputDevice { Desktop, Pad };

// Index order of every per-device list of bindings. Fire comes after the nine of the default table:
// its keys are stored beside them, defaulted on their own, and acted on by the car.
enum class InputAction { Left, Right, Acceleration, Break, Other, Respawn, Validate, Back, Pause, Fire };

struct InputBinding {
    int player = 1;  // 1 or 2
    InputDevice device = InputDevice::Desktop;
    InputAction action = InputAction::Left;
    std::string value;  // a key, button or axis name; "" is unbound

    std::string key() const;
};

class InputBindings {
  public:
    // The actions of the default table (and of the defaults asset); Fire is the one beyond them.
    static constexpr int kActionCount = 9;
    static constexpr int kBindingCount = 36;
    static constexpr int kAllActionCount = kActionCount + 1;
    static constexpr std::array<std::string_view, kAllActionCount> kActionNames = {
        "Left", "Right", "Acceleration", "Break", "Other", "Respawn", "Validate", "Back", "Pause", "Fire"};
    // Its presence stands for a complete set of bindings.
    static constexpr std::string_view kPresenceKey = "PP_1_Desktop_Left";

    static std::string_view deviceName(InputDevice device);
    static std::string key(int player, InputDevice device, InputAction action);

    // The 36 bindings in the order they are written: player 1 Pad, player 1 Desktop, player 2 Pad,
    // player 2 Desktop, each Left to Pause.
    static std::vector<InputBinding> builtInDefaults();
    // The same 36 from the asset. The Other actions and the keyboard's Validate, Back and Pause are
    // always unbound. An entry the asset lacks (a short list or a missing player) takes the built-in
    // value, with a log line naming the asset.
    static std::vector<InputBinding> fromAsset(const DefaultInputsValues& asset);

    // The fire control of both players on both devices: player 1 Pad, Desktop, player 2 Pad, Desktop.
    static std::vector<InputBinding> fireDefaults();

    static bool hasBindings(const skid::SettingsStore& store);
    static void write(skid::SettingsStore& store, const std::vector<InputBinding>& bindings);
    // Writes only the bindings whose key the store lacks (stores made before a key existed).
    static void writeMissing(skid::SettingsStore& store, const std::vector<InputBinding>& bindings);
};
