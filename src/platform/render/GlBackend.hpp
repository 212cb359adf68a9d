#pragma once
// The OpenGL 3.3 backend: draws each frame into an offscreen target (so screenshots read back a
// finished frame whatever the window system does), then copies it to the window. GPU copies of
// meshes and images are made on first use and dropped once their owner is gone.
#include <memory>
#include <unordered_map>

#include "platform/render/GlProgram.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/RenderBackend.hpp"
#include "platform/render/RenderFrame.hpp"

namespace skid {

class Window;

class GlBackend final : public RenderBackend {
  public:
    explicit GlBackend(Window& window) : window_(window) {}
    ~GlBackend() override;

    // Needs the window's context current; false, with log lines, if a shader or buffer fails.
    bool init();

    bool headless() const override { return false; }
    void beginFrame(int width, int height) override;
    void drawFrame(const RenderFrame& frame) override;
    void drawCanvas(const Canvas2D& canvas) override;
    void present() override;
    Image capture() override;
    RenderStats stats() const override { return stats_; }
    void setSamples(int samples) override { wantedSamples_ = samples; }

  private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> owner;
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        void release() const;
    };
    struct GpuTexture {
        std::weak_ptr<const Image> owner;
        unsigned id = 0;
    };
    struct MeshUniforms {
        int model, view, viewProj, normalMatrix, lightDir, lightColor, ambient, unlit, texScale, fog, color,
            color2, tex, fogColor;
    };
    // One build of the mesh shaders per combination of pattern and fog.
    struct MeshProgram {
        GlProgram program;
        MeshUniforms u{};
    };
    static constexpr int kPatternVariant = 1, kFogVariant = 2;
    struct BlendUniforms {
        int view, viewProj, fog, tex, fogColor, additive;
    };

    const GpuMesh* meshFor(const std::shared_ptr<const Mesh>& mesh);
    unsigned textureFor(const std::shared_ptr<const Image>& image);
    unsigned makeTexture(const Image& image, bool repeat, bool mipmaps);
    void ensureTarget(int width, int height);
    void ensureSampledTarget();
    // What the frame is drawn into: the multisampled target when sampling, else the plain one.
    unsigned drawTarget() const { return samples_ > 0 ? sampledFbo_ : fbo_; }
    // Averages the multisampled frame into the plain target, once per frame.
    void resolve();
    bool buildMeshPrograms();
    // Clears all of the target, colour and depth; a frame starts with it (to black, or to the sky of
    // the views that tile the frame) once something is drawn.
    void clearTarget(Color color);
    // `cleared`: the whole-target clear did this pass's clear.
    void drawPass(const ViewPass& pass, const Light& light, bool cleared);
    void drawMeshes(const std::vector<MeshDraw>& draws, bool fog);
    void drawBlend(const BlendBatch& batch);
    void sweep();

    Window& window_;
    MeshProgram meshPrograms_[4];
    GlProgram blendProgram_, canvasProgram_;
    BlendUniforms bu_{};
    int canvasTarget_ = -1, canvasTex_ = -1;
    unsigned fbo_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
    unsigned sampledFbo_ = 0, sampledColor_ = 0, sampledDepth_ = 0;
    int wantedSamples_ = 0, samples_ = 0, sampledWidth_ = 0, sampledHeight_ = 0;
    bool resolved_ = true;
    bool clearPending_ = false;
    unsigned streamVao_ = 0, streamVbo_ = 0, canvasVao_ = 0, canvasVbo_ = 0;
    unsigned white_ = 0, softDot_ = 0;
    unsigned patterns_[4] = {};
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Image*, GpuTexture> textures_;
    RenderStats stats_;
    bool ready_ = false;
};

}  // namespace skid
