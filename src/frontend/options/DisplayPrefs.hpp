#pragma once
// The display choices that outlive a run: the screen resolution picked on the options page and the
// quality level. A stored resolution the display no longer offers falls back to one it does.
#include <optional>

#include "platform/render/Window.hpp"

namespace skid {
class Application;
class SettingsStore;
}  // namespace skid

class DisplayPrefs {
  public:
    static constexpr const char* kWidthKey = "ScreenWidth";
    static constexpr const char* kHeightKey = "ScreenHeight";
    static constexpr const char* kQualityKey = "QualityLevel";

    static void saveResolution(skid::SettingsStore& store, int width, int height);
    // The stored resolution if the display offers its size, otherwise the offered size nearest to
    // it in pixels; nothing when none is stored.
    static std::optional<skid::Resolution> startResolution(const skid::SettingsStore& store,
                                                           const skid::Application& app);
    static void saveQuality(skid::SettingsStore& store, int level);
    static std::optional<int> storedQuality(const skid::SettingsStore& store);
};
