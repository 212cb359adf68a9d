// The built track as the cars feel it: rays find the road and the walls (and the unseen barrier above
// them), a body rests on the road,
// and the start line and the respawn zone report what enters them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/content/LoadErrors.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "race/track/TrackGenerator.hpp"
#include "race/track/TrackObjects.hpp"
#include "support/TestWorld.hpp"

namespace {

using skid::SceneObject;
using skid::Vec3;

// Keeps the names of the volumes its object enters, in order of entry. Tests add it to a crate and
// read the list after running the world.
class VolumeLog : public skid::Component {
    SKID_COMPONENT(VolumeLog)
  public:
    std::vector<std::string> entered;
    void onVolumeEntered(skid::Collider& other) override { entered.push_back(other.object().name()); }
};

// No point sets a height or a bank, so the road is level and a ray straight down should meet an
// upward normal.
const nlohmann::json kOval = nlohmann::json::parse(R"({
    "width": 5, "startLine": 14,
    "points": [[0, -12], [0, -4], [0, 4], [0, 12], [0, 24], [12, 34], [24, 24], [24, -12], [12, -22]]
})");

// Each test gets its own started world with the oval track, and one frame has run before the test
// body begins.
class TrackPhysicsTest : public ::testing::Test {
  protected:
    TrackPhysicsTest() {
        skid::LoadErrors errors;
        generateTrack(world.scene(), kOval, errors);
        EXPECT_TRUE(errors.empty());
        world.start();
        world.runFrame();
    }
    skid::PhysicsWorld& physics() { return world.scene().system<skid::PhysicsWorld>(); }
    // Places the crate first and adds the body and the box afterwards, so both begin at the given
    // spot. The box is 0.3 high, so its centre rests 0.15 above the ground.
    SceneObject& dropBox(Vec3 at) {
        SceneObject& o = world.scene().createObject("Crate");
        o.transform().setPosition(at);
        o.setLayer(kCarLayer);
        auto& body = o.addComponent<skid::RigidBody>();
        body.mass = 10;
        auto& box = o.addComponent<skid::BoxCollider>();
        box.size = {0.5f, 0.3f, 1.0f};
        box.friction = 0;  // slides on, so the tests can push it across the line
        return o;
    }

    // The largest x of the ground mesh; a body dropped beyond it has no grass below.
    float grassEdge() {
        return world.scene()
            .find("Ground")
            ->getComponent<skid::MeshRenderer>()
            ->resolvedMesh()
            ->bounds()
            .max.x;
    }

    skid::test::TestWorld world;
};

TEST_F(TrackPhysicsTest, RaysFindTheRoadSurfaceAndTheWallsAtItsEdges) {
    const Vec3 line = world.scene().find("StartLine_lapCounter")->transform().position();
    auto down = physics().raycast(line + Vec3{0, 2, 0}, {0, -1, 0}, 5);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->object->name(), "Road");
    EXPECT_EQ(down->object->layer(), kRoadLayer);
    EXPECT_NEAR(down->point.y, line.y, 1e-3f);
    EXPECT_NEAR(down->normal.y, 1, 1e-3f);
    // The line stands on the straight that runs along z, so the walls lie to either side along x.
    // Half the width of 5 gives the 2.5 expected below.
    for (float side : {-1.0f, 1.0f}) {
        auto across = physics().raycast(line + Vec3{0, 0.2f, 0}, {side, 0, 0}, 10);
        ASSERT_TRUE(across);
        EXPECT_EQ(across->tag, "Wall");
        EXPECT_NEAR(across->distance, 2.5f, 0.05f) << "the wall's inner face is the road's edge";
        // A hit at 5 and a miss at 6.5 above the line place the barrier's top between those
        // heights.
        auto high = physics().raycast(line + Vec3{0, 5, 0}, {side, 0, 0}, 10);
        ASSERT_TRUE(high) << "a car thrown high still meets the barrier above the wall";
        EXPECT_EQ(high->tag, "Wall");
        EXPECT_FALSE(physics().raycast(line + Vec3{0, 6.5f, 0}, {side, 0, 0}, 10)) << "the barrier ends";
    }
    const auto drawn = world.scene().find("Walls")->getComponent<skid::MeshRenderer>()->resolvedMesh()->bounds();
    EXPECT_LT(drawn.max.y - line.y, 0.6f) << "the barrier is not drawn";
    // The route's points have x from 0 to 24, so x = -20 is well outside the road and its walls.
    auto grass = physics().raycast({-20, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(grass) << "the grass has a floor too";
    EXPECT_EQ(grass->object->name(), "Ground");
}

TEST_F(TrackPhysicsTest, ABodyRestsOnTheRoadAndCrossingTheLineIsReported) {
    const Vec3 line = world.scene().find("StartLine_lapCounter")->transform().position();
    // Starts 3 units before the line and a little above the road, so it settles without touching
    // the line's volume.
    SceneObject& crate = dropBox(line + Vec3{0, 0.6f, -3});
    auto& log = crate.addComponent<VolumeLog>();
    world.runSeconds(1.5);
    EXPECT_NEAR(crate.transform().position().y, line.y + 0.15f, 0.03f) << "resting on the road";
    // Nothing entered yet, so the entry checked below comes from the push.
    EXPECT_TRUE(log.entered.empty());
    // At 3 units a second for 1.5 seconds the crate can slide 4.5 units, enough to cover the 3 to
    // the line.
    crate.getComponent<skid::RigidBody>()->setVelocity({0, 0, 3});
    world.runSeconds(1.5);
    ASSERT_FALSE(log.entered.empty());
    EXPECT_EQ(log.entered.front(), "StartLine_lapCounter");
}

TEST_F(TrackPhysicsTest, ABodyFallingOffTheWorldEntersTheRespawnZone) {
    SceneObject& crate = dropBox({grassEdge() + 5, 2, 0});
    auto& log = crate.addComponent<VolumeLog>();
    world.runSeconds(3);
    // Exactly one entry: staying in the zone while falling is not reported again.
    ASSERT_EQ(log.entered.size(), 1u);
    EXPECT_EQ(log.entered.front(), "RespawnZone");
    EXPECT_EQ(world.scene().find("RespawnZone")->tag(), "RespawnZone");
}

}  // namespace
