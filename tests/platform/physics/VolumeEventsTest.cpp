// Volume enter and exit: once per pair and per change, to both parties and to the body's object,
// to live components only, and safe when handlers change the world.
#include <gtest/gtest.h>

#include "support/PhysicsTestScene.hpp"

namespace skid::test {
namespace {

using Events = std::vector<std::string>;

// A body (gravity off) that glides along +z through the origin at 5 units per second.
RigidBody& glider(PhysicsTestScene& t, const std::string& name, bool trigger, float startZ = -3) {
    SceneObject& o = t.object(name, {0, 0, startZ});
    t.box(o, {0.4f, 0.4f, 0.4f}, trigger);
    auto& rb = o.addComponent<RigidBody>();
    // Without gravity the path stays on the z axis at constant speed, so a test can work out when
    // the body is inside a volume.
    rb.useGravity = false;
    rb.setVelocity({0, 0, 5});
    return rb;
}

// At least one party is a trigger in each case used, so the mover is expected to pass through and
// not be stopped.
struct PairCase {
    const char* name;
    bool moverIsTrigger;
    bool volumeIsTrigger;
};

class VolumePairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(VolumePairs, EnterAndExitOnceEachToBothParties) {
    PhysicsTestScene t;
    SceneObject& volume = t.object("Volume");
    t.box(volume, {1, 1, 1}, GetParam().volumeIsTrigger);
    auto& volumeProbe = volume.addComponent<EventProbe>();
    RigidBody& mover = glider(t, "Mover", GetParam().moverIsTrigger);
    auto& moverProbe = mover.object().addComponent<EventProbe>();

    // The faces meet when the mover's centre is at z = -0.5 - 0.2 = -0.7, after about 0.46 s, and
    // part at 0.7, after about 0.74 s. At 1.2 s it is near z = 3, past both changes.
    t.seconds(1.2f);

    EXPECT_EQ(volumeProbe.log, (Events{"enter:Mover", "exit:Mover"}));
    EXPECT_EQ(moverProbe.log, (Events{"enter:Volume", "exit:Volume"}));
    EXPECT_GT(mover.position().z, 2.5f) << "a volume must not stop what passes through it";
}

INSTANTIATE_TEST_SUITE_P(Kinds, VolumePairs,
                         ::testing::Values(PairCase{"SolidThroughVolume", false, true},
                                           PairCase{"VolumeThroughVolume", true, true},
                                           PairCase{"VolumeThroughStaticSolid", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VolumeEvents, PairWithoutAnyBodyReportsNothing) {
    PhysicsTestScene t;
    SceneObject& volume = t.object("Volume");
    t.box(volume, {1, 1, 1}, true);
    auto& probe = volume.addComponent<EventProbe>();
    // The wall spans z 0 to 1 and the volume -0.5 to 0.5, so they do overlap. The missing body is
    // what keeps the log empty.
    SceneObject& wall = t.object("Wall", {0, 0, 0.5f});
    t.box(wall, {1, 1, 1});
    t.step(5);
    EXPECT_TRUE(probe.log.empty());
}

TEST(VolumeEvents, ChildColliderReachesItsOwnObjectTheBodyObjectAndTheVolume) {
    PhysicsTestScene t;
    SceneObject& zone = t.object("RespawnZone");
    t.box(zone, {1, 1, 1}, true);
    auto& zoneProbe = zone.addComponent<EventProbe>();

    SceneObject& car = t.object("Car", {0, 0, -3});
    auto& rb = car.addComponent<RigidBody>();
    rb.useGravity = false;
    // The car has a body but no collider of its own, so whatever its probe hears must come from
    // this child.
    SceneObject& capsule = t.object("Capsule_Front", {0, 0, 0.3f}, &car);
    auto& cap = capsule.addComponent<CapsuleCollider>();
    cap.radius = 0.1f;
    cap.height = 0.5f;
    cap.direction = 0;
    auto& carProbe = car.addComponent<EventProbe>();
    auto& capsuleProbe = capsule.addComponent<EventProbe>();
    rb.setVelocity({0, 0, 5});

    t.seconds(1.2f);

    // One entry of each kind, although the event reaches both the child and the body's object.
    EXPECT_EQ(carProbe.log, (Events{"enter:RespawnZone", "exit:RespawnZone"}));
    EXPECT_EQ(capsuleProbe.log, (Events{"enter:RespawnZone", "exit:RespawnZone"}));
    // The volume's `other` is the collider that entered, on its own object.
    EXPECT_EQ(zoneProbe.log, (Events{"enter:Capsule_Front", "exit:Capsule_Front"}));
}

TEST(VolumeEvents, DisabledComponentsAndCollidersTakeNoPart) {
    PhysicsTestScene t;
    SceneObject& volume = t.object("Volume");
    t.box(volume, {1, 1, 1}, true);
    auto& deaf = volume.addComponent<EventProbe>();
    auto& listening = volume.addComponent<EventProbe>();
    // Both probes sit on the same object, so this shows that being enabled is judged per component
    // and not per object.
    deaf.setEnabled(false);
    RigidBody& ghost = glider(t, "Ghost", false);
    // The ghost flies the same path as the mover, so if its collider still took part, its name
    // would turn up in the listening log.
    ghost.object().getComponent<BoxCollider>()->setEnabled(false);
    glider(t, "Mover", false);

    t.seconds(1.2f);

    EXPECT_TRUE(deaf.log.empty());
    EXPECT_EQ(listening.log, (Events{"enter:Mover", "exit:Mover"}));
}

TEST(VolumeEvents, SeveralEntersInOneStepAreEachDeliveredInCreationOrder) {
    PhysicsTestScene t;
    SceneObject& volume = t.object("Volume");
    t.box(volume, {1, 1, 1}, true);
    auto& probe = volume.addComponent<EventProbe>();
    // The names are out of alphabetical order, so sorting by name would not give the expected
    // result.
    for (const char* name : {"B", "A", "C"}) {
        SceneObject& o = t.object(name, {0, 3, 0});
        t.box(o, {0.2f, 0.2f, 0.2f});
        o.addComponent<RigidBody>();
    }
    // The boxes fall about 2.4 units before they touch the volume, which takes about 0.7 s. They
    // may also leave it within the second, so the check below looks at the first three entries
    // alone.
    t.seconds(1.0f);
    // Guards begin() + 3 below, which would run past the end of a shorter log.
    ASSERT_GE(probe.log.size(), 3u);
    EXPECT_EQ(Events(probe.log.begin(), probe.log.begin() + 3), (Events{"enter:B", "enter:A", "enter:C"}));
}

// Taking a collider out while it is inside a volume ends the pair with an exit at the next step,
// to both parties' live components; bringing it back enters again.
enum class TakeOut { DisableCollider, DeactivateObject };

class LeavingWhileInside : public ::testing::TestWithParam<TakeOut> {};

TEST_P(LeavingWhileInside, ExitsThenEntersAgainOnReturn) {
    PhysicsTestScene t;
    SceneObject& ground = t.object("Ground");
    t.box(ground, {4, 0.2f, 4});
    SceneObject& car = t.object("Car", {0, 0.3f, 0});
    auto& rb = car.addComponent<RigidBody>();
    // A kinematic car stays where it is put, so each enter and exit comes from taking the roof out
    // and bringing it back, not from motion.
    rb.isKinematic = true;
    // The roof's centre is at y 0.3 - 0.15 = 0.15, so its box spans 0.05 to 0.25 and dips into the
    // ground, whose top is at 0.1.
    SceneObject& roof = t.object("ColliderCarOnBack", {0, -0.15f, 0}, &car);
    auto& roofBox = t.box(roof, {0.3f, 0.2f, 0.3f}, true);
    auto& roofProbe = roof.addComponent<EventProbe>();
    auto& carProbe = car.addComponent<EventProbe>();
    auto& groundProbe = ground.addComponent<EventProbe>();

    t.step(2);
    ASSERT_EQ(roofProbe.log, (Events{"enter:Ground"}));

    auto takeOut = [&](bool out) {
        if (GetParam() == TakeOut::DisableCollider)
            roofBox.setEnabled(!out);
        else
            roof.setActive(!out);
    };
    takeOut(true);
    // The first step delivers the exit; the second would reveal a repeated one.
    t.step(2);
    takeOut(false);
    t.step(2);

    // Deactivating the roof object silences its own probe; the car root and the ground still hear.
    const Events roofExpected = GetParam() == TakeOut::DisableCollider
                                    ? Events{"enter:Ground", "exit:Ground", "enter:Ground"}
                                    : Events{"enter:Ground", "enter:Ground"};
    EXPECT_EQ(roofProbe.log, roofExpected);
    // The car's own object stays active in both cases, so its probe hears the full sequence,
    // including the exit that a deactivated roof misses.
    EXPECT_EQ(carProbe.log, (Events{"enter:Ground", "exit:Ground", "enter:Ground"}));
    // The exit still names the roof's object even when that object has been deactivated.
    EXPECT_EQ(groundProbe.log,
              (Events{"enter:ColliderCarOnBack", "exit:ColliderCarOnBack", "enter:ColliderCarOnBack"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingWhileInside,
                         ::testing::Values(TakeOut::DisableCollider, TakeOut::DeactivateObject));

TEST(VolumeEvents, DestroyedColliderLeavesWithoutAnExit) {
    PhysicsTestScene t;
    SceneObject& volume = t.object("Volume");
    t.box(volume, {1, 1, 1}, true);
    auto& probe = volume.addComponent<EventProbe>();
    // Starts at the centre of the volume. All six steps move it 6 * 0.02 * 5 = 0.6, short of the
    // 0.7 where it would leave, so an exit in the log could not come from its motion.
    RigidBody& mover = glider(t, "Mover", false, 0);
    t.step(2);
    ASSERT_EQ(probe.log, (Events{"enter:Mover"}));
    t.scene().destroy(mover.object());
    // Steps run on both sides of the frame, so an exit is ruled out both just after the destroy
    // call and once the frame has passed.
    t.step(1);
    t.frame();
    t.step(3);
    EXPECT_EQ(probe.log, (Events{"enter:Mover"}));
}

// A projectile that removes itself on its first hit, as rockets do.
class SelfDestructOnHit final : public Component {
    SKID_COMPONENT(SelfDestructOnHit)
  public:
    int hits = 0;
    void onVolumeEntered(Collider&) override {
        ++hits;
        // Called while events are still being delivered. The count must stay readable afterwards,
        // because the test reads it before the next frame.
        scene().destroy(object());
    }
};

// Disables whatever enters it, as a respawn turns a car's colliders off.
class DisableWhatEnters final : public Component {
    SKID_COMPONENT(DisableWhatEnters)
  public:
    // Switches the other collider off in the middle of delivery, while later handlers of the same
    // enter are still to run.
    void onVolumeEntered(Collider& other) override { other.setEnabled(false); }
};

TEST(VolumeEvents, HandlersMayDestroyTheirObjectOrDisableTheOtherParty) {
    PhysicsTestScene t;
    SceneObject& rocket = t.object("Rocket");
    t.box(rocket, {1, 1, 1}, true);
    auto& fuse = rocket.addComponent<SelfDestructOnHit>();
    // Both cars start inside the rocket, so the first step has two enters for it. The first
    // destroys it, and the second must not be counted.
    for (const char* name : {"CarA", "CarB"}) {
        SceneObject& o = t.object(name, {0, 0, 0});
        t.box(o, {0.3f, 0.3f, 0.3f});
        o.addComponent<RigidBody>().useGravity = false;
        o.addComponent<EventProbe>();
    }
    SceneObject& zone = t.object("Zone", {5, 0, 0});
    t.box(zone, {1, 1, 1}, true);
    // Added before the probe so that it handles the enter first; the probe then shows that the
    // enter is still delivered after the collider was disabled.
    zone.addComponent<DisableWhatEnters>();
    auto& zoneProbe = zone.addComponent<EventProbe>();
    RigidBody& runner = glider(t, "Runner", false);
    // glider() starts it at x 0, in line with the rocket. Moving it to x 5 before the first step
    // sends it through the zone instead.
    runner.transform().setPosition({5, 0, -3});

    t.step(1);
    EXPECT_EQ(fuse.hits, 1) << "an object being destroyed takes no further events";
    // The hit count has to be read before this, because `fuse` refers to a component of the
    // rocket, which is gone once the frame has run.
    t.frame();
    EXPECT_EQ(t.scene().find("Rocket"), nullptr);
    t.seconds(1.2f);
    // The runner was switched off by the zone's first handler: its enter stands, and its exit
    // follows at the next step, although it kept moving.
    EXPECT_EQ(zoneProbe.log, (Events{"enter:Runner", "exit:Runner"}));
    // Nothing turns the collider back on, so it must still be out of the world at the end.
    EXPECT_FALSE(runner.object().getComponent<BoxCollider>()->inWorld());
}

}  // namespace
}  // namespace skid::test
