#pragma once
// The same race physics as BareRaceWorld, built as a scene of the game's own physics components
// (colliders, volumes, rigid bodies, layers) and integrated by its PhysicsWorld, with the same
// drivers and rays. Beside the bare world it shows what the physics platform adds to Bullet.
#include <memory>
#include <vector>

#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Scene.hpp"
#include "yardstick/YardstickWorld.hpp"

namespace skid {
class PhysicsWorld;
class RigidBody;
}  // namespace skid

class PlatformRaceWorld final : public YardstickWorld {
  public:
    explicit PlatformRaceWorld(const RaceSnapshot& snapshot);
    ~PlatformRaceWorld() override;

    skid::Scene& scene() { return scene_; }

  protected:
    void integrate() override { scene_.physicsStep(); }

  private:
    class Car;
    void addStatic(const ShapeSnapshot& s);
    void addCar(const CarSnapshot& c);

    skid::EngineContext context_;
    skid::Scene scene_{context_, "RaceYardstick"};
    std::vector<std::unique_ptr<Car>> cars_;
};
