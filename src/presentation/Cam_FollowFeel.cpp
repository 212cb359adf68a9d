// The chase camera's feel on top of its chase: speed, walls and shake.
#include <algorithm>
#include <cmath>

#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/math/MathUtil.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/Camera.hpp"
#include "presentation/Cam_Follow.hpp"
#include "vehicle/CarController.hpp"

using skid::Vec3;

namespace {
// How fast the camera's sense of speed follows the car's, per second.
constexpr float kSpeedFollowRate = 3;
// How fast a shake dies away, degrees per second per degree.
constexpr float kShakeDecay = 4;
}  // namespace

void Cam_Follow::followSpeed(float dt) {
    float share = 0;
    if (car_ && car_->rb) {
        const Vec3 velocity = car_->rb->velocity();
        const float limit = car_->speedLimit();
        share = limit > 0 ? skid::clamp01(velocity.magnitude() / limit) : 0;
        // A hard kick in one step (an explosion's throw, a crash) shakes the camera.
        if (haveVelocity_ && shakeStrength > 0 && kickForFullShake > 0) {
            const float kick = (velocity - lastVelocity_).magnitude();
            shake_ = std::max(shake_, shakeStrength * skid::clamp01(kick / kickForFullShake - 0.25f));
        }
        lastVelocity_ = velocity;
        haveVelocity_ = !car_->b_CarIsRespawning;
    }
    speedShare_ = skid::lerp(speedShare_, share, kSpeedFollowRate * dt);
    if (fovAtTopSpeed == 0)
        return;
    if (auto* camera = object().getComponent<skid::Camera>()) {
        if (baseFov_ < 0)
            baseFov_ = camera->fieldOfView;
        camera->fieldOfView = baseFov_ + fovAtTopSpeed * speedShare_;
    }
}

const skid::SceneObject* Cam_Follow::followedCar() const {
    return car_ ? &car_->object() : nullptr;
}

Vec3 Cam_Follow::keepOutOfWalls(Vec3 from, Vec3 wanted, float dt) {
    if (wallMargin <= 0)
        return wanted;
    const Vec3 offset = wanted - from;
    const float full = offset.magnitude();
    if (full < 1e-4f)
        return wanted;
    const Vec3 direction = offset / full;
    if (heldDistance_ < 0)
        heldDistance_ = full;
    const auto mask = static_cast<std::uint32_t>(wallLayerMask);
    const auto hit = scene().system<skid::PhysicsWorld>().raycast(from, direction, full + wallMargin, mask,
                                                                  skid::QueryTriggers::Ignore, followedCar());
    const float clear = hit ? std::max(0.0f, hit->distance - wallMargin) : full;
    // In at once, so the wall never comes between; out again smoothly once the way is clear.
    heldDistance_ =
        clear < heldDistance_ ? clear : skid::moveTowards(heldDistance_, clear, wallReleaseSpeed * dt);
    if (heldDistance_ >= full)
        return wanted;
    Vec3 position = from + direction * heldDistance_;
    // Along a wall the ray meets it at a glancing angle; keep the lens off its face too.
    if (hit)
        position += hit->normal * std::max(0.0f, wallMargin - skid::dot(position - hit->point, hit->normal));
    return position;
}

Vec3 Cam_Follow::shaken(Vec3 lookAt, float dt) {
    if (shake_ <= 0)
        return lookAt;
    shakeClock_ += dt;
    shake_ = std::max(0.0f, shake_ - (kShakeDecay * shake_ + 1) * dt);
    // Two unrelated wobbles, so the shake never settles into a pattern.
    const float radians = shake_ * 3.14159f / 180;
    const float reach = (lookAt - transform().position()).magnitude();
    const Vec3 side = transform().right() * (std::sin(shakeClock_ * 47) * radians * reach);
    const Vec3 up = Vec3::up() * (std::sin(shakeClock_ * 31 + 1.3f) * radians * reach);
    return lookAt + side + up;
}
