#pragma once
// A track in miniature for the respawn tests: flat ground, checkpoints, one route target the cars
// share, a cloud template, and cars wired to them as the car prefab wires them.
#include <cmath>
#include <string>

#include "ai/CarAI.hpp"
#include "ai/CarPathFollow.hpp"
#include "game/vehicle/CarRig.hpp"
#include "input/InputBindings.hpp"
#include "platform/render/ParticleEffect.hpp"

namespace skid::test {

// Slack on a respawn's timings: each one-second phase counts 60 steps of 1/60, rounding can add a
// frame to each, and the car shows itself one frame after its spot is found free.
inline constexpr double kFewFrames = 5.0 / 60;

class RespawnRig {
  public:
    RespawnRig() : templates_(rig.world().context(), "Templates") {
        InputBindings::write(rig.store(), InputBindings::builtInDefaults());
        cloud = &templates_.createObject("RespawnCloud");
        cloud->addComponent<ParticleEffect>().preset = "Smoke";
        target = &rig.scene().createObject("P1_Target");
    }

    SceneObject& addCheckpoint(std::string name, Vec3 position, Quat rotation = Quat::identity()) {
        SceneObject& c = rig.scene().createObject(std::move(name));
        c.setTag("Checkpoint");
        c.transform().setPositionAndRotation(position, rotation);
        return c;
    }

    // A CPU car gets an enabled CarAI before its start, as the race manager leaves it.
    CarController& addCar(std::string name, Vec3 position, bool cpu = false, int playerNumber = 1) {
        CarController& car = rig.addCar(std::move(name), position, 0, playerNumber);
        auto& follow = car.object().addComponent<CarPathFollow>();
        // The tests place the route target themselves; the follower must not move it.
        follow.setEnabled(false);
        follow.target = target;
        car.carPathFollow = &follow;
        car.RespawnCloud = cloud;
        if (cpu)
            car.object().addComponent<CarAI>();
        return car;
    }

    static bool shown(const CarController& car) { return car.Grp_BodyPlusBlobShadow->activeSelf(); }
    double now() { return rig.world().context().time.time; }

    // Runs frames until `done` holds (checked after each frame) or `maxSeconds` pass; returns the
    // game time it took, or a negative value if it never held.
    template <class Done>
    double runUntil(Done done, double maxSeconds) {
        const double start = now();
        while (now() - start < maxSeconds) {
            rig.runFrames(1);
            if (done())
                return now() - start;
        }
        return -1;
    }

    CarRig rig;
    SceneObject* cloud = nullptr;
    SceneObject* target = nullptr;

  private:
    Scene templates_;
};

// Two rotations are the same turn when their quaternions agree up to sign.
inline bool sameRotation(Quat a, Quat b) {
    return std::fabs(dot(a, b)) > 1 - 1e-6f;
}

}  // namespace skid::test
