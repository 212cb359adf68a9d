/*
 * Works in two stages: signatureOf reduces a collider's fields and world scale to plain numbers,
 * and build makes a Bullet shape from them. Scale is already multiplied into box, sphere and
 * capsule sizes by then, while a mesh still reads its vertices and indices from the component and
 * scales them as it copies. Each builder returns null for fields it cannot use, and build then
 * discards the whole BuiltShape, including mesh buffers filled so far.
 */
#include "platform/physics/ShapeFactory.hpp"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Log.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/BulletMath.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/MeshEdges.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace skid {
namespace {

// Bullet's default; a smaller one let car-sized boxes sink through road meshes.
constexpr float kConvexMargin = 0.04f;
// Replaces a mesh margin that is negative or not finite; a margin of zero is kept.
constexpr float kMeshMargin = 0.01f;

// A mirrored object has a negative scale, but sizes must stay positive: size 2 at scale -3 gives
// 6. Centers use the signed scale instead, because mirroring moves them to the other side.
Vec3 absScale(Vec3 s) {
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

std::string where(const ColliderEntry& e) {
    return std::string(e.component->typeName()) + " on '" + e.object->name() + "'";
}

// NaN and infinity fail here along with zero and negative sizes. For a box the half extent is
// tested, so a full size must exceed 2e-5.
bool positive(float v) {
    return std::isfinite(v) && v > 1e-5f;
}

std::unique_ptr<btCollisionShape> buildBox(const ColliderEntry& e, const ShapeSignature& s) {
    // The signature holds the full scaled size, while Bullet's box takes half extents.
    const Vec3 half = Vec3{s.values[6], s.values[7], s.values[8]} * 0.5f;
    if (!positive(half.x) || !positive(half.y) || !positive(half.z)) {
        Log::error(where(e) + ": size must be positive on every axis; it collides with nothing");
        return nullptr;
    }
    auto box = std::make_unique<btBoxShape>(toBt(half));
    // Bullet's box keeps its outer size when the margin changes; its inner core shrinks or grows
    // instead.
    box->setMargin(ShapeFactory::boxMargin(half));
    return box;
}

std::unique_ptr<btCollisionShape> buildSphere(const ColliderEntry& e, const ShapeSignature& s) {
    if (!positive(s.values[6])) {
        Log::error(where(e) + ": radius must be positive; it collides with nothing");
        return nullptr;
    }
    return std::make_unique<btSphereShape>(s.values[6]);
}

std::unique_ptr<btCollisionShape> buildCapsule(const ColliderEntry& e, const ShapeSignature& s) {
    const float radius = s.values[6];
    const float height = s.values[7];
    const int axis = int(s.values[8]);
    if (!positive(radius) || !std::isfinite(height)) {
        Log::error(where(e) + ": radius must be positive and height finite; it collides with nothing");
        return nullptr;
    }
    // Height includes both round caps, but Bullet wants the distance between their centers. Height
    // 2 with radius 0.5 gives 1; height 0.6 with the same radius gives 0, a plain sphere.
    const float cylinder = std::max(0.0f, height - 2 * radius);
    if (axis == 0)
        return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    if (axis == 2)
        return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

std::unique_ptr<btCollisionShape> buildMesh(const ColliderEntry& e, const ShapeSignature& s,
                                            BuiltShape& out) {
    const auto& mesh = static_cast<const MeshCollider&>(*e.component);
    // A mesh may be filled after it is added, so this is no error. The index count is in the
    // signature, so filling it leads to a rebuild.
    if (mesh.indices.empty()) {
        Log::debug(where(e) + " has no triangles yet");
        return nullptr;
    }
    if (mesh.indices.size() % 3 != 0) {
        Log::error(where(e) + ": " + std::to_string(mesh.indices.size()) +
                   " indices is not a whole number of triangles; it collides with nothing");
        return nullptr;
    }
    const int count = int(mesh.vertices.size());
    // Bullet follows indices without checking them, so one out of range would read beyond the
    // vertex array.
    for (int i : mesh.indices) {
        if (i < 0 || i >= count) {
            Log::error(where(e) + ": index " + std::to_string(i) + " is outside its " +
                       std::to_string(count) + " vertices; it collides with nothing");
            return nullptr;
        }
    }
    const Vec3 scl{s.values[3], s.values[4], s.values[5]};
    out.vertices.reserve(mesh.vertices.size() * 3);
    for (const Vec3& v : mesh.vertices) {
        const Vec3 p = scale(v, scl);
        // Tested after scaling, so a product that overflows is caught as well.
        if (!isFinite(p)) {
            Log::error(where(e) + " has a vertex that is not a finite number; it collides with nothing");
            return nullptr;
        }
        out.vertices.insert(out.vertices.end(), {p.x, p.y, p.z});
    }
    // Bullet's vertex array keeps pointers into out.indices and out.vertices rather than copies.
    // Neither vector may be resized after this, and both must live as long as the shape.
    out.indices = mesh.indices;
    out.triangles = std::make_unique<btTriangleIndexVertexArray>(
        int(out.indices.size() / 3), out.indices.data(), int(3 * sizeof(int)), count, out.vertices.data(),
        int(3 * sizeof(btScalar)));
    // The last argument builds the bounding tree at once, so the vertices must be complete by now.
    auto shape = std::make_unique<btBvhTriangleMeshShape>(out.triangles.get(), true, true);
    float margin = s.values[9];
    // The signature keeps the unusable value, so the mesh still compares equal on later steps and
    // the warning isn't repeated.
    if (!std::isfinite(margin) || margin < 0) {
        Log::warning(where(e) + ": margin must be zero or more; using " + std::to_string(kMeshMargin));
        margin = kMeshMargin;
    }
    shape->setMargin(margin);
    // Without the table of shared edges, a box sliding across the road trips over the seams
    // between triangles.
    out.edges = std::make_unique<btTriangleInfoMap>();
    MeshEdges::generate(*shape, *out.edges);
    out.grid = std::make_unique<TriangleGrid>(out.vertices, out.indices, ShapeFactory::kTriangleReach);
    return shape;
}

}  // namespace

// Slots that a kind does not use keep their zeros, so unchanged fields give bitwise equal
// signatures from one step to the next.
ShapeSignature ShapeFactory::signatureOf(const Collider& c, Vec3 lossyScale) {
    ShapeSignature s;
    s.valid = true;
    s.kind = c.shape();
    s.trigger = c.isTrigger;
    const Vec3 scl = absScale(lossyScale);
    auto setCenter = [&](Vec3 center) {
        const Vec3 sc = scale(lossyScale, center);
        s.values[0] = sc.x;
        s.values[1] = sc.y;
        s.values[2] = sc.z;
    };
    s.values[3] = scl.x;
    s.values[4] = scl.y;
    s.values[5] = scl.z;
    s.values[10] = c.friction;
    s.values[11] = c.restitution;
    switch (s.kind) {
        case ColliderShape::Box: {
            const auto& box = static_cast<const BoxCollider&>(c);
            setCenter(box.center);
            const Vec3 size = scale(box.size, scl);
            s.values[6] = size.x;
            s.values[7] = size.y;
            s.values[8] = size.z;
            break;
        }
        case ColliderShape::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(c);
            setCenter(sphere.center);
            // The sphere stays round under uneven scale: radius 0.5 at scale (1, 2, 3) becomes
            // 1.5.
            s.values[6] = sphere.radius * std::max({scl.x, scl.y, scl.z});
            break;
        }
        case ColliderShape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(c);
            setCenter(capsule.center);
            const int axis = capsule.direction >= 0 && capsule.direction <= 2 ? capsule.direction : 1;
            const float along[3] = {scl.x, scl.y, scl.z};
            // The modulo picks the two axes other than the capsule's own. For the y axis at scale
            // (2, 3, 1) the radius is multiplied by 2 and the height by 3.
            const float across = std::max(along[(axis + 1) % 3], along[(axis + 2) % 3]);
            s.values[6] = capsule.radius * across;
            s.values[7] = capsule.height * along[axis];
            s.values[8] = float(axis);
            break;
        }
        case ColliderShape::Mesh: {
            const auto& mesh = static_cast<const MeshCollider&>(c);
            s.values[9] = mesh.margin;
            // Buffer address, counts and revision stand for the contents, so comparing costs the
            // same for a mesh of any size. An edit in place that keeps the buffer and counts shows
            // only through the revision.
            s.meshData = mesh.vertices.data();
            s.meshVertices = mesh.vertices.size();
            s.meshIndices = mesh.indices.size();
            s.meshRevision = mesh.revision();
            break;
        }
    }
    return s;
}

// Half extents (1, 0.05, 1) give 0.025, half the thinnest; (1, 0.5, 1) gives the full 0.04.
float ShapeFactory::boxMargin(Vec3 half) {
    return std::min(kConvexMargin, 0.5f * std::min({half.x, half.y, half.z}));
}

std::unique_ptr<BuiltShape> ShapeFactory::build(ColliderEntry& entry, const ShapeSignature& s) {
    auto built = std::make_unique<BuiltShape>();
    std::unique_ptr<btCollisionShape> shape;
    switch (s.kind) {
        case ColliderShape::Box:
            shape = buildBox(entry, s);
            break;
        case ColliderShape::Sphere:
            shape = buildSphere(entry, s);
            break;
        case ColliderShape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(*entry.component);
            if (capsule.direction < 0 || capsule.direction > 2)
                Log::warning(where(entry) + ": direction " + std::to_string(capsule.direction) +
                             " is not 0, 1 or 2; using the y axis");
            shape = buildCapsule(entry, s);
            break;
        }
        case ColliderShape::Mesh:
            shape = buildMesh(entry, s, *built);
            break;
    }
    if (!shape)
        return nullptr;
    // The pointer is raw, so the entry must stay at this address for as long as the shape is used.
    shape->setUserPointer(&entry);
    built->shape = std::move(shape);
    return built;
}

}  // namespace skid
