// The Arcade results board over a lap counter whose ranking, finish flags and times the tests set.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdService.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "progression/HistoryMaker.hpp"
#include "race/LapCounter.hpp"
#include "race/TimeResult.hpp"
#include "support/TestWorld.hpp"
#include "vehicle/CarController.hpp"

namespace {

// Counts the advertisements that start.
struct AdCounter : skid::AdListener {
    int started = 0;
    void OnAdsReady(const std::string&) override {}
    void OnAdsDidError(const std::string&) override {}
    void OnAdsDidStart(const std::string&) override { ++started; }
    void OnAdsDidFinish(const std::string&, skid::ShowResult) override {}
};

// One player's race state as a test writes it; race() spreads it over the lap counter's parallel
// arrays and the car. Position counts from 1, and 0 means not ranked yet.
struct Slot {
    bool human = false;
    int position = 0;
    bool finished = false;
    float time = 0;
};

// Sets up a results board with four text rows, a lap counter and a scripted ad service. A test
// calls race() to set the standings, showFrames() to let the board react, then reads rows(), the
// store and the ad count. A new fixture is built for each test, so the recorded totals start from
// an empty in-memory store.
class TimeResultTest : public ::testing::Test {
  protected:
    TimeResultTest() : store(skid::SettingsStore::openInMemory()) {
        world.context().store = store.get();
        world.context().ads = &ads;
        // The scripted service is told that its default placement is ready, so an advertisement
        // can start during a test and be counted by the listener.
        ads.setScripted(true);
        ads.initialise("skidline-test", true);
        ads.scriptReady(skid::AdService::kDefaultPlacement, true);
        ads.addListener(adCounter);
        laps = &world.scene().createObject("StartLine_lapCounter").addComponent<LapCounter>();
        laps->setEnabled(false);  // the tests rank the slots themselves
        skid::SceneObject& page = world.scene().createObject("Page_Results");
        board = &page.addComponent<TimeResult>();
        board->lapCounter = laps;
        // Names and times are pushed in the same order, so index 0 in both lists is the row for
        // first place.
        for (int row = 0; row < 4; ++row) {
            names[row] =
                &world.scene().createObject("Name" + std::to_string(row), &page).addComponent<skid::Text>();
            times[row] =
                &world.scene().createObject("Time" + std::to_string(row), &page).addComponent<skid::Text>();
            board->Player_Name.push_back(names[row]);
            board->Player_Time.push_back(times[row]);
        }
    }

    // Player slots 1 to 4 as the race manager fills them: cars named Car_<slot>.
    void race(const std::array<Slot, 4>& slots) {
        for (int i = 0; i < 4; ++i) {
            // Cars are made on the first call and reused later, so a second race() changes the
            // standings without adding objects.
            if (!cars[i]) {
                cars[i] =
                    &world.scene().createObject("Car_" + std::to_string(i + 1)).addComponent<CarController>();
                cars[i]->setEnabled(false);
                cars[i]->playerNumber = i + 1;
                laps->carController[i] = cars[i];
            }
            // The board tells people from CPU cars by this flag, so a human slot has automatic
            // acceleration off.
            cars[i]->b_AutoAcceleration = !slots[i].human;
            laps->carPosition[i] = slots[i].position;
            laps->raceFinished[i] = slots[i].finished;
            laps->carTime[i] = slots[i].time;
        }
    }
    void showFrames(int n) {
        // The world starts once, on the first call; later calls go on from the state the board has
        // reached.
        if (!started) {
            world.start();
            started = true;
        }
        for (int i = 0; i < n; ++i) {
            world.runFrame();
            ads.update(1.0f / 60);
        }
    }
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        // A CPU label ends in a space of its own, which is why the expected rows show two spaces
        // before the bar.
        for (int row = 0; row < 4; ++row)
            out.push_back(names[row]->text + " | " + times[row]->text);
        return out;
    }
    int racesRecorded() const { return store->getInt(HistoryMaker::TotalRacesKey); }

    // The store and the ads are declared before the world, so they are destroyed after it; the
    // world's context holds plain pointers to both.
    std::unique_ptr<skid::SettingsStore> store;
    skid::AdService ads;
    AdCounter adCounter;
    skid::test::TestWorld world;
    LapCounter* laps = nullptr;
    TimeResult* board = nullptr;
    std::array<skid::Text*, 4> names{}, times{};
    std::array<CarController*, 4> cars{};
    bool started = false;
};

TEST_F(TimeResultTest, OnePlayerArcadeListsByPositionAndRecordsPlayerOnesRaceOnce) {
    // Slot order is player order, not board order: player 1 is second and so appears in row 1. Its
    // 83.457 seconds read as 1:23:457.
    race({Slot{true, 2, true, 83.457f}, Slot{false, 1, true, 80.0f}, Slot{false, 4, false, 0},
          Slot{false, 3, false, 0}});
    showFrames(3);
    EXPECT_EQ(rows(), (std::vector<std::string>{"CPU  | 1:20:000", "P1 | 1:23:457", "CPU  | Waiting...",
                                                "CPU  | Waiting..."}));
    // Three frames have shown the finished race, yet it is counted once.
    EXPECT_EQ(racesRecorded(), 1);
    EXPECT_EQ(store->getInt(HistoryMaker::WonRacesKey), 1) << "every position on the board counts as won";
    EXPECT_EQ(store->getInt(HistoryMaker::CashKey), 1500) << "second place pays 1500";
    EXPECT_EQ(adCounter.started, 1);

    // The last CPU cars finish while the board shows: times appear, nothing is recorded again.
    race({Slot{true, 2, true, 83.457f}, Slot{false, 1, true, 80.0f}, Slot{false, 4, true, 601.5f},
          Slot{false, 3, true, 95.25f}});
    showFrames(2);
    EXPECT_EQ(rows()[2], "CPU  | 1:35:250");
    EXPECT_EQ(rows()[3], "CPU  | 10:01:500");
    EXPECT_EQ(racesRecorded(), 1);
    EXPECT_EQ(adCounter.started, 1);

    board->RestartGame();
    showFrames(1);
    EXPECT_EQ(racesRecorded(), 2) << "a restarted board records its race again";
    EXPECT_EQ(adCounter.started, 2);
}

TEST_F(TimeResultTest, LabelsNameHumansByPlayerNumberOrEveryCarByItsObjectName) {
    struct Case {
        bool twoHumans;
        bool useCarName;
        std::vector<std::string> labels;  // by position
    };
    const Case cases[] = {
        {false, false, {"P1", "CPU ", "CPU ", "CPU "}},
        {true, false, {"P1", "P2", "CPU ", "CPU "}},
        {true, true, {"Car_1", "Car_2", "Car_3", "Car_4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "two humans " << c.twoHumans << ", car names " << c.useCarName);
        board->useCarName = c.useCarName;
        // Clears the board's record of having counted a race; without it the cases after the first
        // would not add to the total.
        board->RestartGame();
        const int before = racesRecorded();
        // Positions follow the slot order, so row 0 is player 1 and the labels can be listed by
        // player.
        race({Slot{true, 1, true, 70}, Slot{c.twoHumans, 2, true, 71}, Slot{false, 3, true, 72},
              Slot{false, 4, true, 73}});
        showFrames(1);
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(names[row]->text, c.labels[row]) << "row " << row;
        EXPECT_EQ(racesRecorded(), before + 1) << "player 1's row records the race whatever its label";
    }
}

TEST_F(TimeResultTest, UnrankedSlotsAndAMissingLapCounterDrawNothing) {
    // A dash marks a name the board has not touched, so an undrawn row reads "- | " with its time
    // still empty.
    for (skid::Text* t : names)
        t->text = "-";
    // Position 0 matches no row. Player 2 alone is ranked, and as a CPU car, so nothing is
    // recorded for player 1.
    race({Slot{true, 0, false, 0}, Slot{false, 1, true, 60}, Slot{false, 0, false, 0},
          Slot{false, 0, false, 0}});
    showFrames(1);
    EXPECT_EQ(rows(), (std::vector<std::string>{"CPU  | 1:00:000", "- | ", "- | ", "- | "}));
    EXPECT_EQ(racesRecorded(), 0) << "player 1 is not on the board yet";

    board->lapCounter = nullptr;
    // With a lap counter these standings would put P1 in row 1 and record the race, so the dash
    // and the zero counts show that the board did nothing.
    race({Slot{true, 2, true, 61}, Slot{false, 1, true, 60}, Slot{false, 3, true, 62},
          Slot{false, 4, true, 63}});
    showFrames(1);
    EXPECT_EQ(names[1]->text, "-");
    EXPECT_EQ(racesRecorded(), 0);
    EXPECT_EQ(adCounter.started, 0);
}

}  // namespace
