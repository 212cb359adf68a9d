/*
 * Thin front for the WorldCore it owns: steps, settings and counters are handed straight on, and
 * no simulation state is kept here. Raycasts and box overlaps flush the core before asking its
 * query object, and a linecast is turned into a raycast.
 */
#include "platform/physics/PhysicsWorld.hpp"

#include "platform/physics/WorldCore.hpp"

namespace skid {

PhysicsWorld::PhysicsWorld(Scene& scene) : SceneSystem(scene), core_(std::make_unique<WorldCore>()) {}

// Defined here because the header only forward-declares WorldCore, and the unique_ptr needs the
// complete type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::integrate(float step) {
    core_->integrate(step);
}

Vec3 PhysicsWorld::gravity() const {
    return core_->gravity();
}

void PhysicsWorld::setGravity(Vec3 gravity) {
    core_->setGravity(gravity);
}

void PhysicsWorld::setLayerCollision(int layerA, int layerB, bool collide) {
    core_->setLayerCollision(layerA, layerB, collide);
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
    return core_->layers().collides(layerA, layerB);
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                std::uint32_t layerMask, QueryTriggers triggers,
                                                const SceneObject* passThrough) {
    // The flush has to come first, or the ray would miss collider changes that are still pending.
    core_->flush();
    return core_->queries().raycast(origin, direction, maxDistance, layerMask, triggers, passThrough);
}

std::optional<RaycastHit> PhysicsWorld::linecast(Vec3 from, Vec3 to, std::uint32_t layerMask,
                                                 QueryTriggers triggers) {
    const Vec3 d = to - from;
    const float length = d.magnitude();
    // Both ends at one point: nothing lies between them.
    if (length < 1e-6f)
        return std::nullopt;
    // The ray needs a unit direction: from (0,0,0) to (0,0,5) gives direction (0,0,1) and distance
    // 5. The check above also keeps this division away from zero.
    return raycast(from, d / length, length, layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::overlapBox(Vec3 center, Vec3 halfExtents, Quat rotation,
                                                std::uint32_t layerMask, QueryTriggers triggers) {
    core_->flush();
    return core_->queries().overlapBox(center, halfExtents, rotation, layerMask, triggers);
}

std::uint64_t PhysicsWorld::stepCount() const {
    return core_->steps();
}

}  // namespace skid
