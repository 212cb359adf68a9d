#pragma once
// The player record (races, wins, losses, cash) in the settings store: the one home of its four keys
// and of the updates a race result and a cash change make to them. Holds no state of its own.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/storage/SettingsStore.hpp"
#include "progression/RaceType.hpp"

class HistoryMaker {
  public:
    // Stored under unreadable names so the record is not an obvious thing to edit by hand.
    static constexpr std::string_view TotalRacesKey = "asheepnow374";
    static constexpr std::string_view WonRacesKey = "sdawioncbuf646";
    static constexpr std::string_view LostRacesKey = "asdmwih8c264";
    static constexpr std::string_view CashKey = "dajwidacaw322";

    static constexpr int StartingCash = 1000;

    // Balance := stored balance (0 when absent) + cashtoadd, held inside the int range.
    static void AddCash(skid::SettingsStore& store, int cashtoadd);
    // One finished race of player 1, position counted from 1; a win in the first three pays
    // 3000 / position, rounded.
    static void AddRace(skid::SettingsStore& store, RaceType status, int position);
    // Cash paid for a race result.
    static int cashForRace(RaceType status, int position);
    // Takes `price` from the balance and stores `bought` in the same write, so a kill leaves either
    // the old balance and values or the new ones. False, storing nothing, when the balance is short.
    static bool Spend(skid::SettingsStore& store, int price,
                      std::vector<std::pair<std::string, skid::SettingValue>> bought);
    // Writes a fresh record (cash 1000, no races) when no cash is stored yet; true when it did.
    static bool createRecordIfAbsent(skid::SettingsStore& store);
};
