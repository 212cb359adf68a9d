/*
 * Reads a running scene into plain data. The layer table comes first, then colliders without a
 * body become statics in world space, then each CarController with an enabled body becomes a car.
 * A car's shapes and rays are first worked out in world space and then moved into its own frame,
 * so they can be replayed from whatever pose the car has later. Nothing in the result points back
 * into the scene.
 */
#include "yardstick/RaceSnapshot.hpp"

#include <algorithm>
#include <cmath>

#include "ai/CarAI.hpp"
#include "ai/CarPathFollow.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/ShapeFactory.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/route/RouteCircuit.hpp"
#include "presentation/Cam_Follow.hpp"
#include "vehicle/CarController.hpp"
#include "weapons/RocketLauncher.hpp"

using skid::Quat;
using skid::Vec3;

namespace {

constexpr int kLayers = 32;

// A mirrored object has a negative scale, which would otherwise give negative sizes.
Vec3 absolute(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// The shape's sizes as the physics world scales them, and its centre's world pose.
ShapeSnapshot shapeOf(const skid::Collider& c) {
    const skid::Transform& t = c.object().transform();
    const Vec3 s = absolute(t.lossyScale());
    ShapeSnapshot out;
    out.kind = c.shape();
    out.friction = c.friction;
    out.restitution = c.restitution;
    out.trigger = c.isTrigger;
    out.layer = c.object().layer();
    out.rotation = t.rotation();
    Vec3 center;
    switch (c.shape()) {
        case skid::ColliderShape::Box: {
            const auto& box = static_cast<const skid::BoxCollider&>(c);
            center = box.center;
            // Scale goes in axis by axis: a size of 2 at scale 3 gives a half extent of 3.
            out.halfExtents = scale(box.size, s) * 0.5f;
            out.margin = skid::ShapeFactory::boxMargin(out.halfExtents);
            break;
        }
        case skid::ColliderShape::Sphere: {
            const auto& sphere = static_cast<const skid::SphereCollider&>(c);
            center = sphere.center;
            // A sphere has to stay round, so the largest axis wins: radius 0.5 under scales 1, 2
            // and 3 becomes 1.5.
            out.radius = sphere.radius * std::max({s.x, s.y, s.z});
            break;
        }
        case skid::ColliderShape::Capsule: {
            const auto& capsule = static_cast<const skid::CapsuleCollider&>(c);
            center = capsule.center;
            // A direction outside 0 to 2 falls back to y, which also keeps the index into along
            // within bounds.
            out.axis = capsule.direction >= 0 && capsule.direction <= 2 ? capsule.direction : 1;
            const float along[3] = {s.x, s.y, s.z};
            // The two axes across the capsule set its radius: for axis 1 they are 2 and 0, and the
            // larger scale counts.
            out.radius = capsule.radius * std::max(along[(out.axis + 1) % 3], along[(out.axis + 2) % 3]);
            // What remains of the height once both caps are taken off: 2 with radius 0.5 leaves 1.
            // A capsule no taller than its caps ends up at 0 instead of going negative.
            out.cylinder = std::max(0.0f, capsule.height * along[out.axis] - 2 * out.radius);
            break;
        }
        case skid::ColliderShape::Mesh: {
            const auto& mesh = static_cast<const skid::MeshCollider&>(c);
            out.margin = mesh.margin;
            for (const Vec3& v : mesh.vertices) {
                const Vec3 p = scale(v, s);
                out.vertices.insert(out.vertices.end(), {p.x, p.y, p.z});
            }
            out.indices = mesh.indices;
            break;
        }
    }
    // The signed scale is used here, unlike for the sizes, so the centre of a mirrored object
    // lands on the mirrored side. It is applied before the rotation because the centre is given in
    // the object's own axes.
    out.position = t.position() + t.rotation() * scale(t.lossyScale(), center);
    return out;
}

// The same shape relative to the car's object origin.
ShapeSnapshot partOf(const skid::Collider& c, const skid::Transform& car) {
    ShapeSnapshot out = shapeOf(c);
    out.position = car.inverseTransformPoint(out.position);
    // Chosen so that the car's rotation times this one gives back the world rotation.
    out.rotation = car.rotation().inverse() * out.rotation;
    return out;
}

// Only the origin and direction change frame; the length is passed on as given.
CarRay rayFrom(const skid::Transform& car, Vec3 worldOrigin, Vec3 worldDirection, float length) {
    return {car.inverseTransformPoint(worldOrigin), car.inverseTransformDirection(worldDirection), length};
}

// Sets up the six feeler rays from the front capsule's pose, or from the car's own when it has no
// such capsule.
LookAhead lookAheadOf(const CarAI& ai, const CarController& car, const skid::Transform& frame) {
    const skid::Transform& front = car.frontCapsuleCollider ? car.frontCapsuleCollider->transform() : frame;
    const Vec3 f = front.forward(), s = front.right();
    const float L = ai.raycastLength;
    // A wheel that is missing from the list or unset is replaced by the front position, so each
    // ray has an origin.
    auto wheel = [&](std::size_t i) {
        return i < car.RayCastWheels.size() && car.RayCastWheels[i]
                   ? car.RayCastWheels[i]->transform().position()
                   : front.position();
    };
    LookAhead out;
    out.ahead = rayFrom(frame, front.position(), f, L);
    out.leftHalf = rayFrom(frame, wheel(1), f, L * CarAI::kHalfReach);
    out.rightHalf = rayFrom(frame, wheel(0), f, L * CarAI::kHalfReach);
    // The sideways lean is added to the forward vector, so the sum is longer than a unit vector;
    // the reach is given separately and scales with the driver's ray length.
    out.rightDiagonal = rayFrom(frame, wheel(0), f + s * CarAI::kDiagonalLean, CarAI::kDiagonalReach * L);
    out.leftDiagonal = rayFrom(frame, wheel(1), f - s * CarAI::kDiagonalLean, CarAI::kDiagonalReach * L);
    const skid::SceneObject* pivot = ai.obj_pivotCheckCarCollisionFrontRight.get();
    const skid::Transform& p = pivot ? pivot->transform() : front;
    // Looks backwards with a lean to the right. Its reach is fixed and does not follow
    // raycastLength.
    out.carOnRight = rayFrom(frame, p.position(), -p.forward() + p.right() * CarAI::kCarOnRightLean,
                             CarAI::kCarOnRightReach);
    return out;
}

// Prefers the circuit the car itself follows and falls back to one found in the scene. The result
// is empty when there is none or its length is not positive, and users of the route must allow for
// that.
std::vector<Vec3> routeOf(const skid::Scene& scene, const skid::SceneObject& car) {
    const auto* follow = car.getComponent<CarPathFollow>();
    const skid::RouteCircuit* route = follow && follow->Track ? follow->Track.get() : nullptr;
    if (!route)
        route = scene.findComponent<skid::RouteCircuit>();
    std::vector<Vec3> points;
    if (!route || route->length() <= 0)
        return points;
    // Sampling stops short of the full length: 3.5 units give points at 0, 1, 2 and 3. The start
    // is not repeated at the end, since the driver wraps its index.
    for (float d = 0; d < route->length(); d += 1)
        points.push_back(route->positionAt(d));
    return points;
}

// Takes the first camera that has a wall margin and follows this car's target; a car without one
// gets no camera ray.
std::optional<CarRay> cameraRayOf(const skid::Scene& scene, const CarController& car) {
    for (Cam_Follow* cam : scene.findComponents<Cam_Follow>()) {
        if (cam->wallMargin <= 0 || !cam->target || cam->target.get() != car.camTarget.get())
            continue;
        const skid::Transform& frame = car.transform();
        const Vec3 from = cam->target->transform().position();
        const Vec3 offset = cam->transform().position() - from;
        // The ray runs from the target to the camera and on by the margin: 5 units away with a
        // margin of 0.5 makes 5.5.
        return rayFrom(frame, from, offset.normalized(), offset.magnitude() + cam->wallMargin);
    }
    return std::nullopt;
}

CarSnapshot carOf(const skid::Scene& scene, const skid::RigidBody& rb, const CarController& car) {
    const skid::Transform& frame = rb.object().transform();
    CarSnapshot out;
    out.mass = rb.mass;
    out.centerOfMass = rb.centerOfMass();
    out.position = rb.position();
    out.rotation = rb.rotation();
    out.velocity = rb.velocity();
    out.angularVelocity = rb.angularVelocity();
    out.speedLimit = car.speedLimit();
    out.layerMask = car.myLayerMask;
    for (skid::Collider* c : rb.object().getComponentsInChildren<skid::Collider>()) {
        // A collider below this object may be out of the world or belong to another body; neither
        // is part of this car's shape.
        if (!c->inWorld() || c->attachedBody() != &rb)
            continue;
        (c->isTrigger ? out.volumes : out.solids).push_back(partOf(*c, frame));
    }
    for (const auto& wheel : car.RayCastWheels) {
        if (wheel)
            out.wheels.push_back(
                rayFrom(frame, wheel->transform().position(), -wheel->transform().up(), car.dis));
    }
    out.springConstant = car.springConstant;
    out.damperConstant = car.damperConstant;
    out.restLength = car.restLength;
    out.slopeProbe = {Vec3::zero(), -Vec3::up(), CarController::kSlopeProbeLength};
    // A disabled CarAI counts as none, which leaves lookAhead empty and so also keeps the
    // yardstick's driver from steering this car.
    if (const auto* ai = rb.object().getComponent<CarAI>(); ai && ai->enabled())
        out.lookAhead = lookAheadOf(*ai, car, frame);
    out.gunSight = car.playerNumber != 1;
    for (RocketLauncher* launcher : rb.object().getComponentsInChildren<RocketLauncher>()) {
        const skid::Transform& t = launcher->transform();
        // The infinite length is stored as it is and resolved by whichever world casts the ray.
        out.launcherSights.push_back(rayFrom(frame, t.position(), t.forward(), skid::kInfiniteDistance));
    }
    out.camera = cameraRayOf(scene, car);
    out.route = routeOf(scene, rb.object());
    return out;
}

}  // namespace

RaceSnapshot RaceSnapshot::of(skid::Scene& scene, float framesPerStep) {
    RaceSnapshot out;
    out.framesPerStep = framesPerStep;
    auto& physics = scene.system<skid::PhysicsWorld>();
    out.gravity = physics.gravity();
    for (int a = 0; a < kLayers; ++a) {
        int mask = 0;
        for (int b = 0; b < kLayers; ++b) {
            if (physics.layersCollide(a, b))
                mask |= int(1u << b);
        }
        out.partners.push_back(mask);
    }
    for (skid::Collider* c : scene.findComponents<skid::Collider>()) {
        // Colliders attached to a body are left to carOf, so a car's parts don't also turn up as
        // statics.
        if (c->inWorld() && !c->attachedBody())
            out.statics.push_back(shapeOf(*c));
    }
    for (CarController* car : scene.findComponents<CarController>()) {
        const auto* rb = car->object().getComponent<skid::RigidBody>();
        if (rb && rb->enabled())
            out.cars.push_back(carOf(scene, *rb, *car));
    }
    return out;
}
