#pragma once
// The renderer's view of one scene: the cameras, meshes, shadows, lights, lines and particle
// effects that are live in it (they register themselves while enabled), and the baked static
// batches. Its render() hands the scene to the context's Renderer once per frame.
#include <vector>

#include "platform/engine/SceneSystem.hpp"
#include "platform/render/StaticBatcher.hpp"

namespace skid {

class BlobShadow;
class Camera;
class DirectionalLight;
class LineStrip;
class MeshRenderer;
class ParticleEffect;

class RenderSystem : public SceneSystem {
  public:
    explicit RenderSystem(Scene& scene) : SceneSystem(scene) {}

    void render() override;

    void add(Camera* c) { cameras_.push_back(c); }
    void add(MeshRenderer* m);
    void add(BlobShadow* b) { shadows_.push_back(b); }
    void add(DirectionalLight* l) { lights_.push_back(l); }
    void add(LineStrip* l) { lines_.push_back(l); }
    void add(ParticleEffect* p) { particles_.push_back(p); }
    void remove(Camera* c) { drop(cameras_, c); }
    void remove(MeshRenderer* m);
    void remove(BlobShadow* b) { drop(shadows_, b); }
    void remove(DirectionalLight* l) { drop(lights_, l); }
    void remove(LineStrip* l) { drop(lines_, l); }
    void remove(ParticleEffect* p) { drop(particles_, p); }

    // In the order they became live (scene order for a loaded scene).
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<MeshRenderer*>& meshes() const { return meshes_; }
    const std::vector<BlobShadow*>& shadows() const { return shadows_; }
    const std::vector<DirectionalLight*>& lights() const { return lights_; }
    const std::vector<LineStrip*>& lines() const { return lines_; }
    const std::vector<ParticleEffect*>& particleEffects() const { return particles_; }

    // Cameras by depth, equal depths in the order above.
    std::vector<Camera*> camerasInDrawOrder() const;
    // Rebuilt after a static renderer came or went, or after invalidateStatic().
    const std::vector<StaticBatch>& staticBatches();
    void invalidateStatic() { staticDirty_ = true; }

  private:
    template <class T>
    static void drop(std::vector<T*>& list, T* item) {
        std::erase(list, item);
    }

    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> meshes_;
    std::vector<BlobShadow*> shadows_;
    std::vector<DirectionalLight*> lights_;
    std::vector<LineStrip*> lines_;
    std::vector<ParticleEffect*> particles_;
    std::vector<StaticBatch> batches_;
    bool staticDirty_ = true;
};

}  // namespace skid
