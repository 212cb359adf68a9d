#pragma once
// The scene's rockets, each listed by itself when it is created, so that whoever asks about rockets
// every frame (the lock-on warning) does not walk the whole scene for them.
#include <vector>

#include "platform/engine/Ref.hpp"
#include "platform/engine/SceneSystem.hpp"

class Rocket;

class LiveRockets final : public skid::SceneSystem {
  public:
    explicit LiveRockets(skid::Scene& scene) : SceneSystem(scene) {}

    void add(Rocket& rocket);
    // Every rocket not yet destroyed, in the order they were created; inactive ones included.
    const std::vector<skid::Ref<Rocket>>& all();

  private:
    std::vector<skid::Ref<Rocket>> rockets_;
};
