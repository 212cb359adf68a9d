/*
 * Swaps the sprite of the picture found on its own object, on request by message.
 */
#include "frontend/options/SelectASprite.hpp"

SelectASprite::SelectASprite() {
    registerMessage("F_Sprite_OFF", &SelectASprite::F_Sprite_OFF);
    registerMessage("F_Sprite_ON", &SelectASprite::F_Sprite_ON);
}

void SelectASprite::describe(skid::Fields& f) {
    f("SpriteOFF", SpriteOFF)("SpriteON", SpriteON)("sr", sr);
}

void SelectASprite::onStart() {
    sr = object().getComponent<skid::Picture>();
    // With no off sprite set, the picture's initial one is kept, so it must be read before
    // F_Sprite_ON replaces it.
    if (SpriteOFF.empty() && sr)
        SpriteOFF = sr->sprite;
}

void SelectASprite::F_Sprite_OFF() {
    if (sr)
        sr->sprite = SpriteOFF;
}

void SelectASprite::F_Sprite_ON() {
    if (sr && !SpriteON.empty())
        sr->sprite = SpriteON;
}
