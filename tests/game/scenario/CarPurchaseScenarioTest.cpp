// A fresh profile, end to end and headless: it opens the car page (the record starts with its cash),
// wins an Arcade race, comes back to the menu with the prize, buys a locked car on the car page and
// races with it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ai/RaceAutopilot.hpp"
#include "core/Game_Manager.hpp"
#include "frontend/CarSelection.hpp"
#include "frontend/Menu_Manager.hpp"
#include "frontend/RaceChoices.hpp"
#include "game/ShippedGame.hpp"
#include "platform/app/GameApp.hpp"
#include "platform/app/SceneLoader.hpp"
#include "platform/content/RefBinder.hpp"
#include "platform/storage/ScratchDirectory.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "progression/CarLock.hpp"
#include "progression/HistoryMaker.hpp"
#include "race/LapCounter.hpp"
#include "vehicle/CarController.hpp"

namespace {

// Plays one profile through two Arcade races and a car purchase, using the menu's own buttons and
// the settings store. The helpers look objects up by path in the active scene, so openMenu() must
// have loaded the menu before press(), usable() or text() is used on its pages. Cash, car choices
// and locks pass between menu and track through the store, which lasts for the whole test, while
// scene objects are looked up again after each load. raceOneLap() loads the track, shortens the
// race and runs it to the results page.
constexpr int kTitan = 4;  // its index in every catalogue
// Locks are numbered apart from cars: the car at index 4 has lock 5, so the two constants are not
// interchangeable.
constexpr int kTitanLock = 5;
// Equals the starting 1000 plus the 3000 prize, so the purchase succeeds only after the win and
// leaves exactly 0.
constexpr int kTitanPrice = 4000;

class CarPurchaseScenarioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game = makeShippedGame(data.path());
        ASSERT_TRUE(game);
    }
    skid::SettingsStore& store() { return game->store(); }
    skid::Scene& scene() { return *game->loader().activeScene(); }
    void frames(int n) { game->runHeadless(static_cast<std::uint64_t>(n)); }

    // "Canvas_MainMenu/Page_Cars/Btn_Next": from a root object down by names, inactive ones too.
    skid::SceneObject* at(const std::string& path) {
        // For "Canvas_MainMenu/Page_Cars/Btn_Next" the slash is at 15: the first 15 characters
        // name the root, and "/Page_Cars/Btn_Next", leading slash included, goes to findBelow(). A
        // path without a slash gives the root itself.
        const std::size_t slash = path.find('/');
        for (std::size_t i = 0; i < scene().rootCount(); ++i) {
            skid::SceneObject& root = scene().root(i);
            if (root.name() != path.substr(0, slash))
                continue;
            std::string why;
            return slash == std::string::npos ? &root
                                              : skid::RefBinder::findBelow(root, path.substr(slash), why);
        }
        return nullptr;
    }
    // A missing object, or one without a Button, counts as not usable instead of being
    // dereferenced.
    bool usable(const std::string& path) {
        skid::SceneObject* o = at(path);
        auto* button = o ? o->getComponent<skid::Button>() : nullptr;
        return button && button->isUsable();
    }
    void press(const std::string& path) {
        // Guards the dereference below. A failure returns from press() only, so the calling test
        // still runs its next line.
        ASSERT_TRUE(usable(path)) << path << " cannot be pressed";
        at(path)->getComponent<skid::Button>()->click();
        frames(2);
    }
    std::string text(const std::string& path) {
        skid::SceneObject* o = at(path);
        auto* t = o ? o->getComponent<skid::Text>() : nullptr;
        // The marker names the path, so a failed comparison shows which lookup missed.
        return t ? t->text : "<no text at " + path + ">";
    }
    void openMenu() {
        ASSERT_TRUE(game->loader().loadScene("Menu"));
        frames(3);
        ASSERT_EQ(game->loader().activeSceneName(), "Menu");
    }
    // One lap of the harbour with every car on the CPU driver; returns player 1's place.
    int raceOneLap() {
        store().setInt("DifficultyChoise", 0);
        EXPECT_TRUE(game->loader().loadScene("Track_Harbour"));
        // A zero-length frame runs before the scene is read, so the lap count and the CPU drivers
        // are set with no race time passed.
        game->runFrame(0);
        skid::Scene& track = scene();
        LapCounter* laps = LapCounter::onTrack(track);
        // ASSERT_NE cannot be used in a function that returns a value, hence the EXPECT with an
        // explicit return.
        EXPECT_NE(laps, nullptr);
        if (!laps)
            return 0;
        laps->lapNumber = 1;
        RaceAutopilot::install(track);
        auto* pages = track.find("Canvas_MainMenu")->getComponent<Menu_Manager>();
        // Stops as soon as the results page shows, or after 14400 frames, in which case the check
        // below fails.
        game->runHeadless(60 * 240, [&] { return pages->CurrentPage == Game_Manager::kPageArcadeResults; });
        EXPECT_EQ(pages->CurrentPage, Game_Manager::kPageArcadeResults)
            << "the race ends on the results page";
        frames(5);
        // 0 stands for "no place" and fails both callers, which want exactly 1 or at least 1.
        return laps->carPosition.empty() ? 0 : laps->carPosition[0];
    }
    CarController* playerOneCar() {
        for (CarController* car : scene().findComponents<CarController>()) {
            if (car->playerNumber == 1)
                return car;
        }
        return nullptr;
    }

    // Declared before the game so that it is destroyed after it: the game is built on this
    // directory's path.
    skid::test::ScratchDirectory data;
    std::unique_ptr<skid::GameApp> game;
};

TEST_F(CarPurchaseScenarioTest, AFreshProfileWinsARaceBuysALockedCarAndRacesWithIt) {
    openMenu();
    press("Canvas_MainMenu/Page_Main/Btn_Play");
    press("Canvas_MainMenu/Page_Mode/Btn_Arcade");
    press("Canvas_MainMenu/Page_Mode/Btn_OnePlayer");
    press("Canvas_MainMenu/Page_Mode/Btn_Next");
    EXPECT_EQ(text("Canvas_MainMenu/Page_Cars/Txt_Cash"), "CASH : 1000") << "the record starts with its cash";
    EXPECT_EQ(store().getInt(RaceChoices::carKey(0)), 0) << "the first car, which is open";
    EXPECT_TRUE(usable("Canvas_MainMenu/Page_Cars/Btn_Next"));

    // Slow rivals, so that player 1 wins on the CPU driver.
    for (int slot = 1; slot < 4; ++slot)
        store().setInt(RaceChoices::carKey(slot), 2);
    ASSERT_EQ(raceOneLap(), 1) << "player 1 wins";
    EXPECT_EQ(store().getInt(HistoryMaker::WonRacesKey), 1);
    EXPECT_EQ(store().getInt(HistoryMaker::CashKey), 1000 + 3000);

    openMenu();
    press("Canvas_MainMenu/Page_AfterRace/Btn_ChangeCar");
    EXPECT_EQ(text("Canvas_MainMenu/Page_Cars/Txt_Cash"), "CASH : 4000");
    // Four steps from car 0, the choice stored by the first visit, end on index 4.
    for (int step = 0; step < kTitan; ++step)
        press("Canvas_MainMenu/Page_Cars/Btn_P1_Next");
    EXPECT_EQ(store().getString(RaceChoices::carNameKey(0)), "Car_Titan");
    EXPECT_TRUE(at("Canvas_MainMenu/Page_Cars/Lock_Overlay")->activeInHierarchy());
    EXPECT_EQ(text("Canvas_MainMenu/Page_Cars/Lock_Overlay/Txt_Price"), "Price : $4000");
    EXPECT_FALSE(usable("Canvas_MainMenu/Page_Cars/Btn_Next")) << "no racing a locked car";

    press("Canvas_MainMenu/Page_Cars/Lock_Overlay/Btn_Buy");
    EXPECT_EQ(store().getInt(HistoryMaker::CashKey), 4000 - kTitanPrice);
    EXPECT_EQ(store().getInt(CarLock::lockKey(kTitanLock)), 1);
    EXPECT_FALSE(at("Canvas_MainMenu/Page_Cars/Lock_Overlay")->activeInHierarchy());
    EXPECT_EQ(text("Canvas_MainMenu/Page_Cars/Txt_Cash"), "CASH : 0");
    // press() insists on a usable button, so this also proves that buying lifted the block checked
    // above.
    press("Canvas_MainMenu/Page_Cars/Btn_Next");
    EXPECT_EQ(store().getInt(RaceChoices::carKey(0)), kTitan);

    const int place = raceOneLap();
    // Looked up after the race because raceOneLap() loads the track anew; a car pointer from the
    // first race would be stale.
    CarController* car = playerOneCar();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->object().name(), "Car_Titan");
    EXPECT_FALSE(car->playerLockCurrent) << "the bought car races open";
    EXPECT_GE(place, 1);
    EXPECT_EQ(store().getInt(HistoryMaker::TotalRacesKey), 2);
    EXPECT_EQ(store().getInt(CarLock::lockKey(kTitanLock)), 1) << "still open after its race";
}

}  // namespace
