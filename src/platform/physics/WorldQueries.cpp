/*
 * Answers ray and box queries by giving Bullet a callback that filters in two stages.
 * needsCollision first drops whole objects by their node's layer mask and trigger flag, then
 * addSingleResult finds the collider behind each reported hit and tests it on its own layer.
 * raycast keeps the nearest accepted hit and converts Bullet's fraction into a distance and point,
 * while overlapBox gathers touching colliders and tidies the list afterwards. Unusable input gives
 * an empty result and one warning per kind of query.
 */
#include "platform/physics/WorldQueries.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/physics/BodyEntry.hpp"
#include "platform/physics/BulletMath.hpp"
#include "platform/physics/ColliderEntry.hpp"
#include "platform/physics/LayerMatrix.hpp"
#include "platform/physics/PairRules.hpp"
#include "platform/physics/ShapeFactory.hpp"

namespace skid {
namespace {

// A threshold rather than a cap: raycast shortens rays longer than this only when the world's far
// corner is nearer than their end.
constexpr float kLongRay = 1000.0f;

// The coarse test. One layer shared with the mask is enough, so a node covering several layers can
// pass here and still have single colliders refused by colliderWanted.
bool nodeWanted(const PhysicsNode* n, std::uint32_t mask, QueryTriggers triggers) {
    return n && (n->layers & mask) && (!n->trigger || triggers == QueryTriggers::Collide);
}

// The exact test on one collider. Entries already removed, or whose object is being destroyed, may
// still be reported by Bullet and must not reach a caller.
bool colliderWanted(const ColliderEntry* c, std::uint32_t mask, QueryTriggers triggers) {
    return c && !c->removed && (LayerMatrix::bit(c->layer) & mask) &&
           (!c->built.trigger || triggers == QueryTriggers::Collide) && !c->object->isBeingDestroyed();
}

// Bullet finds where a ray meets a box, sphere or capsule with an iterative cast that reports a hit
// once the ray comes within a centimetre of the shape; farther than this it cannot report one.
constexpr btScalar kConvexRayReach = 0.05f;

// Whether the segment a→b misses the box [low, high].
bool segmentMissesBox(const btVector3& a, const btVector3& b, const btVector3& low, const btVector3& high) {
    // Slab test: [enter, leave] is the part of the segment, as fractions, inside the slabs checked
    // so far. With x from 0 to 10 and a box from 4 to 6, x leaves 0.4 to 0.6; if y then gives 0.7
    // to 0.9, enter exceeds leave and the segment misses.
    const btVector3 d = b - a;
    btScalar enter = 0, leave = 1;
    for (int k = 0; k < 3; ++k) {
        // Along an axis with no movement the division below would blow up. The start point alone
        // decides: outside the slab is a miss, inside leaves the range as it was.
        if (std::fabs(d[k]) < btScalar(1e-12)) {
            if (a[k] < low[k] || a[k] > high[k])
                return true;
            continue;
        }
        btScalar t0 = (low[k] - a[k]) / d[k], t1 = (high[k] - a[k]) / d[k];
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave)
            return true;
    }
    return false;
}

// Whether the segment passes clear of a convex shape's bounds, taken in the shape's own frame.
bool passesClearOf(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                   const btVector3& to) {
    // Taking the bounds under an identity pose and moving the ray into the shape's frame keeps
    // them tight for a rotated box; world-aligned bounds would grow with the rotation.
    btTransform identity;
    identity.setIdentity();
    btVector3 low, high;
    shape.getAabb(identity, low, high);
    const btVector3 reach(kConvexRayReach, kConvexRayReach, kConvexRayReach);
    return segmentMissesBox(pose.invXform(from), pose.invXform(to), low - reach, high + reach);
}

class RayCallback final : public btCollisionWorld::RayResultCallback {
  public:
    RayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask, QueryTriggers triggers,
                const SceneObject* passThrough)
        : from_(from), to_(to), mask_(mask), triggers_(triggers), passThrough_(passThrough) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsNode* n = PairRules::nodeOf(proxy);
        // Skipping a body here costs nothing; stepping through its colliders would cost a ray each.
        if (passThrough_ && n && n->owner && n->owner->object == passThrough_)
            return false;
        return nodeWanted(n, mask_, triggers_) &&
               !passesClear(*static_cast<const btCollisionObject*>(proxy->m_clientObject), *n);
    }

    // A compound's child index arrives in m_triangleIndex; -1 stands for a hit that carries no
    // shape info.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* c = PairRules::colliderOf(PairRules::nodeOf(r.m_collisionObject), child);
        // Rejecting leaves the closest fraction alone, so colliders further along still count.
        if (!colliderWanted(c, mask_, triggers_))
            return m_closestHitFraction;
        // Fraction, object, collider and normal change together, so they describe the same hit.
        // Lowering the fraction also shortens the segment that passesClear tests for later
        // objects.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hit = c;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }

    // Null until a collider is accepted, which is how raycast tells a hit from a miss.
    ColliderEntry* hit = nullptr;
    btVector3 normal{0, 0, 0};

  private:
    // A static box, sphere, capsule or mesh the ray passes well clear of before its nearest hit so
    // far: Bullet's own test could report nothing nearer, so it need not run. Bodies are left to
    // Bullet: rays that reach a body's bounds nearly always pass close to its shapes.
    bool passesClear(const btCollisionObject& object, const PhysicsNode& node) const {
        const btCollisionShape& shape = *object.getCollisionShape();
        // Only the stretch up to the nearest hit matters: with a closest fraction of 0.3, a 100
        // unit ray is tested over its first 30 units.
        const btVector3 end = from_ + (to_ - from_) * m_closestHitFraction;
        if (shape.isConvex())
            return passesClearOf(shape, object.getWorldTransform(), from_, end);
        // A non-convex shape without a grid cannot be ruled out here, so it goes on to Bullet's
        // own test.
        const BuiltShape* built = node.collider ? node.collider->shape.get() : nullptr;
        if (!built || !built->grid)
            return false;
        const btTransform& pose = object.getWorldTransform();
        const btVector3 a = pose.invXform(from_), b = pose.invXform(end);
        // The grid is asked about the box around the segment, not the segment itself. A long
        // diagonal ray gives a large box, which can only cost a missed skip, not a lost hit.
        btVector3 low = a, high = a;
        low.setMin(b);
        high.setMax(b);
        return built->grid->clearOf(low, high);
    }

    btVector3 from_, to_;
    std::uint32_t mask_;
    QueryTriggers triggers_;
    const SceneObject* passThrough_;
};

class BoxCallback final : public btCollisionWorld::ContactResultCallback {
  public:
    BoxCallback(const btCollisionObject& query, std::uint32_t mask, QueryTriggers triggers)
        : query_(query), mask_(mask), triggers_(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return nodeWanted(PairRules::nodeOf(proxy), mask_, triggers_);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet can also report pairs that are near but still apart; a positive distance is such
        // a gap, and zero counts as touching.
        if (cp.getDistance() > 0)
            return 0;
        // Either side may be the query box.
        const bool queryFirst = w0->getCollisionObject() == &query_;
        const btCollisionObject* other = queryFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        ColliderEntry* c = PairRules::colliderOf(PairRules::nodeOf(other), queryFirst ? index1 : index0);
        // A collider is added once per contact point, so found may hold duplicates until
        // overlapBox removes them.
        if (colliderWanted(c, mask_, triggers_))
            found.push_back(c);
        return 0;
    }

    std::vector<ColliderEntry*> found;

  private:
    // Compared by address to tell the two sides apart, so the query object must outlive the
    // callback.
    const btCollisionObject& query_;
    std::uint32_t mask_;
    QueryTriggers triggers_;
};

}  // namespace

void WorldQueries::warnOnce(bool& flag, const char* text) {
    if (!flag)
        Log::warning(text);
    flag = true;
}

// The farthest point of a box from any origin is one of its corners. The bits of corner pick low
// or high per axis: 5 is binary 101, giving high x, low y, high z. The extra unit keeps the ray
// from ending exactly on that corner.
float WorldQueries::reach(Vec3 origin) const {
    btVector3 lo, hi;
    world_.getBroadphase()->getBroadphaseAabb(lo, hi);
    float far = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const btVector3 p((corner & 1) ? hi.x() : lo.x(), (corner & 2) ? hi.y() : lo.y(),
                          (corner & 4) ? hi.z() : lo.z());
        far = std::max(far, float((p - toBt(origin)).length()));
    }
    return far + 1.0f;
}

// The direction need not be unit length and does not scale the range: (0, 0, 2) with maxDistance
// 10 still covers 10 units. An infinite maxDistance is accepted and cut down to reach; a zero or
// negative one gives no hit without a warning.
std::optional<RaycastHit> WorldQueries::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                std::uint32_t mask, QueryTriggers triggers,
                                                const SceneObject* passThrough) {
    const float length = direction.magnitude();
    if (!isFinite(origin) || !std::isfinite(length) || length < 1e-6f || std::isnan(maxDistance)) {
        warnOnce(warnedRay_,
                 "Raycast with a zero or invalid origin, direction or length is ignored "
                 "(reported once per scene)");
        return std::nullopt;
    }
    if (maxDistance <= 0)
        return std::nullopt;
    const Vec3 dir = direction / length;
    // Bullet reports hits as fractions of the ray, so a huge ray loses precision; a long one only
    // needs to cross the whole world.
    const float distance = maxDistance > kLongRay ? std::min(maxDistance, reach(origin)) : maxDistance;
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + dir * distance);
    RayCallback cb(from, to, mask, triggers, passThrough);
    world_.rayTest(from, to, cb);
    if (!cb.hit)
        return std::nullopt;
    const ColliderEntry& c = *cb.hit;
    RaycastHit hit;
    // The fraction is relative to the shortened ray, so it must be scaled by distance and not by
    // maxDistance: 0.25 of a 200 unit ray is 50.
    hit.distance = float(cb.m_closestHitFraction) * distance;
    hit.point = origin + dir * hit.distance;
    hit.normal = toVec(cb.normal.normalized());
    hit.collider = c.component;
    hit.object = c.object;
    // A collider without a body reports a null body, but bodyObject falls back to its own object.
    hit.body = c.body ? c.body->component : nullptr;
    hit.bodyObject = c.body ? c.body->object : c.object;
    hit.tag = c.object->tag();
    return hit;
}

std::vector<Collider*> WorldQueries::overlapBox(Vec3 center, Vec3 halfExtents, Quat rotation,
                                                std::uint32_t mask, QueryTriggers triggers) {
    if (!isFinite(center) || !isFinite(halfExtents) || halfExtents.x <= 0 || halfExtents.y <= 0 ||
        halfExtents.z <= 0) {
        warnOnce(warnedBox_,
                 "Box overlap with an invalid centre or non-positive half extents is ignored "
                 "(reported once per scene)");
        return {};
    }
    // The box and query object live on the stack for this one call and are not added to the world.
    btBoxShape box(toBt(halfExtents));
    box.setMargin(ShapeFactory::boxMargin(halfExtents));
    btCollisionObject query;
    query.setCollisionShape(&box);
    query.setWorldTransform(toBt(center, rotation.normalized()));
    BoxCallback cb(query, mask, triggers);
    world_.contactTest(&query, cb);
    // Sorting by id puts duplicates side by side, as std::unique needs, and frees the result from
    // Bullet's reporting order: ids 7, 3, 7 become 3, 7.
    std::sort(cb.found.begin(), cb.found.end(),
              [](const ColliderEntry* x, const ColliderEntry* y) { return x->id < y->id; });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    std::vector<Collider*> out;
    out.reserve(cb.found.size());
    for (ColliderEntry* c : cb.found)
        out.push_back(c->component);
    return out;
}

}  // namespace skid
