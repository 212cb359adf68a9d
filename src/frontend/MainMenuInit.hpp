#pragma once
// Decides, when the menu scene opens, which page comes first (the after-race page when the menu is
// entered from a race, the first page otherwise) and which objects the game mode shows: the
// leaderboard in TimeTrial, the difficulty display in Arcade.
#include "frontend/Menu_Manager.hpp"
#include "platform/engine/Component.hpp"
#include "platform/ui/MenuFocus.hpp"

class MainMenuInit : public skid::Component {
    SKID_COMPONENT(MainMenuInit)
  public:
    static constexpr int kFirstPage = 0;
    static constexpr int kAfterRacePage = 2;

    skid::Ref<Menu_Manager> menuManager;
    skid::Ref<skid::MenuFocus> eventSystem;
    // Focused when the menu opens after a race, and on any other opening.
    skid::Ref<skid::SceneObject> Case01_FirstSelected, Case02_FirstSelected;
    skid::Ref<skid::SceneObject> leaderboard, leaderboardShadow;
    skid::Ref<skid::SceneObject> difficulty_01, difficulty_02, difficulty_03, difficulty_04;

    MainMenuInit();
    void describe(skid::Fields& f) override;
    void onCreate() override;

    // Shows the stored mode's objects; the mode buttons call it too, so the track page follows a
    // change of mode without reopening the menu.
    void ShowObjectsOfTheGameMode();
};
