// The game end to end, headless: the title page opens the menu, the menu starts the first track in
// TimeTrial, and a scripted driver steers player 1 toward its route target through the car's touch
// flags for three laps to the finish.
#include <gtest/gtest.h>

#include "ai/CarPathFollow.hpp"
#include "frontend/MainMenuManageChooses.hpp"
#include "frontend/UIButtons.hpp"
#include "game/ShippedGame.hpp"
#include "platform/app/GameApp.hpp"
#include "platform/app/SceneLoader.hpp"
#include "platform/math/TimeText.hpp"
#include "platform/storage/ScratchDirectory.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "race/LapCounter.hpp"
#include "vehicle/CarController.hpp"

namespace {

// Full throttle, steering toward the route target, braking only for sharp turns.
void steerTowardTarget(CarController& car) {
    if (!car.carPathFollow || !car.carPathFollow->target)
        return;
    const skid::Vec3 local =
        car.transform().inverseTransformPoint(car.carPathFollow->target->transform().position());
    const float side = local.z > 0.01f ? local.x / local.z : (local.x >= 0 ? 10.0f : -10.0f);
    car.b_btn_Left = side < -0.05f;
    car.b_btn_Right = side > 0.05f;
    car.b_btn_Acce = std::abs(side) < 1.5f;
    car.b_btn_Break = !car.b_btn_Acce;
}

CarController* playerOne(skid::Scene& scene) {
    for (CarController* car : scene.findComponents<CarController>()) {
        if (car->playerNumber == 1)
            return car;
    }
    return nullptr;
}

TEST(TimeTrialScenarioTest, TitleMenuAndThreeLapsToTheFinish) {
    skid::test::ScratchDirectory data;
    const std::unique_ptr<skid::GameApp> shipped = makeShippedGame(data.path());
    ASSERT_TRUE(shipped);
    skid::GameApp& game = *shipped;
    ASSERT_TRUE(game.loader().loadScene(0));

    auto runUntil = [&](double seconds, const std::function<bool()>& done) {
        return game.runHeadless(static_cast<std::uint64_t>(seconds * 60), done);
    };
    runUntil(10, [&] { return game.loader().activeSceneName() == "Menu"; });
    ASSERT_EQ(game.loader().activeSceneName(), "Menu") << "the title page hands over to the menu";

    skid::Scene& menu = *game.loader().activeScene();
    auto* choices = menu.findComponent<MainMenuManageChooses>();
    ASSERT_NE(choices, nullptr);
    choices->Choose_GameMode("TimeTrial");
    choices->Choose_Solo_Or_Multi("Solo");
    menu.find("TrackSelection")->getComponent<UIButtons>()->LoadASceneWhenPlayIsPressed_MainMenu();
    runUntil(5, [&] { return game.loader().activeSceneBuildIndex() == 2; });
    ASSERT_EQ(game.loader().activeSceneBuildIndex(), 2);
    skid::Scene& track = *game.loader().activeScene();
    EXPECT_EQ(game.store().getString("Which_GameMode"), "TimeTrial");

    game.runFrame(1.0f / 60);
    CarController* car = playerOne(track);
    ASSERT_NE(car, nullptr) << "TimeTrial creates player 1's car";
    LapCounter* laps = track.findComponent<LapCounter>();
    ASSERT_NE(laps, nullptr);
    ASSERT_EQ(laps->lapNumber, 3);
    ASSERT_TRUE(laps->Txt_P1_Lap && laps->Txt_Timer);

    skid::Ref<CarController> driven = car;
    runUntil(300, [&] {
        if (driven)
            steerTowardTarget(*driven);
        return game.store().hasKey("CurrentScore");
    });
    ASSERT_TRUE(game.store().hasKey("CurrentScore")) << "three laps finished within 300 s of race";
    const int score = game.store().getInt("CurrentScore");
    EXPECT_GT(score, 30000);
    EXPECT_LT(score, 300000);
    EXPECT_EQ(score, skid::timeMilliseconds(laps->carTime[0]));
    EXPECT_EQ(laps->Txt_P1_Lap->text, "Lap 3/3");
    // The clock may tick on for the frame in which the finish is handled; it shows its own time.
    EXPECT_GE(laps->Timer, laps->carTime[0]);
    EXPECT_LT(laps->Timer, laps->carTime[0] + 0.1f);
    EXPECT_EQ(laps->Txt_Timer->text, skid::raceClockText(laps->Timer));
}

}  // namespace
