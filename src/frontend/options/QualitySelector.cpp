/*
 * Shows and changes the quality level and the screen resolution. Quality takes effect and is
 * stored as soon as it is chosen. Resolution takes two steps: ChooseResolution only moves
 * currentResolution and the text, and ValidateResolution then applies and stores the entry it
 * points at. That index refers to the application's resolution list, which is fetched anew in each
 * method, so it is checked against the list before use.
 */
#include "frontend/options/QualitySelector.hpp"

#include "frontend/options/DisplayPrefs.hpp"
#include "platform/app/Application.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/storage/SettingsStore.hpp"

namespace {

std::string sizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

QualitySelector::QualitySelector() {
    registerMessage("ChooseQualitySettings", &QualitySelector::ChooseQualitySettings);
    registerMessage("ChooseResolution", &QualitySelector::ChooseResolution);
    registerMessage("ValidateResolution", &QualitySelector::ValidateResolution);
    registerMessage("InitQualitySettingsOnScreen", &QualitySelector::InitQualitySettingsOnScreen);
}

void QualitySelector::describe(skid::Fields& f) {
    f("currentResolution", currentResolution)("txt_Resolution", txt_Resolution);
    f("l_QualityCheckmarks", l_QualityCheckmarks)("LastHeightResolution", LastHeightResolution);
    f("LastWidthResolution", LastWidthResolution);
}

void QualitySelector::onStart() {
    const skid::Application* app = context().app;
    if (!app)
        return;
    const skid::Resolution now = app->currentResolution();
    if (txt_Resolution)
        txt_Resolution->text = sizeText(now.width, now.height);
    const std::vector<skid::Resolution> list = app->resolutions();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // There is no break, so if a size is listed more than once the last entry wins. If none
        // matches, the index keeps its earlier value.
        if (list[i].width == now.width && list[i].height == now.height)
            currentResolution = static_cast<int>(i);
    }
    InitQualitySettingsOnScreen();
}

void QualitySelector::InitQualitySettingsOnScreen() {
    // Without an application the level is -1, which equals no index, so every checkmark is
    // switched off.
    const int level = context().app ? context().app->qualityLevel() : -1;
    for (std::size_t i = 0; i < l_QualityCheckmarks.size(); ++i) {
        if (l_QualityCheckmarks[i])
            l_QualityCheckmarks[i]->setActive(static_cast<int>(i) == level);
    }
}

void QualitySelector::ChooseQualitySettings(int quality) {
    skid::Application* app = context().app;
    if (!app)
        return;
    app->setQualityLevel(quality);
    // Stores the level read back from the application rather than the argument, so the store and
    // the checkmarks agree with what is in force.
    if (skid::SettingsStore* store = context().store)
        DisplayPrefs::saveQuality(*store, app->qualityLevel());
    InitQualitySettingsOnScreen();
}

void QualitySelector::ChooseResolution(int value) {
    const skid::Application* app = context().app;
    const std::vector<skid::Resolution> list = app ? app->resolutions() : std::vector<skid::Resolution>{};
    const int count = static_cast<int>(list.size());
    // A step of 0 would never leave the current entry, and an empty list has nothing to index.
    if (count == 0 || value == 0)
        return;
    // The index may come from the scene's fields or from a longer list, so it is brought into
    // range before it is used.
    currentResolution = std::clamp(currentResolution, 0, count - 1);
    // Fixed before the loop, so each candidate is compared with the size shown at the start, not
    // with the one just passed over.
    LastWidthResolution = list[currentResolution].width;
    LastHeightResolution = list[currentResolution].height;
    // One pass through the list at most: a list where every size shares the width or the height
    // of the one shown ends back where it started.
    for (int steps = 0; steps < count; ++steps) {
        const skid::Resolution& r = list[currentResolution];
        // Both dimensions must differ to stop here. With 1280x720, 1280x800 and 1920x1080, a step
        // of 1 from the first passes 1280x800 for its equal width and stops at 1920x1080.
        if (r.width != LastWidthResolution && r.height != LastHeightResolution)
            break;
        currentResolution += value;
        // Wraps at both ends: with three entries, -1 becomes 2 and 3 becomes 0.
        currentResolution = currentResolution < 0 ? count - 1 : currentResolution % count;
        if (txt_Resolution)
            txt_Resolution->text = sizeText(list[currentResolution].width, list[currentResolution].height);
    }
}

void QualitySelector::ValidateResolution() {
    skid::Application* app = context().app;
    if (!app)
        return;
    const std::vector<skid::Resolution> list = app->resolutions();
    if (currentResolution < 0 || currentResolution >= static_cast<int>(list.size()))
        return;
    const skid::Resolution& r = list[currentResolution];
    app->setResolution(r.width, r.height, true);
    // The stored size is what DisplayPrefs::startResolution reads at a later start.
    if (skid::SettingsStore* store = context().store)
        DisplayPrefs::saveResolution(*store, r.width, r.height);
}
