// Every scene of the build order, every prefab and every data asset the game ships loads without a
// single load error, with the same types the executable registers.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/GameTypes.hpp"
#include "platform/app/PlatformTypes.hpp"
#include "platform/content/AssetLibrary.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/route/RouteCircuit.hpp"
#include "race/track/TrackGenerator.hpp"

namespace {

namespace fs = std::filesystem;

// Context and registry are declared before assets because assets is initialised from them and they
// must outlive it. The types are registered in the constructor body, when assets already exists
// but before a test body asks for its first scene.
class ShippedContentTest : public ::testing::Test {
  protected:
    ShippedContentTest() {
        skid::registerPlatformTypes(registry);
        registerGameTypes(registry);
    }
    // Lists the .json files directly inside one asset folder by stem, so "data/x.json" gives "x",
    // the form in which the library is asked for it. A folder that does not exist gives an empty
    // list.
    static std::vector<std::string> namesIn(const char* folder) {
        std::vector<std::string> out;
        const fs::path dir = root / folder;
        if (!fs::exists(dir))
            return out;
        for (const auto& e : fs::directory_iterator(dir)) {
            if (e.path().extension() == ".json")
                out.push_back(e.path().stem().string());
        }
        // directory_iterator promises no order; sorting makes the assets load, and failures
        // appear, in the same sequence on every run.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The empty case guards front(), which is undefined on an empty list. The tests stream this
    // after <<, so it runs only once a check has failed.
    static std::string firstError(const skid::LoadErrors& e) {
        return e.empty() ? "" : e.list().front().text();
    }

    static inline const fs::path root = fs::path(SKID_SOURCE_DIR) / "assets";
    skid::EngineContext context;
    skid::ComponentRegistry registry;
    skid::AssetLibrary assets{context, registry, root};
};

TEST_F(ShippedContentTest, BuildOrderStartsWithTitleAndMenuAndEverySceneLoadsCleanly) {
    skid::LoadErrors order = assets.loadBuildOrder();
    EXPECT_TRUE(order.empty()) << firstError(order);
    // Stops the test if fewer than two scenes are listed, since the next two checks index entries
    // 0 and 1.
    ASSERT_GE(assets.buildOrder().size(), 2u);
    EXPECT_EQ(assets.sceneNameAt(0), "Title");
    EXPECT_EQ(assets.sceneNameAt(1), "Menu");
    for (const std::string& name : assets.buildOrder()) {
        skid::SceneLoadResult r = assets.loadScene(name);
        EXPECT_TRUE(r.scene) << name;
        EXPECT_TRUE(r.errors.empty()) << firstError(r.errors);
    }
}

// The tracks, in the order the build lists them after the menu.
const char* const kTracks[] = {"Track_Harbour", "Track_Citadel", "Track_Ridge"};

TEST_F(ShippedContentTest, EveryTrackIsInTheBuildOrderWithTheObjectsTheRaceLooksUp) {
    ASSERT_TRUE(assets.loadBuildOrder().empty());
    // An exact count, not a minimum: Title and Menu plus three tracks make 5, so a scene added to
    // the build order must be added to kTracks as well.
    ASSERT_EQ(assets.buildOrder().size(), 2 + std::size(kTracks));
    // The tracks follow the two front-end scenes, so index runs 2, 3, 4 along kTracks.
    int index = 2;
    for (const char* name : kTracks) {
        SCOPED_TRACE(name);
        EXPECT_EQ(assets.sceneNameAt(index++), name);
        skid::SceneLoadResult r = assets.loadScene(name);
        ASSERT_TRUE(r.scene);
        EXPECT_TRUE(r.errors.empty()) << firstError(r.errors);
        const skid::Scene& s = *r.scene;
        // The scene's active objects; the second camera and the touch buttons start switched off.
        for (const char* object : {"Game_Manager", "PauseManager", "StartLine_lapCounter", "Track_Path",
                                   "Canvas_MainMenu", "EventSystem", "Cam_P1"})
            EXPECT_NE(s.find(object), nullptr) << object;
        for (int n = 1; n <= 4; ++n) {
            const std::string digit = std::to_string(n);
            EXPECT_NE(s.find("Start_Position_0" + digit), nullptr) << n;
            EXPECT_NE(s.find("P" + digit + "_Target"), nullptr) << n;
            EXPECT_NE(s.find("P" + digit + "_Target_Part2"), nullptr) << n;
        }
        // The loop above has already failed for a missing object; the if only keeps the remaining
        // checks from dereferencing null.
        if (skid::SceneObject* line = s.find("StartLine_lapCounter"))
            EXPECT_EQ(line->tag(), "TriggerStart");
        if (skid::SceneObject* path = s.find("Track_Path")) {
            const auto* route = path->getComponent<skid::RouteCircuit>();
            ASSERT_NE(route, nullptr);
            EXPECT_GT(route->points.size(), 40u);
        }
        EXPECT_GE(s.findAllWithTag("Checkpoint").size(), 16u);
        EXPECT_NE(s.findWithTag("Wall"), nullptr);
        EXPECT_NE(s.findWithTag("RespawnZone"), nullptr);
    }
}

// The track listing reads the figures from the route description alone; they must be the built
// scene's to the last bit, or the listing tells a player a length no race measures.
TEST_F(ShippedContentTest, EachTracksFiguresReadWithoutBuildingItAreThoseOfItsBuiltScene) {
    for (const char* name : kTracks) {
        SCOPED_TRACE(name);
        // Collects from both the parameter read and measureTrack, so the one check after them
        // covers the two steps.
        skid::LoadErrors errors;
        const std::optional<nlohmann::json> params =
            assets.sceneGeneratorParams(name, kTrackGeneratorName, errors);
        ASSERT_TRUE(params);
        const std::optional<TrackFigures> figures = measureTrack(*params, errors);
        ASSERT_TRUE(figures);
        EXPECT_TRUE(errors.empty()) << firstError(errors);

        skid::SceneLoadResult r = assets.loadScene(name);
        ASSERT_TRUE(r.scene);
        skid::SceneObject* path = r.scene->find("Track_Path");
        ASSERT_NE(path, nullptr);
        auto* route = path->getComponent<skid::RouteCircuit>();
        ASSERT_NE(route, nullptr);
        route->rebuild();  // as the scene's start does
        // Compares exactly, without a tolerance: a change to the arithmetic on one side that
        // shifts even the last bit fails here.
        EXPECT_EQ(figures->routeLength, route->length());
        EXPECT_EQ(figures->checkpoints, static_cast<int>(r.scene->findAllWithTag("Checkpoint").size()));
    }
}

TEST_F(ShippedContentTest, EveryPrefabAndDataAssetLoadsCleanly) {
    // The names come from the disk, so a new prefab is covered as soon as its file is in the
    // folder.
    for (const std::string& name : namesIn("prefabs")) {
        // A fresh list for each asset keeps one file's error from failing the checks of those
        // after it.
        skid::LoadErrors errors;
        EXPECT_NE(assets.prefab(name, errors), nullptr) << name;
        EXPECT_TRUE(errors.empty()) << firstError(errors);
    }
    for (const std::string& name : namesIn("data")) {
        skid::LoadErrors errors;
        EXPECT_NE(assets.data(name, errors), nullptr) << name;
        EXPECT_TRUE(errors.empty()) << firstError(errors);
    }
}

}  // namespace
