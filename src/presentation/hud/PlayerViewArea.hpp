#pragma once
// A HUD group that covers one player's view: the whole window, or that player's half in split
// screen. Messages meant for one player (wrong way, best lap, finish) sit inside it, centred on the
// view they belong to.
#include "platform/engine/Component.hpp"
#include "platform/render/Camera.hpp"

class PlayerViewArea : public skid::Component {
    SKID_COMPONENT(PlayerViewArea)
  public:
    int playerNumber = 1;

    void describe(skid::Fields& f) override { f("playerNumber", playerNumber); }
    void onLateFrame() override;

  private:
    skid::Ref<skid::Camera> view_;
};
