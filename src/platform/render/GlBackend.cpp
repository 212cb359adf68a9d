/*
 * Draws a frame off screen in passes and copies the result to the window. beginFrame sizes the
 * targets and leaves the clear pending; whichever of drawFrame and drawCanvas draws first carries
 * it out, and present or capture averages a multisampled frame into the plain target before
 * reading it. These calls do nothing until init has succeeded and set ready_. GPU copies sit in
 * maps keyed by the owner's address, with a weak pointer to tell a live owner from a reused
 * address. Blend, depth and scissor state carries over from one method to the next, so the order
 * of GL calls matters.
 */
#include "platform/render/GlBackend.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/Log.hpp"
#include "platform/render/Canvas2D.hpp"
#include "platform/render/GlShaders.hpp"
#include "platform/render/PatternImages.hpp"
#include "platform/render/Window.hpp"

namespace skid {
namespace {

void setVec3(int loc, Vec3 v) {
    glUniform3f(loc, v.x, v.y, v.z);
}

void setRgb(int loc, Color c) {
    glUniform3f(loc, c.r, c.g, c.b);
}

// Packs the fog into one vec3: x is the switch (1 or 0), y the start and z the end. The colour is
// a uniform of its own.
void setFog(int loc, const Fog& f) {
    glUniform3f(loc, f.enabled ? 1.0f : 0.0f, f.start, f.end);
}

// Determinant of the upper left 3x3 part, leaving out the translation. A negative sign means the
// matrix mirrors: a scale of (-1, 1, 1) gives -1, while mirroring two axes gives +1 again.
float det3(const Mat4& m) {
    return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
           m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
           m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

}  // namespace

void GlBackend::GpuMesh::release() const {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
}

// The GL context must still be current here. Deleting the name 0 does nothing in GL, so this also
// holds for a backend whose init failed or that never made a multisampled target.
GlBackend::~GlBackend() {
    for (auto& [key, m] : meshes_)
        m.release();
    for (auto& [key, t] : textures_)
        glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &softDot_);
    glDeleteTextures(4, patterns_);
    glDeleteVertexArrays(1, &streamVao_);
    glDeleteBuffers(1, &streamVbo_);
    glDeleteVertexArrays(1, &canvasVao_);
    glDeleteBuffers(1, &canvasVbo_);
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &colorBuffer_);
    glDeleteRenderbuffers(1, &depthBuffer_);
    glDeleteFramebuffers(1, &sampledFbo_);
    glDeleteRenderbuffers(1, &sampledColor_);
    glDeleteRenderbuffers(1, &sampledDepth_);
}

bool GlBackend::buildMeshPrograms() {
    // The loop index is itself the set of variant bits: 0 plain, 1 pattern, 2 fog, 3 both.
    // drawMeshes forms the same number to pick a program.
    for (int variant = 0; variant < 4; ++variant) {
        const std::string fragment = std::string("#version 330 core\n") +
                                     (variant & kPatternVariant ? "#define PATTERN\n" : "") +
                                     (variant & kFogVariant ? "#define FOG\n" : "") + glsl::kMeshFragmentBody;
        GlProgram& m = meshPrograms_[variant].program;
        if (!m.build("mesh", glsl::kMeshVertex, fragment.c_str()))
            return false;
        // Filled by position, so the order must follow the members of MeshUniforms. A uniform that
        // a variant does not use comes back as -1, which GL ignores when it is set, so the
        // variants can share one table.
        meshPrograms_[variant].u = {
            m.uniform("uModel"),        m.uniform("uView"),     m.uniform("uViewProj"),
            m.uniform("uNormalMatrix"), m.uniform("uLightDir"), m.uniform("uLightColor"),
            m.uniform("uAmbient"),      m.uniform("uUnlit"),    m.uniform("uTexScale"),
            m.uniform("uFog"),          m.uniform("uColor"),    m.uniform("uColor2"),
            m.uniform("uTex"),          m.uniform("uFogColor")};
    }
    return true;
}

bool GlBackend::init() {
    if (!buildMeshPrograms() || !blendProgram_.build("blend", glsl::kBlendVertex, glsl::kBlendFragment) ||
        !canvasProgram_.build("canvas", glsl::kCanvasVertex, glsl::kCanvasFragment))
        return false;
    GlProgram& b = blendProgram_;
    // Also filled by position, in the member order of BlendUniforms.
    bu_ = {b.uniform("uView"), b.uniform("uViewProj"), b.uniform("uFog"),
           b.uniform("uTex"),  b.uniform("uFogColor"), b.uniform("uAdditive")};
    canvasTarget_ = canvasProgram_.uniform("uTarget");
    canvasTex_ = canvasProgram_.uniform("uTex");

    white_ = makeTexture(Image(1, 1, {255, 255, 255, 255}), false, false);
    softDot_ = makeTexture(PatternImages::softDot(), false, true);
    for (TexturePattern p : {TexturePattern::Checker, TexturePattern::Stripes, TexturePattern::Asphalt})
        patterns_[static_cast<int>(p)] = makeTexture(PatternImages::mask(p), true, true);

    glGenVertexArrays(1, &streamVao_);
    glGenBuffers(1, &streamVbo_);
    // Each glVertexAttribPointer call records the buffer bound at that moment in the bound vertex
    // array, so both must be bound first. drawBlend later gives the same buffer new storage, and
    // this layout stays valid.
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BlendVertex),
                          reinterpret_cast<void*>(offsetof(BlendVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(BlendVertex),
                          reinterpret_cast<void*>(offsetof(BlendVertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the four bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BlendVertex),
                          reinterpret_cast<void*>(offsetof(BlendVertex, rgba)));

    glGenVertexArrays(1, &canvasVao_);
    glGenBuffers(1, &canvasVbo_);
    glBindVertexArray(canvasVao_);
    glBindBuffer(GL_ARRAY_BUFFER, canvasVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex),
                          reinterpret_cast<void*>(offsetof(CanvasVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex),
                          reinterpret_cast<void*>(offsetof(CanvasVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(CanvasVertex),
                          reinterpret_cast<void*>(offsetof(CanvasVertex, rgba)));
    glBindVertexArray(0);

    // GL keeps an error until it is read, so one check here covers the setup calls above.
    if (const GLenum err = glGetError(); err != GL_NO_ERROR) {
        Log::error("Renderer: GL error " + std::to_string(err) + " while setting up");
        return false;
    }
    ready_ = true;
    return true;
}

// Returns a texture name that the caller must delete, and leaves that texture bound.
unsigned GlBackend::makeTexture(const Image& image, bool repeat, bool mipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are tightly packed. With GL's default alignment of 4, a one-byte picture 5 texels wide
    // would be read as 8 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (image.format() == PixelFormat::Alpha8) {
        // One byte a texel, read as white with that alpha: what the RGBA copy would sample.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, image.width(), image.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     image.pixels().data());
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.pixels().data());
    }
    // Clamping keeps linear filtering from mixing in texels of the opposite edge, which repeating
    // patterns want and single pictures do not.
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    } else {
        // GL's default minifying filter needs mipmaps; without them the texture would count as
        // incomplete and not sample its picture.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return id;
}

// Finds or uploads the GPU copy of a mesh, which must not be null. The pointer leads into meshes_
// and holds until that entry is erased, here or in sweep.
const GlBackend::GpuMesh* GlBackend::meshFor(const std::shared_ptr<const Mesh>& mesh) {
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end()) {
        // An expired owner locks to null, which cannot equal the live mesh, so a match proves the
        // copy was made from this very object.
        if (it->second.owner.lock() == mesh)
            return &it->second;
        // The address belongs to a new mesh now; the old copy is stale.
        it->second.release();
        meshes_.erase(it);
    }
    const Mesh& m = *mesh;
    std::vector<float> interleaved;
    interleaved.reserve(m.positions.size() * 8);
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        // Eight floats a vertex: position, normal, uv. The normals must be as many as the
        // positions and the uvs twice as many. That gives a stride of 32 bytes, with the normal at
        // byte 12 and the uv at byte 24.
        const Vec3 p = m.positions[i], n = m.normals[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, m.uvs[i * 2], m.uvs[i * 2 + 1]});
    }
    GpuMesh g;
    g.owner = mesh;
    g.indexCount = static_cast<int>(m.indices.size());
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array bound above, so drawMeshes needs to
    // bind the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(int)),
                 m.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    // GpuMesh has no destructor, so the local copy goes out of scope without deleting the GL
    // names; release is the one place that does.
    return &meshes_.emplace(mesh.get(), g).first->second;
}

// Null stands for an untextured batch and gets the white texel. Otherwise this works as meshFor
// does, including the check for a reused address.
unsigned GlBackend::textureFor(const std::shared_ptr<const Image>& image) {
    if (!image)
        return white_;
    auto it = textures_.find(image.get());
    if (it != textures_.end()) {
        if (it->second.owner.lock() == image)
            return it->second.id;
        glDeleteTextures(1, &it->second.id);
        textures_.erase(it);
    }
    GpuTexture t{image, makeTexture(*image, false, false)};
    textures_.emplace(image.get(), t);
    return t.id;
}

// Frees the copies whose owners are gone. It runs at the start of a frame, so nothing is erased
// between the draws by this path. erase returns the next entry, hence the step forward only when
// an entry stays.
void GlBackend::sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            it->second.release();
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlBackend::ensureTarget(int width, int height) {
    // A window may report a size of 0, for which no complete framebuffer can be made.
    width = std::max(1, width);
    height = std::max(1, height);
    if (fbo_ && width == targetWidth_ && height == targetHeight_)
        return;
    // The names are made once; a change of size only gives the renderbuffers new storage.
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colorBuffer_);
        glGenRenderbuffers(1, &depthBuffer_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::error("Renderer: the " + std::to_string(width) + "x" + std::to_string(height) +
                   " render target is incomplete");
    targetWidth_ = width;
    targetHeight_ = height;
}

// Must follow ensureTarget, whose size it copies: a multisampled blit cannot scale, so both
// targets need the same dimensions.
void GlBackend::ensureSampledTarget() {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // The driver's limit wins: 16 wanted with a limit of 8 gives 8.
    const int samples = std::clamp(wantedSamples_, 0, static_cast<int>(most));
    // Without sampling the size does not matter, as drawTarget then picks the plain target.
    if (samples == samples_ &&
        (samples == 0 || (sampledWidth_ == targetWidth_ && sampledHeight_ == targetHeight_)))
        return;
    samples_ = samples;
    if (samples_ == 0)
        return;
    if (!sampledFbo_) {
        glGenFramebuffers(1, &sampledFbo_);
        glGenRenderbuffers(1, &sampledColor_);
        glGenRenderbuffers(1, &sampledDepth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, sampledColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, targetWidth_, targetHeight_);
    glBindRenderbuffer(GL_RENDERBUFFER, sampledDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, targetWidth_,
                                     targetHeight_);
    glBindFramebuffer(GL_FRAMEBUFFER, sampledFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sampledColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sampledDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::warning("Renderer: " + std::to_string(samples_) +
                     "x multisampling is unavailable; drawing without");
        // The wish is dropped too, or each later frame would try again and log the same warning.
        // samples_ at 0 sends drawTarget back to the plain target.
        samples_ = wantedSamples_ = 0;
    }
    sampledWidth_ = targetWidth_;
    sampledHeight_ = targetHeight_;
}

// Called by both present and capture, and the flag lets whichever comes first do the work. What is
// drawn into the multisampled target after that stays out of the plain one until the next frame.
// The read and draw bindings are changed here, so callers bind their own afterwards.
void GlBackend::resolve() {
    if (resolved_)
        return;
    resolved_ = true;
    if (samples_ == 0)
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sampledFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, targetWidth_, targetHeight_,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void GlBackend::beginFrame(int width, int height) {
    if (!ready_)
        return;
    stats_ = {};
    sweep();
    ensureTarget(width, height);
    ensureSampledTarget();
    resolved_ = false;
    // The clear waits for the first drawing call, because only drawFrame knows whether a view's
    // sky colour can fill the whole target.
    clearPending_ = true;
    glBindFramebuffer(GL_FRAMEBUFFER, drawTarget());
}

void GlBackend::clearTarget(Color color) {
    clearPending_ = false;
    glBindFramebuffer(GL_FRAMEBUFFER, drawTarget());
    // glClear obeys the scissor rectangle and the depth mask, so both are opened up first;
    // otherwise part of the target or its depth would keep the last frame.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, targetWidth_, targetHeight_);
    glClearColor(color.r, color.g, color.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlBackend::drawFrame(const RenderFrame& frame) {
    if (!ready_)
        return;
    // How many leading passes can skip their own clear. If it is 2, passes 0 and 1 rely on the
    // whole-target clear and pass 2 still does its own. It stays 0 when the frame was built for
    // another size, since its views would then not cover the target.
    std::size_t cleared = 0;
    if (clearPending_) {
        if (frame.width == targetWidth_ && frame.height == targetHeight_)
            cleared = frame.passesTilingTheFrame();
        clearTarget(cleared > 0 ? frame.passes[0].clearColor : Color::black());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, drawTarget());
    for (std::size_t i = 0; i < frame.passCount; ++i)
        drawPass(frame.passes[i], frame.light, i < cleared);
    // The scissor test limits glBlitFramebuffer too: left on, it would cut the copies in resolve
    // and present down to the last pass's viewport.
    glDisable(GL_SCISSOR_TEST);
    glFrontFace(GL_CCW);
}

// Draws one view in a fixed order: opaque meshes first, which fill the depth buffer, then shadows,
// lines and particles, then transparent meshes, all of which are tested against that depth without
// writing to it.
void GlBackend::drawPass(const ViewPass& pass, const Light& light, bool cleared) {
    ++stats_.passes;
    const PixelRect r = pass.viewport;
    glViewport(r.x, r.y, r.width, r.height);
    // The viewport does not bound glClear, so the scissor rectangle keeps this pass's clear from
    // wiping the other views.
    glScissor(r.x, r.y, r.width, r.height);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (cleared) {
        // Done by the clear of the whole target.
    } else if (pass.clear == ClearMode::Color) {
        glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clear == ClearMode::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    // The view matrix applies first, then the projection.
    const Mat4 viewProj = pass.projection * pass.view;

    // Uniform values belong to a program, so each variant gets the pass's values before drawMeshes
    // starts switching between them.
    for (const MeshProgram& p : meshPrograms_) {
        p.program.use();
        glUniformMatrix4fv(p.u.view, 1, GL_FALSE, pass.view.m.data());
        glUniformMatrix4fv(p.u.viewProj, 1, GL_FALSE, viewProj.m.data());
        setVec3(p.u.lightDir, light.direction.normalized());
        setRgb(p.u.lightColor, light.color);
        setRgb(p.u.ambient, light.ambient);
        setFog(p.u.fog, pass.fog);
        setRgb(p.u.fogColor, pass.fog.color);
        glUniform1i(p.u.tex, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    drawMeshes(pass.opaque, pass.fog.enabled);

    blendProgram_.use();
    glUniformMatrix4fv(bu_.view, 1, GL_FALSE, pass.view.m.data());
    glUniformMatrix4fv(bu_.viewProj, 1, GL_FALSE, viewProj.m.data());
    setFog(bu_.fog, pass.fog);
    setRgb(bu_.fogColor, pass.fog.color);
    glUniform1i(bu_.tex, 0);
    glDisable(GL_CULL_FACE);
    // Blended surfaces leave no depth behind, so one does not hide another drawn later. The mask
    // must be back on before the next depth clear, which obeys it.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the shadows a little towards the camera in depth, so they pass GL_LESS
    // against a surface they lie flat on instead of flickering with it.
    glPolygonOffset(-1, -2);
    drawBlend(pass.shadows);
    glDisable(GL_POLYGON_OFFSET_FILL);
    drawBlend(pass.lines);
    drawBlend(pass.particles);
    drawBlend(pass.glowParticles);

    if (!pass.transparent.empty()) {
        glEnable(GL_CULL_FACE);
        // Set again because the last drawBlend may have left additive blending on. Alpha has
        // factors of its own: 0.5 over an opaque 1 stays 0.5 + 1 * 0.5 = 1, where the colour
        // factors would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        drawMeshes(pass.transparent, pass.fog.enabled);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlBackend::drawMeshes(const std::vector<MeshDraw>& draws, bool fog) {
    // -1 matches no variant, so the first mesh drawn selects its program whatever was in use
    // before, such as the blend program when the transparent meshes are drawn.
    int inUse = -1;
    for (const MeshDraw& d : draws) {
        const GpuMesh* g = meshFor(d.mesh);
        if (!g || g->indexCount == 0)
            continue;
        const MaterialParams& m = d.material;
        const int pattern = static_cast<int>(m.pattern);
        // Same bits as in buildMeshPrograms: a patterned mesh in fog gives 1 | 2 = 3.
        const int variant = (pattern != 0 ? kPatternVariant : 0) | (fog ? kFogVariant : 0);
        if (variant != inUse) {
            meshPrograms_[variant].program.use();
            inUse = variant;
        }
        const MeshUniforms& u = meshPrograms_[variant].u;
        glUniformMatrix4fv(u.model, 1, GL_FALSE, d.model.m.data());
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, d.normalMatrix.data());
        glUniform4f(u.color, m.color.r, m.color.g, m.color.b, m.color.a);
        glUniform4f(u.color2, m.secondaryColor.r, m.secondaryColor.g, m.secondaryColor.b, m.secondaryColor.a);
        glUniform1i(u.unlit, m.unlit ? 1 : 0);
        // The plain variants are built without PATTERN, so the texture and its scale are left as
        // they were.
        if (pattern != 0) {
            glBindTexture(GL_TEXTURE_2D, patterns_[pattern]);
            glUniform1f(u.texScale, m.textureScale);
        }
        // A mirrored placement turns the winding round.
        glFrontFace(det3(d.model) < 0 ? GL_CW : GL_CCW);
        glBindVertexArray(g->vao);
        glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        stats_.triangles += g->indexCount / 3;
    }
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

// blendProgram_ must already be in use, as glUniform1i writes to the current program. Depth,
// culling and offset are the caller's to set; only the blend function is chosen here.
void GlBackend::drawBlend(const BlendBatch& batch) {
    if (batch.empty())
        return;
    if (batch.additive)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUniform1i(bu_.additive, batch.additive ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, batch.texture == BlendTexture::SoftDot ? softDot_ : white_);
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    // Orphan the previous contents, so the driver need not wait for draws still reading them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(BlendVertex)),
                 batch.vertices.data(), GL_STREAM_DRAW);
    // No index buffer: each three vertices in a row form a triangle, so 12 vertices draw 4.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.vertices.size()));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(batch.vertices.size() / 3);
    glBindVertexArray(0);
}

// Paints the canvas over whatever the frame holds so far. An empty canvas returns before the
// pending clear, which is then left to a later draw or to present.
void GlBackend::drawCanvas(const Canvas2D& canvas) {
    if (!ready_ || canvas.batches().empty())
        return;
    if (clearPending_)
        clearTarget(Color::black());
    glBindFramebuffer(GL_FRAMEBUFFER, drawTarget());
    glViewport(0, 0, targetWidth_, targetHeight_);
    // Without the depth test the batches cover one another purely in the order they are listed.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    canvasProgram_.use();
    glUniform2f(canvasTarget_, float(targetWidth_), float(targetHeight_));
    glUniform1i(canvasTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(canvasVao_);
    glBindBuffer(GL_ARRAY_BUFFER, canvasVbo_);
    // The vertices of the whole canvas go up once, and each batch then draws its own range of
    // them.
    const auto& v = canvas.vertices();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(CanvasVertex)), v.data(),
                 GL_STREAM_DRAW);
    for (const CanvasBatch& b : canvas.batches()) {
        // Set for each batch, so a clip does not carry over to an unclipped batch after it.
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(b.clip.x, b.clip.y, b.clip.width, b.clip.height);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, textureFor(b.texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.firstVertex), static_cast<GLsizei>(b.vertexCount));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>(b.vertexCount / 3);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlBackend::present() {
    if (!ready_ || !fbo_)
        return;
    // If nothing was drawn, the window shows black rather than what the target held before.
    if (clearPending_)
        clearTarget(Color::black());
    resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const int w = window_.width(), h = window_.height();
    // Equal sizes copy texel for texel; otherwise the picture is stretched to the window and
    // smoothed.
    const bool same = w == targetWidth_ && h == targetHeight_;
    glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, w, h, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    // Framebuffer 0 is the window, so the offscreen target is bound again to keep later drawing
    // out of it.
    glBindFramebuffer(GL_FRAMEBUFFER, drawTarget());
    // The offscreen driver's swap does not wait for drawing; waiting here keeps frame times true.
    if (window_.isOffscreen())
        glFinish();
    window_.swap();
}

// Reads the plain target, so it does not depend on the window or on whether present has run. The
// image is empty if no target was ever made.
Image GlBackend::capture() {
    if (!ready_ || !fbo_)
        return {};
    resolve();
    Image img(targetWidth_, targetHeight_);
    std::vector<std::uint8_t> rows(img.pixels().size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, targetWidth_, targetHeight_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads bottom-up; pictures are stored top row first.
    const std::size_t stride = static_cast<std::size_t>(targetWidth_) * 4;
    // With a height of 3, picture row 0 takes GL row 2, row 1 takes row 1 and row 2 takes row 0.
    for (int y = 0; y < targetHeight_; ++y)
        std::copy_n(rows.data() + (targetHeight_ - 1 - y) * stride, stride, img.pixels().data() + y * stride);
    // Byte 3 of each texel is alpha. What drawing left there is no part of the picture, so it is
    // made opaque.
    for (std::size_t i = 3; i < img.pixels().size(); i += 4)
        img.pixels()[i] = 255;
    return img;
}

}  // namespace skid
