#pragma once
// The physics world's record of one registered collider: its Bullet shape, the standalone Bullet
// object of a static collider or trigger, and what the shape and placement were built from.
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include "platform/engine/Ref.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsNode.hpp"
#include "platform/physics/ShapeSignature.hpp"
#include "platform/physics/TriangleGrid.hpp"

namespace skid {

class LayerMatrix;

// A Bullet shape with the triangle storage and edge table a mesh shape points into, and for a mesh
// the grid of where its triangles lie.
struct BuiltShape {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btTriangleInfoMap> edges;
    std::unique_ptr<TriangleGrid> grid;
    std::unique_ptr<btCollisionShape> shape;
};

enum class ColliderRole {
    Pending,  // not resolved yet
    Static,   // standalone, no body above
    Trigger,  // standalone volume, riding on `body` when set
    Child,    // part of `body`'s compound shape
    Dormant,  // its body is disabled, or it cannot be simulated; takes part in nothing
};

struct ColliderEntry {
    Collider* component = nullptr;  // nullptr once removed
    Ref<Collider> ref;
    SceneObject* object = nullptr;
    const LayerMatrix* matrix = nullptr;
    std::uint64_t id = 0;
    ColliderRole role = ColliderRole::Pending;
    BodyEntry* body = nullptr;
    int layer = 0;
    bool removed = false;
    bool needsResolve = true;
    bool needsShape = true;
    bool warnedMeshOnBody = false;

    ShapeSignature built;
    std::unique_ptr<BuiltShape> shape;

    // Static colliders and triggers: their own Bullet object, placed from the object's world pose.
    PhysicsNode node;
    std::unique_ptr<btCollisionObject> standalone;
    bool inWorld = false;
    Vec3 placedPosition;
    Quat placedRotation;

    // Compound children: index in the body's shape and the pose relative to the body's object, with
    // the local placements it was composed from (the object's first), so an unmoved child costs
    // a comparison.
    int childIndex = -1;
    Vec3 relativePosition;
    Quat relativeRotation;
    struct LocalPlacement {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    std::vector<LocalPlacement> composedFrom;
    Vec3 composedBodyScale;

    // The object and its ancestors when it was resolved, to notice re-parenting.
    std::vector<const SceneObject*> chain;
};

}  // namespace skid
