#pragma once
// One car of the bare world: its compound body on Bullet alone, and its rays through BareRays.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "yardstick/BareRays.hpp"
#include "yardstick/RaceSnapshot.hpp"
#include "yardstick/YardstickCar.hpp"

class BareCar final : public YardstickCar {
  public:
    // `compound` holds the solid shapes relative to the centre of mass.
    BareCar(const CarSnapshot& snapshot, std::unique_ptr<btCompoundShape> compound, BareRays& rays);

    skid::Vec3 position() const override;
    skid::Quat rotation() const override;
    skid::Vec3 centreOfMass() const override;
    skid::Vec3 velocity() const override;
    skid::Vec3 angularVelocity() const override;
    void addForceAtPosition(skid::Vec3 force, skid::Vec3 point) override;
    void addForce(skid::Vec3 force) override;
    void addTorque(skid::Vec3 torque) override;
    void place(skid::Vec3 position, skid::Quat rotation) override;
    std::optional<float> cast(skid::Vec3 origin, skid::Vec3 direction, float length, int layerMask,
                              bool throughSelf) override;

    btRigidBody& body() { return *body_; }
    const btRigidBody& body() const { return *body_; }
    const btCompoundShape& shape() const { return *compound_; }
    // The object origin's pose, where the volumes riding on the car are placed from.
    btTransform frame() const;

  private:
    skid::Vec3 com_;  // in the car's frame
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    BareRays& rays_;
};
