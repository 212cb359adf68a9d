/*
 * Drives start-line crossings by hand and checks what they change: lap displays, finish flags and
 * times, the stored score and the end of the race. Cars are added before startRace, because its
 * InitCar call collects them into slots; cross then hands a car's collider straight to
 * onVolumeEntered, and finish first raises the car's lap to one past the last. Slot arrays count
 * from 0 while player numbers count from 1. The tests of stored times and finishing orders build a
 * new rig for each case.
 */
#include "game/race/LapCounterFixture.hpp"

#include "platform/engine/Log.hpp"

namespace skid::test {
namespace {

using FinishTest = LapCounterFixture;

TEST_F(FinishTest, CrossingsBeforeTheLastLapOnlyUpdateTheLapDisplays) {
    addGrid(true);
    startRace();
    world.runFrame();
    EXPECT_EQ(shown(*P1Lap), "Lap 1/3") << "set at start";
    EXPECT_EQ(shown(*P2Lap), "Lap 1/3");
    for (int lap = 1; lap <= 3; ++lap) {
        // Lap 3 of 3 is still being driven, so even this value must not finish the race; the lap
        // has to exceed lapNumber.
        cars[0].follow->iLapCounter = lap;
        cross(1);
        EXPECT_EQ(shown(*P1Lap), "Lap " + std::to_string(lap) + "/3");
        EXPECT_FALSE(line->raceFinished[0]);
    }
    EXPECT_EQ(shown(*P2Lap), "Lap 1/3") << "another car's crossing leaves player 2's display";
    line->Timer = 42;
    finish(1);
    EXPECT_TRUE(line->raceFinished[0]);
    EXPECT_EQ(shown(*P1Lap), "Lap 3/3") << "the finishing crossing keeps the last lap shown";
}

TEST_F(FinishTest, PlayerOnesFinishStoresTheTimeInWholeMillisecondsAndEndsTheRace) {
    // The time is multiplied by 1000 and rounded, halves going to the even neighbour: 1.0625 s is
    // 1062.5 ms and becomes 1062, while 1.1875 s is 1187.5 ms and becomes 1188. Both are exact in
    // binary, so they really land on the half.
    const std::pair<float, int> cases[] = {{83.4567f, 83457}, {1.0625f, 1062}, {1.1875f, 1188}};
    for (const auto& [time, millis] : cases) {
        LapCounterRig rig;
        rig.addGrid();
        rig.startRace();
        rig.line->Timer = time;
        rig.finish(1);
        EXPECT_EQ(rig.line->carTime[0], time);
        EXPECT_TRUE(rig.cars[0].controller->raceIsFinished);
        EXPECT_EQ(rig.store->getInt("CurrentScore"), millis) << time << " s, halves to even";
        EXPECT_EQ(rig.raceEndCalls(), 1);
    }
}

TEST_F(FinishTest, CpuCarsFinishTheirOwnSlotsOnlyAndRepeatedCrossingsAreIgnored) {
    addGrid();
    startRace();
    line->Timer = 50;
    finish(3);
    finish(2);  // a CPU car in slot 2 as well
    EXPECT_EQ(line->raceFinished, (std::vector<bool>{false, true, true, false}));
    EXPECT_TRUE(cars[2].controller->raceIsFinished);
    EXPECT_EQ(raceEndCalls(), 0);
    EXPECT_FALSE(store->hasKey("CurrentScore"));

    line->Timer = 60;
    finish(1);
    line->Timer = 70;
    finish(1);
    finish(3);
    // Slot 1 keeps 60 despite crossing again at 70, slot 3 keeps 50 for the same reason, and slot
    // 4 has not crossed, so its time is still 0.
    EXPECT_EQ(line->carTime, (std::vector<float>{60, 50, 50, 0}));
    EXPECT_EQ(raceEndCalls(), 1);
    EXPECT_EQ(store->getInt("CurrentScore"), 60000);
}

TEST_F(FinishTest, WithTwoHumansTheRaceEndsWhenTheSecondOfThemFinishes) {
    for (int first : {1, 2}) {
        SCOPED_TRACE(first);
        LapCounterRig rig;
        rig.addGrid(true);
        rig.startRace();
        EXPECT_FALSE(rig.line->player2IsManageByCPU);
        rig.line->Timer = 30;
        rig.finish(3);
        rig.finish(first);
        EXPECT_EQ(rig.raceEndCalls(), 0);
        // The other human: 3 - 1 is 2 and 3 - 2 is 1. Slot 3's earlier finish is a CPU car's and
        // does not count towards the end.
        rig.finish(3 - first);
        EXPECT_EQ(rig.raceEndCalls(), 1);
        EXPECT_FALSE(rig.store->hasKey("CurrentScore")) << "no lone time to store";
    }
}

TEST_F(FinishTest, ACarNeedsTheCarTagAFollowerAndASlotCarsName) {
    addGrid();
    startRace();
    line->Timer = 10;
    SceneObject& wall = world.scene().createObject("Car1");  // slot 1's name, but untagged
    // Lap 4 is past the last of 3, so the lap is not what holds this crossing back.
    wall.addComponent<CarPathFollow>().iLapCounter = 4;
    line->onVolumeEntered(wall.addComponent<BoxCollider>());
    SceneObject& bare = world.scene().createObject("Car1");
    bare.setTag("Car");
    Log::Capture log;
    line->onVolumeEntered(bare.addComponent<BoxCollider>());
    EXPECT_TRUE(log.contains("has no CarPathFollow"));
    SceneObject& stranger = world.scene().createObject("Stranger");
    stranger.setTag("Car");
    stranger.addComponent<CarPathFollow>().iLapCounter = 4;
    line->onVolumeEntered(stranger.addComponent<BoxCollider>());
    EXPECT_EQ(line->raceFinished, (std::vector<bool>(4, false)));
    EXPECT_EQ(raceEndCalls(), 0);
}

TEST_F(FinishTest, ACarWhoseCollidersSitOnChildrenCountsThroughItsBody) {
    addCar(1, false);
    startRace();
    // This child has neither the tag nor a follower, so the crossing has to be traced to the car
    // through the RigidBody on its parent, even though that body is disabled.
    SceneObject& body = world.scene().createObject("BodyCollider", cars[0].object);
    cars[0].object->addComponent<RigidBody>().setEnabled(false);
    line->Timer = 20;
    cars[0].follow->iLapCounter = 4;
    line->onVolumeEntered(body.addComponent<BoxCollider>());
    EXPECT_TRUE(line->raceFinished[0]);
    EXPECT_EQ(raceEndCalls(), 1);
}

TEST_F(FinishTest, TheSetUpSwitchTurnsLapDisplaysAndFinishOff) {
    auto setup = std::make_shared<InventoryCar>();
    setup->b_LapCounter = false;
    line->inventoryItemCar = DataRef<InventoryCar>(setup);
    addGrid();
    startRace();
    world.runFrame();
    EXPECT_FALSE(line->b_ActivateLapCounter);
    cars[0].follow->iLapCounter = 2;
    cross(1);
    EXPECT_EQ(shown(*P1Lap), "Lap 1/3");
    finish(1);
    EXPECT_FALSE(line->raceFinished[0]);
    EXPECT_EQ(raceEndCalls(), 0);
}

TEST_F(FinishTest, CrossingsStillCountWhilePaused) {
    addGrid();
    startRace();
    line->Pause();
    line->Timer = 12;
    cars[0].follow->iLapCounter = 2;
    cross(1);
    EXPECT_EQ(shown(*P1Lap), "Lap 2/3");
    finish(1);
    EXPECT_EQ(raceEndCalls(), 1);
}

TEST_F(FinishTest, SlotCollectionTakesADriverlessPlayerTwoAsHumanAndSkipsBadPlayerNumbers) {
    addCar(1, false);
    SceneObject& p2 = world.scene().createObject("Car2");  // no CPU driver at all
    p2.setTag("Car");
    auto& p2Controller = p2.addComponent<CarController>();
    p2Controller.playerNumber = 2;
    SceneObject& stray = world.scene().createObject("Stray");
    stray.setTag("Car");
    stray.addComponent<CarController>().playerNumber = 0;  // never given a start marker
    line->carPosition = {0, 0};                            // a scene that sized a list too short
    Log::Capture log;
    // Player number n belongs at index n - 1, so 0 would give -1 and must be reported and skipped.
    // The two-entry position list is brought back to four, with a log line as well.
    line->InitCar();
    EXPECT_TRUE(line->initDone);
    EXPECT_EQ(line->car[0].get(), cars[0].follow);
    EXPECT_EQ(line->carController[1].get(), &p2Controller);
    EXPECT_FALSE(line->car[1]) << "slot 2's car has no follower";
    EXPECT_FALSE(line->player2IsManageByCPU);
    EXPECT_EQ(line->carPosition.size(), 4u);
    EXPECT_TRUE(log.contains("player number 0"));
    EXPECT_TRUE(log.contains("four entries"));
}

TEST_F(FinishTest, TestModeCollectsTheCarsAtStart) {
    auto prefs = std::make_shared<InventoryGlobalPrefs>();
    prefs->inventoryItem.resize(1);
    prefs->inventoryItem[0].b_TestMode = true;
    manager->inventoryItemList = DataRef<InventoryGlobalPrefs>(prefs);
    addCar(1, false);
    // Starts the world directly, because startRace would call InitCar itself and hide whether the
    // line does so in its first frame.
    world.start();
    EXPECT_FALSE(line->initDone);
    world.runFrame();
    EXPECT_TRUE(line->initDone);
    EXPECT_EQ(line->car[0].get(), cars[0].follow);
    EXPECT_EQ(shown(*P1Lap), "Lap 1/3");
}

TEST_F(FinishTest, WithoutARaceManagerTheFinishIsLoggedAndKept) {
    // The line looks for its manager when it starts, so the object is renamed as well as the
    // pointer cleared.
    manager->object().setName("Elsewhere");
    line->gameManager = nullptr;
    addCar(1, false);
    startRace();
    world.runFrame();
    line->Timer = 5;
    Log::Capture log;
    finish(1);
    EXPECT_TRUE(line->raceFinished[0]);
    EXPECT_EQ(store->getInt("CurrentScore"), 5000);
    EXPECT_TRUE(log.contains("no Game_Manager"));
}

}  // namespace
}  // namespace skid::test
