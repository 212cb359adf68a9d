#pragma once
// One car of the bare world: its compound body, and a simple driver that casts the rays a race step
// casts for this car (wheels, slope probe, look-ahead, sight lines, chase camera) and pushes the car
// along its route at race speed with springs, drive, grip and steering.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "yardstick/BareRays.hpp"
#include "yardstick/RaceSnapshot.hpp"

class BareCar {
  public:
    // `compound` holds the solid shapes relative to the centre of mass.
    BareCar(const CarSnapshot& snapshot, std::unique_ptr<btCompoundShape> compound);

    void driveStep(BareRays& rays, float dt);
    void castFrameRays(BareRays& rays);

    btRigidBody& body() { return *body_; }
    const btRigidBody& body() const { return *body_; }
    const btCompoundShape& shape() const { return *compound_; }
    // The car's object origin: what the snapshot's offsets are relative to.
    btTransform frame() const;
    float distanceDriven() const { return driven_; }
    int respawns() const { return respawns_; }

  private:
    std::optional<BareRays::Hit> cast(BareRays& rays, const CarRay& ray, bool throughSelf);
    void castLookAhead(BareRays& rays);
    int springs(BareRays& rays, float dt);
    void pushAlongRoute(float dt);
    void respawnWhenStuck(float dt);
    void placeOnRoute(std::size_t point);

    CarSnapshot car_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<float> compression_;
    std::size_t next_ = 0;  // route point aimed at
    float stuck_ = 0;
    float driven_ = 0;
    int respawns_ = 0;
};
