/*
 * Turns a renderer's fields into a mesh and material values ready to draw, and keeps it registered
 * with the scene's RenderSystem from onEnabled() to onDisabled(). resolvedMesh() picks the source:
 * a non-empty shape wins over the mesh asset and goes through buildShape(). The built primitive
 * and the verdict of the validity check are kept in mutable members, so a later call with the same
 * fields can reuse them.
 */
#include "platform/render/MeshRenderer.hpp"

#include <algorithm>
#include <cctype>

#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/RenderSystem.hpp"

namespace skid {
namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Sphere rings follow from segments by integer division: 16 gives 32 / 3 = 10, with a floor of 2
// for small counts. An unknown name returns null.
std::shared_ptr<Mesh> buildShape(const std::string& shape, Vec3 size, int segments, Vec3 center) {
    const std::string s = lower(shape);
    Mesh m;
    if (s == "box")
        m = MeshBuilder::box(size);
    else if (s == "cylinder")
        m = MeshBuilder::cylinder(size.x * 0.5f, size.y, segments);
    else if (s == "sphere")
        m = MeshBuilder::sphere(size.x * 0.5f, segments, std::max(2, segments * 2 / 3));
    else if (s == "plane")
        m = MeshBuilder::plane(size.x, size.z, segments);
    else
        return nullptr;
    // The centre is baked into the positions, which is why it has to be part of the cache key.
    for (Vec3& p : m.positions)
        p += center;
    return std::make_shared<Mesh>(std::move(m));
}

}  // namespace

void MeshRenderer::describe(Fields& f) {
    f("shape", shape)("size", size)("segments", segments)("center", center)("mesh", mesh)(
        "material", material)("color", color)("castsBlobShadow", castsBlobShadow)("isStatic", isStatic);
}

void MeshRenderer::onEnabled() {
    scene().system<RenderSystem>().add(this);
}

void MeshRenderer::onDisabled() {
    if (auto* s = scene().findSystem<RenderSystem>())
        s->remove(this);
}

void MeshRenderer::setMesh(std::shared_ptr<Mesh> m) {
    mesh = DataRef<Mesh>(std::move(m));
}

void MeshRenderer::setMaterial(std::shared_ptr<Material> m) {
    material = DataRef<Material>(std::move(m));
}

std::shared_ptr<const Mesh> MeshRenderer::resolvedMesh() const {
    std::shared_ptr<const Mesh> out;
    if (shape.empty()) {
        out = std::static_pointer_cast<const Mesh>(mesh.asset());
    } else {
        const ShapeKey key{shape, size, segments, center};
        // A null result is not reused: an unknown shape is tried again on each call, while warned_
        // holds the renderer to one message, whichever problem comes first.
        if (!shapeMesh_ || !(key == shapeKey_)) {
            shapeMesh_ = buildShape(shape, size, segments, center);
            shapeKey_ = key;
        }
        out = shapeMesh_;
        if (!out && !warned_) {
            warned_ = true;
            Log::warning("MeshRenderer on '" + object().name() + "': unknown shape '" + shape + "'");
        }
    }
    // valid() runs when the mesh pointer changes, so a mesh edited in place after its check keeps
    // the old verdict.
    if (out && checked_.lock() != out) {
        checked_ = out;
        checkedValid_ = out->valid();
    }
    if (out && !checkedValid_) {
        if (!warned_) {
            warned_ = true;
            Log::warning("MeshRenderer on '" + object().name() + "': its mesh is malformed and is not drawn");
        }
        return nullptr;
    }
    return out && !out->empty() ? out : nullptr;
}

MaterialParams MeshRenderer::materialParams() const {
    if (const Material* m = material.get())
        return m->resolve(color);
    MaterialParams p;
    p.color = color;
    return p;
}

}  // namespace skid
