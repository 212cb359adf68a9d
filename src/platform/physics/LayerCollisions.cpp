/*
 * Switches off each pair listed in `ignore`; an empty list changes nothing, and disabling the
 * component restores nothing.
 */
#include "platform/physics/LayerCollisions.hpp"

#include "platform/engine/Scene.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace skid {

void LayerCollisions::onEnabled() {
    PhysicsWorld& world = scene().system<PhysicsWorld>();
    for (const LayerPair& pair : ignore)
        world.setLayerCollision(pair.layerA, pair.layerB, false);
}

}  // namespace skid
