#pragma once
// One record of a track's time-trial leaderboard, as read back from the stored text.
#include <string>

struct PlayerScoreCompare {
    std::string name;
    std::string score;  // the race time in milliseconds, as stored; the board shows this one
    std::string _loop;
    int total = 0;  // the same time; the board sorts by it

    // This total minus the other's; anything is greater than an absent record. Parsed totals are never
    // negative, so the difference stays inside the int range.
    int CompareTo(const PlayerScoreCompare* other) const { return other ? total - other->total : 1; }
};
