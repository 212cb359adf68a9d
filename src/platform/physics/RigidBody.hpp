#pragma once
// A simulated body. Its object's placement follows the simulation; colliders on the object and
// below it form its shape. Forces are continuous: each adds F·Δt/m to the velocity at the next
// integration. Writing the object's transform teleports the body before the next step.
#include "platform/engine/Component.hpp"

namespace skid {

class WorldCore;
struct BodyEntry;

class RigidBody final : public Component {
    SKID_COMPONENT(RigidBody)
  public:
    // The fields may be written directly; the body picks the change up before its next use.
    float mass = 1.0f;
    // Kinematic: ignores forces and velocity writes, reads zero velocity, moves only when its
    // transform is written. Turning it dynamic again starts it at rest, so a velocity set right
    // after takes effect.
    bool isKinematic = false;
    bool useGravity = true;
    bool freezeRotation = false;

    ~RigidBody() override;
    void describe(Fields& fields) override;
    void onEnabled() override;
    void onDisabled() override;

    void setKinematic(bool kinematic);
    void setFreezeRotation(bool freeze);

    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);
    // Radians per second, world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 radiansPerSecond);

    void addForce(Vec3 worldForce);
    // Also turns the body by (worldPoint − centre of mass) × force.
    void addForceAtPosition(Vec3 worldForce, Vec3 worldPoint);
    // A force given in the body's own axes, at the centre of mass.
    void addRelativeForce(Vec3 bodyForce);
    void addTorque(Vec3 worldTorque);

    // In the body's own axes, relative to its object's origin. Changing it never moves the object;
    // forces and torques added afterwards turn about the new centre.
    Vec3 centerOfMass() const { return centerOfMass_; }
    void setCenterOfMass(Vec3 bodyLocal);
    Vec3 worldCenterOfMass() const;

    // Placement of the object's origin as the simulation holds it.
    Vec3 position() const;
    Quat rotation() const;
    // Turns the body to `rotation` about its object's origin at the next integration, keeping its
    // linear and angular velocity; the last call before a step wins.
    void moveRotation(Quat rotation);

  private:
    friend class WorldCore;
    friend class BodyBuilder;
    // The live Bullet body after any pending rebuild, or nullptr when this body is not simulated.
    BodyEntry* ready() const;

    Vec3 centerOfMass_;
    bool warnedInput_ = false;
    WorldCore* world_ = nullptr;
    BodyEntry* entry_ = nullptr;
};

}  // namespace skid
