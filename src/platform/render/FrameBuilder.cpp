/*
 * Turns the components registered with a RenderSystem into a RenderFrame: one light and, for each
 * camera whose viewport is not empty, a pass of draw lists. build() gathers moving meshes and
 * shadow quads once in world space, then takes the cameras in draw order and filters by layer and,
 * for meshes, by bounding sphere. Line strips and particles are expanded anew for each camera,
 * since their quads turn towards it. items_ and shadows_ are refilled by each build.
 */
#include "platform/render/FrameBuilder.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.hpp"
#include "platform/math/MathUtil.hpp"
#include "platform/render/BlobShadow.hpp"
#include "platform/render/DirectionalLight.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/LineStrip.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "platform/render/RenderSystem.hpp"

namespace skid {
namespace {

// A camera's view volume for bounding-sphere tests, in its eye space (forward = -z).
struct ViewVolume {
    Mat4 view;
    bool ortho = false;
    float tanX = 1, tanY = 1;
    float halfW = 1, halfH = 1;
    float nearClip = 0.1f, farClip = 1000;

    // Tests a world-space sphere by its centre's distance to the planes. It may accept a sphere
    // just outside a corner, but does not reject one that reaches into the volume.
    bool sees(Vec3 center, float radius) const {
        const Vec3 e = view.transformPoint(center);
        const float f = -e.z;
        if (f + radius < nearClip || f - radius > farClip)
            return false;
        if (ortho)
            return std::fabs(e.x) <= halfW + radius && std::fabs(e.y) <= halfH + radius;
        // Signed distance to the nearer side plane, positive outside; the root normalises it. With
        // tanX = 1 and f = 10, x = 12 gives (12 - 10) / 1.414 = 1.41, so a sphere of radius 2 is
        // seen and one of radius 1 is not.
        const float dx = (std::fabs(e.x) - f * tanX) / std::sqrt(1 + tanX * tanX);
        const float dy = (std::fabs(e.y) - f * tanY) / std::sqrt(1 + tanY * tanY);
        return dx <= radius && dy <= radius;
    }
};

void packColor(Color c, std::uint8_t out[4]) {
    const Rgba8 p = Rgba8::from(c);
    out[0] = p.r, out[1] = p.g, out[2] = p.b, out[3] = p.a;
}

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Two triangles over the corners a, b, c, d in order round the quad.
void addQuad(BlendBatch& batch, const Vec3 p[4], Color color) {
    static constexpr float kU[4] = {0, 1, 1, 0}, kV[4] = {0, 0, 1, 1};
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int k : kOrder) {
        BlendVertex v;
        v.position = p[k];
        v.u = kU[k];
        v.v = kV[k];
        packColor(color, v.rgba);
        batch.vertices.push_back(v);
    }
}

}  // namespace

void FrameBuilder::gatherMeshes(RenderSystem& system) {
    items_.clear();
    for (const MeshRenderer* m : system.meshes()) {
        // Static meshes reach the passes through staticBatches() in build().
        if (m->isStatic)
            continue;
        auto mesh = m->resolvedMesh();
        if (!mesh)
            continue;
        Item item;
        item.draw.mesh = mesh;
        item.draw.model = Mat4::world(m->transform());
        item.draw.normalMatrix = item.draw.model.normalMatrix();
        item.draw.material = m->materialParams();
        const Bounds b = mesh->bounds();
        item.center = item.draw.model.transformPoint(b.center());
        // Half the box diagonal, grown by the largest scale so that the sphere still holds the
        // mesh under uneven scaling. A 2 x 4 x 4 box has diagonal 6, so radius 3, or 6 at scale 2.
        item.radius = b.size().magnitude() * 0.5f * item.draw.model.maxScale();
        item.layer = m->object().layer();
        items_.push_back(std::move(item));
    }
}

// Collects ground quads from BlobShadow components and from meshes with castsBlobShadow, corners
// already in world space. Static meshes are included here, unlike in gatherMeshes().
void FrameBuilder::gatherShadows(RenderSystem& system) {
    shadows_.clear();
    auto add = [&](const Transform& t, int layer, Vec3 center, float w, float l, float opacity) {
        const Mat4 world = Mat4::world(t);
        Shadow s;
        const float hx = w * 0.5f, hz = l * 0.5f;
        const Vec3 local[4] = {{center.x - hx, center.y, center.z - hz},
                               {center.x + hx, center.y, center.z - hz},
                               {center.x + hx, center.y, center.z + hz},
                               {center.x - hx, center.y, center.z + hz}};
        for (int i = 0; i < 4; ++i)
            s.corners[i] = world.transformPoint(local[i]);
        s.opacity = opacity;
        s.layer = layer;
        shadows_.push_back(s);
    };
    for (const BlobShadow* b : system.shadows())
        add(b->transform(), b->object().layer(), b->offset, b->size.x, b->size.y, b->opacity);
    for (const MeshRenderer* m : system.meshes()) {
        if (!m->castsBlobShadow)
            continue;
        if (auto mesh = m->resolvedMesh()) {
            const Bounds b = mesh->bounds();
            // The quad lies at the bottom of the mesh's box, raised by 0.005 local units so that
            // it does not flicker against a surface at that height.
            const Vec3 c{b.center().x, b.min.y + 0.005f, b.center().z};
            add(m->transform(), m->object().layer(), c, b.size().x * 1.6f, b.size().z * 1.4f, 0.55f);
        }
    }
}

void FrameBuilder::build(RenderSystem& system, int width, int height, const RenderQuality& quality,
                         RenderFrame& frame) {
    frame.width = width;
    frame.height = height;
    frame.light = Light{};
    // Only the first light counts; with none, the values of Light{} stand. Intensity scales the
    // colour but not the ambient term.
    for (const DirectionalLight* l : system.lights()) {
        frame.light.direction = l->transform().forward().normalized();
        frame.light.color = {l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity,
                             1};
        frame.light.ambient = l->ambientColor;
        break;
    }
    const std::vector<StaticBatch>& statics = system.staticBatches();
    gatherMeshes(system);
    if (quality.blobShadows)
        gatherShadows(system);
    else
        shadows_.clear();

    const std::vector<Camera*> cameras = system.camerasInDrawOrder();
    // The list only grows, and the passes are cleared rather than destroyed, so their buffers can
    // be reused in later frames. passCount tells how many entries are valid this time.
    if (frame.passes.size() < cameras.size())
        frame.passes.resize(cameras.size());
    frame.passCount = 0;
    for (Camera* cam : cameras) {
        const PixelRect rect = cam->pixelRect(width, height);
        // An empty viewport gets no pass, which also keeps the aspect division below away from
        // zero.
        if (rect.width <= 0 || rect.height <= 0)
            continue;
        ViewPass& pass = frame.passes[frame.passCount++];
        pass.viewport = rect;
        const float aspect = float(rect.width) / float(rect.height);
        pass.view = cam->viewMatrix();
        pass.projection = cam->projectionMatrix(aspect);
        pass.eye = cam->transform().position();
        pass.clear = cam->clearMode();
        pass.clearColor = cam->backgroundColor;
        pass.fog = {cam->fog, cam->fogColor, cam->fogStart, cam->fogEnd};
        pass.opaque.clear();
        pass.transparent.clear();
        pass.shadows.clear();
        pass.lines.clear();
        pass.particles.clear();
        pass.glowParticles.clear();

        ViewVolume vol;
        vol.view = pass.view;
        vol.ortho = cam->orthographic;
        // Half the vertical angle in radians: 60 degrees gives tan(30 degrees) = 0.577, and at
        // 16:9 tanX = 1.026. The clamp keeps the tangent positive and finite.
        vol.tanY = std::tan(std::clamp(cam->fieldOfView, 1.0f, 179.0f) * kPi / 360.0f);
        vol.tanX = vol.tanY * aspect;
        vol.halfH = cam->orthographicSize;
        vol.halfW = cam->orthographicSize * aspect;
        vol.nearClip = cam->nearClip;
        vol.farClip = cam->farClip;

        // Takes the draw by value: static batches are moved in, while items_ are copied because
        // later cameras need them again. viewDepth is positive in front of the camera.
        auto place = [&](MeshDraw draw, Vec3 center) {
            draw.viewDepth = -pass.view.transformPoint(center).z;
            (draw.material.transparent() ? pass.transparent : pass.opaque).push_back(std::move(draw));
        };
        for (const StaticBatch& b : statics) {
            if (cam->seesLayer(b.layer) && vol.sees(b.center, b.radius)) {
                MeshDraw d;
                d.mesh = b.mesh;
                d.material = b.material;
                place(std::move(d), b.center);
            }
        }
        for (const Item& it : items_) {
            if (cam->seesLayer(it.layer) && vol.sees(it.center, it.radius))
                place(it.draw, it.center);
        }
        // Farthest first, so nearer transparent surfaces blend over those behind them. The depth
        // is that of the object's centre, not of its triangles.
        std::sort(pass.transparent.begin(), pass.transparent.end(),
                  [](const MeshDraw& a, const MeshDraw& b) { return a.viewDepth > b.viewDepth; });
        for (const Shadow& s : shadows_) {
            if (cam->seesLayer(s.layer))
                addQuad(pass.shadows, s.corners, {0, 0, 0, s.opacity});
        }
        addLines(system, *cam, pass);
        addParticles(system, *cam, quality.particleShare, pass);
    }
}

// Builds each strip as a ribbon facing the camera: every point gets a left and a right edge, and
// neighbouring points are joined by a quad.
void FrameBuilder::addLines(RenderSystem& system, const Camera& cam, ViewPass& pass) {
    const Vec3 eye = cam.transform().position();
    const Vec3 back = -cam.transform().forward();
    std::vector<const LineStrip*> seen;
    for (const LineStrip* line : system.lines()) {
        if (cam.seesLayer(line->object().layer()) && line->positionCount() >= 2)
            seen.push_back(line);
    }
    std::stable_sort(seen.begin(), seen.end(), [](const LineStrip* a, const LineStrip* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (const LineStrip* line : seen) {
        const std::vector<Vec3> pts = line->worldPositions();
        const int n = static_cast<int>(pts.size());
        std::vector<float> along(n, 0);
        for (int i = 1; i < n; ++i)
            along[i] = along[i - 1] + distance(pts[i], pts[i - 1]);
        // If all points coincide the length is 0; dividing by 1 then leaves t at 0 throughout.
        const float total = along.back() > 0 ? along.back() : 1;
        const Color tint = line->material ? line->material->color : Color::white();
        std::vector<Vec3> left(n), right(n);
        std::vector<Color> colors(n);
        Vec3 lastSide = Vec3::right();
        for (int i = 0; i < n; ++i) {
            // Direction from the previous to the next point, clamped at the ends, so that two
            // segments share one edge at their joint.
            const Vec3 dir = (pts[std::min(i + 1, n - 1)] - pts[std::max(i - 1, 0)]).normalized();
            const Vec3 toEye = cam.orthographic ? back : (eye - pts[i]).normalized();
            // Zero when the line runs straight at the eye or the neighbours coincide; the last
            // side is then reused, so the ribbon keeps its width.
            Vec3 side = cross(dir, toEye).normalized();
            if (side == Vec3::zero())
                side = lastSide;
            lastSide = side;
            const float t = along[i] / total;
            const float w = line->startWidth + (line->endWidth - line->startWidth) * t;
            left[i] = pts[i] - side * (w * 0.5f);
            right[i] = pts[i] + side * (w * 0.5f);
            colors[i] = times(mix(line->startColor, line->endColor, t), tint);
        }
        for (int i = 0; i + 1 < n; ++i) {
            const Vec3 quad[4] = {left[i], right[i], right[i + 1], left[i + 1]};
            addQuad(pass.lines, quad, colors[i]);
            // The far end of each segment takes the next point's colour, for a smooth blend.
            BlendVertex* v = pass.lines.vertices.data() + pass.lines.vertices.size() - 6;
            // addQuad() emits corners 0, 1, 2, 0, 2, 3, so the far corners 2 and 3 sit at vertices
            // 2, 4 and 5.
            packColor(colors[i + 1], v[2].rgba);
            packColor(colors[i + 1], v[4].rgba);
            packColor(colors[i + 1], v[5].rgba);
        }
    }
}

// Spans each particle with the camera's right and up axes, so the quads lie parallel to the
// screen. A share of 1 draws them all, 0 none.
void FrameBuilder::addParticles(RenderSystem& system, const Camera& cam, float share, ViewPass& pass) {
    const Quat rot = cam.transform().rotation();
    const Vec3 right = rot * Vec3::right();
    const Vec3 up = rot * Vec3::up();
    for (const ParticleEffect* fx : system.particleEffects()) {
        if (!cam.seesLayer(fx->object().layer()) || fx->particles().empty())
            continue;
        const ParticleSettings s = fx->settings();
        // World-space effects already hold final positions; others follow their object. Only the
        // centre is transformed, so the object's scale does not change the particle size.
        const Mat4 local = fx->worldSpace ? Mat4::identity() : Mat4::world(fx->transform());
        BlendBatch& batch = s.additive ? pass.glowParticles : pass.particles;
        // An even spread of the drawn share: particle i is drawn when the running count passes a whole one.
        float kept = 0;
        for (const Particle& p : fx->particles()) {
            // With a share of 0.5, kept runs 0.5, 1, 1.5, 2, and the second and fourth particles
            // are drawn.
            const float before = kept;
            kept += share;
            if (std::floor(kept) == std::floor(before))
                continue;
            const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            const float half = (s.startSize + (s.endSize - s.startSize) * t) * 0.5f;
            const Vec3 c = local.transformPoint(p.position);
            const Vec3 quad[4] = {c - right * half - up * half, c + right * half - up * half,
                                  c + right * half + up * half, c - right * half + up * half};
            addQuad(batch, quad, mix(s.startColor, s.endColor, t));
        }
    }
}

}  // namespace skid
