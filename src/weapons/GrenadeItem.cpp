/*
 * Moves the grenade forward by Speed times the frame time until isDestroyed is set, after which it
 * stays where it exploded.
 */
#include "weapons/GrenadeItem.hpp"

#include "platform/engine/Scene.hpp"

void GrenadeItem::describe(skid::Fields& f) {
    f("Speed", Speed)("LifeTimeInSeconds", LifeTimeInSeconds)("isDestroyed", isDestroyed);
    f("explosionEffect", explosionEffect)("explosionClip", explosionClip);
}

void GrenadeItem::onFrame() {
    if (isDestroyed)
        return;
    transform().translate({0, 0, Speed * scene().time().deltaTime()}, skid::Space::Self);
}
