#pragma once
// Keeps a RigidBody's Bullet body in step with its colliders and fields: compound rebuilds, the
// kinematic switch, mass, gravity, frozen rotation, centre-of-mass moves, teleports and turns.
#include "platform/physics/BodyEntry.hpp"
#include "platform/physics/ColliderEntry.hpp"
#include "platform/physics/LayerMatrix.hpp"

namespace skid {

class BodyBuilder {
  public:
    BodyBuilder(btDiscreteDynamicsWorld& world, const LayerMatrix& matrix) : world_(world), matrix_(matrix) {}

    // A new compound from body.solids (creating the Bullet body the first time), back in the world.
    void rebuild(BodyEntry& body);
    void removeFromWorld(BodyEntry& body);
    // Applies what changed in the component's mass, isKinematic, useGravity and freezeRotation.
    void applyFields(BodyEntry& body);
    void setGravity(Vec3 gravity) { gravity_ = gravity; }
    Vec3 gravity() const { return gravity_; }

    // Shifts the shape under the body so that its object stays where it is.
    void setCenterOfMass(BodyEntry& body, Vec3 com);
    // Places the body so that its object's origin is at `position`, turned to `rotation`.
    void teleport(BodyEntry& body, Vec3 position, Quat rotation);
    void applyPendingRotation(BodyEntry& body);
    // Moves one compound child to a new pose relative to the body's object.
    void placeChild(BodyEntry& body, ColliderEntry& child);

    static Vec3 objectPosition(const BodyEntry& body);
    static Quat objectRotation(const BodyEntry& body);

  private:
    float massOf(BodyEntry& body) const;
    btTransform childTransform(const BodyEntry& body, const ColliderEntry& child) const;
    void addToWorld(BodyEntry& body);
    void measureThickness(BodyEntry& body);

    btDiscreteDynamicsWorld& world_;
    const LayerMatrix& matrix_;
    Vec3 gravity_{0, -9.81f, 0};
};

}  // namespace skid
