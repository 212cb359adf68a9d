// The CPU driver's look-ahead: four rays for walls in front and to the sides, and two short rays
// that feel for a car pressing against the right-hand side.
#include <cstdint>

#include "ai/CarAI.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/math/MathUtil.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/CarOf.hpp"

using skid::RaycastHit;
using skid::Vec3;

std::optional<RaycastHit> CarAI::cast(Vec3 origin, Vec3 direction, float length, std::uint32_t mask) const {
    // The ray origins sit on the car's own colliders, which the look-ahead sees through.
    return scene().system<skid::PhysicsWorld>().raycast(origin, direction, length, mask,
                                                        skid::QueryTriggers::Ignore, &object());
}

void CarAI::CheckObstacles() {
    const CarController& car = *carController;
    const skid::Transform& p = front();
    const Vec3 origin = p.position();
    const Vec3 f = p.forward();
    const Vec3 s = p.right();
    const float L = raycastLength;
    const auto mask = static_cast<std::uint32_t>(myLayerMask);
    const skid::SceneObject* frontRight = car.RayCastWheels.size() > 0 ? car.RayCastWheels[0].get() : nullptr;
    const skid::SceneObject* frontLeft = car.RayCastWheels.size() > 1 ? car.RayCastWheels[1].get() : nullptr;

    Obstacles = "Null";
    auto seen = [this](const char* side, const RaycastHit& hit) {
        Obstacles = side;
        ObstacleDistance = hit.distance;
    };

    auto from = [&](const skid::SceneObject* o, Vec3 dir, float length) -> std::optional<RaycastHit> {
        return o ? cast(o->transform().position(), dir, length, mask) : std::nullopt;
    };
    if (auto hit = cast(origin, f, L, mask)) {
        // A surface met at a slant is left the way it deflects: one whose normal lies clockwise
        // of the heading (negative angle) faces back to the left, so the way out is to the left.
        angleObstacle = skid::signedAngleXZ(hit->normal, f);
        seen(angleObstacle < 0 ? "Right" : "Left", *hit);
    } else if (auto left = from(frontLeft, f, L * kHalfReach)) {
        seen("Left", *left);
    } else if (auto right = from(frontRight, f, L * kHalfReach)) {
        seen("Right", *right);
    }
    // The diagonals come last and win, the left one over the right.
    if (auto hit = from(frontRight, f + s * kDiagonalLean, kDiagonalReach * L))
        seen("Right", *hit);
    if (auto hit = from(frontLeft, f - s * kDiagonalLean, kDiagonalReach * L))
        seen("Left", *hit);

    checkCarOnTheRight();
}

void CarAI::checkCarOnTheRight() {
    const skid::SceneObject* fr = obj_pivotCheckCarCollisionFrontRight.get();
    const skid::SceneObject* rr = obj_pivotCheckCarCollisionRearRight.get();
    IsTouchingCar_OnHisRight = false;
    if (!fr || !rr)
        return;
    auto carHit = [this](const skid::Transform& pivot, Vec3 direction) -> skid::SceneObject* {
        auto hit = cast(pivot.position(), direction + pivot.right() * kCarOnRightLean, kCarOnRightReach,
                        skid::kDefaultRaycastLayers);
        return hit ? carOf(*hit) : nullptr;
    };
    if (!carHit(fr->transform(), -fr->transform().forward()))
        return;
    skid::SceneObject* other = carHit(rr->transform(), rr->transform().forward());
    if (!other)
        return;
    IsTouchingCar_OnHisRight = true;
    // A started sequence only moves its progress at the next frame; the count closes that gap.
    if (WaitBeforeTakingDecision == 0 && runningSequences(kGiveWaySequence) == 0) {
        SecondCarOnRight = other;
        startSequence(kGiveWaySequence);
    }
}
