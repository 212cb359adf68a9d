#pragma once
// What a finished (or stopped) race shows: each slot's car, driver, position, laps and time as the
// lap counter kept them, printed as a table or as one JSON object.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace skid {
class Scene;
}
class LapCounter;

struct CarResult {
    int slot = 0;
    std::string name;
    bool cpu = false;
    int position = 0;
    bool finished = false;
    int timeMs = 0;
    int laps = 0;
    int respawns = 0;
    int shotsFired = 0;
    // Time moving against the route, all of it and the longest unbroken stretch, in seconds.
    float wrongWaySeconds = 0;
    float longestWrongWay = 0;
};

struct RaceResults {
    std::string track;
    std::string mode;
    std::uint64_t seed = 0;
    double simSeconds = 0;
    double wallSeconds = 0;
    std::uint64_t fixedSteps = 0;
    bool raceOver = false;
    std::vector<CarResult> cars;  // by slot

    // Reads the cars (tagged "Car") and the lap counter.
    static std::vector<CarResult> collect(const skid::Scene& scene);
    // There are cars and the lap counter has them all in, as collect() would show.
    static bool allCarsFinished(const skid::Scene& scene, const LapCounter* counter);
    // The positions are 1..N once each, finished cars ahead of the others in the order of their times.
    bool positionsValid() const;
    // The human slots have all finished, as the lap counter ends the race.
    static bool humansFinished(const LapCounter* counter, int players, const std::string& mode);

    void printTable(std::ostream& out) const;
    void printJson(std::ostream& out) const;
};
