#pragma once
// Which Bullet objects may touch: never two parts of the same body, never two things with no body,
// and only layers the matrix lets collide. Also combines friction per collider, not per body.
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include "platform/physics/PhysicsNode.hpp"

class btCollisionObject;

namespace skid {

struct ColliderEntry;

class PairRules final : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

    // Points Bullet's process-wide compound and material hooks at these rules. They read only the
    // shapes' and objects' own records, so every world may share them.
    static void installBulletHooks();

    static const PhysicsNode* nodeOf(const btCollisionObject* object);
    static const PhysicsNode* nodeOf(const btBroadphaseProxy* proxy);
    // The collider a node stands for; for a body, its compound child `childIndex`.
    static ColliderEntry* colliderOf(const PhysicsNode* node, int childIndex);
};

}  // namespace skid
