// The minimap on every track of the build order, one and two players: the map sits inside its
// player's view, frames the whole route, and the cars wear their markers by player number.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/ShippedGame.hpp"
#include "platform/app/SceneLoader.hpp"
#include "platform/content/AssetLibrary.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/LineStrip.hpp"
#include "platform/storage/ScratchDirectory.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "presentation/MinimapCamera.hpp"
#include "presentation/MinimapMarkers.hpp"
#include "vehicle/CarController.hpp"

namespace {

// Edges may touch, so a rectangle counts as inside itself.
bool inside(skid::PixelRect outer, skid::PixelRect inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The parameter is the number of players. Each run collects the tracks from the build order, so a
// new track is covered once its name starts with "Track_".
class MinimapTrackTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        game = makeShippedGame(data.path());
        ASSERT_TRUE(game);
        for (const std::string& name : game->assets().buildOrder()) {
            // rfind with position 0 can match only at the start of the name, which makes this a
            // prefix test.
            if (name.rfind("Track_", 0) == 0)
                tracks.push_back(name);
        }
        // With an empty list the loops over the tracks would pass without checking anything.
        ASSERT_FALSE(tracks.empty());
        game->store().setString("Which_GameMode", "Arcade");
        // Stored before a track is loaded, so the load finds the right number of players.
        game->store().setInt("HowManyPlayers", GetParam());
    }

    skid::test::ScratchDirectory data;
    std::unique_ptr<skid::GameApp> game;
    std::vector<std::string> tracks;
};

TEST_P(MinimapTrackTest, EachPlayerViewHasAMapFramingTheWholeRoute) {
    const int players = GetParam();
    for (const std::string& track : tracks) {
        SCOPED_TRACE(track);
        ASSERT_TRUE(game->loader().loadScene(track));
        game->runHeadless(5);
        skid::Scene& scene = *game->loader().activeScene();

        int shown = 0;
        for (MinimapCamera* map : scene.findComponents<MinimapCamera>()) {
            auto* camera = map->object().getComponent<skid::Camera>();
            ASSERT_TRUE(camera && map->playerView && map->mapLine);
            // A map camera may be switched off, as the spare one is in a one-player race, but then
            // the view it belongs to must be off as well. Such a pair is not counted as shown.
            if (!camera->enabled()) {
                EXPECT_FALSE(map->playerView->isActiveAndEnabled()) << "a view without its map";
                continue;
            }
            ++shown;
            const skid::PixelRect rect = camera->pixelRect();
            EXPECT_TRUE(inside(map->playerView->pixelRect(), rect)) << map->object().name();
            EXPECT_FALSE(map->playerView->seesLayer(map->mapLine->object().layer()))
                << "the chase view does not draw the map's lines on the road";

            // Every point of the route line lands inside the map, and the route fills most of it
            // along one side at least.
            const std::vector<skid::Vec3> route = map->mapLine->worldPositions();
            ASSERT_GT(route.size(), 4u);
            // The limits start far outside any screen position, so the first point replaces all
            // four.
            float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
            for (const skid::Vec3& p : route) {
                const skid::Vec3 s = camera->worldToScreen(p);
                // The z of a screen position is the depth in front of the camera. A point behind
                // it could still give x and y values that seem to fit.
                EXPECT_GT(s.z, 0) << "in front of the overhead camera";
                minX = std::min(minX, s.x), maxX = std::max(maxX, s.x);
                minY = std::min(minY, s.y), maxY = std::max(maxY, s.y);
            }
            EXPECT_GE(minX, rect.x);
            EXPECT_LE(maxX, rect.x + rect.width);
            EXPECT_GE(minY, rect.y);
            EXPECT_LE(maxY, rect.y + rect.height);
            // Only the better filled side has to pass 0.7, because a long narrow route cannot fill
            // both. On a 200 x 100 map, a route of 150 x 60 gives 0.75 and 0.6 and passes.
            EXPECT_GT(std::max((maxX - minX) / rect.width, (maxY - minY) / rect.height), 0.7f);
        }
        // One map for each player, so a missing map fails here even though the loop skips disabled
        // cameras.
        EXPECT_EQ(shown, players);

        // Player 1's car alone wears the player colour: player 2 looks like the CPU cars.
        int cars = 0;
        for (skid::SceneObject* car : scene.findAllWithTag("Car")) {
            auto* controller = car->getComponent<CarController>();
            auto* marker = car->getComponentInChildren<MinimapMarkers>();
            ASSERT_TRUE(controller && marker);
            auto* line = marker->object().getComponent<skid::LineStrip>();
            ASSERT_TRUE(line);
            const skid::Color want =
                controller->playerNumber == 1 ? marker->PlayerColor : marker->OpponentColor;
            EXPECT_EQ(line->startColor.g, want.g) << "player " << controller->playerNumber;
            EXPECT_EQ(line->positionCount(), 2);
            // Markers share the route line's layer, so a camera that leaves out that layer leaves
            // out both.
            EXPECT_EQ(marker->object().layer(), scene.find("Minimap_Path")->layer());
            ++cars;
        }
        // Four cars race whether one or two people play, and the count also proves that the loop
        // above did run.
        EXPECT_EQ(cars, 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Players, MinimapTrackTest, ::testing::Values(1, 2));

}  // namespace
