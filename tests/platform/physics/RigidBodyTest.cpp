// Continuous forces and torques about the current centre of mass, centre-of-mass moves that leave the
// object in place, kinematic switching, move-rotation, frozen rotation and transform teleports.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "support/PhysicsTestScene.hpp"

namespace skid::test {
namespace {

// The velocity and distance expectations below take this as the length of one t.step(), so the
// scene's step must match it.
constexpr float kStep = 0.02f;

// The tolerance bounds each axis by itself, not the length of the difference, and 0 asks for
// equality. A miss is reported at a line in this helper, so `what` has to tell which call failed.
void expectNear(Vec3 actual, Vec3 expected, float tolerance, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// With gravity off, a change in velocity comes from what the test itself does to the body.
RigidBody& floating(PhysicsTestScene& t, float mass = 4, Vec3 at = {}) {
    RigidBody& rb = t.boxBody("Body", at, {0.5f, 0.2f, 1}, mass);
    rb.useGravity = false;
    return rb;
}

struct ForceCase {
    const char* name;
    std::function<void(RigidBody&)> push;  // called before each step
    Vec3 expectedVelocityPerStep;          // F·Δt/m in world axes
};

class ContinuousForces : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ContinuousForces, EachStepAddsForceTimesStepOverMass) {
    PhysicsTestScene t;
    RigidBody& rb = floating(t);
    // The turn sets body axes apart from world axes. A world push along +x that was wrongly taken
    // in body axes would come out along -z, and a relative push along +z that was not turned would
    // stay on z.
    rb.transform().setRotation(Quat::euler(0, 90, 0));
    t.step();
    for (int i = 1; i <= 10; ++i) {
        GetParam().push(rb);
        t.step();
        // The total is checked after each push, so both a lost push and a doubled one show: 8 *
        // 0.02 / 4 = 0.04 per step, 0.12 after the third and 0.4 after the tenth.
        expectNear(rb.velocity(), GetParam().expectedVelocityPerStep * float(i), 1e-5f);
    }
    // Five steps without a push. A force that was kept would go on adding 0.04 a step and reach
    // 0.6 instead of 0.4.
    t.step(5);
    expectNear(rb.velocity(), GetParam().expectedVelocityPerStep * 10.0f, 1e-5f, "forces last one step");
    expectNear(rb.angularVelocity(), {}, 1e-6f, "no force here turns the body");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ContinuousForces,
    ::testing::Values(ForceCase{"World",
                                [](RigidBody& rb) {
                                    rb.addForce({8, 0, 0});
                                },
                                {8 * kStep / 4, 0, 0}},
                      // The body is turned 90 degrees to the right: its forward axis is world +x.
                      ForceCase{"BodyAxes",
                                [](RigidBody& rb) {
                                    rb.addRelativeForce({0, 0, 8});
                                },
                                {8 * kStep / 4, 0, 0}},
                      ForceCase{"AtTheCentreOfMass",
                                [](RigidBody& rb) {
                                    // Pushing at the centre of mass leaves no lever arm, so the
                                    // whole force goes into straight motion, 4 * 0.02 / 4 = 0.02
                                    // per step, and the check for no spin holds here too.
                                    rb.addForceAtPosition({0, 4, 0}, rb.worldCenterOfMass());
                                },
                                {0, 4 * kStep / 4, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Angular velocity after one push of `force` at `offset` from the body's origin, with the centre of
// mass at `com` (body axes).
Vec3 spinAfterPush(Vec3 com, Vec3 offset, Vec3 force) {
    // Each call builds its own scene, so results differ through the arguments alone. `offset` is
    // in world axes and `com` in body axes; they can be mixed because the body is not turned
    // before the push.
    PhysicsTestScene t;
    RigidBody& rb = floating(t);
    rb.setCenterOfMass(com);
    t.step();
    // position() is the body's origin, not its centre of mass, so the lever arm is offset - com.
    rb.addForceAtPosition(force, rb.position() + offset);
    t.step();
    return rb.angularVelocity();
}

TEST(Torque, ForceAtAPointTurnsAboutTheCurrentCentreOfMass) {
    const Vec3 force{0, 10, 0};
    const Vec3 lever{0, 0, 0.4f};
    const Vec3 spin = spinAfterPush({}, lever, force);
    // Stops here if there is hardly any spin, since normalizing a vector near zero would make the
    // direction check meaningless.
    ASSERT_GT(spin.magnitude(), 0.01f);
    // Compares directions alone, because the size of the spin depends on the box's inertia. Here
    // (0, 0, 0.4) x (0, 10, 0) = (-4, 0, 0), a turn about -x.
    EXPECT_GT(dot(spin.normalized(), cross(lever, force).normalized()), 0.999f) << "ω along (p − c) × F";
    // The same lever from a moved centre gives the same spin; a push at the centre gives none.
    const Vec3 com{0, 0, -0.3f};
    // The push lands at z = -0.3 + 0.4 = 0.1 from the origin. Turning about the origin would use a
    // lever of 0.1 and give about a quarter of the spin.
    expectNear(spinAfterPush(com, com + lever, force), spin, 1e-5f);
    expectNear(spinAfterPush(com, com, force), {}, 1e-6f);
}

TEST(Torque, TorqueTurnsAboutItsAxisAndFrozenRotationIgnoresIt) {
    PhysicsTestScene t;
    RigidBody& rb = floating(t);
    t.step();
    rb.addTorque({0, 5, 0});
    t.step();
    const Vec3 spin = rb.angularVelocity();
    EXPECT_GT(spin.y, 0.01f);
    EXPECT_NEAR(spin.x, 0, 1e-6f);
    EXPECT_NEAR(spin.z, 0, 1e-6f);

    rb.setFreezeRotation(true);
    // Checked before any step and with no tolerance: the setter itself must clear the spin.
    expectNear(rb.angularVelocity(), {}, 0, "freezing stops the turn");
    rb.addTorque({0, 5, 0});
    // This push is off centre, so it would turn a free body just as the torque would.
    rb.addForceAtPosition({0, 10, 0}, rb.position() + Vec3{0, 0, 0.5f});
    t.step();
    expectNear(rb.angularVelocity(), {}, 0);
    // Released through the field instead of the setter. The spin was zero while frozen, so any
    // turn seen after the next step comes from the new torque.
    rb.freezeRotation = false;
    rb.addTorque({0, 5, 0});
    t.step();
    EXPECT_GT(rb.angularVelocity().y, 0.01f) << "the field turns it back on";
}

TEST(CenterOfMass, ChangingItEveryStepNeverMovesTheObject) {
    PhysicsTestScene t;
    RigidBody& toggled = floating(t, 10, {0, 0, 0});
    RigidBody& steady = floating(t, 10, {5, 0, 0});
    toggled.setVelocity({0, 0, 2});
    steady.setVelocity({0, 0, 2});
    const Vec3 com{0, 0.05f, 0.3f};
    for (int i = 0; i < 200; ++i) {
        const Vec3 before = toggled.transform().position();
        // Even rounds put the centre at z 0 and odd rounds at z 0.3. The last round, i = 199, is
        // odd, which is why the body ends with `com` below.
        toggled.setCenterOfMass(i % 2 ? com : Vec3{com.x, com.y, 0});
        // No step lies between the two readings, so a shift made by the setter itself cannot hide
        // in the body's motion.
        expectNear(toggled.position(), before, 1e-6f);
        t.step();
    }
    EXPECT_EQ(toggled.centerOfMass(), com);
    // Takes out the 5 units between the starting places, leaving the error gathered over 200
    // steps, in which both bodies travel 200 * 0.02 * 2 = 8 units.
    const Vec3 drift = toggled.transform().position() - steady.transform().position() - Vec3{-5, 0, 0};
    EXPECT_LT(drift.magnitude(), 1e-4f) << "the object moves exactly as a body whose centre never changed";
    expectNear(toggled.worldCenterOfMass(), toggled.transform().position() + com, 1e-5f);
}

struct KinematicCase {
    const char* name;
    // Either the method or a plain write to the field; the test expects the same behaviour from
    // both.
    std::function<void(RigidBody&, bool)> setKinematic;
};

class KinematicSwitch : public ::testing::TestWithParam<KinematicCase> {};

TEST_P(KinematicSwitch, IgnoresForcesThenTakesBackTheSavedVelocity) {
    PhysicsTestScene t;
    RigidBody& rb = floating(t, 10);
    // floating() turned gravity off. It is needed here to show that it is ignored while kinematic
    // and acts again afterwards.
    rb.useGravity = true;
    rb.setVelocity({0, 0, 3});
    // Must be read before the switch, which zeroes the velocity.
    const Vec3 saved = rb.velocity();

    GetParam().setKinematic(rb, true);
    // No step has run yet, so in the field case velocity() has to reflect the bare write at once.
    EXPECT_EQ(rb.velocity(), Vec3::zero());
    const Vec3 parked = rb.transform().position();
    for (int i = 0; i < 10; ++i) {
        // If these pushes were stored up, each would add 1000 * 0.02 / 10 = 2 to the upward
        // velocity after the switch back, and the check on y would fail.
        rb.addForce({0, 1000, 0});
        rb.setVelocity({5, 5, 5});
        t.step();
    }
    EXPECT_EQ(rb.transform().position(), parked) << "no gravity, force or velocity moves it";

    GetParam().setKinematic(rb, false);
    // Restoring the velocity is the caller's part, done after the switch back; it also overrides
    // the {5, 5, 5} set while kinematic.
    rb.setVelocity(saved);
    t.step();
    EXPECT_NEAR(rb.velocity().z, 3, 1e-5f);
    EXPECT_NEAR(rb.velocity().y, -9.81f * kStep, 1e-4f) << "gravity is back";
    EXPECT_NEAR(rb.transform().position().z - parked.z, 3 * kStep, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, KinematicSwitch,
    ::testing::Values(KinematicCase{"Setter", [](RigidBody& rb, bool on) { rb.setKinematic(on); }},
                      KinematicCase{"Field", [](RigidBody& rb, bool on) { rb.isKinematic = on; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MoveRotation, TurnsAtTheNextStepAboutTheOriginAndKeepsTheVelocities) {
    PhysicsTestScene t;
    RigidBody& rb = floating(t, 10);
    // With the centre 0.4 ahead of the origin, a 30 degree turn about the centre would shift the
    // origin by 2 * 0.4 * sin(15°), about 0.21. The position check at the end would catch that.
    rb.setCenterOfMass({0, 0, 0.4f});
    rb.setVelocity({1, 0, 0});
    t.step();
    const Vec3 origin = rb.transform().position();
    const Quat turned = rb.rotation() * Quat::euler(0, 30, 0);
    rb.moveRotation(turned);
    EXPECT_EQ(rb.transform().position(), origin) << "nothing happens before the step";
    t.step();
    // The absolute value is needed because q and -q are the same rotation. A dot product of
    // 0.99999 allows about half a degree of error.
    EXPECT_GT(std::fabs(dot(rb.transform().rotation(), turned)), 0.99999f);
    expectNear(rb.velocity(), {1, 0, 0}, 1e-5f);
    expectNear(rb.transform().position(), origin + Vec3{kStep, 0, 0}, 1e-5f);
}

TEST(Teleport, TransformWritesMoveTheBodyBeforeTheNextStep) {
    PhysicsTestScene t;
    RigidBody& rb = floating(t, 10);
    rb.setVelocity({0, 0, 1});
    t.step();
    rb.transform().setPosition({10, 0, 0});
    t.step();
    // The written z of 0 replaces the distance glided in the first step, and one step at speed 1
    // adds 0.02. Were the write applied after the step, z would still be 0.
    expectNear(rb.position(), {10, 0, kStep}, 1e-5f);
    expectNear(rb.velocity(), {0, 0, 1}, 1e-6f, "a teleport keeps the velocity");

    // A kinematic body glides only by transform writes, and queries find it where it was put.
    rb.setKinematic(true);
    for (int i = 1; i <= 5; ++i) {
        rb.transform().setPosition({10, 0, 1.0f * i});
        t.step();
    }
    auto hit = t.physics().raycast({10, 5, 5}, {0, -1, 0});
    // Must stop the test on a miss, since the hit is dereferenced next.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, &rb);
}

TEST(Teleport, ACloneIsPlacedWhereItsCreatorPutsIt) {
    PhysicsTestScene t;
    t.floorMesh("Road", 20, 4);
    SceneObject& templ = t.object("CarTemplate", {0, 0.5f, 0});
    t.box(templ, {0.5f, 0.2f, 1});
    templ.addComponent<RigidBody>().mass = 10;
    t.step();
    SceneObject& copy = t.scene().instantiate(templ);
    // Written after cloning and before any step, so the copy's body must start here and not at the
    // template's place.
    copy.transform().setPosition({8, 0.11f, 3});
    t.step(50);
    const Vec3 p = copy.transform().position();
    EXPECT_NEAR(p.x, 8, 1e-3f);
    EXPECT_NEAR(p.z, 3, 1e-3f);
    // The box is 0.2 high, so it rests with its middle at 0.1 after a drop of 0.01.
    EXPECT_NEAR(p.y, 0.1f, 0.03f);
}

TEST(RigidBodyFields, BadMassIsReportedOnceAndSimulatedAsOne) {
    PhysicsTestScene t;
    // Opened before the body is made, so a warning counts whether it comes on creation or during a
    // step.
    skid::Log::Capture log;
    RigidBody& rb = floating(t, -2);
    rb.addForce({0, 0, 1});
    // The force acts in the first step alone: 1 * 0.02 / 1 = 0.02. The other two steps give a
    // repeated warning the chance to show.
    t.step(3);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_NEAR(rb.velocity().z, kStep, 1e-6f);
    rb.setVelocity({NAN, 0, 0});
    EXPECT_NEAR(rb.velocity().z, kStep, 1e-6f) << "a bad velocity is refused";
}

TEST(Clone, ACopyKeepsEveryBodyAndColliderSetting) {
    PhysicsTestScene t;
    SceneObject& car = t.object("Car");
    auto& rb = car.addComponent<RigidBody>();
    rb.mass = 7;
    rb.isKinematic = true;
    rb.useGravity = false;
    rb.freezeRotation = true;
    auto& capsule = t.object("Capsule", {}, &car).addComponent<CapsuleCollider>();
    capsule.center = {0, 0.1f, 0.2f};
    capsule.radius = 0.08f;
    capsule.height = 0.6f;
    capsule.direction = 0;
    capsule.friction = 0.3f;
    capsule.restitution = 0.1f;
    auto& roof = t.box(t.object("Roof", {}, &car), {0.3f, 0.1f, 0.4f}, true);
    roof.center = {0, 0.3f, 0};

    // No step has run, so the copy has to be made from the fields as they were just written.
    SceneObject& copy = t.scene().instantiate(car);
    const auto* rb2 = copy.getComponent<RigidBody>();
    ASSERT_NE(rb2, nullptr);
    EXPECT_EQ(rb2->mass, 7);
    EXPECT_TRUE(rb2->isKinematic);
    EXPECT_FALSE(rb2->useGravity);
    EXPECT_TRUE(rb2->freezeRotation);
    // Relies on children keeping their creation order: the capsule was made first, the roof
    // second.
    const auto* capsule2 = copy.child(0).getComponent<CapsuleCollider>();
    ASSERT_NE(capsule2, nullptr);
    EXPECT_EQ(capsule2->center, capsule.center);
    EXPECT_EQ(capsule2->radius, capsule.radius);
    EXPECT_EQ(capsule2->height, capsule.height);
    EXPECT_EQ(capsule2->direction, 0);
    EXPECT_EQ(capsule2->friction, capsule.friction);
    EXPECT_EQ(capsule2->restitution, capsule.restitution);
    const auto* roof2 = copy.child(1).getComponent<BoxCollider>();
    ASSERT_NE(roof2, nullptr);
    EXPECT_TRUE(roof2->isTrigger);
    EXPECT_EQ(roof2->size, roof.size);
    EXPECT_EQ(roof2->center, roof.center);
    // The copied collider must belong to the copied body; a link carried over unchanged would
    // still lead to the original car.
    EXPECT_EQ(capsule2->attachedBody(), rb2);
}

}  // namespace
}  // namespace skid::test
