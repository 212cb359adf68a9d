#pragma once
// Stores the number of human players and the game mode that the menu's buttons choose. A store that
// holds neither yet gets Arcade and one player when the menu opens: a race started without a stored
// mode would create no car at all.
#include <string>

#include "platform/engine/Component.hpp"

class MainMenuManageChooses : public skid::Component {
    SKID_COMPONENT(MainMenuManageChooses)
  public:
    MainMenuManageChooses();
    void onCreate() override;

    // "Solo" or "Multi"; any other text stores nothing.
    void Choose_Solo_Or_Multi(std::string newMode);
    // "Arcade" or "TimeTrial"; any other text stores nothing.
    void Choose_GameMode(std::string newMode);
};
