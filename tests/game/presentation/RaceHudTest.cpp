// The race HUD's readouts for a human player: lap times and the best-lap flash, the wrong-way
// message, the finishing place, the view area in split screen and the fire button's page.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "ai/CarAI.hpp"
#include "ai/CarPathFollow.hpp"
#include "core/Game_Manager.hpp"
#include "frontend/Menu_Manager.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/Camera.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "platform/ui/PanelGroup.hpp"
#include "platform/ui/UiLayout.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"
#include "presentation/Cam_Follow.hpp"
#include "presentation/hud/AmmoDisplay.hpp"
#include "presentation/hud/FinishBanner.hpp"
#include "presentation/hud/LapTimes.hpp"
#include "presentation/hud/PlayerHud.hpp"
#include "presentation/hud/PlayerViewArea.hpp"
#include "presentation/hud/VisibleWithPage.hpp"
#include "presentation/hud/WrongWayWarning.hpp"
#include "race/LapCounter.hpp"
#include "support/TestWorld.hpp"
#include "vehicle/CarController.hpp"
#include "weapons/GrenadeLauncher.hpp"
#include "weapons/VulcanLauncher.hpp"

namespace skid::test {
namespace {

// Feeds LapTimes a lap number and a running race clock; it must work out by itself when each lap
// began. Lap 1 ends at 30 s. Lap 2 ends at 55 s and took 25 s, which beats 30 and flashes. Lap 3
// ends at 90 s and took 35 s. With 3 laps in the race, lap 4 means the race is over, so the
// current time stays at 35 even when the clock reaches 99.
TEST(LapTimesTest, TheBestLapAndItsFlashComeFromCompletedLaps) {
    struct Step {
        int lap;
        float clock;
        bool flash;
        float current;
        // Empty until a first lap is complete, so that "no best yet" cannot be mistaken for a time
        // of 0.
        std::optional<float> best;
    } steps[] = {
        {1, 0, false, 0, std::nullopt}, {1, 12.5f, false, 12.5f, std::nullopt},
        {2, 30, false, 0, 30},  // the first lap is the best so far, with no flash
        {3, 55, true, 0, 25},   // beats it
        {3, 60, false, 5, 25},          {4, 90, false, 35, 25},  // slower: the best stands; last lap held
        {4, 99, false, 35, 25},
    };
    LapTimes times;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.clock);
        EXPECT_EQ(times.update(s.lap, s.clock, 3), s.flash);
        EXPECT_FLOAT_EQ(times.current(), s.current);
        EXPECT_EQ(times.best(), s.best);
    }
}

// The last two arguments are the places of players 1 and 2, where 0 stands for no place. One place
// is added after the title, while two places replace the title with a line naming both players. A
// field of 1 leaves the title as it is.
TEST(FinishBannerTest, TheBannerNamesTheHumanPlayersPlaces) {
    EXPECT_EQ(FinishBanner::text("FINISH!", 4, 2, 0), "FINISH! 2nd");
    EXPECT_EQ(FinishBanner::text("FINISH!", 4, 1, 3), "P1 1st   P2 3rd");
    EXPECT_EQ(FinishBanner::text("FINISH!", 1, 1, 0), "FINISH!") << "a time trial has no places";
    EXPECT_EQ(FinishBanner::text("FINISH!", 4, 0, 0), "FINISH!") << "an unplaced player";
}

// Player 1's car on a loop whose x = 0 side runs straight along +z, counted by the lap counter.
class RaceHudTest : public ::testing::Test {
  protected:
    // Builds the car and the HUD first, starts the world, and only then lays the route and
    // registers the car with the lap counter. The closing frame lets the components update once on
    // the finished setup before a test body runs.
    RaceHudTest() {
        SceneObject& path = world.scene().createObject("Track_Path");
        route = &path.addComponent<RouteCircuit>();
        world.scene().createObject("P1_Target");
        car = addCar("Car_P1", 1);
        follow = car->object().getComponent<CarPathFollow>();
        body = &car->object().addComponent<RigidBody>();
        body->useGravity = false;
        // The progress and the position have to agree: the route starts at the origin and runs
        // along +z, so 40 units along it is the point (0, 0, 40).
        follow->progressDistance = 40;
        car->transform().setPosition({0, 0, 40});
        laps = &world.scene().createObject("StartLine_lapCounter").addComponent<LapCounter>();

        SceneObject& hud = world.scene().createObject("Hud_P1_View");
        message = &world.scene().createObject("WrongWay", &hud);
        warning = &hud.addComponent<WrongWayWarning>();
        warning->obj_Message = message;
        finished = &world.scene().createObject("Txt_Finished", &hud).addComponent<Text>();
        // The speed and lap texts sit under this panel, while the finish text and the wrong-way
        // message hang directly from the HUD object, so hiding the panel does not hide those two.
        panel = &world.scene().createObject("Hud_P1_Panel", &hud);
        speed = &world.scene().createObject("Txt_P1_Speed", panel).addComponent<Text>();
        readouts = &hud.addComponent<PlayerHud>();
        readouts->obj_Panel = panel;
        readouts->txt_Speed = speed;
        readouts->txt_Finished = finished;

        world.start();
        // Fourteen points, each 20 units from the next, close a loop of 280 units. The car starts
        // 40 units before the corner at z = 80 and 80 units past the one at z = -40. The tests
        // move it by only a few units either way, so it stays on the straight.
        route->setPositions({{0, 0, 0},
                             {0, 0, 20},
                             {0, 0, 40},
                             {0, 0, 60},
                             {0, 0, 80},
                             {20, 0, 80},
                             {20, 0, 60},
                             {20, 0, 40},
                             {20, 0, 20},
                             {20, 0, 0},
                             {20, 0, -20},
                             {20, 0, -40},
                             {0, 0, -40},
                             {0, 0, -20}});
        // InitCar comes after the car exists; a test that adds another car later calls it again.
        laps->InitCar();
        world.runFrame();
    }

    // Makes a car with the tag, player number and path follower, but no RigidBody: a caller that
    // wants the car to move adds its own.
    CarController* addCar(const char* name, int player) {
        SceneObject& obj = world.scene().createObject(name);
        obj.setTag("Car");
        auto& controller = obj.addComponent<CarController>();
        controller.playerNumber = player;
        controller.setEnabled(false);  // only its number, speed and flags matter here
        obj.addComponent<CarPathFollow>();
        return &controller;
    }
    // Moves the car along the x = 0 side at `along` (negative: against the route) for `seconds`.
    void drive(float along, float seconds) {
        // The velocity stays set when the call returns, so two calls in the same direction form
        // one unbroken stretch.
        body->setVelocity({0, 0, along});
        world.runSeconds(seconds);
    }

    TestWorld world;
    // The pointers from here on refer to objects and components owned by the world's scene, so
    // they are good only as long as world lives.
    RouteCircuit* route = nullptr;
    CarController* car = nullptr;
    CarPathFollow* follow = nullptr;
    RigidBody* body = nullptr;
    LapCounter* laps = nullptr;
    SceneObject* message = nullptr;
    WrongWayWarning* warning = nullptr;
    Text* finished = nullptr;
    SceneObject* panel = nullptr;
    Text* speed = nullptr;
    PlayerHud* readouts = nullptr;
};

TEST_F(RaceHudTest, WrongWayShowsAfterMoreThanASecondAgainstTheRouteAndClearsOnTurningBack) {
    drive(3, 1);
    EXPECT_FALSE(message->activeSelf());
    // Two short spins back add up to more than a second, but neither stretch lasts that long.
    drive(-2, 0.8f);
    // This short forward stretch sets the count back to zero. Without it the two spins would join
    // into 1.6 s and bring up the message.
    drive(3, 0.2f);
    drive(-2, 0.8f);
    EXPECT_FALSE(message->activeSelf());
    // Joins the 0.8 s just driven, as nothing turned the car round in between: 0.8 + 0.4 = 1.2 s.
    drive(-2, 0.4f);
    EXPECT_TRUE(message->activeSelf()) << "1.2 s unbroken against the route";
    drive(-2, 2);
    EXPECT_TRUE(message->activeSelf());
    drive(3, 0.1f);
    EXPECT_FALSE(message->activeSelf()) << "cleared as soon as the car turns back";
}

TEST_F(RaceHudTest, PlayerTwoOfAOnePlayerRaceIsACpuCarAndGetsNoHud) {
    world.scene().createObject("P2_Target");
    CarController* cpu = addCar("Car_P2", 2);
    // CarAI is what sets this car apart from the one the fixture built for player 1.
    cpu->object().addComponent<CarAI>();
    cpu->object().getComponent<CarPathFollow>()->progressDistance = 40;
    cpu->transform().setPosition({0, 0, 40});
    auto& cpuBody = cpu->object().addComponent<RigidBody>();
    cpuBody.useGravity = false;
    // Registers the cars again, now that the second one has joined.
    laps->InitCar();
    // Points both HUD parts at car 2 instead of car 1, so car 1 standing still has no bearing on
    // what is shown.
    warning->playerNumber = readouts->playerNumber = 2;
    cpuBody.setVelocity({0, 0, -2});
    world.runSeconds(2);
    // Proves that the CPU car really has been going the wrong way for long enough. Without this
    // check, the hidden message could just mean that the condition never arose.
    EXPECT_GT(cpu->object().getComponent<CarPathFollow>()->wrongWay().currentSeconds(), 1);
    EXPECT_FALSE(message->activeSelf());
    EXPECT_FALSE(panel->activeSelf()) << "the panel of a player who is not there";
}

TEST_F(RaceHudTest, SpeedAndTheFinishingPlace) {
    // The readout shows Speed times 25, so 5 gives 125 km/h.
    car->Speed = 5;
    world.runFrame();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(speed->text, "125 km/h");
    EXPECT_FALSE(finished->object().activeSelf());

    // With a second car there is a place to name; for a field of one, FinishBanner gives only the
    // title.
    addCar("Car_P3", 3);
    laps->InitCar();
    // Index 0 is player 1, while places count from 1. It is written after InitCar, so that call
    // cannot overwrite it.
    laps->carPosition[0] = 2;
    car->raceIsFinished = true;
    world.runFrame();
    EXPECT_TRUE(finished->object().activeSelf());
    EXPECT_EQ(finished->text, "FINISHED 2nd");

    // The congratulation page comes up once the race is over; its banner adds the place.
    SceneObject& title = world.scene().createObject("Title");
    // The title is inactive while its text and banner are added, so the banner first becomes
    // active with "FINISH!" already in place. No frame runs before the check, so the place must be
    // added on activation.
    title.setActive(false);
    title.addComponent<Text>().text = "FINISH!";
    title.addComponent<FinishBanner>();
    title.setActive(true);
    EXPECT_EQ(title.getComponent<Text>()->text, "FINISH! 2nd");
}

// The readouts are formatted only when what they show changes; every frame must still read as if
// they were formatted that frame, including a speed that moves within one whole km/h.
TEST_F(RaceHudTest, ReadoutsShowWhatTheyTrackOnTheFrameItChanges) {
    Text& lapText = world.scene().createObject("Txt_P1_LapTime", panel).addComponent<Text>();
    Text& bestText = world.scene().createObject("Txt_P1_BestLap", panel).addComponent<Text>();
    readouts->txt_LapTime = &lapText;
    readouts->txt_BestLap = &bestText;
    // Each row is one frame and the texts expected at its end. Speed is rounded to the nearest
    // whole km/h: 3.03 gives 75.75 and shows 76, then 3.012 gives 75.3 and shows 75 again. Times
    // are seconds and milliseconds. Lap 2 begins at 20.5 s, so that becomes the best and the
    // current lap restarts at 0; at 21.0 s it reads half a second. The last row repeats the one
    // before, so the texts must also survive a frame without change.
    struct Frame {
        float speed, clock;
        int lap;
        const char *speedText, *lapText, *bestText;
    } frames[] = {
        {3.0f, 1.0f, 1, "75 km/h", "LAP 01:000", "BEST --:---"},
        {3.01f, 1.0f, 1, "75 km/h", "LAP 01:000", "BEST --:---"},   // 75.25 km/h
        {3.03f, 1.25f, 1, "76 km/h", "LAP 01:250", "BEST --:---"},  // 75.75 km/h
        {3.012f, 1.25f, 1, "75 km/h", "LAP 01:250", "BEST --:---"},
        {3.012f, 20.5f, 2, "75 km/h", "LAP 00:000", "BEST 20:500"},
        {0.0f, 21.0f, 2, "0 km/h", "LAP 00:500", "BEST 20:500"},
        {0.0f, 21.0f, 2, "0 km/h", "LAP 00:500", "BEST 20:500"},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.clock);
        // The readouts draw on three places: the speed on the car, the clock on the lap counter
        // and the lap number on the path follower. All three are set before the frame runs. The
        // clock must stay as written during that frame, since the texts are exact to the
        // millisecond.
        car->Speed = f.speed;
        laps->Timer = f.clock;
        follow->iLapCounter = f.lap;
        world.runFrame();
        EXPECT_EQ(speed->text, f.speedText);
        EXPECT_EQ(lapText.text, f.lapText);
        EXPECT_EQ(bestText.text, f.bestText);
    }

    // Pointed at another text, the readout fills it although the speed has not changed.
    Text& other = world.scene().createObject("Txt_P1_Speed2", panel).addComponent<Text>();
    readouts->txt_Speed = &other;
    world.runFrame();
    EXPECT_EQ(other.text, "0 km/h");
}

TEST_F(RaceHudTest, AmmunitionComesFromTheStoredCounters) {
    const std::unique_ptr<SettingsStore> store = SettingsStore::openInMemory();
    // The context only borrows the store, which belongs to this test body.
    world.context().store = store.get();
    SceneObject& mount = world.scene().createObject("WeaponRight", &car->object());
    auto& grenades = mount.addComponent<GrenadeLauncher>();
    grenades.CapacityPerAmmo = 5;
    grenades.AvailableBullets = 1;  // what this car last loaded; the store is what counts
    mount.addComponent<VulcanLauncher>().CapacityPerAmmo = 20;
    // Two full units of 5 and 3 loose rounds make 2 * 5 + 3 = 13. Counting the launcher's own
    // AvailableBullets of 1 instead would show 11.
    store->setInt(GrenadeLauncher::GrenadeAmmosKey, 2);
    store->setInt(GrenadeLauncher::GrenadeBulletKey, 3);
    store->setInt(VulcanLauncher::VulcanAmmosKey, 0);
    store->setInt(VulcanLauncher::VulcanBulletKey, 0);
    SceneObject& ammo = world.scene().createObject("Hud_Ammo");
    auto& display = ammo.addComponent<AmmoDisplay>();
    display.txt_Grenades = &world.scene().createObject("Txt_Grenades", &ammo).addComponent<Text>();
    display.txt_Gun = &world.scene().createObject("Txt_Gun", &ammo).addComponent<Text>();
    world.runFrame();
    EXPECT_EQ(display.txt_Grenades->text, "GRENADES 13");
    EXPECT_EQ(display.txt_Gun->text, "GUN 0");
    // The store is destroyed when this body ends, before the fixture's world, so the context must
    // not keep pointing at it.
    world.context().store = nullptr;
}

TEST(PlayerViewAreaTest, MessagesCentreOnTheirPlayersHalfOfAnyWindow) {
    TestWorld world;
    world.scene().system<UiSystem>().setScreenSize(700, 700);
    SceneObject& managerObject = world.scene().createObject("Game_Manager");
    auto& manager = managerObject.addComponent<Game_Manager>();
    // The manager is here only to hold the two cameras, so its own updates are kept from running.
    manager.setEnabled(false);
    Camera* views[2];
    for (int i = 0; i < 2; ++i) {
        SceneObject& cam = world.scene().createObject(i == 0 ? "Cam_P1" : "Cam_P2");
        views[i] = &cam.addComponent<Camera>();
        // Player 1's camera covers the left half of the window, from x = 0, and player 2's the
        // right half, from x = 0.5.
        views[i]->setViewport({0.5f * i, 0, 0.5f, 1});
        (i == 0 ? manager.cam_P1 : manager.cam_P2) = &cam.addComponent<Cam_Follow>();
    }
    SceneObject& page = world.scene().createObject("Page_Race");
    SceneObject* areas[2];
    for (int i = 0; i < 2; ++i) {
        areas[i] = &world.scene().createObject("Hud_View", &page);
        areas[i]->addComponent<UiRect>();
        // An area is told only its player number; the camera that belongs to that number is held
        // by the manager.
        areas[i]->addComponent<PlayerViewArea>().playerNumber = i + 1;
    }
    world.start();
    world.runFrame();
    // The 700x700 window is 1280 canvas units across and tall, from y = -280.
    const Rect left = UiLayout::placementOf(*areas[0]).rect;
    const Rect right = UiLayout::placementOf(*areas[1]).rect;
    // Half of 1280 units is 640, so the left area spans 0 to 640 and the right one 640 to 1280.
    // Both cameras use the full height, so the area is as tall as the canvas and starts at its
    // edge, -280.
    EXPECT_NEAR(left.x, 0, 1e-3);
    EXPECT_NEAR(left.y, -280, 1e-3);
    EXPECT_NEAR(left.width, 640, 1e-3);
    EXPECT_NEAR(left.height, 1280, 1e-3);
    EXPECT_NEAR(right.x, 640, 1e-3);
    EXPECT_NEAR(right.width, 640, 1e-3);
}

TEST(VisibleWithPageTest, TheFireButtonShowsOnlyWithTheRacePage) {
    TestWorld world;
    SceneObject& canvas = world.scene().createObject("Canvas_MainMenu");
    auto& menu = canvas.addComponent<Menu_Manager>();
    for (int i = 0; i < 6; ++i) {
        SceneObject& p = world.scene().createObject("Page_" + std::to_string(i), &canvas);
        // A page's number is its index in this list, so the order of adding matters: six pages
        // give the numbers 0 to 5.
        menu.List_GroupCanvas.push_back(&p.addComponent<PanelGroup>());
        p.setActive(false);
    }
    SceneObject& fire = world.scene().createObject("Btn_HudFire");
    // The button is shown and hidden through this group's values, while its object stays active
    // and can keep following the page.
    auto& group = fire.addComponent<PanelGroup>();
    fire.addComponent<VisibleWithPage>().page = 5;
    world.start();

    // The frame after the page change is needed because the button picks up the new page during an
    // update.
    const auto show = [&](int page) {
        menu.GoToOtherPageWithHisNumber(page);
        world.runFrame();
    };
    show(5);
    EXPECT_EQ(group.opacity, 1);
    EXPECT_TRUE(group.blocksPointer);
    show(0);  // the pause page
    EXPECT_EQ(group.opacity, 0);
    // Opacity alone would leave an unseen button that still takes presses, so pointer blocking and
    // interaction have to go off with it.
    EXPECT_FALSE(group.blocksPointer);
    EXPECT_FALSE(group.interactable);
    // Going back checks that hiding can be undone and does not switch the button off for good.
    show(5);
    EXPECT_EQ(group.opacity, 1);
}

}  // namespace
}  // namespace skid::test
