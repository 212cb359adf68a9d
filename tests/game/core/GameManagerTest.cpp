/*
 * Runs the race set-up of a track scene against a fixture and checks the cars, cameras, displays,
 * menu page and stored keys that result. Most tests go the same way: store the menu's choices,
 * call build() to make the scene, adjust or add objects, then call open() and inspect. Anything
 * meant to influence the set-up has to be in place before open(), because that is where the cars
 * are made or collected. Tests that loop over a table make a new TrackFixture for each row, so no
 * row sees the store or scene of the one before.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/core/TrackFixture.hpp"
#include "input/InputBindings.hpp"
#include "platform/engine/Log.hpp"
#include "platform/ui/MenuFocus.hpp"
#include "platform/ui/MenuInputModule.hpp"
#include "race/LeaderboardSystem.hpp"

namespace core_test {
namespace {

// Expected height of a car above its start marker: a marker at y = 2 puts the car at y = 2.15.
constexpr float kLift = 0.15f;

// Inheriting from the fixture lets a test body use its members directly. The table tests leave
// these inherited members unbuilt and work on a local fixture named t, so a missing "t." there
// would check the wrong world.
class GameManagerTest : public ::testing::Test, public TrackFixture {};

// With nothing stored, the mode reads as an empty string and the numbers as 0. No mode matches, so
// no car is made, yet the race page still opens and the track flag is still written.
TEST_F(GameManagerTest, FreshStoreCreatesNoCarButLogsTheSetupAndStillShowsTheRacePage) {
    build();
    // The capture has to exist before open(), since the messages checked below are logged during
    // the set-up.
    skid::Log::Capture log;
    open();
    EXPECT_TRUE(cars().empty());
    // The list keeps its four slots even when no car fills them, so an empty slot is a null entry
    // and not a shorter list. The assertion also guards the indexing in the loop below.
    ASSERT_EQ(manager->list_Cars.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(slot(i));
    // One unbroken piece of log text is expected, so the order of the lines counts as well as
    // their values. The spelling "DifficultyChoise" is the stored key's own and must match it.
    EXPECT_TRUE(
        log.contains("Game_Manager set-up:\nWhich_GameMode: \nHowManyPlayers: 0\nDifficultyChoise: 0\n"
                     "Player_0_CarLastSelection: 0"));
    EXPECT_TRUE(log.contains("unknown game mode ''"));
    EXPECT_EQ(store->getInt("WeAreOnTrack"), 1);
    EXPECT_EQ(menu->CurrentPage, Game_Manager::kPageInRace);
    EXPECT_EQ(camP1->target.get(), nullptr) << "no camera is given a target";
}

// The four stored numbers are the car choices of slots 1 to 4. Each slot takes the car of its own
// choice and stands on the marker of its own number.
TEST_F(GameManagerTest, ArcadeWithOnePlayerPutsFourCarsOnTheMarkersWithSlotOneHuman) {
    storeChoices("Arcade", 1, {1, 0, 1, 0});
    build();
    open();

    ASSERT_EQ(cars().size(), 4u);
    // The templates are named by slot and choice, so the choices 1, 0, 1, 0 give Car_1_1, Car_2_0,
    // Car_3_1 and Car_4_0. A car taken from the wrong slot's list would show up here.
    const char* names[] = {"Car_1_1", "Car_2_0", "Car_3_1", "Car_4_0"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        CarController* car = slot(i);
        ASSERT_TRUE(car);
        EXPECT_EQ(car->playerNumber, i + 1);
        EXPECT_EQ(car->object().name(), names[i]) << "the clone suffix is stripped";
        const skid::Vec3 marker = markerPosition(i + 1);
        const skid::Vec3 p = car->transform().position();
        EXPECT_FLOAT_EQ(p.x, marker.x);
        EXPECT_FLOAT_EQ(p.y, marker.y + kLift);
        EXPECT_FLOAT_EQ(p.z, marker.z);
        // Each marker is turned 90 degrees further than the last, so the cars face 90, 180, 270
        // and 0. The fmod is needed for slot 4, where 360 has to compare equal to 0.
        EXPECT_NEAR(car->transform().eulerAngles().y, std::fmod(90.0f * (i + 1), 360.0f), 1e-3);
        EXPECT_EQ(cpu(*car), i != 0);
        EXPECT_TRUE(car->b_CountdownActivate) << "frozen until the countdown ends";
    }
    EXPECT_FALSE(p2Position->activeSelf());
    EXPECT_FALSE(p2PositionPart2->activeSelf());
    EXPECT_FALSE(p2Lap->activeSelf());
    EXPECT_TRUE(p1Position->activeSelf());

    // With one human, camera 1 follows slot 1 over the full window, and the second camera and both
    // divider lines are switched off.
    EXPECT_EQ(camP1->target.get(), slot(0)->camTarget.get());
    EXPECT_EQ(cameraOf(*camP1).viewport(), (skid::Rect{0, 0, 1, 1}));
    EXPECT_FALSE(camP2->object().activeSelf());
    EXPECT_FALSE(divider1->activeSelf());
    EXPECT_FALSE(divider2->activeSelf());

    // Opening the track also has to leave the lap counter initialised and the countdown running,
    // because the cars above stay frozen until it ends.
    EXPECT_TRUE(lapCounter->initDone);
    EXPECT_TRUE(countdown->b_ActivateCountdown);
    EXPECT_EQ(p1Lap->getComponent<skid::Text>()->text, "Lap 1/3");
    EXPECT_EQ(menu->CurrentPage, Game_Manager::kPageInRace);
}

// Two things are decided separately here. The stored player count sets slot 2's driver and player
// 2's displays, while the split screen follows the driver that slot 2 ends up with.
TEST_F(GameManagerTest, SecondSlotDriverFollowsThePlayerCountAndTwoHumansSplitTheScreen) {
    struct Case {
        const char* name;
        int players;  // -1: not stored
        bool templateCpu;
        bool slot2Cpu;
        bool p2Displays;
    };
    const Case cases[] = {
        {"one player", 1, true, true, false},
        {"two players", 2, true, false, true},
        // Absent reads 0: the template's driver and the scene's displays stay as they are.
        {"count absent, template human", -1, false, false, false},
        {"count absent, template CPU", -1, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackFixture t;
        t.storeChoices("Arcade", c.players);
        // Entry 1 holds the cars of slot 2, and car 0 is the one raced here. Its driver is set on
        // the template before open() clones it, so the clone starts with that state unless the
        // player count overrides it.
        t.carAsset->inventoryItem[1].Cars[0]->getComponent<CarAI>()->setEnabled(c.templateCpu);
        t.build();
        // Scene state of player 2's displays: inactive; only the player count changes it.
        t.p2Position->setActive(false);
        t.p2PositionPart2->setActive(false);
        t.p2Lap->setActive(false);
        t.open();

        ASSERT_TRUE(t.slot(1));
        EXPECT_EQ(cpu(*t.slot(1)), c.slot2Cpu);
        EXPECT_EQ(t.p2Position->activeSelf(), c.p2Displays);
        EXPECT_EQ(t.p2PositionPart2->activeSelf(), c.p2Displays);
        EXPECT_EQ(t.p2Lap->activeSelf(), c.p2Displays);

        // The split is derived from slot 2's driver and not from the count. In the third row the
        // count is absent and the template is human, so the screen splits although player 2's
        // displays stay hidden.
        const bool split = !c.slot2Cpu;
        EXPECT_EQ(t.camP2->object().activeSelf(), split);
        EXPECT_EQ(t.camP2->target.get(), split ? t.slot(1)->camTarget.get() : nullptr);
        // Camera 2 keeps the right half, x from 0.5 to 1, even while it is inactive. Only camera 1
        // changes size, between the left half and the full window.
        EXPECT_EQ(t.cameraOf(*t.camP2).viewport(), (skid::Rect{0.5f, 0, 0.5f, 1})) << "keeps its scene half";
        EXPECT_EQ(t.camP1->target.get(), t.slot(0)->camTarget.get());
        EXPECT_EQ(t.cameraOf(*t.camP1).viewport(),
                  split ? (skid::Rect{0, 0, 0.5f, 1}) : (skid::Rect{0, 0, 1, 1}));
        EXPECT_EQ(t.divider1->activeSelf(), split);
        EXPECT_EQ(t.divider2->activeSelf(), split);
    }
}

// A time trial fills slot 1 only, whatever the other three choices say. The car keeps player
// number 1 but stands on marker 4, so slot and marker numbers differ in this mode.
TEST_F(GameManagerTest, TimeTrialRacesOneCarFromTheFourthMarker) {
    storeChoices("TimeTrial", 1, {1, 1, 1, 1});
    build();
    open();

    ASSERT_EQ(cars().size(), 1u);
    CarController* car = slot(0);
    ASSERT_TRUE(car);
    EXPECT_EQ(car->object().name(), "Car_1_1");
    EXPECT_EQ(car->playerNumber, 1);
    EXPECT_FALSE(cpu(*car));
    const skid::Vec3 marker = markerPosition(4);
    EXPECT_FLOAT_EQ(car->transform().position().y, marker.y + kLift);
    EXPECT_FLOAT_EQ(car->transform().position().x, marker.x);
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(slot(i));
    // With a single car there is no position to show, so player 1's position displays are hidden
    // along with all of player 2's. Player 1's lap display stays.
    for (skid::SceneObject* hidden : {p1Position, p1PositionPart2, p2Position, p2PositionPart2, p2Lap})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
    EXPECT_TRUE(p1Lap->activeSelf());
    EXPECT_EQ(cameraOf(*camP1).viewport(), (skid::Rect{0, 0, 1, 1}));
}

TEST_F(GameManagerTest, EditTimeCarsAreRemovedBeforeTheCarListIsBuilt) {
    storeChoices("Arcade", 1);
    build();
    // A Ref reads as false once its object is destroyed, which makes it possible to test for the
    // removal after open(). A plain pointer would dangle here.
    skid::Ref<skid::SceneObject> placed = &carTemplateIn(world.scene(), "Placed", 1);
    open();
    EXPECT_FALSE(placed) << "destroyed at the end of the first frame";
    ASSERT_EQ(cars().size(), 4u);
    // The placed car also had player number 1. Finding Car_1_0 in the slot shows that the spawned
    // car was collected and not the one about to be removed.
    EXPECT_EQ(slot(0)->object().name(), "Car_1_0");
}

// Player number n goes to index n - 1, so number 2 lands in slot(1) and number 4 in slot(3). Two
// cars share number 2, and the one created later replaces the first. Number 7 fits none of the
// four slots and is only logged.
TEST_F(GameManagerTest, CarListPutsEachCarInItsPlayersSlotAndTheLaterOneWins) {
    prefs->inventoryItem[0].b_TestMode = true;  // the placed cars race as they are
    build();
    CarController* first = carTemplateIn(world.scene(), "First", 2).getComponent<CarController>();
    CarController* later = carTemplateIn(world.scene(), "Later", 2).getComponent<CarController>();
    CarController* lone = carTemplateIn(world.scene(), "Lone", 4).getComponent<CarController>();
    carTemplateIn(world.scene(), "Stray", 7);
    skid::Log::Capture log;
    open();
    ASSERT_EQ(manager->list_Cars.size(), 4u);
    EXPECT_EQ(slot(1), later);
    EXPECT_NE(slot(1), first);
    EXPECT_EQ(slot(3), lone);
    EXPECT_FALSE(slot(0));
    EXPECT_FALSE(slot(2));
    EXPECT_TRUE(log.contains("Zorvel : The car 'Stray' has player number 7"));
}

TEST_F(GameManagerTest, ASecondManagerRemovesItselfAndAReloadedTrackGetsItsOwnManager) {
    storeChoices("Arcade", 1);
    build();
    // The extra manager is added after build(), when the fixture's own manager already exists, and
    // it gets the same car asset so that it could set up a race if it were not removed.
    skid::SceneObject& extra = world.scene().createObject("Game_Manager_Extra");
    auto& second = extra.addComponent<Game_Manager>();
    second.inventoryItemCar = carAsset;
    skid::Ref<skid::SceneObject> extraRef = &extra;
    open();
    EXPECT_EQ(Game_Manager::instance.get(), manager);
    EXPECT_FALSE(extraRef);
    EXPECT_EQ(cars().size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(slot(i)) << "the removed manager set up no race of its own over this one";

    // Reload: the old scene goes, the same store opens the track again.
    store->setInt("WeAreOnTrack", 0);
    world.destroyScene();
    EXPECT_FALSE(Game_Manager::instance);
    // The second fixture is made only after the first scene is gone, because both managers would
    // claim the one static instance.
    std::optional<TrackFixture> again;
    again.emplace();
    // This is a borrowed pointer to the first fixture's store. It stays valid because the local
    // second fixture is destroyed before the members of the test object.
    again->world.context().store = store.get();
    again->build();
    again->open();
    EXPECT_EQ(Game_Manager::instance.get(), again->manager);
    EXPECT_FALSE(again->managerObject->isBeingDestroyed());
    EXPECT_EQ(store->getInt("WeAreOnTrack"), 1);
    EXPECT_EQ(again->cars().size(), 4u);
    again->world.destroyScene();
}

// Two independent faults in one grid. Choice 9 falls back to the slot's car 0, so slot 1 still
// races, while the missing marker 3 leaves slot 3 empty. That makes three cars.
TEST_F(GameManagerTest, MissingMarkerOrUnknownCarChoiceIsLoggedAndTheRestOfTheGridRaces) {
    storeChoices("Arcade", 1, {9, 0, 0, 0});
    // The fixture's own markers are left out so that the test can create all but number 3.
    build({.markers = false});
    for (int s : {1, 2, 4})
        world.scene().createObject("Start_Position_0" + std::to_string(s));
    skid::Log::Capture log;
    open();
    EXPECT_TRUE(log.contains("Zorvel : No start marker 'Start_Position_03'"));
    EXPECT_TRUE(log.contains("Player_0_CarLastSelection = 9 names no car"));
    EXPECT_EQ(cars().size(), 3u);
    ASSERT_TRUE(slot(0));
    EXPECT_EQ(slot(0)->object().name(), "Car_1_0");
    EXPECT_EQ(store->getInt("Player_0_CarLastSelection"), 9) << "the stored choice is left alone";
    EXPECT_FALSE(slot(2));
    EXPECT_TRUE(slot(3));
}

// With the switch off nothing would call for a release later, so the set-up itself has to leave
// the cars unfrozen and the lap clock running.
TEST_F(GameManagerTest, WithoutTheCountdownSwitchCarsAreFreeAndTheClockRunsAfterSetup) {
    carAsset->b_Countdown = false;
    storeChoices("Arcade", 1);
    build();
    open();
    ASSERT_EQ(cars().size(), 4u);
    for (CarController* car : cars())
        EXPECT_FALSE(car->b_CountdownActivate);
    EXPECT_FALSE(countdown->b_ActivateCountdown);
    EXPECT_TRUE(lapCounter->startTimer);
}

// RaceStart() is called directly here in place of waiting for the countdown. The clock is checked
// first, so its start can be put down to the call.
TEST_F(GameManagerTest, RaceStartReleasesEveryCarAndStartsTheClock) {
    storeChoices("Arcade", 2);
    build();
    open();
    EXPECT_FALSE(lapCounter->startTimer);
    manager->RaceStart();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(slot(i)->b_CountdownActivate);
    EXPECT_TRUE(lapCounter->startTimer);
}

TEST_F(GameManagerTest, WinSequenceShowsTheCongratulationThenTheModesPage) {
    struct Case {
        const char* mode;
        int page;
        const char* focused;
    };
    // The row with an empty mode pins the fallback: it ends on the same page as a time trial and
    // not on the arcade results.
    const Case cases[] = {{"Arcade", Game_Manager::kPageArcadeResults, "Restart"},
                          {"TimeTrial", Game_Manager::kPageTimeTrialEntry, "Validate"},
                          {"", Game_Manager::kPageTimeTrialEntry, "Validate"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TrackFixture t;
        t.storeChoices(c.mode, 1);
        // Milliseconds: 83457 is 60000 + 23000 + 457, which the leaderboard shows as 01:23:457.
        t.store->setInt("CurrentScore", 83457);
        t.build();
        skid::SceneObject& events = t.world.scene().createObject("EventSystem");
        auto& focus = events.addComponent<skid::MenuFocus>();
        auto& module = events.addComponent<skid::MenuInputModule>();
        // Starts with another button name so that the change to "Submit" at the end of the race
        // can be seen.
        module.setSubmitButton("Fire1");
        skid::SceneObject& board = t.world.scene().createObject("LeaderboardSystem");
        auto& leaderboard = board.addComponent<LeaderboardSystem>();
        leaderboard.txt_Leaderboard_Score = &board.addComponent<skid::Text>();
        skid::SceneObject& mobile = t.world.scene().createObject("Canvas_MobileButtons");
        t.manager->eventSystem = &focus;
        t.manager->inputModule = &module;
        t.manager->leaderboard = &leaderboard;
        t.manager->canvasMobileInputs = &mobile;
        t.manager->buttonRestartGame_FirstSelected = &t.world.scene().createObject("Restart");
        t.manager->buttonValidateLetter_FirstSelected = &t.world.scene().createObject("Validate");
        t.open();

        t.manager->RaceIsFinished();
        EXPECT_EQ(t.menu->CurrentPage, Game_Manager::kPageCongratulation);
        EXPECT_EQ(module.submitButton, "Submit");
        EXPECT_FALSE(mobile.activeSelf());
        // The page changes about two seconds after the finish. It is checked at 1.9 s, still the
        // congratulation, and again at 2.1 s, so a change to the delay has to stay inside that
        // window or move these numbers.
        t.world.runSeconds(1.9);
        EXPECT_EQ(t.menu->CurrentPage, Game_Manager::kPageCongratulation);
        t.world.runSeconds(0.2);
        EXPECT_EQ(t.menu->CurrentPage, c.page);
        ASSERT_TRUE(focus.selected());
        EXPECT_EQ(focus.selected()->name(), c.focused);
        // Only the entry page fills in the score text. For Arcade the text has to remain empty.
        const bool timeTrial = c.page == Game_Manager::kPageTimeTrialEntry;
        EXPECT_EQ(leaderboard.txt_Leaderboard_Score->text, timeTrial ? "01:23:457" : "");
    }
}

TEST_F(GameManagerTest, TestModeRacesThePlacedCarsWithTheOverlayAndNoStartPage) {
    prefs->inventoryItem[0].b_TestMode = true;
    // The overlay lives in the template scene under another name, so finding "Canvas_TestMode" in
    // the race scene proves that a copy was made and renamed.
    skid::SceneObject& overlay = templates.createObject("TestOverlay");
    prefs->inventoryItem[0].Canvas_TestMode = &overlay;
    storeChoices("Arcade", 1);
    build();
    CarController* placed = carTemplateIn(world.scene(), "Placed", 1).getComponent<CarController>();
    open();
    EXPECT_TRUE(world.scene().find("Canvas_TestMode"));
    // The stored Arcade choices would give four cars. Test mode ignores them and collects only the
    // car placed in the scene.
    ASSERT_EQ(cars().size(), 1u);
    EXPECT_EQ(slot(0), placed);
    EXPECT_EQ(menu->CurrentPage, 0) << "neither page 7 nor page 5";
    EXPECT_TRUE(countdown->b_ActivateCountdown);
    EXPECT_TRUE(lapCounter->initDone) << "in test mode the lap counter collects the cars itself at start";
    EXPECT_EQ(lapCounter->carController[0].get(), placed);
    EXPECT_EQ(camP1->target.get(), placed->camTarget.get());
}

// No choices are stored, yet the placed car is kept, takes slot 1 and is free without any
// countdown. The menu page stays at 0, as no race page is opened.
TEST_F(GameManagerTest, TuningZoneFreesThePlacedCarOfPlayerOneAtOnce) {
    build();
    manager->b_TuningZone = true;
    CarController* placed = carTemplateIn(world.scene(), "Tuned", 1).getComponent<CarController>();
    open();
    EXPECT_EQ(slot(0), placed);
    EXPECT_FALSE(placed->b_InitInputWhenGameStart);
    EXPECT_FALSE(placed->b_CountdownActivate);
    EXPECT_EQ(menu->CurrentPage, 0);
}

// One key, PP_1_Desktop_Left, stands for the whole set of bindings: if it exists, the other
// defaults are not written either. The second player's fire button is the exception.
TEST_F(GameManagerTest, DefaultBindingsAreWrittenOnlyWhenThePresenceKeyIsAbsent) {
    auto asset = std::make_shared<DefaultInputsValues>();
    asset->ListOfInputs.resize(2);
    for (auto& entry : asset->ListOfInputs.items) {
        entry.Desktop = {"A", "B", "C", "D", "E", "F"};
        // The respawn button is expected from index 5 of this list, so the order of the names
        // matters.
        entry.Gamepad = {"JoystickButton0", "JoystickButton1", "JoystickButton2", "JoystickButton3", "x",
                         "JoystickButton5", "JoystickButton6", "JoystickButton7", "JoystickButton8"};
    }
    struct Case {
        const char* name;
        bool withAsset;
        bool presenceStored;
        const char* desktopLeft;
        const char* padRespawn;  // "" when not written
    };
    const Case cases[] = {
        {"built-in table", false, false, "LeftArrow", "Joystick1Button19"},
        {"asset", true, false, "A", "JoystickButton5"},
        {"already bound", true, true, "Q", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackFixture t;
        if (c.presenceStored)
            t.store->setString("PP_1_Desktop_Left", "Q");
        t.build();
        if (c.withAsset)
            t.manager->defaultInputsValues = asset;
        t.world.start();
        EXPECT_EQ(t.store->getString("PP_1_Desktop_Left"), c.desktopLeft);
        EXPECT_EQ(t.store->getString("PP_1_Pad_Respawn"), c.padRespawn);
        // Only player 1's key is stored in the last row, and still player 2's pause key is not
        // written. The presence check covers both players at once.
        EXPECT_EQ(t.store->hasKey("PP_2_Desktop_Pause"), !c.presenceStored);
        EXPECT_EQ(t.store->getString("PP_2_Pad_Fire"), "Joystick2Button18") << "written whenever absent";
    }
}

}  // namespace
}  // namespace core_test
