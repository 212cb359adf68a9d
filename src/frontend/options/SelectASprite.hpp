#pragma once
// A two-picture switch for a toggle's graphic: the off picture, or the on picture when one is set.
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/ui/Picture.hpp"

class SelectASprite : public skid::Component {
    SKID_COMPONENT(SelectASprite)
  public:
    std::string SpriteOFF;
    std::string SpriteON;
    skid::Ref<skid::Picture> sr;

    SelectASprite();
    void describe(skid::Fields& f) override;
    void onStart() override;

    void F_Sprite_OFF();
    void F_Sprite_ON();
};
