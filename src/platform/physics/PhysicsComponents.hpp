#pragma once
// Registers the physics components with a type registry (the content module's ComponentRegistry),
// so scene files can name them. A template, because this module does not depend on content.
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/LayerCollisions.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace skid {

template <class Registry>
void registerPhysicsComponents(Registry& registry) {
    registry.template registerType<RigidBody>();
    registry.template registerType<BoxCollider>();
    registry.template registerType<SphereCollider>();
    registry.template registerType<CapsuleCollider>();
    registry.template registerType<MeshCollider>();
    registry.template registerType<LayerCollisions>();
}

}  // namespace skid
