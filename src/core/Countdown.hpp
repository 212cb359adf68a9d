#pragma once
// The start countdown of a race: one text per second with its sound, and the release of the race
// through Game_Manager.RaceStart when the display reaches zero. Lives on the "Game_Manager" object.
#include <string>
#include <vector>

#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Component.hpp"
#include "platform/ui/Text.hpp"

// Game_Manager carries a Countdown and the countdown refers back to it.
class Game_Manager;

class Countdown : public skid::Component {
    SKID_COMPONENT(Countdown)
  public:
    bool b_Pause = false;
    bool b_ActivateCountdown = false;
    float Timer = 0;
    std::string LastTimer;
    skid::Ref<skid::Text> txt_Countdown;
    std::vector<std::string> list_Txt;
    // Clip names, index for index with list_Txt; "" plays nothing.
    std::vector<std::string> list_Audio;
    skid::Ref<skid::AudioSource> _audio;
    skid::Ref<Game_Manager> gameManager;

    Countdown();
    ~Countdown() override;

    void describe(skid::Fields& f) override;
    void onStart() override;
    void onFrame() override;

    void F_Countdown();
    void Pause();

    // RaceStart has been called by this countdown.
    bool raceReleased() const { return released_; }

  private:
    void showStep(int index);
    void release();

    bool released_ = false;
};
