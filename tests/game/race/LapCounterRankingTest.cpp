/*
 * Sets laps and route distances by hand, runs frames and checks the places, displays and race
 * clock that follow. A car's place comes from a total of its laps and distance, until it crosses
 * the line on its finishing lap and from then on holds its place by crossing order. Places go into
 * carPosition by slot. Human slots are ranked once the race is on, which the tests bring about by
 * setting Timer or startTimer after startRace.
 */
#include "game/race/LapCounterFixture.hpp"

#include <algorithm>
#include <vector>

#include "platform/math/TimeText.hpp"

namespace skid::test {
namespace {

using RankingTest = LapCounterFixture;

struct Progress {
    int lap;
    float distance;
};

TEST_F(RankingTest, SlotsAreRankedByLapsThenRouteProgress) {
    struct Case {
        const char* name;
        std::array<Progress, 4> slots;
        // Indexed by slot, not by place: in the first case slot 3 is on lap 3 and leads, so the
        // third entry is 1.
        std::vector<int> positions;
    };
    const Case cases[] = {
        {"laps count before distance", {{{2, 10}, {1, 90}, {3, 0}, {1, 5}}}, {2, 3, 1, 4}},
        {"same lap, distance decides", {{{1, 40}, {1, 60}, {1, 20}, {1, 80}}}, {3, 2, 4, 1}},
        {"equal totals rank the lower slot first", {{{2, 30}, {2, 50}, {2, 50}, {1, 0}}}, {3, 1, 2, 4}},
        // Totals are whole thousandths: progress within half of one is a tie.
        {"a tie within the rounding", {{{1, 10.0004f}, {1, 10.0001f}, {1, 1}, {1, 2}}}, {1, 2, 4, 3}},
    };
    addGrid();
    startRace(100);
    line->Timer = 1;  // the race is on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int p = 1; p <= 4; ++p)
            setProgress(p, c.slots[p - 1].lap, c.slots[p - 1].distance);
        world.runFrame();
        EXPECT_EQ(line->carPosition, c.positions);
    }
}

TEST_F(RankingTest, BeforeTheStartTheHumansSeeTheGridPlacesAndKeepTheirPositions) {
    addGrid(true);
    startRace(100);
    // Progress falls from slot 1 to slot 4, so a full ranking would read 1, 2, 3, 4. The zeros
    // left for the humans and their displays of 4/4 and 3/4 therefore cannot come from progress.
    setProgress(1, 1, 50);
    setProgress(2, 1, 40);
    setProgress(3, 1, 30);
    setProgress(4, 1, 20);
    world.runFrames(20);
    EXPECT_EQ(shown(*P1), "4/4");
    EXPECT_EQ(shown(*P2), "3/4");
    EXPECT_EQ(line->carPosition, (std::vector<int>{0, 0, 3, 4})) << "the CPU slots are ranked already";
    EXPECT_EQ(line->Timer, 0) << "the clock waits for the start";
}

TEST_F(RankingTest, DisplaysRefreshEveryFifthOfASecondWhileStoredPositionsFollowEveryFrame) {
    addGrid(true);
    startRace(100);
    line->startTimer = true;
    setProgress(1, 1, 10);
    setProgress(2, 1, 20);
    setProgress(3, 1, 30);
    setProgress(4, 1, 40);
    // Longer than one display interval, so the texts have been refreshed, yet short enough that
    // the next refresh is not due in the frame after the lead changes.
    world.runSeconds(0.25);
    ASSERT_EQ(shown(*P1), "4/4") << "slot 1 is last of four";
    ASSERT_EQ(shown(*P2), "3/4");

    setProgress(1, 2, 0);  // slot 1 takes the lead
    world.runFrame();
    EXPECT_EQ(line->carPosition[0], 1);
    EXPECT_EQ(shown(*P1), "4/4") << "the display waits for its refresh";
    world.runSeconds(0.2);
    EXPECT_EQ(shown(*P1), "1/4");
    EXPECT_EQ(shown(*P2), "4/4") << "pushed back by slot 1";
}

// Finished cars hold the places of their crossing order, ahead of every car still racing, whatever
// the progress totals say; at every frame the places are 1 to 4 once each.
TEST_F(RankingTest, FinishedCarsRankByCrossingOrderAheadOfTheCarsStillRacing) {
    struct Step {
        std::array<Progress, 4> slots;
        std::vector<int> crossing;  // players finishing before this frame, in order
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<int> positions;
    };
    // Places follow the crossings. In the first case slots 4, 1, 2 and 3 cross in that order,
    // which by slot reads 2, 3, 4, 1. In the third, slots 1 and 2 reach lap 4 without crossing, so
    // slot 3, which did cross, keeps place 1 with its smaller total.
    const Case cases[] = {
        {"a car that crossed first but ranked behind by progress",
         {{{{{3, 99.9f}, {3, 50}, {3, 40}, {3, 99.5f}}}, {}},
          {{{{3, 99.9f}, {3, 50}, {3, 40}, {4, 0.1f}}}, {4}},
          {{{{3, 99.95f}, {3, 52}, {3, 42}, {4, 0.4f}}}, {}},
          {{{{4, 0.2f}, {3, 55}, {3, 45}, {4, 1}}}, {1}},
          {{{{4, 1}, {4, 0.1f}, {3, 50}, {4, 2}}}, {2}},
          {{{{4, 2}, {4, 1}, {4, 0.1f}, {4, 3}}}, {3}}},
         {2, 3, 4, 1}},
        {"the last two cross 33 ms apart, the later one ahead on progress",
         {{{{{4, 10}, {4, 5}, {3, 95}, {3, 90}}}, {1, 2}},
          {{{{4, 12}, {4, 7}, {3, 99.8f}, {4, 0.2f}}}, {4}},
          {{{{4, 13}, {4, 8}, {4, 0.1f}, {4, 1}}}, {3}}},
         {1, 2, 4, 3}},
        {"a finished car stays ahead of a racing car with a larger total",
         {{{{{3, 50}, {3, 40}, {4, 1}, {1, 0}}}, {3}}, {{{{4, 60}, {4, 50}, {4, 2}, {1, 0}}}, {}}},
         {2, 3, 1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LapCounterRig rig;
        rig.addGrid();
        rig.startRace(100);
        rig.line->Timer = 1;
        for (const Step& step : c.steps) {
            for (int p = 1; p <= 4; ++p)
                rig.setProgress(p, step.slots[p - 1].lap, step.slots[p - 1].distance);
            // Uses cross, not finish, because the step has already put these cars on lap 4;
            // progress must be set first for the crossing to count as a finish.
            for (int p : step.crossing)
                rig.cross(p);
            rig.world.runFrame();
            std::vector<int> places = rig.line->carPosition;
            std::sort(places.begin(), places.end());
            EXPECT_EQ(places, (std::vector<int>{1, 2, 3, 4})) << "no shared or missing place";
        }
        EXPECT_EQ(rig.line->carPosition, c.positions);
    }
}

TEST_F(RankingTest, PositionsAreStoredEvenWithoutPositionDisplays) {
    line->Txt_P1 = nullptr;
    line->Txt_P2 = nullptr;
    addGrid();
    startRace(100);
    line->Timer = 1;
    setProgress(1, 2, 0);
    setProgress(2, 1, 50);
    world.runFrame();
    EXPECT_EQ(line->carPosition[0], 1) << "the results board places player 1 from this";
    EXPECT_EQ(line->carPosition[1], 2);
}

TEST_F(RankingTest, ALoneTimeTrialCarRanksFirstAheadOfTheEmptySlots) {
    addCar(1, false);
    startRace(0);  // no route length: totals are the route distance alone
    line->Timer = 1;
    setProgress(1, 1, 0);
    world.runFrame();
    EXPECT_EQ(line->carPosition[0], 1);
    setProgress(1, 2, 3);
    world.runFrame();
    EXPECT_EQ(line->carPosition[0], 1);
}

TEST_F(RankingTest, TheTrackLengthIsTakenFromTheRouteOnce) {
    auto& route = world.scene().createObject("Track_Path").addComponent<RouteCircuit>();
    addGrid();
    // Does the work of startRace without its fixed track length, which would hide the value the
    // line is to read from the route.
    line->InitCar();
    world.start();
    route.setPositions({{0, 0, 0}, {0, 0, 30}, {30, 0, 30}, {30, 0, 0}});
    const float length = route.length();
    world.runFrame();
    EXPECT_EQ(line->Track.get(), &route);
    EXPECT_EQ(line->trackLengthReference, length);
    route.setPositions({{0, 0, 0}, {0, 0, 60}, {60, 0, 60}, {60, 0, 0}});
    world.runFrame();
    EXPECT_EQ(line->trackLengthReference, length);
}

TEST_F(RankingTest, TheRaceClockRunsFromTheStartShowsItsTimeAndStopsWhilePaused) {
    addCar(1, false);
    startRace();
    world.runFrames(3);
    EXPECT_EQ(line->Timer, 0);
    EXPECT_EQ(shown(*clock), "");

    line->startTimer = true;
    world.runFrames(6);
    EXPECT_NEAR(line->Timer, 0.1f, 1e-5);
    EXPECT_EQ(shown(*clock), skid::raceClockText(line->Timer));

    line->Pause();
    setProgress(1, 2, 0);
    const float paused = line->Timer;
    world.runFrames(30);
    EXPECT_EQ(line->Timer, paused);
    EXPECT_EQ(line->carLap[0], 1) << "the ranking's copies do not advance either";
    // Pause toggles, so this second call resumes the race and the lap set during the pause reaches
    // carLap in the next frame.
    line->Pause();
    world.runFrame();
    EXPECT_GT(line->Timer, paused);
    EXPECT_EQ(line->carLap[0], 2);
}

TEST_F(RankingTest, ClockTextsShowMinutesOnlyFromOneMinute) {
    addCar(1, false);
    startRace();
    world.context().time.frameTime = 0.25f;
    const std::pair<float, const char*> cases[] = {
        {7.0f, "07:250"}, {59.75f, "1:00:000"}, {75.25f, "1:15:500"}, {604.75f, "10:05:000"}};
    for (const auto& [before, expected] : cases) {
        // F_Timer adds one frame time and writes the text: 59.75 + 0.25 is exactly 60, the first
        // value with minutes, and 604.75 + 0.25 is 605 s, ten minutes and five seconds.
        line->Timer = before;
        line->F_Timer();
        EXPECT_EQ(shown(*clock), expected) << before << " + 0.25 s";
    }
}

}  // namespace
}  // namespace skid::test
