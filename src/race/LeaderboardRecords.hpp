#pragma once
// The stored text of a track's time-trial leaderboard: records "name,score,loop,total," one after
// another in the order they were added, under the track's scene name + "_Lead". Reading it never
// fails: a record whose times are not whole milliseconds is skipped and counted.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "race/PlayerScoreCompare.hpp"

class LeaderboardRecords {
  public:
    struct Parsed {
        std::vector<PlayerScoreCompare> records;  // in stored order
        int skipped = 0;                          // records left out because they do not parse
    };

    static std::string keyFor(std::string_view sceneName);

    // Every record in four-field steps. A record whose score or total is not a time is skipped, and
    // reading goes on at the next record shaped as the game writes them, so a missing field costs
    // one record rather than the rest of the board; a last record short of fields is skipped.
    static Parsed parse(std::string_view text);

    // One record as Validate appends it; commas are left out of the name so the text stays readable.
    static std::string record(std::string_view name, int milliseconds);

    // A stored time: decimal digits only, inside the int range.
    static std::optional<int> milliseconds(std::string_view field);
};
