// A fast body's sweep against the static world: sweeping only the shapes that pass near a static
// solid finds exactly the first touch that sweeping every shape finds, past and into walls, grazing
// and landing on the road, and the shapes it leaves out are the ones well clear of everything.
#include <gtest/gtest.h>

#include "platform/physics/StaticSweep.hpp"
#include "platform/physics/WorldCore.hpp"
#include "support/PhysicsTestScene.hpp"

namespace skid::test {
namespace {

// A car's solid shape: a flat box, a capsule across each end and four small spheres around each
// capsule, with the lowest points 0.06 above the body's origin.
class CarShape {
  public:
    CarShape() : box_({0.25f, 0.08f, 0.25f}), capsule_(0.08f, 0), sphere_(0.08f) {
        box_.setMargin(0.04f);
        add(box_, {0, 0.16f, 0});
        for (float z : {0.42f, -0.42f}) {
            add(capsule_, {0, 0.14f, z});
            const float out = z > 0 ? 1.0f : -1.0f;
            for (Vec3 at :
                 {Vec3{-0.12f, 0, -0.05f}, {0.12f, 0, -0.05f}, {-0.17f, 0, -0.17f}, {0.17f, 0, -0.17f}})
                add(sphere_, {at.x, 0.14f, z + out * at.z});
        }
    }
    const btCompoundShape& shape() const { return compound_; }

  private:
    void add(btCollisionShape& s, Vec3 at) {
        btTransform t;
        t.setIdentity();
        t.setOrigin({at.x, at.y, at.z});
        compound_.addChildShape(t, &s);
    }

    btCompoundShape compound_;
    btBoxShape box_;
    btCapsuleShapeX capsule_;
    btSphereShape sphere_;
};

struct SweepCase {
    const char* name;
    Vec3 start;
    Vec3 motion;
    float yawDegrees;
    bool touches;    // some shape meets a solid on the way
    bool swepAtAll;  // some shape passes near enough to need its sweep
};

class FastBodySweep : public ::testing::TestWithParam<SweepCase> {};

// Road mesh at y 0, a box wall whose face is at x 3, a mesh wall whose face is at z 3, a post
// (sphere) at (-3, 0.2, 0) and a trigger volume across the road that sweeps ignore.
TEST_P(FastBodySweep, SweepingOnlyTheShapesNearSolidsFindsTheSameFirstTouch) {
    const SweepCase& c = GetParam();
    PhysicsTestScene t;
    t.floorMesh("Road", 6, 12);
    t.box(t.object("BoxWall", {3.5f, 1, 0}), {1, 2, 8});
    MeshCollider& wall = t.object("MeshWall", {0, 0, 3}).addComponent<MeshCollider>();
    wall.setMesh({{-6, 0, 0}, {6, 0, 0}, {-6, 2, 0}, {6, 2, 0}}, {0, 1, 2, 1, 3, 2});
    t.object("Post", {-3, 0.2f, 0}).addComponent<SphereCollider>().radius = 0.2f;
    t.box(t.object("Zone", {0, 0.5f, -2}), {12, 1, 0.5f}, true);
    t.step();

    CarShape car;
    const btQuaternion yaw(btVector3(0, 1, 0), btRadians(c.yawDegrees));
    const btTransform before(yaw, {c.start.x, c.start.y, c.start.z});
    const Vec3 end = c.start + c.motion;
    const btTransform after(yaw, {end.x, end.y, end.z});
    const SweptBody body{car.shape(), before, after, kAllLayers};
    StaticSweep& sweep = t.physics().core().staticSweep();

    const float everyShape = sweep.firstTouchOfEachShape(body);
    EXPECT_EQ(sweep.firstTouch(body), everyShape) << "must be the very same fraction";
    EXPECT_EQ(everyShape < 1, c.touches) << everyShape;
    const int near = sweep.shapesNearStatics(body);
    EXPECT_EQ(near > 0, c.swepAtAll) << near << " shapes near";
}

INSTANTIATE_TEST_SUITE_P(
    Motions, FastBodySweep,
    ::testing::Values(SweepCase{"HighAboveTheRoad", {0, 1.0f, 0}, {0.6f, 0, 0.3f}, 20, false, false},
                      SweepCase{"WellClearOfTheRoad", {0, 0.1f, 0}, {0.5f, 0, 0}, 0, false, false},
                      SweepCase{"GrazingTheRoad", {0, -0.055f, 0}, {0.5f, 0, 0}, 0, false, true},
                      SweepCase{"ScrapingIntoTheRoad", {0, 0.02f, 0}, {0.5f, -0.1f, 0}, 35, true, true},
                      SweepCase{"LandingOnTheRoad", {1, 0.6f, 1}, {0.2f, -0.8f, 0.1f}, 60, true, true},
                      SweepCase{"AlongsideTheBoxWall", {2.3f, 0.5f, -2}, {0, 0, 0.8f}, 0, false, false},
                      SweepCase{"IntoTheBoxWall", {2.3f, 0.5f, 0}, {0.8f, 0, 0}, 10, true, true},
                      SweepCase{"AlongsideTheMeshWall", {-2, 0.5f, 2.3f}, {0.8f, 0, 0}, 90, false, false},
                      SweepCase{"IntoTheMeshWall", {0, 0.5f, 2.2f}, {0.1f, 0, 0.8f}, -15, true, true},
                      SweepCase{"BesideThePost", {-3, 0.1f, -0.8f}, {0, 0, 0.3f}, 90, false, false},
                      SweepCase{"IntoThePost", {-1.8f, 0.1f, 0}, {-0.6f, 0, 0}, 90, true, true},
                      SweepCase{"ThroughTheTriggerVolume", {0, 0.5f, -2.6f}, {0, 0, 1.2f}, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skid::test
