#pragma once
// The title page, the first scene the game opens: it waits, marks that the menu is not entered from
// a race, and loads the menu scene (build number 1). It can erase every stored setting first.
#include "platform/engine/Component.hpp"

class InitPage : public skid::Component {
    SKID_COMPONENT(InitPage)
  public:
    static constexpr int kMenuBuildIndex = 1;

    float WaitDuration = 2.0f;
    bool ForceSettingsInitialization = false;

    InitPage();

    void describe(skid::Fields& f) override;
    void onCreate() override;

    skid::TimedSequence F_WaitBeforeLaunchingGame();
};
