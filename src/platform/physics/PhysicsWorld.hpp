#pragma once
// The physics of one scene on Bullet: after the onPhysicsStep hooks of each fixed step it runs one
// simulation step, moves the objects of bodies, and delivers volume and contact events. Also answers
// ray, line and box queries against the colliders that are enabled on active objects.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/SceneSystem.hpp"
#include "platform/math/Quat.hpp"
#include "platform/physics/RaycastHit.hpp"

namespace skid {

class WorldCore;

inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
// What rays hit unless told otherwise: every layer but "Ignore Raycast".
inline constexpr std::uint32_t kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);
inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

// Events, delivered after each step to the live components of both colliders' objects and of the
// objects of the bodies they belong to:
// - onVolumeEntered/onVolumeExited once per pair of colliders, one of them a trigger, when at least
//   one side belongs to a body. Disabling a collider or deactivating its object inside a volume ends
//   the pair with an exit at the next step; a destroyed collider leaves without one.
// - onContact once when two solids start touching, per pair of parties (a body with all its
//   colliders, or a static collider), if one party is dynamic; again only after they separate. The
//   speed is that of the two parties at the contact point, taken before the step; the normal
//   points from the other party towards the receiver.
// Exits come first, then enters, then contacts, each in the order the colliders were enabled.
class PhysicsWorld final : public SceneSystem {
  public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    void integrate(float step) override;

    Vec3 gravity() const;
    void setGravity(Vec3 gravity);
    // Layers 0..31; pairs of layers switched off neither collide nor report volume events.
    void setLayerCollision(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;

    // Nearest hit along the ray. A collider the ray starts inside is not reported. Queries see
    // colliders where the last integration left them (teleports apply at the next step); colliders
    // enabled or disabled since then are already in or out. The ray passes through every collider
    // of the body on `passThrough` (a car looking out from inside itself).
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfiniteDistance,
                                      std::uint32_t layerMask = kDefaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::Ignore,
                                      const SceneObject* passThrough = nullptr);
    std::optional<RaycastHit> linecast(Vec3 from, Vec3 to, std::uint32_t layerMask = kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore);
    // Colliders touching the box, each once, in the order they were enabled.
    std::vector<Collider*> overlapBox(Vec3 center, Vec3 halfExtents, Quat rotation = Quat::identity(),
                                      std::uint32_t layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Ignore);

    std::uint64_t stepCount() const;
    WorldCore& core() { return *core_; }

  private:
    std::unique_ptr<WorldCore> core_;
};

}  // namespace skid
