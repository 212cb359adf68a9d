/*
 * Applies race results and cash changes to the player record. Each update reads the current value
 * from the store, works out the new one and writes it back, so no copy can go stale between calls.
 * AddRace builds on cashForRace and AddCash, while Spend puts the payment and the purchase into
 * one write.
 */
#include "progression/HistoryMaker.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/engine/Log.hpp"
#include "platform/storage/SettingsStore.hpp"

namespace {

std::int32_t clampedSum(std::int32_t a, std::int32_t b) {
    // Adding in 64 bits avoids signed overflow: 2147483647 + 1 is computed in full, then held at
    // 2147483647.
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void increment(skid::SettingsStore& store, std::string_view key) {
    store.setInt(key, clampedSum(store.getInt(key), 1));
}

}  // namespace

void HistoryMaker::AddCash(skid::SettingsStore& store, int cashtoadd) {
    store.setInt(CashKey, clampedSum(store.getInt(CashKey), cashtoadd));
}

int HistoryMaker::cashForRace(RaceType status, int position) {
    if (status != RaceType::Won || position < 1 || position > 3)
        return 0;
    // First place pays 3000, second 1500 and third 1000.
    return static_cast<int>(std::lround(3000.0 / position));
}

void HistoryMaker::AddRace(skid::SettingsStore& store, RaceType status, int position) {
    skid::Log::debug("AddRaceCallsCount");
    increment(store, TotalRacesKey);
    increment(store, status == RaceType::Won ? WonRacesKey : LostRacesKey);
    if (const int cash = cashForRace(status, position))
        AddCash(store, cash);
}

bool HistoryMaker::Spend(skid::SettingsStore& store, int price,
                         std::vector<std::pair<std::string, skid::SettingValue>> bought) {
    const int cash = store.getInt(CashKey);
    if (cash < price)
        return false;
    // With 1500 in cash and a price of 1200, the entry added here stores 300 next to the purchased
    // values.
    bought.emplace_back(std::string(CashKey), clampedSum(cash, -price));
    return store.setAll(bought);
}

bool HistoryMaker::createRecordIfAbsent(skid::SettingsStore& store) {
    // The cash key alone decides whether a record exists; when it is there, the race counters are
    // left untouched.
    if (store.hasKey(CashKey))
        return false;
    store.setInt(CashKey, StartingCash);
    store.setInt(LostRacesKey, 0);
    store.setInt(WonRacesKey, 0);
    store.setInt(TotalRacesKey, 0);
    return true;
}
