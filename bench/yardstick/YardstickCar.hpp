#pragma once
// What the yardstick's driver needs of a car: its pose and motion, forces, a re-seat and ray casts.
// One implementation stands on bare Bullet, one on the game's physics world.
#include <optional>

#include "platform/math/Quat.hpp"

class YardstickCar {
  public:
    virtual ~YardstickCar() = default;

    // The car's object origin and turn: what the snapshot's offsets are relative to.
    virtual skid::Vec3 position() const = 0;
    virtual skid::Quat rotation() const = 0;
    virtual skid::Vec3 centreOfMass() const = 0;
    virtual skid::Vec3 velocity() const = 0;
    virtual skid::Vec3 angularVelocity() const = 0;
    virtual void addForceAtPosition(skid::Vec3 force, skid::Vec3 point) = 0;
    virtual void addForce(skid::Vec3 force) = 0;
    virtual void addTorque(skid::Vec3 torque) = 0;
    // At rest, its object origin at `position`.
    virtual void place(skid::Vec3 position, skid::Quat rotation) = 0;
    // Distance to the nearest solid hit within the mask; an infinite length crosses the world.
    virtual std::optional<float> cast(skid::Vec3 origin, skid::Vec3 direction, float length, int layerMask,
                                      bool throughSelf) = 0;
};
