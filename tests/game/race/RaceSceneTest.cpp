// A track scene file with a car, its chase camera and the start line: the fields set in the file
// reach the lap counter, route follower and camera, and they find the generated route and targets.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "ai/CarPathFollow.hpp"
#include "core/GameTypes.hpp"
#include "platform/app/PlatformTypes.hpp"
#include "platform/content/AssetLibrary.hpp"
#include "platform/content/ComponentRegistry.hpp"
#include "platform/engine/FrameLoop.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/math/TimeText.hpp"
#include "presentation/Cam_Follow.hpp"
#include "race/LapCounter.hpp"

namespace {

// Loads a one-car scene and checks it in two phases. Before the scene starts, the components must
// already hold the values written in the scene file. Then the scene is started, InitCar is called,
// the timer is switched on and 30 frames run, after which the links between lap counter, route
// follower, camera and HUD texts are checked. The second phase depends on that order, because its
// expectations read state that builds up over the frames.
TEST(RaceSceneTest, SceneFieldsArriveAndTheComponentsFindTheGeneratedTrack) {
    skid::EngineContext context;
    skid::ComponentRegistry registry;
    skid::registerPlatformTypes(registry);
    registerGameTypes(registry);
    skid::AssetLibrary assets(context, registry,
                              std::filesystem::path(SKID_SOURCE_DIR) / "tests/fixtures/race");
    skid::SceneLoadResult r = assets.loadScene("OneCar");
    // Both checks end the test early, since the reference taken below needs a loaded scene.
    ASSERT_TRUE(r.scene);
    ASSERT_TRUE(r.errors.empty()) << r.errors.list().front().text();
    skid::Scene& scene = *r.scene;

    auto* line = scene.find("StartLine_lapCounter")->getComponent<LapCounter>();
    auto* follow = scene.find("Car_Red")->getComponent<CarPathFollow>();
    auto* cam = scene.find("Camera_P1")->getComponent<Cam_Follow>();
    ASSERT_TRUE(line && follow && cam);
    EXPECT_EQ(line->lapNumber, 2);
    EXPECT_EQ(line->RefreshPosTime_, 0.5f);
    EXPECT_EQ(line->Txt_P1.get(), scene.find("HUD")->findChild("P1")->getComponent<skid::Text>());
    EXPECT_EQ(line->carPosition.size(), 4u);
    EXPECT_EQ(cam->distance, 4);
    EXPECT_EQ(cam->heightDamping, 2);

    scene.start();
    line->InitCar();
    line->startTimer = true;
    skid::FrameLoop loop(context);
    // Thirty steps of 1/60 make half a second of race time.
    for (int i = 0; i < 30; ++i)
        loop.runFrame(scene, 1.0f / 60);

    EXPECT_EQ(follow->Track.get(), scene.find("Track_Path")->getComponent<skid::RouteCircuit>());
    ASSERT_TRUE(follow->target);
    EXPECT_EQ(follow->target->name(), "P1_Target");
    EXPECT_GT(follow->progressDistance, 0) << "the car stands past the route's start";
    // The target sits on the route 1.45 units beyond the follower's own progress, so the expected
    // point is computed from the same progressDistance.
    EXPECT_NEAR(skid::distance(follow->target->transform().position(),
                               follow->Track->routePoint(follow->progressDistance + 1.45f).position),
                0, 1e-3);
    EXPECT_EQ(line->car[0].get(), follow);
    EXPECT_GT(line->trackLengthReference, 0);
    EXPECT_EQ(line->carPosition[0], 1);
    // The 2 is the lapNumber set in the scene file.
    EXPECT_EQ(line->Txt_P1_Lap->text, "Lap 1/2");
    EXPECT_EQ(line->Txt_Timer->text, skid::raceClockText(line->Timer));
    EXPECT_EQ(cam->target.get(), scene.find("Car_Red")->findChild("CamTarget"));
    // Height is left out: the 4 is cam->distance, measured in the ground plane from x and z.
    const skid::Vec3 gap = cam->target->transform().position() - cam->transform().position();
    EXPECT_NEAR(std::hypot(gap.x, gap.z), 4, 1e-3) << "the camera keeps its distance from the first step";
}

}  // namespace
