/*
 * Replays a race step's ray casts on a car and keeps it moving along its route. Each step runs the
 * wheel springs first, whose count of touching wheels decides whether the car may be pushed, then
 * the other rays, then steering and the stuck check. Spring compression, the aimed-at route point
 * and the stuck time carry over between steps. Rays cast per rendered frame have their own entry
 * point.
 */
#include "yardstick/YardstickDriver.hpp"

#include <cmath>
#include <limits>

using skid::Quat;
using skid::Vec3;

namespace {

constexpr std::size_t kAimAhead = 3;  // route points (units) to the point steered at
constexpr float kDrive = 4;           // acceleration below the speed limit, units/s²
constexpr float kGrip = 8;            // sideways slip removed per second
constexpr float kSteer = 6;           // torque per unit of heading error, per unit of mass
constexpr float kYawDamping = 2;      // per unit of mass
constexpr float kStuckSeconds = 3;
constexpr float kWorldLength = std::numeric_limits<float>::infinity();

}  // namespace

YardstickDriver::YardstickDriver(const CarSnapshot& snapshot)
    : snapshot_(snapshot), compression_(snapshot.wheels.size(), 0.0f) {
    const std::vector<Vec3>& route = snapshot_.route;
    if (route.empty())
        return;
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < route.size(); ++i) {
        if (distance(route[i], snapshot_.position) < distance(route[nearest], snapshot_.position))
            nearest = i;
    }
    // Wraps past the end: nearest point 98 of 100 aims at point 1.
    next_ = (nearest + kAimAhead) % route.size();
}

// Places the car-relative ray by the car's current pose and counts it, hit or miss.
std::optional<float> YardstickDriver::cast(YardstickCar& car, const CarRay& ray, bool throughSelf) {
    ++rays_;
    const Quat q = car.rotation();
    return car.cast(car.position() + q * ray.origin, q * ray.direction, ray.length, snapshot_.layerMask,
                    throughSelf);
}

// Needs lookAhead to be set. Hits only decide how many rays follow: 4 in all when the way ahead is
// blocked, 5 when only the left half hits, 6 when neither does.
void YardstickDriver::castLookAhead(YardstickCar& car) {
    const LookAhead& a = *snapshot_.lookAhead;
    if (!cast(car, a.ahead, true) && !cast(car, a.leftHalf, true))
        cast(car, a.rightHalf, true);
    cast(car, a.rightDiagonal, true);
    cast(car, a.leftDiagonal, true);
    cast(car, a.carOnRight, true);
}

int YardstickDriver::springs(YardstickCar& car, float dt) {
    const Vec3 p = car.position();
    const Quat q = car.rotation();
    int touching = 0;
    bool probed = false;
    for (std::size_t i = 0; i < snapshot_.wheels.size(); ++i) {
        const CarRay& w = snapshot_.wheels[i];
        const auto hit = cast(car, w, false);
        if (!hit)
            continue;
        if (!probed) {
            // Cast for its cost alone; the result is not used.
            cast(car, snapshot_.slopeProbe, false);
            probed = true;
        }
        const float previous = compression_[i];
        compression_[i] = snapshot_.restLength - *hit;
        // With rest length 0.5, a hit at 0.4 and a previous compression of 0.08, a 0.02 s step
        // gives 0.1 times the spring constant plus 1 times the damper constant.
        const float force = snapshot_.springConstant * compression_[i] +
                            snapshot_.damperConstant * (compression_[i] - previous) / dt;
        // Pushing against the ray at each wheel's own origin lets uneven springs pitch and roll
        // the body.
        car.addForceAtPosition(-(q * w.direction).normalized() * force, p + q * w.origin);
        ++touching;
    }
    return touching;
}

void YardstickDriver::pushAlongRoute(YardstickCar& car, float dt) {
    const std::vector<Vec3>& route = snapshot_.route;
    const Vec3 p = car.position();
    const Quat q = car.rotation();
    const Vec3 forward = q * Vec3::forward(), right = q * Vec3::right(), up = q * Vec3::up();
    // Needs a route with points, which step checks before calling.
    while (distance(route[next_], p) < float(kAimAhead))
        next_ = (next_ + 1) % route.size();
    Vec3 aim = route[next_] - p;
    aim.y = 0;
    aim = aim.normalized();
    const Vec3 v = car.velocity();
    const float m = snapshot_.mass;
    if (dot(v, forward) < snapshot_.speedLimit)
        car.addForce(forward * (kDrive * m));
    car.addForce(-right * (dot(v, right) * kGrip * m));
    // Positive when the aim lies to the right: forward (0,0,1) and aim (1,0,0) give 1.
    const float turn = cross(forward, aim).y;
    car.addTorque(up * (m * (kSteer * turn - kYawDamping * dot(car.angularVelocity(), up))));
    driven_ += v.magnitude() * dt;
}

void YardstickDriver::respawnWhenStuck(YardstickCar& car, float dt) {
    const std::vector<Vec3>& route = snapshot_.route;
    const bool slow = car.velocity().magnitude() < 0.3f;
    const bool overturned = (car.rotation() * Vec3::up()).y < 0.3f;
    stuck_ = slow || overturned ? stuck_ + dt : 0;
    if (stuck_ <= kStuckSeconds)
        return;
    const std::size_t n = route.size();
    // Adding n before subtracting keeps the unsigned index from wrapping below zero: next_ 1 of
    // 100 gives 98.
    const std::size_t at = (next_ + n - kAimAhead) % n;
    car.place(route[at] + Vec3{0, 0.3f, 0}, Quat::lookRotation(route[(at + 1) % n] - route[at]));
    next_ = (at + kAimAhead) % n;
    stuck_ = 0;
    ++respawns_;
}

void YardstickDriver::step(YardstickCar& car, float dt) {
    const int touching = springs(car, dt);
    if (snapshot_.lookAhead)
        castLookAhead(car);
    if (snapshot_.gunSight && car.velocity().magnitude() > 1) {
        // Starts at the centre of mass, not at a recorded origin, so it bypasses the helper and
        // counts itself.
        ++rays_;
        car.cast(car.centreOfMass(), car.rotation() * Vec3::forward(), kWorldLength, snapshot_.layerMask,
                 true);
    }
    if (snapshot_.camera)
        cast(car, *snapshot_.camera, true);
    // Cars without look-ahead or route stay on their springs and are neither pushed nor respawned.
    if (!snapshot_.lookAhead || snapshot_.route.empty())
        return;
    if (touching >= 2)
        pushAlongRoute(car, dt);
    respawnWhenStuck(car, dt);
}

void YardstickDriver::castFrameRays(YardstickCar& car) {
    for (const CarRay& sight : snapshot_.launcherSights)
        cast(car, sight, true);
}
