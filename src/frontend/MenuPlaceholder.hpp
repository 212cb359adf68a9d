#pragma once
// A stand-in for the front end until the real menu pages exist: buttons choose the mode, the
// players, the difficulty and player 1's car, and a track button stores the choices as the real
// menu will and loads that track.
#include <string>
#include <vector>

#include "frontend/RaceChoices.hpp"
#include "platform/engine/Component.hpp"
#include "platform/ui/Text.hpp"

class MenuPlaceholder : public skid::Component {
    SKID_COMPONENT(MenuPlaceholder)
  public:
    // Shows the current choices.
    skid::Ref<skid::Text> txt_Choices;
    // Names of player 1's catalogue, in order, for the display.
    std::vector<std::string> carNames;
    std::vector<std::string> difficultyNames{"Easy", "Medium", "Expert"};

    MenuPlaceholder();
    void describe(skid::Fields& f) override;
    void onStart() override;

    void SetMode(std::string mode);
    void SetPlayers(int players);
    void SetDifficulty(int difficulty);
    void NextCar();
    // Stores the choices and loads the track with this index (build number minus 2).
    void PlayTrack(int trackIndex);

    const RaceChoices& choices() const { return choices_; }

  private:
    void refresh();

    RaceChoices choices_;
};
