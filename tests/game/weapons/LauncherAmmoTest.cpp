// The grenade launcher's and the gun's stored counters on a fresh store: the magazine runs down one
// shot (or burst) at a time, the shot that finds it empty spends one ammunition unit and already
// uses one of the refill; test mode fires without storing, and a damaged counter is reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/CarAI.hpp"
#include "game/weapons/WeaponRig.hpp"
#include "platform/engine/Log.hpp"
#include "vehicle/CarController.hpp"
#include "weapons/GrenadeLauncher.hpp"
#include "weapons/VulcanLauncher.hpp"

namespace {

using skid::SceneObject;
using skid::test::WeaponRig;

struct Kind {
    const char* name;
    const char* ammoKey;
    const char* bulletKey;
    // Projectiles one shot creates per launch point.
    int perPoint;
};
const Kind kGrenade{"grenade", "grenadeAmmos", "grenadeBullets", 1};
const Kind kGun{"gun", "vulcanAmmos", "vulcanBullets", 3};

class LauncherAmmoTest : public ::testing::TestWithParam<Kind> {
  protected:
    LauncherAmmoTest() {
        launcher = &addLauncher(nullptr);
        rig.start();
        rig.runFrames(1);
    }
    // A launcher with two launch points on a mount of its own, or on a mount below `car`.
    WeaponLauncher& addLauncher(SceneObject* car) {
        SceneObject& mount = rig.scene().createObject("WeaponLeft", car);
        mount.transform().setPosition({0, 1, 0});
        std::vector<SceneObject*> points;
        for (float x : {-0.2f, 0.2f}) {
            SceneObject& point = rig.scene().createObject("LaunchPoint", &mount);
            point.transform().setLocalPosition({x, 0, 0.5f});
            points.push_back(&point);
        }
        SceneObject& projectile = rig.plainTemplate("Shot");
        WeaponLauncher* added = nullptr;
        if (isGun()) {
            auto& gun = mount.addComponent<VulcanLauncher>();
            gun.BulletItemTemplate = &projectile;
            gun.BulletsPerBurst = kGun.perPoint;
            gun.delayinperBullet = 0.1f;
            added = &gun;
        } else {
            auto& grenades = mount.addComponent<GrenadeLauncher>();
            grenades.GrenadeItemTemplate = &projectile;
            added = &grenades;
        }
        added->CapacityPerAmmo = 3;
        added->ShootDelay = 0.2f;
        added->ShootSound = "grenade";
        for (SceneObject* p : points)
            added->SpawnPosition.push_back(p);
        return *added;
    }
    bool isGun() const { return std::string(GetParam().name) == "gun"; }
    int stored(const char* key) { return rig.store().getInt(key); }
    int shotsOut() { return rig.countNamed("Shot(Clone)"); }

    // One "Shoot", then time for the burst and the rest to end; returns the projectiles it made.
    int fire(WeaponLauncher* from = nullptr) {
        WeaponLauncher& l = from ? *from : *launcher;
        const int before = shotsOut();
        rig.scene().sendMessageDownwards(l.object(), "Shoot");
        rig.runSeconds(0.6);
        EXPECT_EQ(l.CurrentDelay, 0) << "the launcher opens again after its rest";
        return shotsOut() - before;
    }

    WeaponRig rig;
    WeaponLauncher* launcher = nullptr;
};

TEST_P(LauncherAmmoTest, MagazineRunsDownThenOneUnitRefillsItAtTheShotThatFindsItEmpty) {
    const Kind k = GetParam();
    const int volley = k.perPoint * 2;
    for (int expected : {4, 3, 2, 1, 0}) {
        EXPECT_EQ(fire(), volley);
        EXPECT_EQ(stored(k.bulletKey), expected);
        EXPECT_FALSE(rig.store().hasKey(k.ammoKey)) << "the units are read only at an empty magazine";
    }
    EXPECT_EQ(fire(), volley) << "the sixth shot refills and fires";
    EXPECT_TRUE(rig.store().hasKey(k.ammoKey));
    EXPECT_EQ(stored(k.ammoKey), 0) << "the default unit, written on its first read, is spent";
    EXPECT_EQ(stored(k.bulletKey), 3 - 1) << "CapacityPerAmmo loaded, one of them used at once";
    EXPECT_EQ(fire(), volley);
    EXPECT_EQ(fire(), volley);
    EXPECT_EQ(stored(k.bulletKey), 0);

    rig.runSeconds(1);
    const std::size_t voices = rig.audio().voiceCount();
    rig.scene().sendMessageDownwards(launcher->object(), "Shoot");
    EXPECT_EQ(rig.audio().voiceCount(), voices) << "a refused shot is silent";
    EXPECT_EQ(fire(), 0) << "empty, and no unit left";
    EXPECT_EQ(stored(k.bulletKey), 0);
    EXPECT_EQ(stored(k.ammoKey), 0);
    EXPECT_EQ(launcher->shotsFired, 8);
}

TEST_P(LauncherAmmoTest, TestModeFiresWithoutStoringTheCount) {
    const Kind k = GetParam();
    struct Case {
        const char* name;
        bool preset;
        int bullets, ammos;
        int bulletsAfter, ammosAfter;
    };
    const Case cases[] = {
        {"fresh store", false, 0, 0, 5, 0},
        {"both empty", true, 0, 0, 0, 0},
        // The refill still runs at an empty magazine and costs its unit; the count is never stored.
        {"empty magazine, one unit", true, 0, 1, 0, 0},
    };
    launcher->TestMode = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.store().deleteAll();
        if (c.preset) {
            rig.store().setInt(k.bulletKey, c.bullets);
            rig.store().setInt(k.ammoKey, c.ammos);
        }
        EXPECT_EQ(fire(), k.perPoint * 2);
        EXPECT_EQ(fire(), k.perPoint * 2);
        EXPECT_EQ(stored(k.bulletKey), c.bulletsAfter);
        EXPECT_EQ(stored(k.ammoKey), c.ammosAfter);
    }
}

TEST_P(LauncherAmmoTest, DamagedCounterIsReportedAndCountsAsEmpty) {
    const Kind k = GetParam();
    rig.store().setString(k.bulletKey, "plenty");
    skid::Log::Capture log;
    EXPECT_EQ(fire(), k.perPoint * 2) << "an empty magazine refills from the stored unit";
    EXPECT_TRUE(log.contains(std::string("Stored '") + k.bulletKey + "' holds a string"));
    EXPECT_EQ(stored(k.ammoKey), 0);
    EXPECT_EQ(stored(k.bulletKey), 2) << "the shot stores a count again";
}

// The stored counters are player 1's: a CPU car's or player 2's launcher fires from its own supply for
// the race.
TEST_P(LauncherAmmoTest, CpuCarsFireFromARaceSupplyOfTheirOwnAndLeaveTheStoreAlone) {
    const Kind k = GetParam();
    const int volley = k.perPoint * 2;
    auto car = [&](const char* name, bool cpu) -> SceneObject& {
        SceneObject& root = rig.scene().createObject(name);
        root.setTag("Car");
        if (cpu)
            root.addComponent<CarAI>();
        return root;
    };
    skid::Log::Capture quiet;  // a CPU driver with no car to drive says so
    WeaponLauncher& cpu = addLauncher(&car("Cpu", true));
    WeaponLauncher& loadedCpu = addLauncher(&car("LoadedCpu", true));
    loadedCpu.AvailableBullets = 2;  // shots loaded in the scene
    WeaponLauncher& human = addLauncher(&car("Human", false));
    rig.runFrames(1);

    for (int shot = 0; shot < 3; ++shot)
        EXPECT_EQ(fire(&cpu), volley) << "one unit of CapacityPerAmmo, shot " << shot;
    EXPECT_EQ(fire(&cpu), 0) << "its supply is spent";
    for (int shot = 0; shot < 5; ++shot)
        EXPECT_EQ(fire(&loadedCpu), volley) << "the loaded shots, then its unit, shot " << shot;
    EXPECT_EQ(fire(&loadedCpu), 0);
    EXPECT_FALSE(rig.store().hasKey(k.bulletKey)) << "no CPU shot touched the store";
    EXPECT_FALSE(rig.store().hasKey(k.ammoKey));

    EXPECT_EQ(fire(&human), volley);
    EXPECT_EQ(fire(&human), volley);
    EXPECT_EQ(stored(k.bulletKey), 3) << "the player's shots count down the stored magazine";
    EXPECT_EQ(fire(&cpu), 0) << "and give the CPU car nothing";

    SceneObject& second = car("PlayerTwo", false);
    second.addComponent<CarController>().playerNumber = 2;
    WeaponLauncher& playerTwo = addLauncher(&second);
    rig.runFrames(1);
    for (int shot = 0; shot < 3; ++shot)
        EXPECT_EQ(fire(&playerTwo), volley) << "player 2 races on his own supply too, shot " << shot;
    EXPECT_EQ(fire(&playerTwo), 0);
    EXPECT_EQ(stored(k.bulletKey), 3) << "player 1's stored magazine is left alone";
}

INSTANTIATE_TEST_SUITE_P(Launchers, LauncherAmmoTest, ::testing::Values(kGrenade, kGun),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
