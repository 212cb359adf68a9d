#pragma once
// Turns Bullet's contact manifolds into events: volume pairs (collider against collider) and solid
// contacts (body or static collider against another) are followed from step to step by stable ids,
// so each enter, exit and contact begin is reported once, in id order, whatever the memory layout.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

#include "platform/engine/Ref.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/physics/Collider.hpp"

namespace skid {

struct ColliderEntry;

// One side of a pair: the collider, its object, and the object of the body it rides on.
struct PairParty {
    Ref<Collider> collider;
    Ref<SceneObject> object;
    Ref<SceneObject> bodyObject;  // empty for a static collider
};

struct VolumeEvent {
    bool enter = true;
    std::uint64_t idA = 0, idB = 0;
    PairParty a, b;
};

struct ContactEvent {
    PairParty a, b;
    float relativeSpeed = 0;
    Vec3 point;
    Vec3 normal;  // from b towards a
};

class ContactTracker {
  public:
    // Reads the manifolds left by the step that just ran.
    void collect(btDispatcher& dispatcher);
    // The collider leaves the world: its volume pairs end, with an exit at the next delivery unless
    // `silently` (its object is being destroyed, or the enter was never delivered).
    void forget(const ColliderEntry& collider, bool silently);

    // Exits from removals first, then this step's exits, enters and contact begins.
    std::vector<VolumeEvent> takeVolumeEvents();
    std::vector<ContactEvent> takeContactEvents();
    // Called when an enter has been delivered, so that its pair's exit will be too.
    void markAnnounced(std::uint64_t idA, std::uint64_t idB);

  private:
    struct Touching {
        std::uint64_t a, b;
        PairParty partyA, partyB;
        bool announced;
    };
    struct VolumeHit {
        std::uint64_t a, b;
        const ColliderEntry* ca;
        const ColliderEntry* cb;
    };
    struct ContactHit {
        std::uint64_t a, b;  // party ids: the body, or the static collider
        const ColliderEntry* ca;
        const ColliderEntry* cb;
        float distance;
        btVector3 point, normal;  // normal from b towards a
    };

    void mergeVolumes();
    void mergeContacts();

    std::vector<Touching> touching_;
    std::vector<std::uint64_t> contactKeys_;  // a, b pairs flattened
    std::vector<VolumeHit> volumeHits_;
    std::vector<ContactHit> contactHits_;
    std::vector<VolumeEvent> queued_;
    std::vector<ContactEvent> contactEvents_;
};

}  // namespace skid
