// The springs' push while a car coasts at middling speed leans towards the slope under the body: on
// a ramp it leans with the slope, on level road it does not.
#include <gtest/gtest.h>

#include <cmath>

#include "game/vehicle/CarRig.hpp"
#include "input/InputBindings.hpp"
#include "platform/math/MathUtil.hpp"
#include "platform/physics/MeshCollider.hpp"

namespace {

using skid::KeyId;
using skid::Vec3;
using skid::test::CarRig;

// Road rising along +z at `degrees`.
void addRamp(CarRig& rig, float degrees) {
    auto& mesh = rig.scene().createObject("Ramp").addComponent<skid::MeshCollider>();
    mesh.friction = 0.8f;
    const float h = 200, rise = h * std::tan(degrees * skid::kDegToRad);
    mesh.setMesh({{-h, -rise, -h}, {h, -rise, -h}, {h, rise, h}, {-h, rise, h}}, {0, 2, 1, 0, 3, 2});
}

// The coasting blend moves the push's share along world up towards (slope − 90°) / 90°, where the
// slope is the angle between straight down and the road's uphill line under the body; on level
// road that line has no direction and the share heads below zero.
TEST(CarSuspensionTest, ACoastingCarLeansItsSpringsWithTheSlopeUnderIt) {
    for (const float degrees : {0.0f, 12.0f}) {
        SCOPED_TRACE(degrees);
        CarRig rig;
        InputBindings::write(rig.store(), InputBindings::builtInDefaults());
        addRamp(rig, degrees);
        CarController& car = rig.addCar("Car", {0, 0.1f, 0});
        rig.start();
        rig.runSeconds(0.5);
        rig.hold(KeyId::UpArrow);
        rig.runSeconds(1.5);
        rig.hold(KeyId::UpArrow, false);
        // Until it slows below the middling speeds (on the ramp it then rolls back).
        float lean = car.Slide_02;
        int coastingFrames = 0;
        for (int frame = 0; frame < 120; ++frame) {
            rig.runFrames(1);
            const float speed = car.rb->velocity().magnitude();
            if (speed >= 0.5f && speed < 2 && car.Input_Acceleration == 0) {
                ++coastingFrames;
                lean = car.Slide_02;
            } else if (coastingFrames > 0) {
                break;
            }
        }
        ASSERT_GT(coastingFrames, 20) << "the car coasted at middling speed";
        if (degrees > 0)
            EXPECT_NEAR(lean, degrees / 90, 0.002f) << "leans with the ramp";
        else
            EXPECT_LT(lean, -0.2f);
    }
}

}  // namespace
