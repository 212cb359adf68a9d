#include "weapons/CarSightBounds.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/SphereCollider.hpp"

using skid::Vec3;

namespace {

constexpr float kUnbounded = std::numeric_limits<float>::infinity();
// Covers the collision margins and the rounding between a body's pose and its object's.
constexpr float kSlack = 0.1f;

// Distance from the collider's object origin to the farthest point of its shape.
float shapeReach(const skid::Collider& c) {
    const Vec3 s = c.object().transform().lossyScale();
    const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    switch (c.shape()) {
        case skid::ColliderShape::Box: {
            const auto& box = static_cast<const skid::BoxCollider&>(c);
            return scale * (box.center.magnitude() + 0.5f * box.size.magnitude());
        }
        case skid::ColliderShape::Sphere: {
            const auto& sphere = static_cast<const skid::SphereCollider&>(c);
            return scale * (sphere.center.magnitude() + std::fabs(sphere.radius));
        }
        case skid::ColliderShape::Capsule: {
            const auto& capsule = static_cast<const skid::CapsuleCollider&>(c);
            return scale * (capsule.center.magnitude() +
                            std::max(0.5f * std::fabs(capsule.height), std::fabs(capsule.radius)));
        }
        case skid::ColliderShape::Mesh:
            break;
    }
    return kUnbounded;
}

// Farthest point from `origin` of the colliders at and below `o`; unbounded when one of them is
// on a body below the car's own, which the car's pose does not place.
float collidersReach(const skid::SceneObject& o, Vec3 origin, bool carRoot) {
    float reach = 0;
    for (const auto& component : o.components()) {
        if (!carRoot && typeid(*component) == typeid(skid::RigidBody))
            return kUnbounded;
        if (const auto* c = dynamic_cast<const skid::Collider*>(component.get()))
            reach = std::max(reach, (o.transform().position() - origin).magnitude() + shapeReach(*c));
    }
    for (std::size_t i = 0; i < o.childCount(); ++i)
        reach = std::max(reach, collidersReach(o.child(i), origin, false));
    return reach;
}

// Objects and components at and below `o`.
std::size_t partCount(const skid::SceneObject& o) {
    std::size_t n = 1 + o.components().size();
    for (std::size_t i = 0; i < o.childCount(); ++i)
        n += partCount(o.child(i));
    return n;
}

}  // namespace

CarSightBounds::CarSightBounds(skid::Scene& scene) : SceneSystem(scene) {
    // Systems integrate in the order they were made: the physics world must place the bodies first.
    scene.system<skid::PhysicsWorld>();
}

void CarSightBounds::collectCars() {
    std::vector<Bound> known = std::move(bounds_);
    bounds_.clear();
    for (skid::SceneObject* car : scene().findAllWithTag("Car")) {
        if (car->isBeingDestroyed())
            continue;
        Bound b;
        b.car = car;
        b.parts = partCount(*car);
        // Most changes to the scene are elsewhere (shots, effects): a car whose parts are the same
        // keeps its sphere, as its colliders keep their place and size on it.
        const auto same = std::find_if(known.begin(), known.end(), [&](const Bound& k) {
            return k.car.get() == car && k.parts == b.parts;
        });
        if (same != known.end()) {
            b.radius = same->radius;
            b.allOnOwnBody = same->allOnOwnBody;
        } else {
            // With no body of its own, the car's colliders are static or carried by something else.
            const bool ownBody = car->getComponent<skid::RigidBody>() != nullptr;
            b.radius =
                (ownBody ? collidersReach(*car, car->transform().position(), true) : kUnbounded) + kSlack;
            b.allOnOwnBody = ownBody && !std::isinf(b.radius);
        }
        bounds_.push_back(b);
    }
}

void CarSightBounds::integrate(float) {
    const std::uint64_t version = scene().structureVersion();
    if (!recorded_ || version != version_)
        collectCars();
    for (Bound& b : bounds_) {
        if (const skid::SceneObject* car = b.car.get())
            b.centre = car->transform().position();
    }
    version_ = version;
    recorded_ = true;
}

float CarSightBounds::carReach(Vec3 origin, Vec3 direction, const skid::SceneObject* ownCar) const {
    if (!recorded_ || scene().structureVersion() != version_)
        return kUnbounded;
    float reach = 0;
    for (const Bound& b : bounds_) {
        const skid::SceneObject* car = b.car.get();
        if (!car)
            return kUnbounded;
        if (car == ownCar && b.allOnOwnBody)
            continue;
        // Moved by game code since the integration: the physics still holds it elsewhere.
        if (!(car->transform().position() == b.centre))
            return kUnbounded;
        const Vec3 toCentre = b.centre - origin;
        const float along = skid::dot(toCentre, direction);
        const float farSide = along + b.radius;
        if (!(farSide > 0))
            continue;
        if (skid::cross(toCentre, direction).sqrMagnitude() > b.radius * b.radius)
            continue;
        reach = std::max(reach, farSide);
    }
    return reach;
}
