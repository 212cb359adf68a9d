// Weapons on real cars: the car's automatic fire (above speed 1, never for player 1), a grenade
// throwing a car off its springs, and the HUD marker belonging to player 1's rocket launcher only.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "core/RaceResults.hpp"
#include "game/vehicle/CarRig.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "weapons/GrenadeItem.hpp"
#include "weapons/GrenadeLauncher.hpp"
#include "weapons/RocketLauncher.hpp"

namespace {

using skid::SceneObject;
using skid::Vec3;
using skid::test::CarRig;

// Counts the "Shoot" messages that reach its object.
class ShootProbe final : public skid::Component {
    SKID_COMPONENT(ShootProbe)
  public:
    int shots = 0;
    // Stands in for a weapon: the car's fire arrives as a message by name, so no real launcher is
    // needed to count shots.
    ShootProbe() { registerMessage("Shoot", &ShootProbe::Shoot); }
    void Shoot() { ++shots; }
};

// Holds a body at a steady forward speed, before the car's own step reads it, and leaves it on its
// springs.
class HoldSpeed final : public skid::Component {
    SKID_COMPONENT(HoldSpeed)
  public:
    // Empty until a test assigns it, and the step does nothing meanwhile, so the car can first
    // settle undisturbed.
    skid::Ref<skid::RigidBody> body;
    float speed = 0;
    void onPhysicsStep() override {
        // Replaces the horizontal velocity on each step but carries the vertical part over, so
        // gravity and the springs go on working.
        if (body)
            body->setVelocity(body->transform().forward() * speed + Vec3{0, body->velocity().y, 0});
    }
};

TEST(CarWeaponsTest, AutomaticFireOnlyAboveSpeedOneAndNeverForPlayerOne) {
    struct Case {
        int player;
        float speed;
        bool carAhead;
        bool fires;
    };
    // The limit is strict: player 3 fires at 1.5 but not at exactly 1.0. Player 1 stays silent at
    // 2.0, where player 2 fires. The last row removes the car ahead, so speed alone is not enough.
    const Case cases[] = {
        {1, 2.0f, true, false}, {2, 2.0f, true, true}, {3, 1.5f, true, true},
        {3, 1.0f, true, false}, {4, 0, true, false},   {3, 2.0f, false, false},  // not at its own nose
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player " << c.player << " at speed " << c.speed
                                        << (c.carAhead ? "" : ", nothing ahead"));
        CarRig rig;
        rig.addGround();
        auto& hold = rig.scene().createObject("Hold").addComponent<HoldSpeed>();
        CarController& shooter = rig.addCar("Shooter", {0, 0.1f, 0}, 0, c.player);
        // Four units along +z, straight ahead of the shooter, which is placed with a heading of 0.
        if (c.carAhead)
            rig.addCar("Ahead", {0, 0.1f, 4}, 0, 4);
        auto& probe = rig.scene().createObject("WeaponLeft", &shooter.object()).addComponent<ShootProbe>();
        rig.start();
        rig.runSeconds(1.5);
        // Zero shots at this point means that any counted later come from the half second at the
        // held speed.
        ASSERT_EQ(probe.shots, 0) << "settling on its springs, at rest";
        hold.body = shooter.object().getComponent<skid::RigidBody>();
        hold.speed = c.speed;
        rig.runSeconds(0.5);
        // Exactly one shot is expected although the car ahead stays in view: canShoot is still
        // false when the half second ends, which holds back a second.
        EXPECT_EQ(probe.shots, c.fires ? 1 : 0);
        EXPECT_EQ(shooter.canShoot, !c.fires) << "resting for ShootAccuracy + ShootDelay after a sighting";
    }
}

// Follows one shot the whole way: the car's automatic fire triggers the launcher on its mount, the
// results collect the count from the scene, and the JSON prints it.
TEST(CarWeaponsTest, ACpuCarsShotAtTheCarAheadShowsInTheRaceResults) {
    CarRig rig;
    rig.addGround();
    auto& hold = rig.scene().createObject("Hold").addComponent<HoldSpeed>();
    CarController& shooter = rig.addCar("Shooter", {0, 0.1f, 0}, 0, 3);
    rig.addCar("Ahead", {0, 0.1f, 5}, 0, 4);
    skid::Scene templates(rig.world().context(), "Templates");
    SceneObject& mount = rig.scene().createObject("WeaponRight", &shooter.object());
    SceneObject& point = rig.scene().createObject("LaunchPoint", &mount);
    point.transform().setLocalPosition({0, 0.2f, 0.7f});
    auto& grenades = mount.addComponent<GrenadeLauncher>();
    // A bare object will do as the grenade, since only the number of shots is checked and not what
    // the grenade does.
    grenades.GrenadeItemTemplate = &templates.createObject("Grenade");
    grenades.SpawnPosition.push_back(&point);
    // Longer than the half second of driving below, which fits the single shot expected.
    grenades.ShootDelay = 1;
    grenades.CapacityPerAmmo = 5;  // the race supply of a car that is not player 1's
    rig.start();
    rig.runSeconds(1.5);
    hold.body = shooter.object().getComponent<skid::RigidBody>();
    hold.speed = 2;
    rig.runSeconds(0.5);

    const std::vector<CarResult> cars = RaceResults::collect(rig.scene());
    ASSERT_EQ(cars.size(), 2u);
    // The slot is the car's player number. Creation order and slot order agree here, so the test
    // does not tell which of them sorts the list.
    EXPECT_EQ(cars[0].slot, 3);
    EXPECT_EQ(cars[0].shotsFired, 1);
    EXPECT_EQ(cars[1].shotsFired, 0);
    RaceResults results;
    results.cars = cars;
    std::ostringstream json;
    results.printJson(json);
    // The text is matched literally, so the spacing and the name coming right after the slot are
    // part of what this test fixes.
    EXPECT_NE(json.str().find("\"slot\": 3, \"name\": \"Shooter\""), std::string::npos);
    EXPECT_NE(json.str().find("\"shotsFired\": 1"), std::string::npos);
}

TEST(CarWeaponsTest, GrenadeThrowsACarOffItsSpringsAndSpinsIt) {
    CarRig rig;
    rig.addGround();
    CarController& car = rig.addCar("Car", {0, 0.1f, 0}, 0, 3);
    skid::Scene templates(rig.world().context(), "Templates");
    SceneObject& grenade = templates.createObject("Grenade");
    auto& body = grenade.addComponent<skid::RigidBody>();
    // A kinematic trigger does not shove the car by contact, so the lift and spin measured below
    // have to come from the grenade's own effect.
    body.isKinematic = true;
    auto& sphere = grenade.addComponent<skid::SphereCollider>();
    sphere.radius = 0.07f;
    sphere.isTrigger = true;
    grenade.addComponent<GrenadeItem>();
    rig.start();
    rig.runSeconds(1.5);
    const Vec3 settled = car.transform().position();
    const float yaw = skid::test::yawOf(car.transform());

    // Starts two units behind the settled car and slightly above its origin, facing it along +z.
    // The test gives it no velocity.
    rig.scene().instantiate(grenade, settled + Vec3{0, 0.16f, -2}, skid::Quat::identity());
    float highest = settled.y;
    // The peak is tracked frame by frame because the car falls back, and its height at the end
    // could miss the throw.
    for (int i = 0; i < 60; ++i) {
        rig.runFrames(1);
        highest = std::max(highest, car.transform().position().y);
    }
    EXPECT_GT(highest - settled.y, 0.2f) << "thrown upwards";
    EXPECT_GT(std::fabs(skid::test::yawOf(car.transform()) - yaw), 10.0f) << "and spun about world up";
}

// Both cars face +z with the CPU car four units behind, so at first only the CPU launcher has a
// car in front of it.
TEST(CarWeaponsTest, OnlyPlayerOnesRocketLauncherMovesTheHudMarker) {
    CarRig rig;
    rig.addGround();
    SceneObject& marker = rig.scene().createObject("Crosshair");
    marker.setTag("Crosshair");
    CarController& player = rig.addCar("Player", {0, 0.1f, 0}, 0, 1);
    CarController& cpu = rig.addCar("Cpu", {0, 0.1f, -4}, 0, 3);
    auto launcherOn = [&](CarController& car) -> RocketLauncher& {
        SceneObject& mount = rig.scene().createObject("WeaponLeft", &car.object());
        mount.transform().setLocalPosition({0, 0.2f, 0.3f});
        return mount.addComponent<RocketLauncher>();
    };
    RocketLauncher& mine = launcherOn(player);
    RocketLauncher& theirs = launcherOn(cpu);
    rig.start();
    rig.runSeconds(0.5);
    // Asserted before the next line follows the reference, which would otherwise be empty when no
    // target was found.
    ASSERT_TRUE(theirs.target);
    EXPECT_TRUE(theirs.target->isDescendantOf(player.object())) << "a CPU launcher aims without the marker";
    EXPECT_FALSE(mine.target);
    EXPECT_FALSE(marker.activeSelf()) << "player 1 sees nothing ahead";

    // Half a turn about world up points player 1 along -z, towards the CPU car at z = -4. The same
    // launcher must now find a target and bring the hidden marker back.
    player.transform().setRotation(skid::Quat::euler(0, 180, 0));
    rig.runSeconds(0.2);
    ASSERT_TRUE(mine.target);
    EXPECT_TRUE(mine.target->isDescendantOf(cpu.object()));
    EXPECT_TRUE(marker.activeSelf());
}

}  // namespace
