#pragma once
// The time-trial name entry and the tracks' stored leaderboards.
// Minimal for now: showing the time just driven when the name entry page opens. The letter wheel and
// the records come with the leaderboard's own work.
#include "platform/engine/Component.hpp"
#include "platform/ui/Text.hpp"

class LeaderboardSystem : public skid::Component {
    SKID_COMPONENT(LeaderboardSystem)
  public:
    skid::Ref<skid::Text> txt_Leaderboard_Score;

    void describe(skid::Fields& f) override { f("txt_Leaderboard_Score", txt_Leaderboard_Score); }

    // Shows the stored "CurrentScore" (milliseconds) in the leaderboard's time format.
    void InitPlayerScore();
};
