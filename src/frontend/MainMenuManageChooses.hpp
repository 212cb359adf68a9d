#pragma once
// Stores the number of human players and the game mode that the menu's buttons choose.
#include <string>

#include "platform/engine/Component.hpp"

class MainMenuManageChooses : public skid::Component {
    SKID_COMPONENT(MainMenuManageChooses)
  public:
    MainMenuManageChooses();

    // "Solo" or "Multi"; any other text stores nothing.
    void Choose_Solo_Or_Multi(std::string newMode);
    // "Arcade" or "TimeTrial"; any other text stores nothing.
    void Choose_GameMode(std::string newMode);
};
