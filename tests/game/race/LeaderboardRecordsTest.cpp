// Reading a track's stored leaderboard text: every well-formed record in stored order, and whatever
// a damaged text holds skipped without losing the records around it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "race/LeaderboardRecords.hpp"

namespace {

// Each record as "name/score/loop/total".
std::vector<std::string> listed(const LeaderboardRecords::Parsed& parsed) {
    // An empty loop field leaves two slashes side by side, so name AAA, score 90, no loop and
    // total 90 give "AAA/90//90". The score is printed as stored text while the total goes through
    // std::to_string, so a row shows the parsed int.
    std::vector<std::string> out;
    for (const PlayerScoreCompare& r : parsed.records)
        out.push_back(r.name + "/" + r.score + "/" + r._loop + "/" + std::to_string(r.total));
    return out;
}

TEST(LeaderboardRecordsTest, ReadsWhatParsesFromWellFormedAndDamagedTexts) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> records;
        // Counts damaged stretches, not fields: nine bare commas give 1, and so does the stray X
        // between two good records.
        int skipped;
    };
    // Reading cannot simply cut the text into fours. "AAA,90,90,BBB,120,,120,CC,7,,7," cut that
    // way gives AAA,90,90,BBB and 120,,120,CC and loses both good records; the expected rows need
    // it to start again at BBB.
    const Case cases[] = {
        {"empty", "", {}, 0},
        {"two records", "AAA,90,,90,BBB,120,,120,", {"AAA/90//90", "BBB/120//120"}, 0},
        {"no trailing comma", "AB,83457,,83457", {"AB/83457//83457"}, 0},
        {"a loop written by someone else", "AB,5,2,5,", {"AB/5/2/5"}, 0},
        {"a lone comma", ",", {}, 1},
        {"a name only", "AAA", {}, 0},
        {"fields missing at the end", "AAA,90,,90,BBB,120,", {"AAA/90//90"}, 1},
        {"a field missing in the middle", "AAA,90,90,BBB,120,,120,CC,7,,7,", {"BBB/120//120", "CC/7//7"}, 1},
        {"an extra field", "AAA,90,,90,X,BBB,120,,120,", {"AAA/90//90", "BBB/120//120"}, 1},
        {"a total that is not a number", "AAA,90,,9x,BBB,120,,120,", {"BBB/120//120"}, 1},
        {"a score that is not a number", "AAA,ninety,,90,BBB,120,,120,", {"BBB/120//120"}, 1},
        {"an empty total", "AAA,90,,,BBB,120,,120,", {"BBB/120//120"}, 1},
        {"a negative total", "AAA,-90,,-90,BBB,120,,120,", {"BBB/120//120"}, 1},
        {"a total beyond the int range", "AAA,99999999999,,99999999999,BBB,120,,120,", {"BBB/120//120"}, 1},
        {"the largest int", "AAA,2147483647,,2147483647,", {"AAA/2147483647//2147483647"}, 0},
        {"spaces around a number", "AAA, 90,,90 ,BBB,120,,120,", {"BBB/120//120"}, 1},
        {"nothing but commas", ",,,,,,,,,", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LeaderboardRecords::Parsed parsed = LeaderboardRecords::parse(c.text);
        EXPECT_EQ(listed(parsed), c.records);
        EXPECT_EQ(parsed.skipped, c.skipped);
    }
}

TEST(LeaderboardRecordsTest, TenThousandRecordsWithOneBrokenKeepTheOtherNineThousandNineHundredNinetyNine) {
    std::string text;
    // The broken entry has three fields because the empty loop field is left out, so the fields
    // behind it shift by one.
    for (int i = 0; i < 10000; ++i)
        text += i == 5000 ? "BROKE,5000,5000," : LeaderboardRecords::record("P" + std::to_string(i), i);
    const LeaderboardRecords::Parsed parsed = LeaderboardRecords::parse(text);
    // Stops the test here on a wrong count, since the indexes below would otherwise run past the
    // end.
    ASSERT_EQ(parsed.records.size(), 9999u);
    EXPECT_EQ(parsed.skipped, 1);
    EXPECT_EQ(parsed.records[4999].name, "P4999");
    EXPECT_EQ(parsed.records[5000].name, "P5001") << "reading picks up again at the next record";
    EXPECT_EQ(parsed.records.back().total, 9999);
}

TEST(LeaderboardRecordsTest, WrittenRecordsReadBackAndNeverCarryACommaInTheName) {
    // The score is written twice around an empty loop field, and the closing comma lets records be
    // joined by plain appending, as the text below does.
    EXPECT_EQ(LeaderboardRecords::record("AB", 83457), "AB,83457,,83457,");
    EXPECT_EQ(LeaderboardRecords::keyFor("Track_Harbour"), "Track_Harbour_Lead");
    // The comma inside "A,B" is dropped on writing, as it would split the name into two fields. A
    // zero score is still a valid record.
    const std::string text = LeaderboardRecords::record("A,B", 75000) + LeaderboardRecords::record("-", 0);
    EXPECT_EQ(listed(LeaderboardRecords::parse(text)),
              (std::vector<std::string>{"AB/75000//75000", "-/0//0"}));
}

}  // namespace
