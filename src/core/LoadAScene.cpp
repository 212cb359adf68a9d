#include "core/LoadAScene.hpp"

#include <memory>

#include "platform/ads/AdService.hpp"
#include "platform/app/SceneLoader.hpp"
#include "platform/engine/Log.hpp"

namespace {

// Starts the load with activation held back and then allows it at once: the new scene replaces
// this one as soon as it is loaded, while this one keeps running frames until then.
void startLoad(const std::shared_ptr<skid::AsyncSceneLoad>& load, const std::string& what) {
    if (!load) {
        skid::Log::error("Zorvel : Cannot load the scene " + what + ": it is not in the build");
        return;
    }
    load->setAllowSceneActivation(false);
    if (!load->isDone())
        load->setAllowSceneActivation(true);
}

}  // namespace

LoadAScene::LoadAScene() {
    registerMessage("LoadASceneWithThisNumber", &LoadAScene::LoadASceneWithThisNumber);
    registerMessage("ReloadAScene", &LoadAScene::ReloadAScene);
}

void LoadAScene::LoadASceneWithThisNumber(int value) {
    startSequence(E_Load_LCD_With_Int(value), "E_Load_LCD_With_Int");
}

void LoadAScene::ReloadAScene() {
    skid::SceneLoader* loader = context().loader;
    if (!loader) {
        skid::Log::warning("LoadAScene: no scene loader, the scene is not reloaded");
        return;
    }
    startSequence(E_Load_LCD(loader->activeSceneName()), "E_Load_LCD");
    if (loader->activeSceneBuildIndex() != 0) {
        if (skid::AdService* ads = context().ads)
            ads->show();
    }
}

skid::TimedSequence LoadAScene::E_Load_LCD(std::string value) {
    if (skid::SceneLoader* loader = context().loader)
        startLoad(loader->loadSceneAsync(value), "'" + value + "'");
    co_return;
}

skid::TimedSequence LoadAScene::E_Load_LCD_With_Int(int value) {
    if (skid::SceneLoader* loader = context().loader)
        startLoad(loader->loadSceneAsync(value), "number " + std::to_string(value));
    co_return;
}
