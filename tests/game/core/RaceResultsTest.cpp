// What the race report says about the final order.
#include <gtest/gtest.h>

#include <vector>

#include "core/RaceResults.hpp"

namespace {

// One car's row in a case, cut down to the three values the order check is given here; cars still
// racing carry a time of 0.
struct Place {
    int position;
    bool finished;
    int timeMs;
};

TEST(RaceResultsTest, PositionsAreValidOnlyAsOnePlaceEachInFinishingOrder) {
    const struct {
        const char* name;
        std::vector<Place> cars;  // by slot
        bool valid;
    } cases[] = {
        {"all in, places follow the times",
         {{2, true, 900}, {1, true, 800}, {4, true, 990}, {3, true, 950}},
         true},
        {"the race ended with player 1, the others still racing",
         {{1, true, 800}, {3, false, 0}, {2, false, 0}, {4, false, 0}},
         true},
        {"a lone time-trial car", {{1, true, 700}}, true},
        {"a shared place", {{1, true, 800}, {2, true, 850}, {4, true, 990}, {4, true, 957}}, false},
        {"nobody first", {{2, true, 800}, {3, true, 850}, {4, true, 990}, {2, true, 700}}, false},
        {"a later finisher ahead", {{1, true, 900}, {2, true, 800}, {3, false, 0}, {4, false, 0}}, false},
        {"a car still racing ahead of a finished one",
         {{1, false, 0}, {2, true, 800}, {3, false, 0}, {4, false, 0}},
         false},
    };
    for (const auto& c : cases) {
        RaceResults results;
        int slot = 1;
        for (const Place& p : c.cars) {
            CarResult car;
            // Slots count up from 1 in list order, so in the first case slot 2 is the car in place
            // 1 with 800 ms.
            car.slot = slot++;
            car.position = p.position;
            car.finished = p.finished;
            car.timeMs = p.timeMs;
            results.cars.push_back(car);
        }
        // The invalid rows break different rules: with a shared place two cars claim 4 and nobody
        // holds 3, while "a later finisher ahead" uses each place once and fails only because 900
        // ms stands before 800 ms.
        EXPECT_EQ(results.positionsValid(), c.valid) << c.name;
    }
}

}  // namespace
