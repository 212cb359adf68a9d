// The world as a whole: small boxes rest on road meshes, runs repeat bit for bit, the layer matrix
// holds per collider, and colliders coming and going reshape their bodies.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/physics/LayerCollisions.hpp"
#include "support/PhysicsTestScene.hpp"

namespace skid::test {
namespace {

float lowestCorner(const Transform& t, Vec3 half) {
    float low = 1e9f;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
        low = std::min(low, t.transformPoint(corner).y);
    }
    return low;
}

struct DropCase {
    const char* name;
    float height;
    Vec3 tiltDegrees;
};

class CarSizedBoxOnRoadMesh : public ::testing::TestWithParam<DropCase> {};

TEST_P(CarSizedBoxOnRoadMesh, ComesToRestOnItAndNeverSinksThrough) {
    PhysicsTestScene t;
    t.floorMesh("Road", 6, 12);
    const Vec3 half{0.15f, 0.1f, 0.25f};
    RigidBody& box = t.boxBody("Box", {0.3f, GetParam().height, 0.2f}, half * 2, 10);
    box.transform().setRotation(Quat::euler(GetParam().tiltDegrees));
    // Tracked after every step, so a box that dips through the road and is pushed back out still
    // fails, which a check of the final pose alone would miss.
    float lowestCentre = 1e9f;
    for (int i = 0; i < 100; ++i) {
        t.step();
        lowestCentre = std::min(lowestCentre, box.transform().position().y);
    }
    // A hard landing may dip a corner into the road for a step; the box itself never goes below it.
    EXPECT_GT(lowestCentre, 0.0f) << "sank through the road";
    EXPECT_LT(box.velocity().magnitude(), 0.05f) << "still moving after 2 s";
    // Measured at the lowest corner because the box may settle on any face: its centre then sits
    // 0.1, 0.15 or 0.25 above the road, while the lowest corner is near 0 each time.
    const float rest = lowestCorner(box.transform(), half);
    EXPECT_GT(rest, -0.005f) << "resting inside the road";
    EXPECT_LT(rest, 0.02f) << "resting above the road";
}

// The case names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Drops, CarSizedBoxOnRoadMesh,
                         ::testing::Values(DropCase{"Flat", 0.5f, {}}, DropCase{"Tilted", 1.0f, {35, 10, 20}},
                                           DropCase{"FromHigh", 6.0f, {0, 45, 5}},
                                           DropCase{"OnItsEdge", 3.0f, {80, 30, 10}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Bodies falling, pushed, turned about a moving centre of mass and crossing a volume.
std::vector<float> runScenario() {
    PhysicsTestScene t;
    t.floorMesh("Road", 6, 12);
    t.box(t.object("Zone", {0, 0.5f, 2}), {4, 1, 0.5f}, true);
    std::vector<RigidBody*> bodies;
    // Starting x runs -1, -0.3, 0.4, 1.1 while height and tilt grow with i, so no two bodies begin
    // in the same pose.
    for (int i = 0; i < 4; ++i) {
        RigidBody& rb =
            t.boxBody("Car" + std::to_string(i), {i * 0.7f - 1, 0.4f + 0.3f * i, 0}, {0.5f, 0.2f, 1}, 10);
        rb.transform().setRotation(Quat::euler(5.0f * i, 10.0f * i, 0));
        bodies.push_back(&rb);
    }
    std::vector<float> out;
    for (int step = 0; step < 200; ++step) {
        for (RigidBody* rb : bodies) {
            // The centre of mass sits at z 0.2 on steps 0, 3, 6 and so on and at 0 otherwise, so
            // it shifts while the body moves. The force below acts off that centre and so turns
            // the body as well as pushing it.
            rb->setCenterOfMass({0, 0, step % 3 == 0 ? 0.2f : 0.0f});
            rb->addForceAtPosition({0, 30, 40}, rb->transform().transformPoint({0.2f, 0, 0.35f}));
            rb->addTorque({0, 2, 0});
        }
        t.step();
    }
    for (RigidBody* rb : bodies) {
        const Vec3 p = rb->transform().position();
        const Quat q = rb->transform().rotation();
        out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return out;
}

TEST(Determinism, TheSameSetupGivesTheSamePlacementsBitForBit) {
    const std::vector<float> first = runScenario();
    const std::vector<float> second = runScenario();
    // The sizes must match first, because the comparison below reads first.size() floats from both
    // buffers.
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing floats: 0 and -0 count as different.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

TEST(LayerMatrix, LayersSwitchedOffNeitherCollideNorReport) {
    PhysicsTestScene t;
    SceneObject& ground = t.object("Ground");
    ground.setLayer(9);
    t.box(ground, {10, 0.2f, 10});
    SceneObject& zone = t.object("Zone", {3, 0.5f, 0});
    zone.setLayer(9);
    t.box(zone, {1, 1, 1}, true);
    auto& zoneProbe = zone.addComponent<EventProbe>();
    t.physics().setLayerCollision(8, 9, false);
    // Asked with the layers in the other order, since a pair switched off one way round must be
    // off both ways.
    EXPECT_FALSE(t.physics().layersCollide(9, 8));

    RigidBody& sinker = t.boxBody("Sinker", {0, 1, 0}, {0.3f, 0.3f, 0.3f});
    sinker.object().setLayer(8);
    RigidBody& diver = t.boxBody("Diver", {3, 2, 0}, {0.3f, 0.3f, 0.3f});
    diver.object().setLayer(8);
    // One body with a low child on layer 8 and a high child on the default layer: only the
    // default-layer child stands on the ground.
    SceneObject& mixed = t.object("Mixed", {-3, 1, 0});
    mixed.addComponent<RigidBody>();
    SceneObject& low = t.object("Low", {0, -0.5f, 0}, &mixed);
    low.setLayer(8);
    t.box(low, {0.3f, 0.3f, 0.3f});
    t.box(t.object("High", {}, &mixed), {0.3f, 0.3f, 0.3f});

    t.seconds(1.0f);
    // The ground's underside is at -0.1, so a height below -1 means the box went right through.
    EXPECT_LT(sinker.transform().position().y, -1.0f);
    EXPECT_TRUE(zoneProbe.log.empty());
    // The ground's top is at 0.1 and a child box is 0.15 from centre to underside, so standing on
    // High puts the body at 0.25. Had Low, half a unit further down, landed as well, the body
    // would have stopped at 0.75.
    EXPECT_NEAR(mixed.transform().position().y, 0.25f, 0.03f);

    t.physics().setLayerCollision(8, 9, true);
    RigidBody& lander = t.boxBody("Lander", {1.5f, 0.5f, 0}, {0.3f, 0.3f, 0.3f});
    lander.object().setLayer(8);
    t.seconds(1.0f);
    EXPECT_NEAR(lander.transform().position().y, 0.25f, 0.03f);
}

TEST(LayerMatrix, ASceneSwitchesItsPairsOffWhenItsLayerCollisionsBecomeLive) {
    PhysicsTestScene t;
    SceneObject& settings = t.object("Settings");
    settings.setActive(false);
    auto& pairs = settings.addComponent<LayerCollisions>();
    // The second pair names one layer twice, which keeps objects on layer 11 from colliding with
    // each other.
    pairs.ignore.items = {{10, 9}, {11, 11}};
    t.seconds(0.1f);
    EXPECT_TRUE(t.physics().layersCollide(9, 10)) << "not live yet";
    settings.setActive(true);
    t.seconds(0.1f);
    EXPECT_FALSE(t.physics().layersCollide(9, 10));
    EXPECT_FALSE(t.physics().layersCollide(11, 11));
    // Layers 10 and 11 both appear in the list but never as a pair, so they must still collide.
    EXPECT_TRUE(t.physics().layersCollide(10, 11));
}

TEST(Structure, CollidersJoiningAndLeavingReshapeTheBodyAndKeepItsMotion) {
    PhysicsTestScene t;
    SceneObject& car = t.object("Car");
    auto& rb = car.addComponent<RigidBody>();
    // Without gravity or contacts nothing changes the velocity, so any difference after the bumper
    // joins would come from the reshaping.
    rb.useGravity = false;
    t.box(t.object("Body", {}, &car), {0.5f, 0.2f, 1});
    SceneObject& bumper = t.object("Bumper", {0, 0, 1}, &car);
    t.box(bumper, {0.5f, 0.2f, 0.2f});
    bumper.setActive(false);
    rb.setVelocity({0, 0, 1});
    t.step();

    // There is no floor in this scene, so any hit is a part of the car.
    auto rayHits = [&](float z) { return t.physics().raycast({0, 2, z}, {0, -1, 0}).has_value(); };
    // One step of 0.02 s at speed 1 has moved the car 0.02 along z, and the probe follows it to
    // the bumper's centre.
    EXPECT_FALSE(rayHits(1.0f + 0.02f));
    bumper.setActive(true);
    EXPECT_TRUE(rayHits(1.0f + 0.02f)) << "a collider enabled on a body joins its shape at once";
    t.step();
    EXPECT_NEAR(rb.velocity().z, 1.0f, 1e-6f) << "reshaping keeps the velocity";

    rb.setEnabled(false);
    EXPECT_FALSE(rayHits(0.04f)) << "the colliders of a disabled body take part in nothing";
    rb.setEnabled(true);
    t.step();
    EXPECT_TRUE(rayHits(0.04f + 0.02f));
}

// A part moved on a body that is not moving, by its own placement, by its holder's or by the
// body's scale, is where the next step's rays find it; left alone, it stays.
TEST(Structure, APartMovedOnItsBodyIsWhereTheNextStepPutsIt) {
    PhysicsTestScene t;
    SceneObject& car = t.object("Car");
    car.addComponent<RigidBody>().isKinematic = true;
    SceneObject& holder = t.object("Holder", {0, 0, 1}, &car);
    SceneObject& nose = t.object("Nose", {1, 0, 0}, &holder);
    t.box(nose, {0.2f, 0.2f, 0.2f});
    t.step();
    // The ray must hit the nose itself, which is 0.2 wide, so a probe at its old place misses once
    // it has moved further than that.
    auto noseAt = [&](float x, float z) {
        auto hit = t.physics().raycast({x, 2, z}, {0, -1, 0}, 5);
        return hit && hit->object == &nose;
    };
    ASSERT_TRUE(noseAt(1, 1));
    t.step();
    EXPECT_TRUE(noseAt(1, 1)) << "unmoved";

    nose.transform().setLocalPosition({2, 0, 0});
    t.step();
    EXPECT_TRUE(noseAt(2, 1)) << "moved by its own placement";
    EXPECT_FALSE(noseAt(1, 1));

    // A quarter turn about y carries the holder's +x to -z, so the nose, 2 out from a holder at z
    // 1, lands at z 1 - 2 = -1.
    holder.transform().setLocalRotation(Quat::euler(0, 90, 0));
    t.step();
    EXPECT_TRUE(noseAt(0, -1)) << "turned with its holder";

    // Half scale shortens the offset from 2 to 1, which gives z 1 - 1 = 0.
    holder.transform().setLocalScale({0.5f, 1, 0.5f});
    t.step();
    EXPECT_TRUE(noseAt(0, 0)) << "drawn in by its holder's scale";

    nose.transform().setLocalPosition({1, 0, 0});
    t.step();
    EXPECT_TRUE(noseAt(0, 0.5f));
    // The body's scale doubles the whole chain below it: the nose was at z 1 - 0.5 = 0.5 and goes
    // to 1.
    car.transform().setLocalScale({2, 1, 2});
    t.step();
    EXPECT_TRUE(noseAt(0, 1)) << "spread out by the body's scale";
    EXPECT_FALSE(noseAt(0, 0.5f));
}

TEST(Structure, BadShapesAreReportedAndCollideWithNothing) {
    PhysicsTestScene t;
    skid::Log::Capture log;
    t.box(t.object("Flat", {0, 0, 1}), {1, 0, 1});
    auto& mesh = t.object("Broken").addComponent<MeshCollider>();
    // Index 5 points past the three vertices.
    mesh.setMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 5});
    SceneObject& riding = t.object("Riding", {0, 5, 0});
    riding.addComponent<RigidBody>();
    riding.addComponent<MeshCollider>().setMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
    // Several steps run before the counts are taken, so a report repeated on each step would show
    // up as too many.
    t.step(3);
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    EXPECT_EQ(log.count(LogLevel::Warning), 1) << "a mesh under a body";
    // The ray goes down through the triangle that the broken mesh's three vertices would span.
    EXPECT_FALSE(t.physics().raycast({0.2f, 3, 0.2f}, {0, -1, 0}));
}

}  // namespace
}  // namespace skid::test
