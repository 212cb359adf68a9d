#pragma once
// The banner shown when the race is over: to the scene's text ("FINISH!") it adds the human
// player's finishing place, or both players' places after a two-player race.
#include <string>

#include "platform/engine/Component.hpp"
#include "race/LapCounter.hpp"

class FinishBanner : public skid::Component {
    SKID_COMPONENT(FinishBanner)
  public:
    // Found on the track when empty.
    skid::Ref<LapCounter> lapCounter;

    void describe(skid::Fields& f) override { f("lapCounter", lapCounter); }
    void onCreate() override;
    void onEnabled() override;

    // The banner for the places of the human players (0 = not placed); a lone car's race has none.
    static std::string text(const std::string& title, int carsInRace, int firstPlace, int secondPlace);

  private:
    std::string title_;
};
