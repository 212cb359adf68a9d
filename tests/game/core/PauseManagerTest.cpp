/*
 * Pauses and resumes a small hand-made race and checks that each part of it takes on the new
 * state. The set-up tags objects the way the pause manager looks them up, starts the world and
 * runs one frame, and the tests then call PauseGame() directly or by message. PauseGame() is a
 * toggle, so the number of calls decides the state that expectPaused() has to find.
 */
#include <gtest/gtest.h>

#include "ai/CarAI.hpp"
#include "core/Countdown.hpp"
#include "core/PauseManager.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "presentation/Cam_Follow.hpp"
#include "race/LapCounter.hpp"
#include "support/TestWorld.hpp"
#include "vehicle/CarController.hpp"

namespace core_test {
namespace {

// Every pausable thing of a race, each found the way the pause manager finds it.
class PauseManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        skid::Scene& s = world.scene();
        countdown = &s.createObject("Game_Manager").addComponent<Countdown>();
        for (const char* name : {"Car_A", "Car_B"}) {
            skid::SceneObject& car = s.createObject(name);
            car.setTag("Car");
            cars.push_back(&car.addComponent<CarController>());
            drivers.push_back(&car.addComponent<CarAI>());
        }
        // A car with a controller but no driver. It joins cars but not drivers, so three
        // controllers and two drivers are checked, and the pause must cope with the missing
        // component.
        skid::SceneObject& bare = s.createObject("Car_WithoutDriver");
        bare.setTag("Car");
        cars.push_back(&bare.addComponent<CarController>());
        s.createObject("Car_Empty").setTag("Car");  // tagged but carries neither
        skid::SceneObject& cam = s.createObject("Cam_P1");
        cam.setTag("CarCamera");
        camera = &cam.addComponent<Cam_Follow>();
        skid::SceneObject& dust = s.createObject("Dust");
        dust.setTag("ParticleSystem");
        running = &dust.addComponent<skid::ParticleEffect>();
        skid::SceneObject& smoke = s.createObject("Smoke");
        smoke.setTag("ParticleSystem");
        stopped = &smoke.addComponent<skid::ParticleEffect>();
        // Has to be set before world.start(), or this effect would be playing when the pause
        // comes.
        stopped->playOnStart = false;
        lapCounter = &s.createObject("StartLine_lapCounter").addComponent<LapCounter>();
        pause = &s.createObject("PauseManager").addComponent<PauseManager>();
        world.start();
        world.runFrame();
    }

    // Particle effects are left out because their expected state depends on whether they were
    // playing before the pause.
    void expectPaused(bool paused) {
        EXPECT_EQ(countdown->b_Pause, paused);
        for (CarController* car : cars)
            EXPECT_EQ(car->b_Pause, paused) << car->object().name();
        for (CarAI* ai : drivers)
            EXPECT_EQ(ai->b_Pause, paused) << ai->object().name();
        EXPECT_EQ(camera->b_Pause, paused);
        EXPECT_EQ(lapCounter->b_Pause, paused);
    }

    skid::test::TestWorld world;
    Countdown* countdown = nullptr;
    std::vector<CarController*> cars;
    std::vector<CarAI*> drivers;
    Cam_Follow* camera = nullptr;
    skid::ParticleEffect* running = nullptr;
    skid::ParticleEffect* stopped = nullptr;
    LapCounter* lapCounter = nullptr;
    PauseManager* pause = nullptr;
};

TEST_F(PauseManagerTest, OneCallPausesEverythingAndTheNextResumesIt) {
    ASSERT_TRUE(running->isPlaying());
    ASSERT_FALSE(stopped->isPlaying());
    expectPaused(false);

    pause->PauseGame();
    expectPaused(true);
    EXPECT_TRUE(running->isPaused());
    EXPECT_FALSE(stopped->isPlaying() || stopped->isPaused()) << "an effect that had stopped stays stopped";

    // A few frames pass in between, so the resume is tested on a pause that has lasted.
    world.runFrames(3);
    pause->PauseGame();
    expectPaused(false);
    EXPECT_TRUE(running->isPlaying());
    EXPECT_FALSE(stopped->isPlaying() || stopped->isPaused()) << "and the resume does not start it either";
}

// The message finds the method by its name as text, so renaming PauseGame() breaks this path
// without a compile error.
TEST_F(PauseManagerTest, ThePauseControlReachesItByMessage) {
    world.scene().sendMessage(pause->object(), "PauseGame");
    expectPaused(true);
}

}  // namespace
}  // namespace core_test
