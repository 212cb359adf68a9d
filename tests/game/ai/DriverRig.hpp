#pragma once
// A small world for the CPU driver's tests: the car rig's flat ground and balanced cars, each CPU
// car with its driver, its right-side pivots, its line-shift hook and a steering target the test
// places by hand (the route follower is not part of these worlds).
#include <cmath>
#include <string>
#include <vector>

#include "ai/CarAI.hpp"
#include "ai/CheckOtherCarCollision.hpp"
#include "game/vehicle/CarRig.hpp"
#include "platform/math/MathUtil.hpp"

namespace ai_test {

using skid::Vec3;

// The ground's layer: like the road, it is under the wheels but not in front of the look-ahead.
inline constexpr int kGroundLayer = 10;

struct Driver {
    CarController& car;
    CarAI& ai;
    skid::SceneObject& routeTarget;  // "P<n>_Target"
    skid::SceneObject& target;       // its child "P<n>_Target_Part2", the point steered to
};

class DriverRig {
  public:
    DriverRig() { rig.addGround().setLayer(kGroundLayer); }

    // A car at `position` heading `yaw` degrees; CPU-driven unless `cpu` is false. Its route target
    // starts 10 units straight ahead.
    Driver addCar(int playerNumber, Vec3 position, float yaw = 0, bool cpu = true) {
        const std::string n = std::to_string(playerNumber);
        CarController& car = rig.addCar("Car_" + n, position, yaw, playerNumber);
        skid::SceneObject& root = car.object();
        CarAI& ai = root.addComponent<CarAI>();
        ai.setEnabled(cpu);
        ai.myLayerMask = static_cast<int>(skid::kDefaultRaycastLayers & ~(1u << skid::test::kCarLayer) &
                                          ~(1u << kGroundLayer));
        for (const char* side : {"FrontRight", "RearRight"}) {
            skid::SceneObject& pivot = rig.scene().createObject(std::string("pivot") + side, &root);
            pivot.transform().setLocalPosition({0.27f, 0.12f, side[0] == 'F' ? 0.4f : -0.4f});
            (side[0] == 'F' ? ai.obj_pivotCheckCarCollisionFrontRight
                            : ai.obj_pivotCheckCarCollisionRearRight) = &pivot;
        }
        auto& line = root.addComponent<CheckOtherCarCollision>();
        line.car = &ai;
        skid::SceneObject& routeTarget = rig.scene().createObject("P" + n + "_Target");
        skid::SceneObject& target = rig.scene().createObject("P" + n + "_Target_Part2", &routeTarget);
        routeTarget.transform().setPositionAndRotation(position, skid::Quat::euler(0, yaw, 0));
        routeTarget.transform().translate({0, 0, 10});
        line.CarTarget = &target;
        cars_.push_back(&car);
        return Driver{car, ai, routeTarget, target};
    }

    // A solid box, tagged as the track's walls are.
    skid::SceneObject& addWall(Vec3 centre, Vec3 size, float yaw = 0) {
        skid::SceneObject& wall = rig.addBox("Wall", centre, size, "Wall");
        wall.transform().setRotation(skid::Quat::euler(0, yaw, 0));
        return wall;
    }

    // Starts the scene and lets the cars settle on their springs, held as on the grid; then the
    // race is on.
    void startAndSettle() {
        for (CarController* car : cars_)
            car->b_CountdownActivate = true;
        rig.start();
        rig.runSeconds(0.5);
        for (CarController* car : cars_)
            car->b_CountdownActivate = false;
    }

    // Holds the car where it stands (its body kinematic) while its driver goes on working.
    // `countAsHuman` keeps the car's own timer, which respawns a CPU car at rest after 3 s, out
    // of timings longer than that; the driver drives it all the same.
    static void freeze(Driver& d, bool countAsHuman) {
        d.car.rb->setKinematic(true);
        if (countAsHuman)
            d.car.b_AutoAcceleration = false;
    }

    skid::test::CarRig rig;

  private:
    std::vector<CarController*> cars_;
};

// Heading in degrees about world up, positive to the right of +z.
inline float headingOf(const CarController& car) {
    return skid::test::yawOf(car.transform());
}

// A point `distance` ahead of the car's front, `degrees` off its heading (positive to the right).
inline Vec3 pointOff(const CarController& car, float degrees, float distance) {
    const Vec3 front = car.frontCapsuleCollider->transform().position();
    const float heading = (headingOf(car) + degrees) * skid::kDegToRad;
    return front + Vec3{std::sin(heading), 0, std::cos(heading)} * distance;
}

}  // namespace ai_test
