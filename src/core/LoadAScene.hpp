#pragma once
// Scene changes bound to controls: load a scene by build number, or reload the current one (restart
// the race), the latter followed by the default advertisement outside the title scene.
#include <string>

#include "platform/engine/Component.hpp"

class LoadAScene : public skid::Component {
    SKID_COMPONENT(LoadAScene)
  public:
    LoadAScene();

    void LoadASceneWithThisNumber(int value);
    void ReloadAScene();

    skid::TimedSequence E_Load_LCD(std::string value);
    skid::TimedSequence E_Load_LCD_With_Int(int value);
};
