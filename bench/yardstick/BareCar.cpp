#include "yardstick/BareCar.hpp"

#include <cmath>
#include <limits>

#include "platform/physics/BulletMath.hpp"

using skid::toBt;

namespace {

constexpr float kAimAhead = 3;    // units to the route point steered at
constexpr float kDrive = 4;       // acceleration below the speed limit, units/s²
constexpr float kGrip = 8;        // sideways slip removed per second
constexpr float kSteer = 6;       // torque per unit of heading error, per unit of mass
constexpr float kYawDamping = 2;  // per unit of mass
constexpr float kStuckSeconds = 3;

}  // namespace

BareCar::BareCar(const CarSnapshot& snapshot, std::unique_ptr<btCompoundShape> compound)
    : car_(snapshot), compound_(std::move(compound)), compression_(snapshot.wheels.size(), 0.0f) {
    btVector3 inertia;
    compound_->calculateLocalInertia(car_.mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(car_.mass, nullptr, compound_.get(), inertia);
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    info.m_friction = car_.solids.empty() ? 0.5f : car_.solids.front().friction;
    info.m_restitution = car_.solids.empty() ? 0.0f : car_.solids.front().restitution;
    body_ = std::make_unique<btRigidBody>(info);
    const skid::Quat q = car_.rotation;
    body_->setWorldTransform(toBt(car_.position + q * car_.centerOfMass, q));
    body_->setInterpolationWorldTransform(body_->getWorldTransform());
    body_->setLinearVelocity(toBt(car_.velocity));
    body_->setAngularVelocity(toBt(car_.angularVelocity));
    if (!car_.route.empty()) {
        std::size_t nearest = 0;
        for (std::size_t i = 1; i < car_.route.size(); ++i) {
            if (distance(car_.route[i], car_.position) < distance(car_.route[nearest], car_.position))
                nearest = i;
        }
        next_ = (nearest + std::size_t(kAimAhead)) % car_.route.size();
    }
}

btTransform BareCar::frame() const {
    btTransform t = body_->getWorldTransform();
    t.setOrigin(t.getOrigin() - t.getBasis() * toBt(car_.centerOfMass));
    return t;
}

std::optional<BareRays::Hit> BareCar::cast(BareRays& rays, const CarRay& ray, bool throughSelf) {
    const btTransform f = frame();
    return rays.cast(f * toBt(ray.origin), f.getBasis() * toBt(ray.direction), ray.length, car_.layerMask,
                     throughSelf ? body_.get() : nullptr);
}

void BareCar::castLookAhead(BareRays& rays) {
    const LookAhead& a = *car_.lookAhead;
    if (!cast(rays, a.ahead, true) && !cast(rays, a.leftHalf, true))
        cast(rays, a.rightHalf, true);
    cast(rays, a.rightDiagonal, true);
    cast(rays, a.leftDiagonal, true);
    cast(rays, a.carOnRight, true);
}

int BareCar::springs(BareRays& rays, float dt) {
    const btTransform f = frame();
    int touching = 0;
    bool probed = false;
    for (std::size_t i = 0; i < car_.wheels.size(); ++i) {
        const CarRay& w = car_.wheels[i];
        const auto hit = cast(rays, w, false);
        if (!hit)
            continue;
        if (!probed) {
            cast(rays, car_.slopeProbe, false);
            probed = true;
        }
        const float previous = compression_[i];
        compression_[i] = car_.restLength - hit->distance;
        const float force =
            car_.springConstant * compression_[i] + car_.damperConstant * (compression_[i] - previous) / dt;
        const btVector3 up = -(f.getBasis() * toBt(w.direction)).normalized();
        const btVector3 at = f * toBt(w.origin);
        body_->applyForce(up * force, at - body_->getCenterOfMassPosition());
        ++touching;
    }
    return touching;
}

void BareCar::pushAlongRoute(float dt) {
    if (car_.route.empty())
        return;
    const btTransform f = frame();
    const btMatrix3x3& r = f.getBasis();
    const btVector3 forward = r * btVector3(0, 0, 1), right = r * btVector3(1, 0, 0),
                    up = r * btVector3(0, 1, 0);
    while ((toBt(car_.route[next_]) - f.getOrigin()).length() < kAimAhead)
        next_ = (next_ + 1) % car_.route.size();
    btVector3 aim = toBt(car_.route[next_]) - f.getOrigin();
    aim.setY(0);
    aim.normalize();
    const btVector3 v = body_->getLinearVelocity();
    const float m = car_.mass;
    if (v.dot(forward) < car_.speedLimit)
        body_->applyCentralForce(forward * (kDrive * m));
    body_->applyCentralForce(-right * (v.dot(right) * kGrip * m));
    const float turn = forward.cross(aim).y();
    body_->applyTorque(up * (m * (kSteer * turn - kYawDamping * body_->getAngularVelocity().dot(up))));
    driven_ += float(v.length()) * dt;
}

void BareCar::placeOnRoute(std::size_t point) {
    const std::size_t n = car_.route.size();
    const btVector3 at = toBt(car_.route[point]) + btVector3(0, 0.3f, 0);
    const skid::Quat q = skid::Quat::lookRotation(car_.route[(point + 1) % n] - car_.route[point]);
    body_->setWorldTransform(toBt(skid::toVec(at) + q * car_.centerOfMass, q));
    body_->setInterpolationWorldTransform(body_->getWorldTransform());
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    next_ = (point + std::size_t(kAimAhead)) % n;
    stuck_ = 0;
    ++respawns_;
}

void BareCar::respawnWhenStuck(float dt) {
    const btVector3 up = body_->getWorldTransform().getBasis() * btVector3(0, 1, 0);
    const bool slow = body_->getLinearVelocity().length() < 0.3f;
    stuck_ = slow || up.y() < 0.3f ? stuck_ + dt : 0;
    if (stuck_ > kStuckSeconds && !car_.route.empty())
        placeOnRoute((next_ + car_.route.size() - std::size_t(kAimAhead)) % car_.route.size());
}

void BareCar::driveStep(BareRays& rays, float dt) {
    const int touching = springs(rays, dt);
    if (car_.lookAhead)
        castLookAhead(rays);
    if (car_.gunSight && body_->getLinearVelocity().length() > 1)
        rays.cast(body_->getCenterOfMassPosition(), frame().getBasis() * btVector3(0, 0, 1),
                  std::numeric_limits<float>::infinity(), car_.layerMask, body_.get());
    if (car_.camera)
        cast(rays, *car_.camera, true);
    // A car no CPU drives (a player's with no input, in the benchmark) stays where it is, as in the race.
    if (!car_.lookAhead)
        return;
    if (touching >= 2)
        pushAlongRoute(dt);
    respawnWhenStuck(dt);
}

void BareCar::castFrameRays(BareRays& rays) {
    for (const CarRay& sight : car_.launcherSights)
        cast(rays, sight, true);
}
