// When launchers fire: the rest after a shot, a second "Shoot" during a gun burst or a rest, the
// burst itself (every launch point, spinning barrels, flashes that follow the muzzle), and the rocket
// volley's gates.
#include <gtest/gtest.h>

#include <string>

#include "game/weapons/WeaponRig.hpp"
#include "weapons/GrenadeLauncher.hpp"
#include "weapons/RocketLauncher.hpp"
#include "weapons/VulcanLauncher.hpp"

namespace {

using skid::SceneObject;
using skid::Vec3;
using skid::test::WeaponRig;

// Holds one object tagged Car, under which a test hangs the launchers it needs. shoot() sends a
// single message down from that car, so launchers on separate mounts get the same order, and
// counting clones by name tells how they answered it.
class LauncherFiringTest : public ::testing::Test {
  protected:
    LauncherFiringTest() {
        car = &rig.scene().createObject("Car");
        car->setTag("Car");
    }
    SceneObject& mount(const char* name, int points) {
        SceneObject& m = rig.scene().createObject(name, car);
        for (int i = 0; i < points; ++i) {
            SceneObject& p = rig.scene().createObject("Point" + std::to_string(i), &m);
            p.transform().setLocalPosition({0.2f * i, 0.3f, 0.6f});
        }
        return m;
    }
    template <class L>
    L& launcher(const char* name, int points) {
        SceneObject& m = mount(name, points);
        auto& l = m.addComponent<L>();
        // At this moment the mount's children are exactly its launch points, so all of them can be
        // taken. Anything else, such as a barrel, has to be added after this call, or it would
        // become a launch point too.
        for (std::size_t i = 0; i < m.childCount(); ++i)
            l.SpawnPosition.push_back(&m.child(i));
        l.ParticalShootFx = flash;
        l.ShootSound = "gun";
        return l;
    }
    void shoot() { rig.scene().sendMessageDownwards(*car, "Shoot"); }

    WeaponRig rig;
    SceneObject* car = nullptr;
    // Initialised through rig, so it must stay declared below it: members are built in declaration
    // order.
    SceneObject* flash = &rig.plainTemplate("Flash");
};

TEST_F(LauncherFiringTest, SecondShootDuringABurstOrARestIsIgnoredByThatLauncherOnly) {
    auto& grenades = launcher<GrenadeLauncher>("Grenades", 1);
    grenades.GrenadeItemTemplate = &rig.plainTemplate("Grenade");
    grenades.ShootDelay = 2;
    auto& gun = launcher<VulcanLauncher>("Gun", 1);
    gun.BulletItemTemplate = &rig.plainTemplate("Bullet");
    gun.ShootDelay = 0.3f;
    gun.BulletsPerBurst = 4;
    gun.delayinperBullet = 0.1f;
    rig.start();
    rig.runFrames(1);

    struct Step {
        double at;  // seconds after the first shot
        int grenades, bullets;
        const char* why;
    };
    // The gun's burst lasts 4 × 0.1 = 0.4 s and its rest another 0.3 s, so it opens again at 0.7.
    // Bullets leave at 0, 0.1, 0.2 and 0.3: three are out by 0.2 and four by 0.55. The shot at 0.8
    // has added four by 1.1, so the one at 2.1 brings the ninth. The grenade launcher rests for 2
    // s and takes just the first and last orders.
    const Step steps[] = {
        {0.0, 1, 1, "both fire; the burst's first bullet leaves at once"},
        {0.2, 1, 3, "mid-burst the gun refuses, the grenade launcher is resting"},
        {0.55, 1, 4, "the gun's rest after its burst"},
        {0.8, 1, 5, "the gun is open again; the grenade launcher still rests"},
        {2.1, 2, 9, "both again"},
    };
    const double t0 = rig.now();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.why);
        // Steps are timed from t0, not from the step before, so that rounding to whole frames does
        // not add up.
        rig.runSeconds(t0 + s.at - rig.now());
        shoot();
        EXPECT_EQ(rig.countNamed("Grenade(Clone)"), s.grenades);
        EXPECT_EQ(rig.countNamed("Bullet(Clone)"), s.bullets);
    }
    EXPECT_EQ(grenades.shotsFired, 2);
    // Counts bursts, not bullets: those begun at 0, 0.8 and 2.1. Refused orders add nothing.
    EXPECT_EQ(gun.shotsFired, 3);
    EXPECT_EQ(WeaponLauncher::shotsFiredBelow(*car), 5);
}

TEST_F(LauncherFiringTest, GunBurstFiresEveryLaunchPointTurnsTheBarrelsAndKeepsTheFlashOnTheMuzzle) {
    auto& gun = launcher<VulcanLauncher>("Gun", 2);
    gun.BulletItemTemplate = &rig.plainTemplate("Bullet");
    SceneObject& barrel = rig.scene().createObject("Barrel", &gun.object());
    gun.Rotators.push_back(&barrel);
    gun.ShootDelay = 1;
    rig.start();
    rig.runFrames(1);

    const double t0 = rig.now();
    shoot();
    ASSERT_EQ(rig.countNamed("Flash(Clone)"), 2);
    for (std::size_t i = 0; i < 2; ++i) {
        SceneObject& point = *gun.SpawnPosition[i];
        ASSERT_EQ(point.childCount(), 1u) << "the flash is attached to its launch point";
        EXPECT_EQ(point.child(0).name(), "Flash(Clone)");
    }
    // Volleys 0.25 s apart leave at 0, 0.25, 0.5, 0.75 and 1.0, so at 1.2 all five are out while
    // the burst still has 0.05 s to go. By then the barrel has turned 5 × 2 × 10 = 100 degrees.
    rig.runSeconds(1.2);
    EXPECT_EQ(rig.countNamed("Bullet(Clone)"), 10) << "5 volleys from 2 launch points over 1.25 s";
    EXPECT_GT(gun.CurrentDelay, 0) << "closed from the first bullet";
    EXPECT_NEAR(barrel.transform().eulerAngles().z, 100, 1e-3) << "10 degrees per launch point per volley";
    EXPECT_EQ(rig.store().getInt("vulcanBullets"), 5) << "not stored before the burst ends";

    rig.runSeconds(t0 + 1.3 - rig.now());
    EXPECT_EQ(rig.store().getInt("vulcanBullets"), 4) << "a whole burst costs one";
    // The burst ends at 1.25 and ShootDelay adds 1 s, so the launcher opens at 2.25; the checks at
    // 2.2 and 2.4 stand either side of that.
    rig.runSeconds(t0 + 2.2 - rig.now());
    EXPECT_GT(gun.CurrentDelay, 0) << "the rest starts after the burst";
    rig.runSeconds(t0 + 2.4 - rig.now());
    EXPECT_EQ(gun.CurrentDelay, 0);
    EXPECT_EQ(rig.countNamed("Flash(Clone)"), 0) << "each flash goes a second after it appeared";
}

TEST_F(LauncherFiringTest, RocketVolleyNeedsTestModeAndATargetAndSpendsNothing) {
    auto& rockets = launcher<RocketLauncher>("Rockets", 2);
    SceneObject& rocketTemplate = rig.projectileTemplate<Rocket>("Rocket");
    rockets.RocketItemTemplate = &rocketTemplate;
    rockets.ShootDelay = 0.5f;
    SceneObject& other = rig.scene().createObject("Other");
    rig.start();
    rig.runFrames(1);

    struct Case {
        const char* name;
        bool testMode;
        SceneObject* target;
        int rockets;
    };
    // Clones are counted over the whole test and an accepted shot starts the rest, so the case
    // that fires must come last.
    const Case cases[] = {
        {"outside test mode", false, &other, 0},
        {"no target", true, nullptr, 0},
        {"test mode with a target", true, &other, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rockets.TestMode = c.testMode;
        // The launcher aims every frame; with nothing in its sight line it would drop the target.
        rockets.target = c.target;
        const std::size_t voices = rig.audio().voiceCount();
        shoot();
        EXPECT_EQ(rig.countNamed("Rocket(Clone)"), c.rockets);
        EXPECT_EQ(rig.audio().voiceCount(), voices + (c.rockets ? 1 : 0));
    }
    for (SceneObject* o : rig.scene().allObjects()) {
        if (o->name() != "Rocket(Clone)")
            continue;
        const Rocket* r = o->getComponent<Rocket>();
        EXPECT_TRUE(r->isStarted);
        EXPECT_EQ(r->target.get(), &other);
    }
    // Test mode and the target are still set and no time has passed, so the rest alone can refuse
    // this order.
    shoot();
    EXPECT_EQ(rig.countNamed("Rocket(Clone)"), 2) << "resting";
    for (const char* key : {"rocketAmmos", "rocketBullets"})
        EXPECT_FALSE(rig.store().hasKey(key)) << key;
}

}  // namespace
