/*
 * Applies the frame rate, then the stored resolution and quality level, when the component starts.
 * The resolution is set only if the window is not already full screen at that size, which avoids a
 * needless mode change. SetFrameRate changes the rate later and stores nothing.
 */
#include "frontend/options/FrameRateSetting.hpp"

#include "frontend/options/DisplayPrefs.hpp"
#include "platform/app/Application.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/storage/SettingsStore.hpp"

FrameRateSetting::FrameRateSetting() {
    registerMessage("SetFrameRate", &FrameRateSetting::SetFrameRate);
}

void FrameRateSetting::onStart() {
    skid::Application* app = context().app;
    if (!app)
        return;
    // Set before the store is looked up, since the rate comes from the component's own field and
    // must apply without a store.
    app->setTargetFrameRate(frameRate);
    const skid::SettingsStore* store = context().store;
    if (!store)
        return;
    // Without a stored choice the window stays as the game opened it.
    if (const auto r = DisplayPrefs::startResolution(*store, *app);
        r && !(app->isFullscreen() && app->currentResolution().width == r->width &&
               app->currentResolution().height == r->height))
        app->setResolution(r->width, r->height, true);
    if (const auto level = DisplayPrefs::storedQuality(*store))
        app->setQualityLevel(*level);
}

void FrameRateSetting::SetFrameRate(int rate) {
    if (skid::Application* app = context().app)
        app->setTargetFrameRate(rate);
}
