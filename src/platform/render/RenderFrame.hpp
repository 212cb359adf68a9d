#pragma once
// One frame's drawing, worked out on the CPU from the scene and handed to a backend: per camera
// its viewport, matrices and the meshes, shadows, lines and particles it sees.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Color.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Mat4.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/Rect.hpp"

namespace skid {

struct MeshDraw {
    std::shared_ptr<const Mesh> mesh;
    Mat4 model;
    std::array<float, 9> normalMatrix{1, 0, 0, 0, 1, 0, 0, 0, 1};
    MaterialParams material;
    // Distance from the camera, for sorting see-through meshes back to front.
    float viewDepth = 0;
};

// Unlit, blended geometry in world space: triangles, three vertices each.
struct BlendVertex {
    Vec3 position;
    float u = 0, v = 0;
    std::uint8_t rgba[4] = {255, 255, 255, 255};
};

enum class BlendTexture { White, SoftDot };

struct BlendBatch {
    std::vector<BlendVertex> vertices;
    BlendTexture texture = BlendTexture::White;
    bool additive = false;
    void clear() { vertices.clear(); }
    bool empty() const { return vertices.empty(); }
};

struct Fog {
    bool enabled = false;
    Color color;
    float start = 0, end = 1;
};

struct Light {
    // The way the light travels (towards the ground for a sun above).
    Vec3 direction{0.3f, -0.85f, 0.42f};
    Color color{0.85f, 0.82f, 0.77f, 1};
    Color ambient{0.38f, 0.42f, 0.5f, 1};
};

struct ViewPass {
    PixelRect viewport;
    Mat4 view;
    Mat4 projection;
    Vec3 eye;
    ClearMode clear = ClearMode::Color;
    Color clearColor;
    Fog fog;
    std::vector<MeshDraw> opaque;
    std::vector<MeshDraw> transparent;
    BlendBatch shadows{{}, BlendTexture::SoftDot, false};
    BlendBatch lines{{}, BlendTexture::White, false};
    BlendBatch particles{{}, BlendTexture::SoftDot, false};
    BlendBatch glowParticles{{}, BlendTexture::SoftDot, true};
};

struct RenderFrame {
    int width = 0;
    int height = 0;
    Light light;
    // Passes are reused from frame to frame; only the first `passCount` are live.
    std::vector<ViewPass> passes;
    std::size_t passCount = 0;

    // How many passes from the first clear to one colour viewports that together cover the frame
    // exactly, without overlap (split screen); 0 if the first does not. One clear of the whole target
    // does the same as theirs, and llvmpipe clears a viewport through the scissor at the cost of
    // drawing it.
    std::size_t passesTilingTheFrame() const;
};

}  // namespace skid
