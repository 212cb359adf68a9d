// The shipped cars' weapons on the shipped track, two players: player 2's car closing on player 1's
// fires its rocket, grenade and gun on its own, from launch points clear of its own nose and at a
// height that hits the car ahead, which is thrown and lands back on its wheels; player 1's HUD marker
// comes up over a car it sees.
#include <gtest/gtest.h>

#include "game/ShippedGame.hpp"

#include <algorithm>
#include <cstdio>

#include "core/GameTypes.hpp"
#include "frontend/RaceChoices.hpp"
#include "platform/app/GameApp.hpp"
#include "platform/app/PlatformTypes.hpp"
#include "platform/app/SceneLoader.hpp"
#include "platform/content/AssetLibrary.hpp"
#include "platform/engine/Log.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/storage/ScratchDirectory.hpp"
#include "vehicle/CarController.hpp"
#include "weapons/RocketLauncher.hpp"

namespace {

using skid::Quat;
using skid::SceneObject;
using skid::Vec3;

class ShippedWeaponsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        skid::Log::setLevel(skid::LogLevel::Warning);
        game = makeShippedGame(scratch.path());
        ASSERT_TRUE(game);
        RaceChoices c;
        c.cars = {0, 1, 2, 3};
        c.players = 2;
        c.store(game->store());
        ASSERT_TRUE(game->loader().loadScene("Track_Harbour"));
        game->runFrame(0);
        scene = game->loader().activeScene();
        ASSERT_TRUE(scene);
        runSeconds(4);  // the countdown
        for (SceneObject* o : scene->findAllWithTag("Car")) {
            if (auto* car = o->getComponent<CarController>())
                cars[car->playerNumber - 1] = car;
        }
        for (CarController* car : cars)
            ASSERT_TRUE(car);
    }
    void TearDown() override { skid::Log::setLevel(skid::LogLevel::Info); }
    void runSeconds(double s) { game->runHeadless(static_cast<std::uint64_t>(s * 60)); }
    int countNamed(const std::string& name) {
        int n = 0;
        for (SceneObject* o : scene->allObjects())
            n += o->name() == name && !o->isBeingDestroyed();
        return n;
    }
    // Out on the open grass, where nothing else is in the way. A car dropping onto it is above
    // speed 1, so it holds its fire until it has settled.
    void place(CarController& car, Vec3 at, float yaw = 0) {
        car.transform().setPositionAndRotation(at, Quat::euler(0, yaw, 0));
        car.rb->setVelocity({});
        car.canShoot = false;
    }
    void settle() {
        runSeconds(1.5);
        for (CarController* car : cars)
            car->canShoot = true;
    }

    skid::test::ScratchDirectory scratch;
    std::unique_ptr<skid::GameApp> game;
    skid::Scene* scene = nullptr;
    std::array<CarController*, 4> cars{};
};

TEST_F(ShippedWeaponsTest, PlayerTwoClosingOnPlayerOneFiresEveryWeaponOnItsOwnAndThrowsIt) {
    CarController& shooter = *cars[1];
    CarController& ahead = *cars[0];
    // The CPU cars drive off on their own, far away and facing away.
    place(*cars[2], {-80, 0, 20}, -90);
    place(*cars[3], {-90, 0, 30}, -90);
    place(shooter, {-40, 0, 20});
    place(ahead, {-40, 0, 27});
    settle();
    ASSERT_EQ(WeaponLauncher::shotsFiredBelow(shooter.object()), 0) << "at rest on the grass";
    const float rest = ahead.transform().position().y;
    const float shooterRest = shooter.transform().position().y;

    shooter.b_btn_Acce = true;
    float highest = rest, shooterHighest = shooterRest;
    bool rocket = false, grenade = false, bullet = false;
    for (int frame = 0; frame < 90; ++frame) {
        runSeconds(1.0 / 60);
        highest = std::max(highest, ahead.transform().position().y);
        shooterHighest = std::max(shooterHighest, shooter.transform().position().y);
        rocket = rocket || countNamed("Rocket(Clone)") > 0;
        grenade = grenade || countNamed("Grenade(Clone)") > 0;
        bullet = bullet || countNamed("VulcanBullet(Clone)") > 0;
    }
    EXPECT_TRUE(rocket);
    EXPECT_TRUE(grenade);
    EXPECT_TRUE(bullet);
    EXPECT_EQ(WeaponLauncher::shotsFiredBelow(shooter.object()), 3) << "one shot from each launcher";
    EXPECT_GT(countNamed("Fx_Explosion(Clone)"), 0);
    EXPECT_GT(highest - rest, 0.2f) << "the car ahead is thrown";
    EXPECT_LT(shooterHighest - shooterRest, 0.05f) << "no shot went off at the shooter's own nose";
    std::printf("[ measure  ] the car ahead rose %.2f above its rest\n", highest - rest);

    shooter.b_btn_Acce = false;
    runSeconds(3);
    EXPECT_GT(ahead.transform().up().y, 0.95f) << "it comes down on its wheels";
    EXPECT_EQ(ahead.respawnCount, 0) << "a shot through the roof box is no car on its back";
}

TEST_F(ShippedWeaponsTest, OnlyTheWorldLyingOnTheRoofCountsAsACarOnItsBack) {
    // Something held in the roof box for three seconds, then taken away without leaving (as a
    // projectile that explodes or a car that respawns does): only the world's layers start the timer.
    struct Case {
        const char* what;
        int layer;
        bool trigger;
        bool respawns;
    };
    const Case cases[] = {
        {"a projectile's volume", 11, true, false},
        {"another car's body", 9, false, false},
        {"another car's roof box", 10, true, false},
        {"the ground", 0, false, true},
    };
    place(*cars[2], {-80, 0, 20}, -90);
    place(*cars[3], {-90, 0, 30}, -90);
    place(*cars[1], {-60, 0, 20});
    for (const Case& c : cases) {
        CarController& car = *cars[0];
        place(car, {-40, 0, 20});
        settle();
        const int before = car.respawnCount;
        SceneObject& thing = scene->createObject(c.what);
        thing.setLayer(c.layer);
        thing.transform().setPosition(car.transform().position() + Vec3{0, 0.3f, 0});
        thing.addComponent<skid::RigidBody>().isKinematic = true;
        auto& box = thing.addComponent<skid::BoxCollider>();
        box.size = {0.2f, 0.1f, 0.2f};
        box.isTrigger = c.trigger;
        runSeconds(0.5);
        scene->destroy(thing);
        runSeconds(3);
        EXPECT_EQ(car.respawnCount > before, c.respawns) << c.what;
        runSeconds(3);  // a respawn's glide and reappearance
    }
}

TEST_F(ShippedWeaponsTest, PlayerOnesMarkerShowsOverACarInItsRocketSight) {
    SceneObject* marker = nullptr;
    for (SceneObject* o : scene->allObjects()) {
        if (o->compareTag("Crosshair"))
            marker = o;
    }
    ASSERT_TRUE(marker);
    place(*cars[2], {-80, 0, 20}, -90);
    place(*cars[3], {-90, 0, 30}, -90);
    place(*cars[0], {-40, 0, 20});
    place(*cars[1], {-40, 0, 26});
    settle();
    // Whatever it showed on the grid.
    marker->setActive(false);
    runSeconds(0.5);
    EXPECT_TRUE(marker->activeSelf());
    auto* launcher = cars[0]->object().getComponentInChildren<RocketLauncher>();
    ASSERT_TRUE(launcher && launcher->target);
    EXPECT_TRUE(launcher->target->isDescendantOf(cars[1]->object()));
}

TEST(ShippedTracksTest, EveryTrackHasTheRocketAimMarkerInItsHud) {
    skid::EngineContext context;
    skid::ComponentRegistry registry;
    skid::registerPlatformTypes(registry);
    registerGameTypes(registry);
    skid::AssetLibrary assets(context, registry, std::filesystem::path(SKID_SOURCE_DIR) / "assets");
    assets.loadBuildOrder();
    ASSERT_GT(assets.buildOrder().size(), 2u);
    for (std::size_t i = 2; i < assets.buildOrder().size(); ++i) {
        const std::string& track = assets.buildOrder()[i];
        skid::SceneLoadResult r = assets.loadScene(track);
        ASSERT_TRUE(r.scene) << track;
        const auto all = r.scene->allObjects();
        const auto tagged = [&](const char* tag) {
            return std::count_if(all.begin(), all.end(), [&](SceneObject* o) { return o->compareTag(tag); });
        };
        EXPECT_EQ(tagged("Crosshair"), 1) << track;
        EXPECT_GE(tagged("CarCamera"), 1) << track;
    }
}

}  // namespace
