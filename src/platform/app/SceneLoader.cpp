/*
 * Turns load requests into one pending load and carries it out in update, which the main loop
 * calls after the frame. Asking for a scene only checks that its file exists; reading it and
 * replacing the running scene happen later. A newer request replaces an unfinished one, and
 * callers of the async form follow progress through a shared handle.
 */
#include "platform/app/SceneLoader.hpp"

#include <filesystem>

#include "platform/content/AssetLibrary.hpp"
#include "platform/engine/Log.hpp"

namespace skid {
namespace {
// The value callers compare with == while activation is held back.
constexpr float kLoadedButNotActivated = 0.9f;
}  // namespace

SceneLoader::~SceneLoader() {
    pending_.reset();
    active_.reset();
}

bool SceneLoader::loadScene(std::string_view name) {
    return request(std::string(name), -1, true) != nullptr;
}

bool SceneLoader::loadScene(int buildIndex) {
    return request({}, buildIndex, true) != nullptr;
}

std::shared_ptr<AsyncSceneLoad> SceneLoader::loadSceneAsync(std::string_view name) {
    return request(std::string(name), -1, false);
}

std::shared_ptr<AsyncSceneLoad> SceneLoader::loadSceneAsync(int buildIndex) {
    return request({}, buildIndex, false);
}

// An empty name means that the scene is chosen by build index; requests by name pass -1, which
// then goes unused.
std::shared_ptr<AsyncSceneLoad> SceneLoader::request(std::string name, int buildIndex, bool allowActivation) {
    if (name.empty())
        name = assets_.sceneNameAt(buildIndex);
    const auto path = name.empty() ? std::nullopt : assets_.scenePath(name);
    if (!path || !std::filesystem::exists(*path)) {
        Log::error("No scene '" + (name.empty() ? "#" + std::to_string(buildIndex) : name) +
                   "' to load: check assets/build.json and assets/scenes/");
        return nullptr;
    }
    if (pending_ && !pending_->done_) {
        Log::warning("Scene '" + pending_->sceneName_ + "' was still loading; '" + name + "' replaces it");
        pending_->failed_ = true;
    }
    auto load = std::make_shared<AsyncSceneLoad>();
    load->sceneName_ = std::move(name);
    load->buildIndex_ = assets_.buildIndexOf(load->sceneName_);
    load->allowActivation_ = allowActivation;
    pending_ = load;
    return load;
}

bool SceneLoader::update() {
    if (!pending_)
        return false;
    AsyncSceneLoad& load = *pending_;
    if (!load.loaded_ && !load.failed_) {
        SceneLoadResult result = assets_.loadScene(load.sceneName_);
        if (!result.scene) {
            load.failed_ = true;
            load.done_ = true;
            pending_.reset();
            return false;
        }
        load.loaded_ = std::move(result.scene);
        load.progress_ = kLoadedButNotActivated;
        // Held back: the caller sees 0.9 for at least one frame before it may activate.
        if (!load.allowActivation_)
            return false;
    }
    if (load.loaded_ && load.allowActivation_) {
        activate(load);
        return true;
    }
    return false;
}

void SceneLoader::activate(AsyncSceneLoad& load) {
    // `load` refers to the object pending_ owns; without this copy, the reset could free it while
    // it is still in use.
    std::shared_ptr<AsyncSceneLoad> keep = pending_;
    // Cleared before start() runs, so a load requested by the starting scene is kept for the next
    // update.
    pending_.reset();
    // The old scene goes first, so everything it held reads empty when the new one starts.
    active_.reset();
    active_ = std::move(load.loaded_);
    load.progress_ = 1.0f;
    load.done_ = true;
    active_->start();
}

}  // namespace skid
