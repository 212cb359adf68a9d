#pragma once
// A bounding sphere around each car where the last physics integration left it, so a weapon's sight
// line can tell without a cast whether it may meet a car, and how far it must look to meet one.
#include <cstdint>
#include <vector>

#include "platform/engine/Ref.hpp"
#include "platform/engine/SceneSystem.hpp"
#include "platform/math/Vec3.hpp"

namespace skid {
class SceneObject;
}

class CarSightBounds final : public skid::SceneSystem {
  public:
    explicit CarSightBounds(skid::Scene& scene);

    // Runs after the physics integration (created after the physics world), when every body's
    // object stands where the simulation holds it.
    void integrate(float step) override;

    // How far along the ray (`direction` of unit length) a car other than `ownCar` may be hit: 0
    // when no car can be, infinity when where the physics holds the cars is not known (objects
    // changed since the last integration, or a car was moved since).
    float carReach(skid::Vec3 origin, skid::Vec3 direction, const skid::SceneObject* ownCar) const;

  private:
    struct Bound {
        skid::Ref<skid::SceneObject> car;
        skid::Vec3 centre;
        // Infinite when the car has a collider of unknown extent or one that is not on its body.
        float radius = 0;
        // The ray passes through the car's own body, and so through all of this car.
        bool allOnOwnBody = false;
        // Objects and components of the car when its sphere was measured.
        std::size_t parts = 0;
    };

    void collectCars();

    std::vector<Bound> bounds_;
    // The scene's structure when the cars were collected and placed.
    std::uint64_t version_ = 0;
    bool recorded_ = false;
};
