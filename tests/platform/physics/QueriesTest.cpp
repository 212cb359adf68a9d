// Ray, line and box queries: nearest hit with distance, point, normal and parties; rays ignore the
// collider they start in and can pass through one body; layer masks, the default ray layers and the
// trigger choice.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/PhysicsTestScene.hpp"

namespace skid::test {
namespace {

TEST(Raycast, ReportsTheNearestHitAndItsParties) {
    PhysicsTestScene t;
    t.floorMesh("Road", 5, 4).object().setTag("Road");
    SceneObject& car = t.object("Car", {0, 1, 0});
    car.addComponent<RigidBody>().isKinematic = true;
    SceneObject& body = t.object("BodyCollider", {0, 0, 0}, &car);
    auto& box = t.box(body, {1, 0.2f, 1});
    body.setTag("Car");

    // The direction has length 2, yet the distance is expected in world units: from height 3 to
    // the box's top at 1.1 is 1.9, not half of that.
    auto hit = t.physics().raycast({0, 3, 0}, {0, -2, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 1.9f, 1e-4f);
    EXPECT_NEAR(hit->point.y, 1.1f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hit->collider, &box);
    EXPECT_EQ(hit->object, &body);
    EXPECT_EQ(hit->bodyObject, &car);
    // The tag comes from the object holding the collider, not from the body's object, which was
    // given none here.
    EXPECT_EQ(hit->tag, "Car");

    // At x 3 the ray is clear of the car's box, which ends at 0.5, so it falls the full 3 to the
    // road.
    auto road = t.physics().raycast({3, 3, 0}, {0, -1, 0});
    ASSERT_TRUE(road) << "an unlimited ray reaches the road";
    EXPECT_NEAR(road->distance, 3.0f, 1e-4f);
    EXPECT_EQ(road->tag, "Road");
    EXPECT_EQ(road->bodyObject, road->object) << "a static collider is its own hit object";

    EXPECT_FALSE(t.physics().raycast({3, 3, 0}, {0, -1, 0}, 2.5f)) << "stops at its length";
    EXPECT_FALSE(t.physics().raycast({3, 3, 0}, {0, 1, 0}));
}

// An unlimited ray finds the nearest wall at any range: close, far, and with its face right at a
// distance where a shorter, cheaper query would end.
TEST(Raycast, UnlimitedRayFindsTheNearestWallAtAnyRange) {
    for (float face : {5.0f, 63.9f, 64.0f, 64.1f, 256.0f, 700.0f}) {
        PhysicsTestScene t;
        // The farther box is created first, so finding the near one cannot be down to creation
        // order.
        t.box(t.object("Far", {0, 0, face + 200}), {8, 8, 1});
        t.box(t.object("Near", {0, 0, face + 0.5f}), {8, 8, 1});
        auto hit = t.physics().raycast({0, 0, 0}, {0, 0, 1});
        ASSERT_TRUE(hit) << face;
        EXPECT_EQ(hit->object->name(), "Near") << face;
        // The tolerance grows with range because float precision falls off: 0.001 up to 64, about
        // 0.011 at 700.
        EXPECT_NEAR(hit->distance, face, 1e-3f * std::max(1.0f, face / 64)) << face;
        EXPECT_NEAR(hit->point.z, face, 1e-3f * std::max(1.0f, face / 64)) << face;
        EXPECT_FALSE(t.physics().raycast({0, 0, 0}, {0, 0, 1}, face - 0.01f))
            << "stops at its length " << face;
    }
}

// How far `p` lies outside the box of half extents `half` turned by `q` at `center`.
float outsideTurnedBox(Vec3 p, Vec3 center, Vec3 half, Quat q) {
    const Vec3 l = q.inverse() * (p - center);
    const Vec3 out{std::max(std::fabs(l.x) - half.x, 0.0f), std::max(std::fabs(l.y) - half.y, 0.0f),
                   std::max(std::fabs(l.z) - half.z, 0.0f)};
    return out.magnitude();
}

// Rays from all round a turned box, aimed past, at and across its corners and edges: a ray that
// enters the box hits it no later than where it enters and no farther out than Bullet's centimetre,
// and one that passes clear hits nothing, whether or not another box was hit first.
TEST(Raycast, ATurnedBoxIsHitWhereTheRayMeetsIt) {
    const Vec3 center{0.5f, 1, -0.3f}, half{1, 0.4f, 1.5f};
    const Quat q = Quat::euler(20, 35, 10);
    for (bool screened : {false, true}) {
        PhysicsTestScene t;
        t.box(t.object("Box", center), half * 2).transform().setRotation(q);
        if (screened)
            t.box(t.object("Screen", {0, 12, 0}), {2, 0.1f, 2});
        int hits = 0, misses = 0;
        for (int i = 0; i < 120; ++i) {
            // The two angles place the origin on a sphere of radius 6 about the box. Its corners
            // are about 1.85 from the centre, so no ray starts inside it.
            const float a = float(i) * 0.71f, b = float(i % 7) * 0.45f - 1.3f;
            const Vec3 origin =
                center + Vec3{6 * std::cos(a) * std::cos(b), 6 * std::sin(b), 6 * std::sin(a) * std::cos(b)};
            // Scales the aim point along the line from centre to corner, from 0.5 to 1.67: below 1
            // it lies inside the box, above 1 beyond the corner, where the ray may pass clear.
            const float reach = 0.5f + 0.03f * float(i % 40);
            const Vec3 corner =
                q * Vec3{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
            const Vec3 dir = (center + corner * reach - origin).normalized();
            float enters = -1, closest = 1e9f;
            // Walks the ray in steps of 0.002 to find the entry without asking Bullet. A length of
            // 12 is the sphere's diameter, so the walk covers the whole stretch within it. The
            // first sample inside comes at or just after the true entry, which is why the hit may
            // be earlier than this distance but hardly later.
            for (float d = 0; d < 12 && enters < 0; d += 0.002f) {
                closest = std::min(closest, outsideTurnedBox(origin + dir * d, center, half, q));
                if (closest == 0)
                    enters = d;
            }
            auto hit = t.physics().raycast(origin, dir, 20);
            const bool onBox = hit && hit->object->name() == "Box";
            // Rays that come within 0.025 of the box without a sample inside it are judged neither
            // way, because Bullet's tolerance could decide them either way.
            if (enters >= 0) {
                ASSERT_TRUE(onBox) << i;
                EXPECT_LE(hit->distance, enters + 1e-4f) << i;
                EXPECT_LT(outsideTurnedBox(hit->point, center, half, q), 0.012f) << i;
                ++hits;
            } else if (closest > 0.025f) {
                EXPECT_FALSE(onBox) << i << " passes " << closest << " clear";
                ++misses;
            }
        }
        // Both outcomes must occur often enough, or the checks inside the loop could pass without
        // having tested anything.
        EXPECT_GT(hits, 20);
        EXPECT_GT(misses, 20);
    }
}

// With onBody set, the shape sits on a child of a kinematic body; otherwise it is a static
// collider on the holder itself.
struct InsideCase {
    const char* name;
    ColliderShape shape;
    bool onBody;
};

class RayStartingInside : public ::testing::TestWithParam<InsideCase> {};

TEST_P(RayStartingInside, IgnoresThatColliderButSeesWhatLiesBeyond) {
    PhysicsTestScene t;
    SceneObject& wall = t.object("Wall", {0, 0, 3});
    t.box(wall, {4, 4, 0.2f});
    SceneObject& holder = t.object("Holder");
    if (GetParam().onBody)
        holder.addComponent<RigidBody>().isKinematic = true;
    SceneObject& part = GetParam().onBody ? t.object("Part", {}, &holder) : holder;
    switch (GetParam().shape) {
        case ColliderShape::Box:
            t.box(part, {1, 1, 1});
            break;
        case ColliderShape::Sphere:
            part.addComponent<SphereCollider>().radius = 0.5f;
            break;
        default: {
            auto& c = part.addComponent<CapsuleCollider>();
            c.radius = 0.3f;
            c.direction = 2;
            break;
        }
    }
    // The start is about 0.14 from the centre, inside all three shapes, the thinnest being the
    // capsule with radius 0.3. The wall's face is at 2.9, hence the distance of 2.8 from z 0.1.
    auto hit = t.physics().raycast({0, 0.1f, 0.1f}, {0, 0, 1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &wall);
    EXPECT_NEAR(hit->distance, 2.8f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RayStartingInside,
                         ::testing::Values(InsideCase{"Box", ColliderShape::Box, false},
                                           InsideCase{"Sphere", ColliderShape::Sphere, false},
                                           InsideCase{"Capsule", ColliderShape::Capsule, false},
                                           InsideCase{"BoxOnBody", ColliderShape::Box, true},
                                           InsideCase{"CapsuleOnBody", ColliderShape::Capsule, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three panels stacked along the ray: a volume at z 1, a panel on the "Ignore Raycast" layer at z 2
// and one on layer 8 at z 3.
class LayeredPanels : public ::testing::Test {
  protected:
    // Runs before each test of the fixture, on a scene of its own, so no test sees another's
    // changes. The panels are 0.1 thick, which puts their near faces at 0.95, 1.95 and 2.95.
    void SetUp() override {
        t.box(t.object("Volume", {0, 0, 1}), {2, 2, 0.1f}, true);
        SceneObject& ignored = t.object("Ignored", {0, 0, 2});
        ignored.setLayer(kIgnoreRaycastLayer);
        t.box(ignored, {2, 2, 0.1f});
        SceneObject& far = t.object("Far", {0, 0, 3});
        far.setLayer(8);
        t.box(far, {2, 2, 0.1f});
    }
    // Gives the name of the nearest object seen, or "none" for a miss, so that a test can compare
    // either outcome as a string.
    std::string firstHit(std::uint32_t mask, QueryTriggers triggers = QueryTriggers::Ignore) {
        auto hit = t.physics().raycast({0, 0, 0}, {0, 0, 1}, kInfiniteDistance, mask, triggers);
        return hit ? hit->object->name() : "none";
    }
    PhysicsTestScene t;
};

TEST_F(LayeredPanels, MasksAndTriggerChoiceDecideWhatTheRaySees) {
    EXPECT_EQ(firstHit(kDefaultRaycastLayers), "Far") << "volumes and the Ignore Raycast layer are skipped";
    EXPECT_EQ(firstHit(kAllLayers), "Ignored");
    EXPECT_EQ(firstHit(kAllLayers, QueryTriggers::Collide), "Volume");
    // A mask has one bit per layer, so this one admits layer 8 alone and the ray passes the two
    // nearer panels.
    EXPECT_EQ(firstHit(1u << 8), "Far");
    EXPECT_EQ(firstHit(1u << 3), "none");
}

TEST_F(LayeredPanels, LinecastStopsAtItsEnd) {
    auto hit = t.physics().linecast({0, 0, 0}, {0, 0, 2.5f}, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Ignored");
    EXPECT_NEAR(hit->distance, 1.95f, 1e-4f);
    // With the default mask and trigger choice the volume at z 1 is skipped, and the line ends
    // before it reaches the other two panels.
    EXPECT_FALSE(t.physics().linecast({0, 0, 0}, {0, 0, 1.5f}));
    EXPECT_FALSE(t.physics().linecast({0, 0, 0}, {0, 0, 0})) << "a line of no length hits nothing";
}

TEST(Raycast, ChildOnAnotherLayerIsFilteredOnItsOwn) {
    PhysicsTestScene t;
    SceneObject& car = t.object("Car");
    car.addComponent<RigidBody>().isKinematic = true;
    SceneObject& near = t.object("Near", {0, 0, 1}, &car);
    near.setLayer(9);
    t.box(near, {1, 1, 0.2f});
    SceneObject& far = t.object("Far", {0, 0, 2}, &car);
    t.box(far, {1, 1, 0.2f});
    // The mask drops layer 9 only. The near box is on the same body as the far one, so this fails
    // if a body's colliders are filtered together rather than by their own layers.
    auto hit = t.physics().raycast({0, 0, -1}, {0, 0, 1}, 10, kAllLayers & ~(1u << 9));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &far);
}

TEST(Raycast, PassesThroughEveryColliderOfTheBodyItIsToldToSkip) {
    PhysicsTestScene t;
    SceneObject& car = t.object("Car");
    car.addComponent<RigidBody>().isKinematic = true;
    t.box(t.object("Body", {0, 0, 0}, &car), {1, 1, 1});
    t.box(t.object("Bumper", {0, 0, 1}, &car), {1, 1, 0.2f});
    SceneObject& other = t.object("OtherCar", {0, 0, 4});
    other.addComponent<RigidBody>().isKinematic = true;
    t.box(t.object("OtherBody", {}, &other), {1, 1, 1});
    t.box(t.object("Wall", {0, 0, 8}), {4, 4, 0.2f});

    // The ray starts inside the Body box and ignores it, but the bumper's face at z 0.9 belongs to
    // a different collider and still counts.
    auto own = t.physics().raycast({0, 0, 0}, {0, 0, 1}, 20);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->bodyObject, &car) << "from inside its body, the car's own bumper is in the way";
    // The last argument names the object holding the body to skip. With the whole car left out,
    // the next face is the other car's, at 4 - 0.5 = 3.5.
    auto through =
        t.physics().raycast({0, 0, 0}, {0, 0, 1}, 20, kDefaultRaycastLayers, QueryTriggers::Ignore, &car);
    ASSERT_TRUE(through);
    EXPECT_EQ(through->bodyObject, &other);
    EXPECT_NEAR(through->distance, 3.5f, 1e-4f);
    auto beyond =
        t.physics().raycast({0, 0, 0}, {0, 0, 1}, 20, kDefaultRaycastLayers, QueryTriggers::Ignore, &other);
    ASSERT_TRUE(beyond);
    EXPECT_EQ(beyond->bodyObject, &car) << "skipping another body leaves this one in the way";
}

TEST(Raycast, BadDirectionIsReportedOnceAndMisses) {
    PhysicsTestScene t;
    t.box(t.object("Wall", {0, 0, 1}), {1, 1, 1});
    skid::Log::Capture log;
    EXPECT_FALSE(t.physics().raycast({0, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(t.physics().raycast({0, 0, 0}, {NAN, 0, 1}));
    // Two bad directions, one zero and one not a number, share a single warning, so a caller that
    // repeats the mistake does not flood the log.
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

// No step is run anywhere in this test, so the queries themselves must take account of each
// change.
TEST(Raycast, SeesCollidersEnabledAndDisabledSinceTheLastStep) {
    PhysicsTestScene t;
    SceneObject& wall = t.object("Wall", {0, 0, 1});
    auto& box = t.box(wall, {1, 1, 0.2f});
    EXPECT_TRUE(t.physics().raycast({0, 0, 0}, {0, 0, 1}));
    box.setEnabled(false);
    EXPECT_FALSE(t.physics().raycast({0, 0, 0}, {0, 0, 1}));
    // The component is switched back on before its object is switched off, so the next miss can
    // only come from the object being inactive.
    box.setEnabled(true);
    wall.setActive(false);
    EXPECT_FALSE(t.physics().raycast({0, 0, 0}, {0, 0, 1}));
    wall.setActive(true);
    EXPECT_TRUE(t.physics().raycast({0, 0, 0}, {0, 0, 1}));
    t.scene().destroy(wall);
    EXPECT_FALSE(t.physics().raycast({0, 0, 0}, {0, 0, 1})) << "a destroyed object leaves at once";
}

TEST(OverlapBox, ListsEachTouchingColliderOnceAsAnOrientedBox) {
    PhysicsTestScene t;
    t.floorMesh("Road", 5, 4);
    // Two cars well apart at height 2; only the second lies in the box once it is turned about y.
    std::vector<Collider*> parts;
    // After the loop, parts holds the first car's body and roof at 0 and 1 and the second car's at
    // 2 and 3. The roofs are triggers.
    for (float x : {-3.0f, 1.2f}) {
        SceneObject& car = t.object("Car", {x, 2, 0});
        car.addComponent<RigidBody>().isKinematic = true;
        parts.push_back(&t.box(t.object("Body", {}, &car), {0.5f, 0.2f, 1}));
        parts.push_back(&t.box(t.object("Roof", {0, 0.2f, 0}, &car), {0.3f, 0.1f, 0.3f}, true));
    }
    const Quat turned = Quat::euler(0, 90, 0);
    // The long half extent of 1.5 lies along z until the quarter turn swings it onto x. The box
    // then reaches x 1.5 and takes in the second car's body, from 0.95 to 1.45, but not the first
    // car's, which ends at -2.75. Unturned, it reaches only 0.1 along x and touches neither.
    const Vec3 half{0.1f, 1, 1.5f};
    EXPECT_EQ(t.physics().overlapBox({0, 2, 0}, half, turned), (std::vector<Collider*>{parts[2]}));
    // Comparing whole vectors checks the order as well: the body comes before the roof, as they
    // were created.
    EXPECT_EQ(t.physics().overlapBox({0, 2, 0}, half, turned, kAllLayers, QueryTriggers::Collide),
              (std::vector<Collider*>{parts[2], parts[3]}));
    EXPECT_TRUE(t.physics().overlapBox({0, 2, 0}, half, Quat::identity()).empty());
    // Lowered to 0.95, the box spans heights -0.05 to 1.95. That just crosses the road at 0 and
    // the underside of the car's body at 1.9.
    auto low = t.physics().overlapBox({0, 0.95f, 0}, half, turned);
    ASSERT_EQ(low.size(), 2u) << "the road and the second car's body";
    EXPECT_EQ(low[1], parts[2]);
    EXPECT_EQ(low[0]->object().name(), "Road");
}

}  // namespace
}  // namespace skid::test
