/*
 * Takes over the callback Bullet runs for each overlapping pair and either drops the pair or lets
 * the default callback handle it. After a default pass, the compound's update revision is stored
 * under the pair's algorithm, and the next step's test compares against it. A body and mesh pair
 * therefore has to go through Bullet at least once before it can be skipped, and the record goes
 * when the algorithm is freed.
 */
#include "platform/physics/QuietPairDispatcher.hpp"

#include "platform/physics/BulletMath.hpp"
#include "platform/physics/ColliderEntry.hpp"
#include "platform/physics/PairRules.hpp"

namespace skid {
namespace {

struct BodyAndMesh {
    const btCollisionObject* body = nullptr;
    const btCollisionObject* mesh = nullptr;
    const TriangleGrid* grid = nullptr;
};

// The pair's body (a compound) and static mesh with its grid, if it is such a pair.
BodyAndMesh bodyAndMesh(const btBroadphasePair& pair) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Either proxy may be the body, so both orders are tried; the swap sits in the loop's
    // increment so that the continue below reaches it too.
    for (int turn = 0; turn < 2; ++turn, std::swap(a, b)) {
        const PhysicsNode* mesh = PairRules::nodeOf(b);
        if (!a->getCollisionShape()->isCompound() || !mesh || mesh->owner || !mesh->collider ||
            !mesh->collider->shape || !mesh->collider->shape->grid)
            continue;
        return {a, b, mesh->collider->shape->grid.get()};
    }
    // The null grid in this empty result is what callers test for "not such a pair".
    return {};
}

bool inside(const btVector3& low, const btVector3& high, const btVector3& outerLow,
            const btVector3& outerHigh) {
    return low.x() >= outerLow.x() && low.y() >= outerLow.y() && low.z() >= outerLow.z() &&
           high.x() <= outerHigh.x() && high.y() <= outerHigh.y() && high.z() <= outerHigh.z();
}

}  // namespace

QuietPairDispatcher::QuietPairDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
    setNearCallback(&QuietPairDispatcher::nearCallback);
}

void QuietPairDispatcher::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                       const btDispatcherInfo& info) {
    auto& self = static_cast<QuietPairDispatcher&>(dispatcher);
    // With skipping off the test is not run, but passes are still recorded, so the records are
    // current when it is turned on again.
    if (self.skipping_ && self.quiet(pair)) {
        ++self.skipped_;
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    // Must follow the default callback, which creates the algorithm of a new pair; before it there
    // would be no key to record under.
    self.passed(pair);
}

bool QuietPairDispatcher::quiet(const btBroadphasePair& pair) {
    const BodyAndMesh p = bodyAndMesh(pair);
    if (!p.grid || !pair.m_algorithm)
        return false;
    const auto& compound = static_cast<const btCompoundShape&>(*p.body->getCollisionShape());
    const auto seen = revisions_.find(pair.m_algorithm);
    if (seen == revisions_.end() || seen->second != compound.getUpdateRevision())
        return false;
    // Emptied by hand because getAllContactManifolds appends to the array; resizing to 0 keeps its
    // storage for the next pair.
    manifolds_.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds_);
    // Each child shape needs its own manifold: with three children and two manifolds, Bullet still
    // has one to create, so the pass must run.
    if (manifolds_.size() != compound.getNumChildShapes())
        return false;
    for (int i = 0; i < manifolds_.size(); ++i) {
        // Existing contact points need Bullet's refresh to move or expire; skipping would leave
        // them stale.
        if (manifolds_[i]->getNumContacts() > 0)
            return false;
    }
    btVector3 low, high, meshLow, meshHigh;
    compound.getAabb(p.body->getWorldTransform(), low, high);
    p.mesh->getCollisionShape()->getAabb(p.mesh->getWorldTransform(), meshLow, meshHigh);
    if (!inside(low, high, meshLow, meshHigh))
        return false;
    // Bullet looks for triangles within the mesh's margin and its contact distance of each shape.
    const btScalar reach = p.mesh->getCollisionShape()->getMargin() + gContactBreakingThreshold;
    btVector3 localLow, localHigh;
    // The grid is tested in the mesh's own space, so the body's world bounds go through the
    // inverse of the mesh's transform, widened by the reach.
    grownBoundsIn(p.mesh->getWorldTransform().inverse(), low, high, reach, localLow, localHigh);
    return p.grid->clearOf(localLow, localHigh);
}

void QuietPairDispatcher::freeCollisionAlgorithm(void* algorithm) {
    // The key is an address that a later algorithm may be given again, so a record left behind
    // could match a pair that has never been passed.
    revisions_.erase(static_cast<const btCollisionAlgorithm*>(algorithm));
    btCollisionDispatcher::freeCollisionAlgorithm(algorithm);
}

void QuietPairDispatcher::passed(const btBroadphasePair& pair) {
    const BodyAndMesh p = bodyAndMesh(pair);
    if (p.grid && pair.m_algorithm)
        revisions_[pair.m_algorithm] =
            static_cast<const btCompoundShape&>(*p.body->getCollisionShape()).getUpdateRevision();
}

}  // namespace skid
