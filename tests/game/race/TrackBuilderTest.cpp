// The track generator on a small loop: the objects the race code looks up, the geometry, and the
// load errors of broken descriptions.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/content/AssetLibrary.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/route/RouteCircuit.hpp"
#include "race/TrackTypes.hpp"
#include "race/track/TrackGenerator.hpp"
#include "race/track/TrackObjects.hpp"
#include "support/TestWorld.hpp"

namespace {

using nlohmann::json;
using skid::SceneObject;
using skid::Vec3;

// Stands in for a scene component that refers to what the generator makes.
class LineProbe : public skid::Component {
    SKID_COMPONENT(LineProbe)
  public:
    skid::Ref<SceneObject> target;
    // Exposes the reference under the key "target", which lets a scene file point it at an object
    // by name.
    void describe(skid::Fields& f) override { f("target", target); }
};

// A point is either a list of x, z and an optional height, or an object that can also set width
// and bank. The first five points lie on the level, unbanked straight x = 0 from z = -12 to 20,
// which gives the start grid flat road. The banked and raised points come later in the loop.
const json kLoop = json::parse(R"({
    "width": 5, "startLine": 14, "checkpointSpacing": 10,
    "points": [[0, -12], [0, -4], [0, 4], [0, 12], [0, 20], {"x": 15, "z": 32, "width": 6, "bank": -4}, [30, 20],
               {"x": 30, "z": 5, "height": 1.5, "bank": 5}, [30, -10], [15, -22]]
})");

// Generates a track straight into a test world, without a scene file, and gives the tests lookups
// by name and by distance along the route. Load errors collect in the fixture for a test to
// inspect.
class TrackBuilderTest : public ::testing::Test {
  protected:
    // The track is generated before the world starts, so its components go through the same start
    // as those of a loaded scene.
    void build(const json& params) {
        generateTrack(world.scene(), params, errors);
        world.start();
    }
    SceneObject& find(const std::string& name) {
        SceneObject* o = world.scene().find(name);
        if (!o)
            ADD_FAILURE() << "no object named " << name;
        return o ? *o : fallback_;
    }
    const skid::RouteCircuit& route() { return *find("Track_Path").getComponent<skid::RouteCircuit>(); }
    // Distance along the route of the route point nearest `p` (coarse scan, fine enough for order).
    float routeDistanceOf(Vec3 p) {
        const skid::RouteCircuit& r = route();
        float best = 0, bestSq = 1e30f;
        // Samples lie 0.05 apart, so the result is within about 0.025 of the nearest distance. The
        // strict comparison below keeps the earliest of equal samples.
        for (float d = 0; d < r.length(); d += 0.05f) {
            const float sq = sqrDistance(r.routePoint(d).position, p);
            if (sq < bestSq)
                bestSq = sq, best = d;
        }
        return best;
    }

    skid::test::TestWorld world;
    skid::LoadErrors errors;

  private:
    SceneObject fallback_{nullptr, "missing"};
};

TEST_F(TrackBuilderTest, BuildsTheObjectsTheRaceLooksUpWithTheirNamesAndTags) {
    build(kLoop);
    EXPECT_TRUE(errors.empty()) << errors.list().front().text();
    EXPECT_EQ(find("StartLine_lapCounter").tag(), "TriggerStart");
    EXPECT_EQ(find("RespawnZone").tag(), "RespawnZone");
    EXPECT_EQ(find("Walls").tag(), "Wall");
    EXPECT_EQ(find("Road").layer(), kRoadLayer);
    for (int n = 1; n <= 4; ++n) {
        // The result is not used: the lookup itself fails the test when the marker is missing.
        find("Start_Position_0" + std::to_string(n));
        SceneObject& target = find("P" + std::to_string(n) + "_Target");
        SceneObject& part2 = find("P" + std::to_string(n) + "_Target_Part2");
        EXPECT_EQ(part2.parent(), &target) << "the CPU target moves sideways in its route target's frame";
    }
    SceneObject& path = find("Track_Path");
    const auto* circuit = path.getComponent<skid::RouteCircuit>();
    ASSERT_NE(circuit, nullptr);
    // Equal sizes are required first, because the loop below indexes the points by child number.
    ASSERT_EQ(circuit->points.size(), path.childCount());
    for (std::size_t i = 0; i < path.childCount(); ++i)
        EXPECT_EQ(circuit->points[i].get(), &path.child(i)) << "route points are the children in order";
}

TEST_F(TrackBuilderTest, RouteIsAsLongAsTheRoadAndBeginsJustBeforeTheStartLine) {
    build(kLoop);
    const float length = route().length();
    // The road's length comes from parsing the same description again, independently of the scene.
    // The 0.5 percent allowed is about 0.7 units on this loop.
    const float road = TrackCenterline(parseTrackDescription(kLoop, errors)->points).length();
    EXPECT_NEAR(length, road, road * 0.005f) << "laps and positions are measured on the road itself";
    // Together the two bounds accept lengths from about 132 to 146.
    EXPECT_GT(length, 0.95f * 139) << "the loop's corner-to-corner outline is about 139 units";
    EXPECT_LT(length, 1.05f * 139);
    const SceneObject& line = find("StartLine_lapCounter");
    const Vec3 first = route().routePoint(0).position;
    const Vec3 toLine = line.transform().position() - first;
    // The distance alone does not tell on which side of the line the route begins; the sign of the
    // dot product below does.
    EXPECT_NEAR(toLine.magnitude(), kRouteStartBeforeLine, 0.05f);
    EXPECT_GT(dot(toLine, line.transform().forward()), 0) << "the lap's wrap point comes before the line";
}

TEST_F(TrackBuilderTest, CheckpointsFollowTheRouteInOrderAtTheRoadCentre) {
    build(kLoop);
    const auto checkpoints = world.scene().findAllWithTag("Checkpoint");
    // An even spacing of 10 over about 139 units would give about 14 checkpoints, so 16 asks for
    // more than even spacing alone.
    ASSERT_GE(checkpoints.size(), 16u);
    // Starts below any route distance, so the first checkpoint cannot count as a wrap.
    float previous = -1;
    int wraps = 0;
    for (SceneObject* c : checkpoints) {
        const Vec3 p = c->transform().position();
        const float d = routeDistanceOf(p);
        EXPECT_LT(distance(route().routePoint(d).position, p), 0.1f) << c->name() << " is off the centre";
        // A dot product of 0.98 between unit directions allows a turn of about 11 degrees.
        EXPECT_GT(dot(c->transform().forward(), route().routePoint(d).direction), 0.98f)
            << c->name() << " is not turned along the route";
        // One drop is allowed because the first checkpoint need not lie at the route's start:
        // distances such as 20, 130, 3 wrap once and are still in order.
        if (d < previous)
            ++wraps;
        previous = d;
    }
    EXPECT_LE(wraps, 1) << "checkpoints go round the loop once, in route order";
}

TEST_F(TrackBuilderTest, GridMarkersStandBehindTheLineOnLevelRoad) {
    build(kLoop);
    const SceneObject& line = find("StartLine_lapCounter");
    const Vec3 linePos = line.transform().position(), lineFwd = line.transform().forward();
    // Five entries let the marker number serve as the index; entry 0 stays unused.
    float back[5] = {};
    for (int n = 1; n <= 4; ++n) {
        const SceneObject& m = find("Start_Position_0" + std::to_string(n));
        const Vec3 offset = m.transform().position() - linePos;
        // The sign is turned so that a larger value means further behind the line.
        back[n] = -dot(offset, lineFwd);
        EXPECT_GT(back[n], kRouteStartBeforeLine) << "marker " << n << " must be behind the wrap point";
        EXPECT_LT(back[n], 6);
        // Half of the road's width of 5.
        EXPECT_LT(std::abs(dot(offset, line.transform().right())), 2.5f)
            << "marker " << n << " is off the road";
        EXPECT_NEAR(m.transform().position().y, linePos.y, 1e-3f)
            << "marker " << n << " is not on level road";
        EXPECT_GT(dot(m.transform().forward(), lineFwd), 0.99f);
        EXPECT_NEAR(m.transform().up().y, 1, 1e-4f);
    }
    EXPECT_GT(back[1], back[3] + 1) << "the players' row is behind the CPU row";
    // Markers 1 and 2 share a row, so the check below makes sure they are not on the same spot.
    EXPECT_NEAR(back[1], back[2], 1e-3f);
    EXPECT_NE(find("Start_Position_01").transform().position(),
              find("Start_Position_02").transform().position());
}

TEST_F(TrackBuilderTest, GeometryIsAFewValidMeshesThatFollowTheHeights) {
    build(kLoop);
    const auto renderers = find("Track_Geometry").getComponentsInChildren<skid::MeshRenderer>();
    EXPECT_LE(renderers.size(), 6u) << "one mesh per material keeps draw calls low";
    // These starting values fail the checks below if a mesh is never met: top would miss its
    // expected height, lowest would stay above 0, and grass at 1 would not be below roadBottom at
    // 0.
    float top = -1, lowest = 1, roadBottom = 0, grass = 1;
    for (const skid::MeshRenderer* r : renderers) {
        auto mesh = r->resolvedMesh();
        ASSERT_TRUE(mesh && mesh->valid() && !mesh->empty()) << r->object().name();
        EXPECT_TRUE(r->isStatic);
        if (r->object().name() == "Road")
            top = mesh->bounds().max.y, roadBottom = mesh->bounds().min.y;
        if (r->object().name() == "Ground")
            grass = mesh->bounds().max.y;
        if (r->object().name() == "Road_Sides")
            lowest = mesh->bounds().min.y;
    }
    // 1.5 is the height of the raised point and 0.2 is the lift of its banked edge, so tops from
    // 1.45 to 1.95 pass.
    EXPECT_NEAR(top, 1.5f + 0.2f, 0.25f) << "the raised, banked corner lifts the road";
    EXPECT_LT(lowest, 0) << "the sides reach down into the grass";
    EXPECT_LT(grass, roadBottom) << "the low edge of a banked corner stays above the grass";
    EXPECT_NE(world.scene().find("Kerbs"), nullptr) << "the tight corners get kerbs";
}

// Loads a scene file that already contains some of the objects a track needs. The generator must
// reuse those by name, keeping their components, instead of adding second copies.
TEST_F(TrackBuilderTest, ObjectsAlreadyInTheSceneFileAreFilledInAndReferencesFindTheGeneratedOnes) {
    skid::EngineContext context;
    skid::ComponentRegistry registry;
    // The scene file uses this component, so its type has to be registered before loading.
    registry.registerType<LineProbe>();
    registerTrackTypes(registry);
    skid::AssetLibrary assets(context, registry,
                              std::filesystem::path(SKID_SOURCE_DIR) / "tests/fixtures/track");
    skid::SceneLoadResult r = assets.loadScene("Loop");
    ASSERT_TRUE(r.scene);
    EXPECT_TRUE(r.errors.empty()) << r.errors.list().front().text();
    int lines = 0;
    // The comparison adds 1 for each object with the name; find() alone would not reveal a
    // duplicate.
    for (SceneObject* o : r.scene->allObjects())
        lines += o->name() == "StartLine_lapCounter";
    EXPECT_EQ(lines, 1);
    SceneObject* line = r.scene->find("StartLine_lapCounter");
    ASSERT_NE(line, nullptr);
    EXPECT_NE(line->getComponent<LineProbe>(), nullptr) << "the scene's own components stay";
    EXPECT_GT(line->transform().position().z, -10) << "and the generator placed it";
    // The file names an object that the generator makes, so references have to be resolved after
    // the track has been generated.
    EXPECT_EQ(r.scene->find("Watcher")->getComponent<LineProbe>()->target.get(), r.scene->find("Point_000"));
}

TEST_F(TrackBuilderTest, BrokenDescriptionsAreReportedByFileObjectAndField) {
    skid::EngineContext context;
    skid::ComponentRegistry registry;
    registerTrackTypes(registry);
    skid::AssetLibrary assets(context, registry,
                              std::filesystem::path(SKID_SOURCE_DIR) / "tests/fixtures/track");
    skid::SceneLoadResult r = assets.loadScene("BadLoop");
    ASSERT_TRUE(r.scene) << "a broken track still gives a scene";
    // The message leads from the file through the generator to the field, and the point index
    // counts from zero.
    EXPECT_TRUE(r.errors.contains("scenes/BadLoop.json: generator:track: params.points[1]"));
    EXPECT_TRUE(r.errors.contains("params.kerb: unknown key"));
    EXPECT_NE(r.scene->find("Track_Path"), nullptr) << "the four good points still make a track";
}

struct BadCase {
    const char* what;
    // A plain pointer: for the long list it points into manyPoints, which must stay alive and
    // unchanged while the cases run.
    const char* params;
    const char* error;  // a fragment of the expected load error
    bool builds;        // a track is still made
};

// Covers two kinds of outcome. Some faults are reported and the track is still made, while others
// leave no usable route and make none. Two faults that drop a point come with five points, so the
// four that remain are just enough.
TEST_F(TrackBuilderTest, EachKindOfBadDescriptionGivesItsErrorAndNoCrash) {
    std::string manyPoints = R"({"points": [)";
    // Points fill rows of 300, so no two are equal and the list is refused for its size, not for
    // repeated points.
    for (int i = 0; i < 100000; ++i)
        manyPoints += (i ? ", [" : "[") + std::to_string(i % 300) + ", " + std::to_string(i / 300) + "]";
    manyPoints += "]}";
    const BadCase cases[] = {
        {"not an object", R"([1, 2])", "params: expected", false},
        {"no points", R"({"width": 5})", "params.points: expected a list", false},
        {"too few points", R"({"points": [[0, 0], [10, 0], [10, 10]]})", "at least 4 usable points", false},
        {"repeated point", R"({"points": [[0, 0], [0, 0.1], [0, 30], [20, 30], [20, 0]]})",
         "params.points[1]: closer than", true},
        {"width out of range", R"({"width": 0.5, "points": [[0, 0], [0, 30], [20, 30], [20, 0]]})",
         "params.width: expected a number from 2 to 20", true},
        {"bad point field", R"({"points": [[0, 0], [0, 30], {"x": 20, "z": 30, "bank": "steep"}, [20, 0]]})",
         "params.points[2].bank: expected a number", true},
        {"sloped grid", R"({"startLine": 6, "points": [[0, 0, 2], [0, 30], [20, 30], [20, 0]]})",
         "params.startLine: the start grid", true},
        {"point far out", R"({"points": [[0, 0], [0, 30], [6000, 30], [20, 0], [10, -10]]})",
         "params.points[2]: x and z must lie within 5000", true},
        {"route too long", R"({"points": [[-4900, -4900], [-4900, 4900], [4900, 4900], [4900, -4900]]})",
         "the route through the points is 39200 long, more than 20000", false},
        {"too many points", manyPoints.c_str(), "a route has at most 2000 points, got 100000", false},
        {"start line beyond the loop",
         R"({"startLine": 1000, "points": [[0, 0], [0, 30], [20, 30], [20, 0]]})",
         "params.startLine: beyond the route's length", true},
    };
    const auto texts = [](const skid::LoadErrors& errors) {
        std::vector<std::string> out;
        for (const skid::LoadError& e : errors.list())
            out.push_back(e.text());
        return out;
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so a track from an earlier case cannot be found by mistake.
        skid::test::TestWorld w;
        skid::LoadErrors e;
        generateTrack(w.scene(), json::parse(c.params), e);
        // The list is checked for being empty before its first entry is printed.
        EXPECT_TRUE(e.contains(c.error)) << (e.empty() ? std::string("no error") : e.list().front().text());
        EXPECT_EQ(w.scene().find("Track_Path") != nullptr, c.builds);
        skid::LoadErrors measured;
        // Measuring works from the description without a scene, and must give a result in exactly
        // the cases where a track is built.
        EXPECT_EQ(measureTrack(json::parse(c.params), measured).has_value(), c.builds);
        EXPECT_EQ(texts(measured), texts(e)) << "the track listing reports what a load reports";
        // Starting and stepping the world shows that a refused or partial track can still run.
        w.start();
        w.runFrames(2);
    }
}

}  // namespace
