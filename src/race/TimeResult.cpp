/*
 * Redraws the results rows every frame from the lap counter's per-slot lists. onFrame turns each
 * slot's position into a row, PlayerName writes that row, and labelOf chooses the label. labelOf
 * also has a side effect, recording the race, which isRaceAdded holds to once until RestartGame
 * clears it.
 */
#include "race/TimeResult.hpp"

#include <algorithm>

#include "platform/ads/AdService.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/math/TimeText.hpp"
#include "progression/HistoryMaker.hpp"
#include "vehicle/CarController.hpp"

TimeResult::TimeResult() {
    registerMessage("RestartGame", &TimeResult::RestartGame);
}

void TimeResult::describe(skid::Fields& f) {
    f("Player_Name", Player_Name)("Player_Time", Player_Time)("lapCounter", lapCounter)(
        "TextWhenPlayerIsInRace", TextWhenPlayerIsInRace)("useCarName", useCarName)(
        "stringForPlayerText", stringForPlayerText)("stringForCPUText", stringForCPUText)("isRaceAdded",
                                                                                          isRaceAdded);
}

void TimeResult::onFrame() {
    if (!lapCounter)
        return;
    const std::size_t slots = std::min(Player_Name.size(), lapCounter->carPosition.size());
    for (std::size_t i = 0; i < slots; ++i) {
        // The list is indexed by slot and holds positions from 1: slot 2 in position 1 fills row
        // 0.
        const int position = lapCounter->carPosition[i];
        // Slots never ranked (position 0) have no row.
        if (position >= 1 && position <= LapCounter::kSlots)
            PlayerName(position - 1, static_cast<int>(i));
    }
}

void TimeResult::PlayerName(int numText, int value) {
    if (!lapCounter || numText < 0 || value < 0)
        return;
    const auto slot = static_cast<std::size_t>(value);
    const auto row = static_cast<std::size_t>(numText);
    // A slot without a car gives null, which labelOf labels as a CPU driver.
    const CarController* car =
        slot < lapCounter->carController.size() ? lapCounter->carController[slot].get() : nullptr;
    const std::string label = labelOf(car, numText);
    if (row < Player_Name.size() && Player_Name[row])
        Player_Name[row]->text = label;
    if (row < Player_Time.size() && Player_Time[row]) {
        // A slot missing from either list counts as still racing.
        const bool finished = slot < lapCounter->raceFinished.size() && slot < lapCounter->carTime.size() &&
                              lapCounter->raceFinished[slot];
        Player_Time[row]->text = finished ? F_Timer(lapCounter->carTime[slot]) : TextWhenPlayerIsInRace;
    }
}

std::string TimeResult::labelOf(const CarController* car, int numText) {
    if (car && car->playerNumber == 1) {
        // This runs on every frame that draws the row, so without the flag one race would be
        // recorded over and over. Adding 1 turns the row back into a position.
        if (!isRaceAdded)
            recordRace(numText + 1);
        return useCarName ? car->object().name() : stringForPlayerText + "1";
    }
    if (car && useCarName)
        return car->object().name();
    // Player number 2 with b_AutoAcceleration set gets the CPU text.
    const bool secondHuman = car && car->playerNumber == 2 && !car->b_AutoAcceleration;
    return secondHuman ? stringForPlayerText + "2" : stringForCPUText;
}

// Every position on the board counts as a win; only the cash depends on it.
void TimeResult::recordRace(int position) {
    // Set before the services are looked up, so a missing store or ad service does not cause a
    // retry on the next frame.
    isRaceAdded = true;
    if (skid::SettingsStore* store = context().store)
        HistoryMaker::AddRace(*store, RaceType::Won, position);
    if (skid::AdService* ads = context().ads)
        ads->show();
}

std::string TimeResult::F_Timer(float value) const {
    return skid::raceClockText(value);
}
