#pragma once
// A per-scene service with a part in the frame (the physics world, UI input, rendering).
// Created on first request through Scene::system<T>() and destroyed after the scene's objects.

namespace skid {

class Scene;

class SceneSystem {
  public:
    explicit SceneSystem(Scene& scene) : scene_(scene) {}
    virtual ~SceneSystem() = default;
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;

    // After every onPhysicsStep of a fixed step; trigger and contact hooks are delivered here.
    virtual void integrate(float step) {}
    // Before the onFrame hooks (UI pointer, focus and submit processing).
    virtual void beforeFrame() {}
    // After the onLateFrame hooks.
    virtual void render() {}

    Scene& scene() const { return scene_; }

  private:
    Scene& scene_;
};

}  // namespace skid
