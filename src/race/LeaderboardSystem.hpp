#pragma once
// The time-trial leaderboard. In a track scene: the name entry (a rotating letter wheel, up to
// MaxLetter characters) that appends the time just driven to the track's stored board. In the menu:
// the selected track's board, best time first.
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/ui/Text.hpp"

class LeaderboardSystem : public skid::Component {
    SKID_COMPONENT(LeaderboardSystem)
  public:
    int MaxLetter = 5;
    // The wheel in order; an empty entry enters a space. A comma never reaches the stored name.
    std::vector<std::string> arrChara;
    skid::RefList<skid::Text> txt_Center;
    skid::Ref<skid::Text> txt_PlayerName;
    int OffsetLetter = 4;
    int cmpt = 0;
    int StartChara = 0;
    skid::Ref<skid::Text> txt_Leaderboard_Score;
    skid::Ref<skid::Text> txt_OnLeaderboard_LCD_Name;
    skid::Ref<skid::Text> txt_OnLeaderboard_Position;
    skid::Ref<skid::Text> txt_OnLeaderboard_Name;
    skid::Ref<skid::Text> txt_OnLeaderboard_Score;
    skid::Ref<skid::Text> txt_OnLeaderboard_Loop;
    int MaxScoreDisplay = 50;

    LeaderboardSystem();
    void describe(skid::Fields& f) override;
    void onStart() override;

    void Display_Letter();
    void Display_Next_Letter();
    void Display_Last_Letter();
    void AddLetter();
    void SupprLetter();
    void Validate();
    // Shows the stored "CurrentScore" (milliseconds) in the leaderboard's time format.
    void InitPlayerScore();
    // The board of the track selected in the menu's track table.
    void UpdateLeaderboard();
    // The stored board of the track scene `sceneName`, best time first, under its display name.
    void showBoard(const std::string& sceneName, const std::string& displayName);

    // The character the selection cell shows (the visible cell OffsetLetter).
    std::string selectableCharacter() const;
    std::string F_Timer(float value) const;
    std::string PlayerName() const;
    int PlayerScore() const;

  private:
    void setPlayerName(const std::string& name);
    void clearColumns();
    void warnOnceAboutDamage(const std::string& key, int skipped);

    std::set<std::string> reportedKeys_;
};
