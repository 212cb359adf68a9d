/*
 * Reads and writes the screen size and quality level in the settings store. It changes no display
 * mode itself: callers get an optional and apply it, with an empty one meaning that there is
 * nothing to apply. A size that has to be replaced is only logged, and the stored numbers stay as
 * they were.
 */
#include "frontend/options/DisplayPrefs.hpp"

#include <cstdlib>

#include "platform/app/Application.hpp"
#include "platform/engine/Log.hpp"
#include "platform/storage/SettingsStore.hpp"

void DisplayPrefs::saveResolution(skid::SettingsStore& store, int width, int height) {
    store.setInt(kWidthKey, width);
    store.setInt(kHeightKey, height);
}

std::optional<skid::Resolution> DisplayPrefs::startResolution(const skid::SettingsStore& store,
                                                              const skid::Application& app) {
    // Width and height are only usable as a pair, so one missing key counts as no choice.
    if (!store.hasKey(kWidthKey) || !store.hasKey(kHeightKey))
        return std::nullopt;
    const int width = store.getInt(kWidthKey), height = store.getInt(kHeightKey);
    const std::vector<skid::Resolution> offered = app.resolutions();
    if (offered.empty())
        return std::nullopt;
    const long long wanted = static_cast<long long>(width) * height;
    const skid::Resolution* best = &offered.front();
    for (const skid::Resolution& r : offered) {
        if (r.width == width && r.height == height)
            return r;
        const long long pixels = static_cast<long long>(r.width) * r.height;
        // Strictly less, so on a tie the earlier entry stays. With 1920x1080 stored (2073600
        // pixels) and 1280x720 and 2560x1440 offered, the differences are 1152000 and 1612800, and
        // 1280x720 wins.
        if (std::llabs(pixels - wanted) <
            std::llabs(static_cast<long long>(best->width) * best->height - wanted))
            best = &r;
    }
    skid::Log::warning("The stored screen resolution " + std::to_string(width) + "x" +
                       std::to_string(height) + " is not offered by this display; using " +
                       std::to_string(best->width) + "x" + std::to_string(best->height));
    return *best;
}

void DisplayPrefs::saveQuality(skid::SettingsStore& store, int level) {
    store.setInt(kQualityKey, level);
}

std::optional<int> DisplayPrefs::storedQuality(const skid::SettingsStore& store) {
    if (!store.hasKey(kQualityKey))
        return std::nullopt;
    return store.getInt(kQualityKey);
}
