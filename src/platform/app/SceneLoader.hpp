#pragma once
// Owns the running scene and replaces it: by name or build number, at once (the switch happens at the
// end of the current frame) or asynchronously with activation held back. An async load reports a
// progress of exactly 0.9 once everything but the activation is done, while the old scene keeps
// running frames; it reports done only after the switch.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Scene.hpp"

namespace skid {

class AssetLibrary;

class AsyncSceneLoad {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void setAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    const std::string& sceneName() const { return sceneName_; }
    bool failed() const { return failed_; }

  private:
    friend class SceneLoader;
    std::string sceneName_;
    int buildIndex_ = -1;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool allowActivation_ = true;
    std::unique_ptr<Scene> loaded_;
};

class SceneLoader {
  public:
    explicit SceneLoader(AssetLibrary& assets) : assets_(assets) {}
    ~SceneLoader();

    Scene* activeScene() const { return active_.get(); }
    std::string activeSceneName() const { return active_ ? active_->name() : std::string(); }
    int activeSceneBuildIndex() const { return active_ ? active_->buildIndex() : -1; }
    // Only one scene is loaded at a time; a scene still loading in the background does not count.
    bool isSceneLoaded(std::string_view name) const { return active_ && active_->name() == name; }

    // Replaces the running scene at the end of the current frame; false if the name is unknown.
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    // Starts a background load; the handle stays valid after the scene that asked for it is gone.
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(int buildIndex);

    // Called by the main loop after each frame: advances loads and performs due switches. Returns
    // true when the running scene changed.
    bool update();

  private:
    std::shared_ptr<AsyncSceneLoad> request(std::string name, int buildIndex, bool allowActivation);
    void activate(AsyncSceneLoad& load);

    AssetLibrary& assets_;
    std::unique_ptr<Scene> active_;
    std::shared_ptr<AsyncSceneLoad> pending_;
};

}  // namespace skid
