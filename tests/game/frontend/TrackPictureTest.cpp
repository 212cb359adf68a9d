// Menu pictures drawn from a track's route: the road where the route runs, grass elsewhere, the
// start line on the road; and the sprites the track table names are made for every shipped track.
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/TrackPicture.hpp"
#include "frontend/TrackPictures.hpp"
#include "game/ShippedAssets.hpp"
#include "platform/engine/Log.hpp"
#include "platform/ui/SpriteLibrary.hpp"

namespace frontend_test {
namespace {

// A ring of radius 40 around the origin, 5 units wide.
TrackDescription ring() {
    TrackDescription t;
    for (int i = 0; i < 32; ++i) {
        const float a = 6.2831853f * i / 32;
        t.points.push_back({{40 * std::cos(a), 0, 40 * std::sin(a)}, 5});
    }
    return t;
}

TEST(TrackPictureTest, RoadWhereTheRouteRunsGrassInsideAndTheStartLineOnTheRoad) {
    const TrackPictureStyle style = TrackPictureStyle::thumbnail();
    const skid::Image image = TrackPicture::draw(ring(), style);
    ASSERT_EQ(image.width(), 320);
    ASSERT_EQ(image.height(), 200);
    const skid::Rgba8 grass = skid::Rgba8::from(style.ground), road = skid::Rgba8::from(style.road);
    EXPECT_EQ(image.at(160, 100), grass) << "the middle of the ring";
    EXPECT_EQ(image.at(2, 2), grass) << "the margin";
    // The ring fills the height less the margins: its top and bottom crossings sit at rows 100 -+ 79.
    const float scale = 200 * (1 - 2 * style.margin) / 85;
    EXPECT_EQ(image.at(160, static_cast<int>(100 - 40 * scale)), road) << "top of the ring";
    EXPECT_EQ(image.at(160, static_cast<int>(100 + 40 * scale)), road) << "bottom of the ring";
    int startPixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            startPixels += image.at(x, y) == skid::Rgba8::from(style.startLine);
    EXPECT_GT(startPixels, 5) << "the start line is drawn across the road";
}

TEST(TrackPictureTest, EveryShippedTrackGetsItsSpritesAndAMissingOneIsReported) {
    ShippedAssets shipped;
    skid::EngineContext& context = shipped.context;
    skid::AssetLibrary& assets = shipped.assets;
    skid::SpriteLibrary sprites;
    context.assets = &assets;
    context.sprites = &sprites;
    assets.loadBuildOrder();
    TrackPictures pictures(context);
    for (int i = 2; !assets.sceneNameAt(i).empty(); ++i) {
        const std::string scene = assets.sceneNameAt(i);
        SCOPED_TRACE(scene);
        pictures.provide(scene, scene + "_Thumbnail", TrackPictures::Kind::Thumbnail);
        pictures.provide(scene, scene + "_Background", TrackPictures::Kind::Background);
        EXPECT_EQ(sprites.size(scene + "_Thumbnail"), (skid::Vec2{320, 200}));
        EXPECT_EQ(sprites.size(scene + "_Background"), (skid::Vec2{1280, 720}));
    }
    skid::Log::Capture log;
    pictures.provide("Track_Nowhere", "Track_Nowhere_Thumbnail", TrackPictures::Kind::Thumbnail);
    EXPECT_FALSE(sprites.has("Track_Nowhere_Thumbnail"));
    EXPECT_TRUE(log.contains("Track_Nowhere"));
}

}  // namespace
}  // namespace frontend_test
