// The shipped cars on the shipped track: they settle on their springs on the grid, corner at full
// lock without rolling over, and a simple steer-to-the-route driver takes each round a full lap.
#include <gtest/gtest.h>

#include "game/ShippedGame.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ai/CarAI.hpp"
#include "frontend/RaceChoices.hpp"
#include "platform/app/GameApp.hpp"
#include "platform/app/SceneLoader.hpp"
#include "platform/engine/Log.hpp"
#include "platform/math/TimeText.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/route/RouteCircuit.hpp"
#include "platform/storage/ScratchDirectory.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "platform/ui/Text.hpp"
#include "race/LapCounter.hpp"
#include "vehicle/CarController.hpp"

namespace {

using skid::Vec3;

class CarTuningTest : public ::testing::Test {
  protected:
    void SetUp() override {
        skid::Log::setLevel(skid::LogLevel::Warning);
        game = makeShippedGame(scratch.path());
        ASSERT_TRUE(game);
    }
    void TearDown() override { skid::Log::setLevel(skid::LogLevel::Info); }

    // Opens the track with four cars from the catalogue in the given order.
    void openTrack(std::array<int, 4> cars, int laps = 3, const char* track = "Track_Harbour") {
        RaceChoices c;
        c.cars = cars;
        c.store(game->store());
        ASSERT_TRUE(game->loader().loadScene(track));
        game->runFrame(0);
        scene = game->loader().activeScene();
        ASSERT_TRUE(scene);
        // Before the first frame, as the race command does, so the displays show it.
        scene->find("StartLine_lapCounter")->getComponent<LapCounter>()->lapNumber = laps;
        game->runHeadless(2);
        // These tests steer by hand and measure the cars' own tuning: the CPU cars keep the CPU
        // flag they took at start, without their drivers' difficulty and random speed offsets.
        for (CarController* car : this->cars()) {
            if (auto* ai = car->object().getComponent<CarAI>())
                ai->setEnabled(false);
            car->offsetSpeedDifficultyManager = 0;
            car->randomSpeedOffset = 0;
        }
    }
    std::vector<CarController*> cars() {
        std::vector<CarController*> out;
        for (skid::SceneObject* o : scene->findAllWithTag("Car"))
            if (auto* c = o->getComponent<CarController>())
                out.push_back(c);
        return out;
    }
    void runSeconds(double s) { game->runHeadless(static_cast<std::uint64_t>(s * 60)); }

    skid::test::ScratchDirectory scratch;
    std::unique_ptr<skid::GameApp> game;
    skid::Scene* scene = nullptr;
};

// Drives one car by its touch flags toward a point a little ahead on the route, as a player would.
struct RouteDriver {
    const skid::RouteCircuit& route;
    float progress = 0;

    // Returns the car's distance from the route's centre line.
    float step(CarController& car) {
        const Vec3 p = car.transform().position();
        // Track the nearest route point, searching a little either side of the last one.
        float best = progress, bestSq = 1e30f;
        for (float d = progress - 1; d < progress + 3; d += 0.05f) {
            const float sq = sqrDistance(route.routePoint(d).position, p);
            if (sq < bestSq)
                bestSq = sq, best = d;
        }
        progress = best;
        const Vec3 target = route.routePoint(progress + 2.0f).position;
        Vec3 to = target - p, fwd = car.transform().forward();
        to.y = fwd.y = 0;
        const float side = cross(fwd, to).y;
        const float angle =
            std::acos(std::clamp(dot(fwd.normalized(), to.normalized()), -1.0f, 1.0f)) * 57.3f;
        car.b_btn_Right = angle > 3 && side > 0;
        car.b_btn_Left = angle > 3 && side < 0;
        car.b_btn_Acce = true;
        return std::sqrt(bestSq);
    }
};

TEST_F(CarTuningTest, CarsSettleOnTheirSpringsOnTheGrid) {
    openTrack({0, 1, 2, 3});
    auto list = cars();
    ASSERT_EQ(list.size(), 4u);
    runSeconds(1.5);  // still counting down: the cars may not drive yet
    for (CarController* car : list) {
        SCOPED_TRACE(car->object().name());
        const std::string marker = "Start_Position_0" + std::to_string(car->playerNumber);
        const float ground = scene->find(marker)->transform().position().y;
        EXPECT_EQ(car->NumberOfWheelThatTouchGround, 4);
        EXPECT_LT(car->rb->velocity().magnitude(), 0.01f);
        EXPECT_GT(car->transform().up().y, 0.9999f);
        const float height = car->transform().position().y - ground;
        EXPECT_GT(height, 0.005f) << "the body hangs on its springs, off the road";
        EXPECT_LT(height, 0.05f);
    }
}

TEST_F(CarTuningTest, EachCarCirclesAtFullLockAndTopSpeedWithoutRolling) {
    openTrack({0, 1, 2, 3});
    runSeconds(4);  // the countdown
    int k = 0;
    for (CarController* car : cars()) {
        SCOPED_TRACE(car->object().name());
        // A CPU car left standing on the grid is respawned by its stuck timer; let that finish first.
        while (car->b_CarIsRespawning)
            runSeconds(1.0 / 60);
        // Out on the open grass, where nothing is in the way.
        car->transform().setPositionAndRotation({-40.0f - 12 * k++, 0, 20}, skid::Quat::identity());
        car->b_btn_Acce = true;
        runSeconds(1);
        car->b_btn_Right = true;
        float lowestUp = 1, turned = 0;
        Vec3 heading = car->transform().forward();
        for (int i = 0; i < 4 * 60; ++i) {
            runSeconds(1.0 / 60);
            lowestUp = std::min(lowestUp, car->transform().up().y);
            const Vec3 now = car->transform().forward();
            turned += std::asin(std::clamp(cross(heading, now).y, -1.0f, 1.0f)) * 57.2958f;
            heading = now;
        }
        EXPECT_GT(lowestUp, 0.99f) << "full lock at top speed must not roll the car";
        EXPECT_GT(turned, 300) << "the car turns right round in four seconds";
        const float speed = car->rb->velocity().magnitude();
        EXPECT_GT(speed, car->MaxSpeed * 0.95f);
        EXPECT_LT(speed, car->MaxSpeed * 1.1f);
        car->b_btn_Acce = car->b_btn_Right = false;
    }
}

// Each shipped track with the longest lap a car at about its top speed may take, and how far off
// the centre line the road lets it wander.
struct TrackLap {
    const char* track;
    float maxLapSeconds;
    float maxOffCentre;
};
const TrackLap kTrackLaps[] = {
    {"Track_Harbour", 70, 2.0f},  // 5 wide
    {"Track_Citadel", 80, 1.9f},  // 4.8 wide, slow corners both ways
    {"Track_Ridge", 95, 2.25f},   // 5.5 wide, banked sweepers over a hill
};

TEST_F(CarTuningTest, EachCarDrivesALapOfEveryTrackOnTheRoad) {
    for (const TrackLap& t : kTrackLaps) {
        SCOPED_TRACE(t.track);
        openTrack({0, 1, 2, 3}, 3, t.track);
        runSeconds(4);
        const auto* route = scene->find("Track_Path")->getComponent<skid::RouteCircuit>();
        auto list = cars();
        ASSERT_EQ(list.size(), 4u);
        for (CarController* car : list)
            car->object().setActive(false);
        for (CarController* car : list) {
            SCOPED_TRACE(car->object().name());
            car->object().setActive(true);
            RouteDriver driver{*route};
            driver.step(*car);
            float offCentre = 0, lowestUp = 1, travelled = 0, time = 0;
            bool respawned = false;
            while (time < 120 && travelled < route->length()) {
                const float before = driver.progress;
                offCentre = std::max(offCentre, driver.step(*car));
                float moved = driver.progress - before;
                if (moved < -route->length() / 2)
                    moved += route->length();
                travelled += moved;
                lowestUp = std::min(lowestUp, car->transform().up().y);
                respawned = respawned || car->b_CarIsRespawning;
                runSeconds(1.0 / 60);
                time += 1.0f / 60;
            }
            std::printf("[ measure  ] %s %s: lap %.1f s, at most %.2f off the centre line, lowest up %.3f\n",
                        t.track, car->object().name().c_str(), time, offCentre, lowestUp);
            EXPECT_GE(travelled, route->length()) << "the lap was not completed";
            EXPECT_LT(time, t.maxLapSeconds) << "a lap at about the car's top speed";
            EXPECT_LT(offCentre, t.maxOffCentre) << "the car stays on the road";
            EXPECT_GT(lowestUp, 0.9f);
            EXPECT_FALSE(respawned);
            car->object().setActive(false);
        }
    }
}

TEST_F(CarTuningTest, APlayerDrivingOneLapFinishesTheRaceAtTheStartLine) {
    openTrack({0, 1, 2, 3}, 1);
    auto* counter = scene->find("StartLine_lapCounter")->getComponent<LapCounter>();
    CarController* player = nullptr;
    for (CarController* car : cars()) {
        if (car->playerNumber == 1)
            player = car;
        else
            car->object().setActive(false);  // no CPU driver yet; keep the road clear
    }
    ASSERT_NE(player, nullptr);
    RouteDriver driver{*scene->find("Track_Path")->getComponent<skid::RouteCircuit>()};
    std::string lapShownAfterStart;
    float time = 0;
    while (time < 80 && !counter->raceFinished[0]) {
        driver.step(*player);
        runSeconds(1.0 / 60);
        time += 1.0f / 60;
        if (lapShownAfterStart.empty() && counter->startTimer && counter->Txt_P1_Lap)
            lapShownAfterStart = counter->Txt_P1_Lap->text;
    }
    ASSERT_TRUE(counter->raceFinished[0])
        << "the lap's end must come before the line, so the crossing counts";
    EXPECT_EQ(lapShownAfterStart, "Lap 1/1");
    // A clean lap of the first track takes a person 35 to 50 seconds.
    EXPECT_GT(counter->carTime[0], 35);
    EXPECT_LT(counter->carTime[0], 50);
    EXPECT_EQ(game->store().getInt("CurrentScore"), skid::timeMilliseconds(counter->carTime[0]));
    EXPECT_TRUE(player->raceIsFinished);
}

}  // namespace
