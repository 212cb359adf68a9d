#pragma once
// The Arcade results board: four rows by finishing position, each with the driver's label and race
// time (or a waiting text while that car still races). Drawing player 1's row the first time records
// the race in the player record and shows the default advertisement.
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/ui/Text.hpp"
#include "race/LapCounter.hpp"

class TimeResult : public skid::Component {
    SKID_COMPONENT(TimeResult)
  public:
    skid::RefList<skid::Text> Player_Name;
    skid::RefList<skid::Text> Player_Time;
    skid::Ref<LapCounter> lapCounter;
    std::string TextWhenPlayerIsInRace = "Waiting...";
    bool useCarName = false;
    std::string stringForPlayerText = "P";
    std::string stringForCPUText = "CPU ";
    bool isRaceAdded = false;

    TimeResult();
    void describe(skid::Fields& f) override;
    void onFrame() override;

    // Fills row `numText` (position − 1) from race slot `value`.
    void PlayerName(int numText, int value);
    // A new race on this board will be recorded again.
    void RestartGame() { isRaceAdded = false; }
    std::string F_Timer(float value) const;

  private:
    std::string labelOf(const CarController* car, int numText);
    void recordRace(int position);
};
