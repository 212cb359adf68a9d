/*
 * Checks the stored race record: its creation, the count and prize of each race, and the limits of
 * the cash balance. Each test works on a fresh in-memory store, calls the static HistoryMaker
 * functions on it and reads the four values back as one Record for comparison.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/storage/SettingsStore.hpp"
#include "progression/HistoryMaker.hpp"

namespace {

struct Record {
    // The order matters, as the expected values below are written in it: races, won, lost, cash.
    int races, won, lost, cash;
    bool operator==(const Record&) const = default;
};

Record recordIn(const skid::SettingsStore& store) {
    return {store.getInt(HistoryMaker::TotalRacesKey), store.getInt(HistoryMaker::WonRacesKey),
            store.getInt(HistoryMaker::LostRacesKey), store.getInt(HistoryMaker::CashKey)};
}

// Lets a failed comparison print the four numbers by name; it sits in Record's own namespace,
// where the test library can find it.
std::ostream& operator<<(std::ostream& out, const Record& r) {
    return out << "{races " << r.races << ", won " << r.won << ", lost " << r.lost << ", cash " << r.cash
               << "}";
}

TEST(HistoryMakerTest, KeepsTheRecordUnderItsFourStoredNames) {
    auto store = skid::SettingsStore::openInMemory();
    ASSERT_TRUE(HistoryMaker::createRecordIfAbsent(*store));
    // A saved record is found again only by these exact names, so changing one would cut players
    // off from their progress.
    EXPECT_EQ(store->keys(),
              (std::vector<std::string>{"asdmwih8c264", "asheepnow374", "dajwidacaw322", "sdawioncbuf646"}));
    EXPECT_EQ(recordIn(*store), (Record{0, 0, 0, 1000}));

    // Presence is judged by the key and not by its value, so a player who has spent everything is
    // not given the starting cash again.
    store->setInt(HistoryMaker::CashKey, 0);
    EXPECT_FALSE(HistoryMaker::createRecordIfAbsent(*store)) << "a stored balance, even 0, is a record";
    EXPECT_EQ(store->getInt(HistoryMaker::CashKey), 0);
}

TEST(HistoryMakerTest, EachRaceCountsOnceAndPaysByFinishingPosition) {
    struct Case {
        RaceType status;
        int position;
        Record after;  // from a record of 1000 cash and no races
    };
    // Wins pay 3000, 1500 and 1000 for the first three places and nothing for fourth. A lost race
    // pays nothing in either position, even first, so the status decides before the position does.
    const Case cases[] = {
        {RaceType::Won, 1, {1, 1, 0, 4000}},  {RaceType::Won, 2, {1, 1, 0, 2500}},
        {RaceType::Won, 3, {1, 1, 0, 2000}},  {RaceType::Won, 4, {1, 1, 0, 1000}},
        {RaceType::Lost, 6, {1, 0, 1, 1000}}, {RaceType::Lost, 1, {1, 0, 1, 1000}},
    };
    for (const Case& c : cases) {
        auto store = skid::SettingsStore::openInMemory();
        HistoryMaker::createRecordIfAbsent(*store);
        HistoryMaker::AddRace(*store, c.status, c.position);
        EXPECT_EQ(recordIn(*store), c.after)
            << (c.status == RaceType::Won ? "won" : "lost") << " in position " << c.position;
    }
}

TEST(HistoryMakerTest, AddCashStartsFromZeroWithoutARecordAndStaysInRange) {
    auto store = skid::SettingsStore::openInMemory();
    HistoryMaker::AddCash(*store, 1500);
    EXPECT_EQ(store->getInt(HistoryMaker::CashKey), 1500);

    // The first prize of 3000 would pass the largest int by 2990, so the sum has to stop at that
    // limit.
    store->setInt(HistoryMaker::CashKey, std::numeric_limits<int>::max() - 10);
    HistoryMaker::AddRace(*store, RaceType::Won, 1);
    EXPECT_EQ(store->getInt(HistoryMaker::CashKey), std::numeric_limits<int>::max())
        << "a huge balance must not wrap round to a debt";
}

}  // namespace
