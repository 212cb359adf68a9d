#pragma once
// The Bullet side of a PhysicsWorld: the registered bodies and colliders, the structural rebuilds
// their changes ask for, and one integration (sync, step, write back, events).
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/physics/BodyBuilder.hpp"
#include "platform/physics/BodyEntry.hpp"
#include "platform/physics/ColliderEntry.hpp"
#include "platform/physics/ContactTracker.hpp"
#include "platform/physics/LayerMatrix.hpp"
#include "platform/physics/PairRules.hpp"
#include "platform/physics/WorldQueries.hpp"

namespace skid {

class QuietPairDispatcher;
class StaticSweep;

class WorldCore {
  public:
    WorldCore();
    ~WorldCore();
    WorldCore(const WorldCore&) = delete;
    WorldCore& operator=(const WorldCore&) = delete;

    // From the components' onEnabled and onDisabled.
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);

    // Builds what registrations and field changes asked for; cheap when nothing did.
    void flush();
    void integrate(float step);

    void setGravity(Vec3 gravity);
    Vec3 gravity() const { return builder_->gravity(); }
    void setLayerCollision(int a, int b, bool collide);
    const LayerMatrix& layers() const { return matrix_; }

    BodyBuilder& builder() { return *builder_; }
    WorldQueries& queries() { return *queries_; }
    StaticSweep& staticSweep() { return *sweep_; }
    QuietPairDispatcher& dispatcher() { return *dispatcher_; }
    std::uint64_t steps() const { return steps_; }

  private:
    void detectChanges();
    void resolve(ColliderEntry& c);
    void leaveRole(ColliderEntry& c);
    void rebuildShape(ColliderEntry& c);
    void addStandalone(ColliderEntry& c);
    void removeStandalone(ColliderEntry& c);
    void placeStandalone(ColliderEntry& c, bool force);
    void syncBodies();
    void sweepFastBodies();
    void writeBack();
    void retire(std::unique_ptr<BuiltShape> shape);

    LayerMatrix matrix_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<QuietPairDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<PairRules> rules_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<BodyBuilder> builder_;
    std::unique_ptr<WorldQueries> queries_;
    std::unique_ptr<StaticSweep> sweep_;
    ContactTracker tracker_;

    std::vector<std::unique_ptr<BodyEntry>> bodies_;         // in id order
    std::vector<std::unique_ptr<ColliderEntry>> colliders_;  // in id order
    std::vector<std::unique_ptr<BuiltShape>> retired_;       // freed once nothing points at them
    std::uint64_t nextId_ = 1;
    std::uint64_t steps_ = 0;
    bool dirty_ = false;
    bool resolveAll_ = false;
    bool layersChanged_ = false;
};

}  // namespace skid
