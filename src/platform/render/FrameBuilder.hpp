#pragma once
// Works out a frame from a scene's render system: the light, and per camera (in depth order) the
// meshes it sees after layer and view culling, blob shadows, camera-facing lines and particles.
#include <vector>

#include "platform/render/RenderFrame.hpp"
#include "platform/render/RenderQuality.hpp"

namespace skid {

class RenderSystem;

class FrameBuilder {
  public:
    // Fills `frame` for a target of width x height pixels, reusing its storage.
    void build(RenderSystem& system, int width, int height, const RenderQuality& quality, RenderFrame& frame);

  private:
    struct Item {
        MeshDraw draw;
        Vec3 center;
        float radius = 0;
        int layer = 0;
    };
    struct Shadow {
        Vec3 corners[4];
        float opacity = 0;
        int layer = 0;
    };

    void gatherMeshes(RenderSystem& system);
    void gatherShadows(RenderSystem& system);
    void addLines(RenderSystem& system, const Camera& camera, ViewPass& pass);
    void addParticles(RenderSystem& system, const Camera& camera, float share, ViewPass& pass);

    std::vector<Item> items_;
    std::vector<Shadow> shadows_;
};

}  // namespace skid
