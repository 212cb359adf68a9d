// Solid contacts: one begin per pair until it separates, the closing speed from before the impact,
// delivered to both parties and to the body's object of a child collider.
#include <gtest/gtest.h>

#include <cmath>

#include "support/PhysicsTestScene.hpp"

namespace skid::test {
namespace {

// Builds a box that flies straight at a constant velocity until it hits something; with gravity
// off, no fall adds to the speed the tests compare.
RigidBody& slider(PhysicsTestScene& t, const std::string& name, Vec3 at, Vec3 velocity) {
    RigidBody& rb = t.boxBody(name, at, {0.3f, 0.3f, 0.3f}, 10);
    rb.useGravity = false;
    rb.setVelocity(velocity);
    return rb;
}

// One row of the impact table. The name becomes part of the test's name, so it must be unique and
// made of letters and digits. velocityB is not applied when wallIsStatic is set, but it still
// enters the expected closing speed and so has to stay zero there.
struct ImpactCase {
    const char* name;
    Vec3 velocityA;
    Vec3 velocityB;  // zero with a static wall
    bool wallIsStatic;
};

class Impacts : public ::testing::TestWithParam<ImpactCase> {};

TEST_P(Impacts, RelativeSpeedIsTheClosingSpeedBeforeImpact) {
    const ImpactCase& c = GetParam();
    PhysicsTestScene t;
    RigidBody& a = slider(t, "A", {0, 0, -1}, c.velocityA);
    auto& probeA = a.object().addComponent<EventProbe>();
    SceneObject* b = nullptr;
    // The wall gets a collider without a rigid body, so this branch covers a body against static
    // geometry and the other one two moving bodies.
    if (c.wallIsStatic) {
        b = &t.object("Wall", {0, 0, 1});
        t.box(*b, {2, 2, 0.2f});
    } else {
        b = &slider(t, "B", {0, 0, 1}, c.velocityB).object();
    }
    auto& probeB = b->addComponent<EventProbe>();

    t.seconds(1.0f);

    // The expected speed is the length of the whole relative velocity, not just its part along the
    // normal: head-on it is 2 + 1 = 3, and glancing it is about 4.03.
    const float closing = distance(c.velocityA, c.velocityB);
    // These assertions stop the test before the indexing below could read from an empty list.
    ASSERT_EQ(probeA.contacts.size(), 1u);
    ASSERT_EQ(probeB.contacts.size(), 1u);
    EXPECT_NEAR(probeA.contacts[0].relativeSpeed, closing, 0.05f * closing);
    // Compared exactly: both parties must be handed the same speed, even though it may differ
    // slightly from the ideal one.
    EXPECT_EQ(probeA.contacts[0].relativeSpeed, probeB.contacts[0].relativeSpeed);
    EXPECT_EQ(probeA.contacts[0].other, b);
    EXPECT_EQ(probeB.contacts[0].other, &a.object());
    // Each side's normal points away from the other party.
    EXPECT_LT(probeA.contacts[0].normal.z, -0.9f);
    // A sits on the -z side of its partner, so A's normal points to -z and the partner's to +z.
    EXPECT_GT(probeB.contacts[0].normal.z, 0.9f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Impacts,
                         ::testing::Values(ImpactCase{"IntoStaticWall", {0, 0, 3}, {}, true},
                                           ImpactCase{"HeadOn", {0, 0, 2}, {0, 0, -1}, false},
                                           ImpactCase{"Glancing", {0.5f, 0, 4}, {}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContactEvents, FallingBoxReportsItsLandingSpeedOnceWhileResting) {
    PhysicsTestScene t;
    t.floorMesh("Road", 5, 10);
    RigidBody& box = t.boxBody("Box", {0, 1.5f, 0}, {0.3f, 0.2f, 0.5f}, 10);
    auto& probe = box.object().addComponent<EventProbe>();
    float lastSpeedBeforeContact = 0;
    // The speed is sampled before each step and frozen once a contact is recorded, so it holds the
    // value from just before the landing step. The remaining steps let the box rest, where a
    // repeated begin event would raise the count.
    for (int i = 0; i < 150; ++i) {
        if (probe.contacts.empty())
            lastSpeedBeforeContact = box.velocity().magnitude();
        t.step();
    }
    ASSERT_EQ(probe.contacts.size(), 1u) << "a resting contact begins once";
    EXPECT_NEAR(probe.contacts[0].relativeSpeed, lastSpeedBeforeContact, 0.05f * lastSpeedBeforeContact);
    EXPECT_EQ(probe.contacts[0].other->name(), "Road");
}

TEST(ContactEvents, ChildColliderContactReachesTheCarRootAndNamesTheOtherCollider) {
    PhysicsTestScene t;
    SceneObject& wall = t.object("Wall", {0, 0, 1});
    auto& wallBox = t.box(wall, {2, 2, 0.2f});
    wall.setTag("Wall");
    auto& wallProbe = wall.addComponent<EventProbe>();
    SceneObject& car = t.object("Car", {0, 0, -1});
    auto& rb = car.addComponent<RigidBody>();
    rb.useGravity = false;
    // The child has a collider but no rigid body of its own; it moves with the body on the car.
    // Its centre is 0.45 ahead of the car's origin and the radius adds 0.08, so it reaches at
    // least 0.53 forward, and the body box must stay behind that for the capsule to touch first.
    SceneObject& front = t.object("Capsule_Front", {0, 0, 0.45f}, &car);
    auto& capsule = front.addComponent<CapsuleCollider>();
    capsule.radius = 0.08f;
    capsule.height = 0.5f;
    capsule.direction = 0;
    SceneObject& body = t.object("BodyCollider", {0, 0.1f, 0}, &car);
    t.box(body, {0.5f, 0.16f, 1});
    auto& carProbe = car.addComponent<EventProbe>();
    auto& frontProbe = front.addComponent<EventProbe>();
    rb.setVelocity({0, 0, 2});

    t.seconds(1.0f);

    ASSERT_EQ(carProbe.contacts.size(), 1u) << "one begin per pair of parties, not per child";
    EXPECT_EQ(carProbe.contacts[0].other, &wall);
    EXPECT_EQ(carProbe.contacts[0].otherCollider, &wallBox);
    EXPECT_EQ(carProbe.contacts[0].ownCollider, &capsule) << "the front capsule reaches the wall first";
    // The child that owns the touching collider is notified as well as the root.
    EXPECT_EQ(frontProbe.contacts.size(), 1u);
    ASSERT_EQ(wallProbe.contacts.size(), 1u);
    EXPECT_EQ(wallProbe.contacts[0].other, &car) << "the other party is the body's object";
    EXPECT_EQ(wallProbe.contacts[0].otherCollider, &capsule);
}

TEST(ContactEvents, SeparatingAndTouchingAgainBeginsAgain) {
    PhysicsTestScene t;
    SceneObject& wall = t.object("Wall", {0, 0, 1});
    t.box(wall, {2, 2, 0.2f});
    RigidBody& a = slider(t, "A", {0, 0, -1}, {0, 0, 3});
    auto& probe = a.object().addComponent<EventProbe>();
    t.seconds(0.8f);
    ASSERT_EQ(probe.contacts.size(), 1u);
    // The impact has changed the velocity, so it is set outright. Half a second at speed 3 opens a
    // gap of up to 1.5 units.
    a.setVelocity({0, 0, -3});
    t.seconds(0.5f);
    a.setVelocity({0, 0, 3});
    // At speed 3 this covers up to 2.4 units, enough to close the gap again.
    t.seconds(0.8f);
    // The probe's list keeps the first contact, so 2 means exactly one new begin after the
    // separation.
    EXPECT_EQ(probe.contacts.size(), 2u);
}

}  // namespace
}  // namespace skid::test
