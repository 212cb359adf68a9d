// Any text as a track's stored leaderboard: reading it never crashes, every record it lists holds
// real times, and each listed record written again reads back as itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.hpp"
#include "race/LeaderboardRecords.hpp"

namespace {

using skid::fuzz::require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LeaderboardRecords::Parsed parsed = LeaderboardRecords::parse(text);
    require(parsed.skipped >= 0);
    // Four fields and their commas at least per record.
    require(parsed.records.size() * 4 <= size + 4);
    for (const PlayerScoreCompare& record : parsed.records) {
        require(record.total >= 0);
        require(LeaderboardRecords::milliseconds(record.score).has_value());
        require(record.name.find(',') == std::string::npos);

        const LeaderboardRecords::Parsed again =
            LeaderboardRecords::parse(LeaderboardRecords::record(record.name, record.total));
        require(again.skipped == 0 && again.records.size() == 1);
        require(again.records[0].name == record.name && again.records[0].total == record.total);
    }
    return 0;
}
