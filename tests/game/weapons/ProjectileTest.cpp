// Rockets, grenades and the self-removing effect: the rocket's turn of Speed × dt toward its target,
// straight flight when it has none or loses it, the grenade's lifetime run, explosions on solid
// things but not in the race's own volumes, one explosion from two contacts in one step, the throw.
#include <gtest/gtest.h>

#include <cmath>

#include "game/weapons/WeaponRig.hpp"
#include "platform/math/MathUtil.hpp"
#include "weapons/destroy.hpp"

namespace {

using skid::Quat;
using skid::SceneObject;
using skid::Vec3;
using skid::test::WeaponRig;

// Gives degrees, whatever the lengths of the two vectors. The clamp matters for parallel ones:
// rounding can put their dot product a little above 1, where acos returns NaN.
float angleBetween(Vec3 a, Vec3 b) {
    return std::acos(std::clamp(dot(a.normalized(), b.normalized()), -1.0f, 1.0f)) * skid::kRadToDeg;
}

TEST(RocketTest, TurnsBySpeedTimesFrameTimeTowardItsTargetAndAdvancesAlongItsNose) {
    struct Case {
        float speed, frameTime;
        float turnDegrees;  // of the 90 degrees to the target
    };
    // The turn is the share Speed × frame time of the angle that is left: 10 × 0.02 = 0.2 of 90
    // degrees is 18, and 5 / 60 of it is 7.5. For 80 × 0.02 = 1.6 the share stops at 1, so the
    // rocket faces its target and does not swing past it.
    const Case cases[] = {{10, 0.02f, 18}, {5, 1.0f / 60, 7.5f}, {80, 0.02f, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Speed " << c.speed << ", frame " << c.frameTime);
        WeaponRig rig("Track", c.frameTime);
        SceneObject& target = rig.scene().createObject("Target");
        target.transform().setPosition({50, 0, 0});
        auto& r = rig.scene().instantiate(rig.projectileTemplate<Rocket>("Rocket"), {}, Quat::identity());
        auto* rocket = r.getComponent<Rocket>();
        rocket->Speed = c.speed;
        rig.start();
        rig.scene().sendMessage(r, "SetTarget", skid::Ref<SceneObject>(&target));
        rig.runFrames(1);

        EXPECT_NEAR(angleBetween(r.transform().forward(), {0, 0, 1}), c.turnDegrees, 0.05f);
        EXPECT_NEAR(r.transform().position().magnitude(), c.speed * c.frameTime, 1e-4f);
        // The rocket started at the origin, so its position is also the path it took. Had it moved
        // before turning, that path would point along +z and not along the new nose.
        EXPECT_NEAR(angleBetween(r.transform().position(), r.transform().forward()), 0, 0.05f)
            << "it moves along the new heading";
    }
}

TEST(RocketTest, WithoutATargetItStaysAndWhenItsTargetGoesItFliesStraightOn) {
    WeaponRig rig;
    SceneObject& rocketTemplate = rig.projectileTemplate<Rocket>("Rocket");
    SceneObject& idle = rig.scene().instantiate(rocketTemplate, {0, 1, 0}, Quat::identity());
    SceneObject& target = rig.scene().createObject("Target");
    // About 25 units from the homing rocket, which covers some 5 in the half second before the
    // target is destroyed, so the two cannot meet first.
    target.transform().setPosition({5, 1, 5});
    SceneObject& homing = rig.scene().instantiate(rocketTemplate, {0, 1, -20}, Quat::identity());
    rig.start();
    rig.scene().sendMessage(homing, "SetTarget", skid::Ref<SceneObject>(&target));
    rig.runSeconds(0.5);
    EXPECT_EQ(idle.transform().position(), (Vec3{0, 1, 0}));

    rig.scene().destroy(target);
    // Heading and position are read after a frame without the target, so a last turn toward it
    // cannot disturb the comparison.
    rig.runFrames(1);
    const Vec3 heading = homing.transform().forward();
    const Vec3 from = homing.transform().position();
    rig.runSeconds(1);
    EXPECT_NEAR(angleBetween(homing.transform().forward(), heading), 0, 1e-3f);
    EXPECT_NEAR(distance(homing.transform().position(), from), 10, 0.2f);

    // Brings the time since the start to just over 3.1 s, by which both lifetimes have run out.
    rig.runSeconds(1.6);
    EXPECT_EQ(rig.explosions(), 2) << "both end with their lifetime";
    EXPECT_TRUE(rig.explosionNear({0, 1, 0})) << "the idle one where it was made";
    EXPECT_EQ(rig.countNamed("Rocket(Clone)"), 0);
}

TEST(GrenadeTest, ExplodesAfterItsLifetimeThirtyUnitsFromItsLaunchPoint) {
    WeaponRig rig;
    // A yaw of 90 degrees turns forward from +z to +x, so the flight shows in x alone: 1 + 10 × 3
    // = 31.
    const Quat heading = Quat::euler(0, 90, 0);
    rig.scene().instantiate(rig.projectileTemplate<GrenadeItem>("Grenade"), {1, 2, 3}, heading);
    rig.start();
    rig.runSeconds(2.95);
    EXPECT_EQ(rig.explosions(), 0);
    const std::size_t voices = rig.audio().voiceCount();
    rig.runSeconds(0.1);
    ASSERT_EQ(rig.explosions(), 1);
    const Vec3 at = rig.lastExplosion()->transform().position();
    EXPECT_NEAR(at.x, 31, 1.0f / 6) << "Speed 10 for 3 s, give or take a frame";
    EXPECT_NEAR(at.y, 2, 1e-4f) << "no gravity of its own";
    EXPECT_NEAR(at.z, 3, 1e-4f);
    EXPECT_EQ(rig.audio().voiceCount(), voices + 1) << "the explosion sound";
    EXPECT_EQ(rig.countNamed("Grenade(Clone)"), 0);
}

TEST(GrenadeTest, SolidThingsSetItOffAndTheRacesOwnVolumesDoNot) {
    struct Case {
        const char* name;
        bool trigger;
        int explosions;
    };
    const Case cases[] = {{"a static wall", false, 1}, {"a start line volume", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponRig rig;
        rig.wall("Obstacle", {0, 0, 5}, {10, 3, 0.5f}, c.trigger);
        rig.scene().instantiate(rig.projectileTemplate<GrenadeItem>("Grenade"), {}, Quat::identity());
        rig.start();
        // At Speed 10 the grenade would reach z 10 in this second, well past the obstacle at 5,
        // and its 3 s lifetime is still far off. So no explosion means it flew through the volume,
        // and an explosion here comes from the obstacle.
        rig.runSeconds(1);
        EXPECT_EQ(rig.explosions(), c.explosions);
        if (c.explosions)
            EXPECT_NEAR(rig.lastExplosion()->transform().position().z, 4.65f, 0.25f);
    }
}

TEST(ProjectileHitTest, TwoContactsInOneStepGiveOneExplosionAndThrowEachCarOnce) {
    WeaponRig rig;
    skid::RigidBody& left = rig.bareCar("Left", {-0.3f, 0, 0});
    skid::RigidBody& right = rig.bareCar("Right", {0.3f, 0, 0}, 20);
    // A second collider on the left car touches the volume in the same step.
    SceneObject& nose = rig.scene().createObject("Capsule_Front", &left.object());
    nose.transform().setLocalPosition({0.1f, 0, 0.3f});
    nose.addComponent<skid::BoxCollider>().size = {0.3f, 0.1f, 0.1f};
    rig.start();
    rig.runFrames(1);

    // Without a target the rocket stays where it is made, so it touches both cars there and does
    // not fly into one of them first.
    rig.scene().instantiate(rig.projectileTemplate<Rocket>("Rocket", 0.15f), {0, 0, 0.2f}, Quat::identity());
    const std::size_t voices = rig.audio().voiceCount();
    rig.runFrames(3);
    EXPECT_EQ(rig.explosions(), 1);
    EXPECT_EQ(rig.audio().voiceCount(), voices + 1);
    EXPECT_EQ(rig.countNamed("Rocket(Clone)"), 0);

    const float dt = 0.02f;
    // One step of force changes the speed by force × dt / mass. A second throw for the nose
    // collider would double the left car's value; the right car has twice the mass and gains half
    // as much.
    EXPECT_NEAR(left.velocity().y, Projectile::kHitUpForce * dt / 10, 1e-3f)
        << "thrown once, not per collider";
    EXPECT_NEAR(right.velocity().y, Projectile::kHitUpForce * dt / 20, 1e-3f);
    for (skid::RigidBody* car : {&left, &right}) {
        const Vec3 spin = car->angularVelocity();
        EXPECT_GT(spin.y, 1) << "spun about world up";
        EXPECT_NEAR(spin.x, 0, 1e-4f);
        EXPECT_NEAR(spin.z, 0, 1e-4f);
    }
}

TEST(DestroyTest, RemovesItsObjectSevenSecondsAfterItStarts) {
    WeaponRig rig;
    SceneObject& fx = rig.scene().createObject("Fx");
    fx.addComponent<destroy>();
    rig.start();
    // Looks at 6.9 s and again at 7.1 s, either side of the seven seconds.
    rig.runSeconds(6.9);
    EXPECT_EQ(rig.countNamed("Fx"), 1);
    rig.runSeconds(0.2);
    EXPECT_EQ(rig.countNamed("Fx"), 0);
}

}  // namespace
