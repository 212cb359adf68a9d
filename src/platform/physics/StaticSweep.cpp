/*
 * Finds how far a body can travel before one of its shapes meets a static solid.
 * markShapesNearStatics fills moving_ with one record per compound child, then walks the
 * broadphase so that nearby meshes, boxes and other solids mark the children they cannot be
 * separated from. firstTouch sweeps just the marked ones and keeps the smallest fraction. The
 * tests err towards marking: a needless mark costs a sweep, while a missed one would lose a touch.
 */
#include "platform/physics/StaticSweep.hpp"

#include <algorithm>

#include "platform/physics/BulletMath.hpp"
#include "platform/physics/PairRules.hpp"
#include "platform/physics/PhysicsNode.hpp"

namespace skid {
namespace {

using MovingShape = StaticSweep::MovingShape;

// Bullet's convex sweeps report a touch only once the shapes are within a millimetre of each other
// (its point casts within a centimetre), so a shape kept farther than this from a solid all along
// its motion cannot be reported touching it.
constexpr btScalar kClearance = 0.03f;

// An owner means the node belongs to a body. That rules out other bodies and also the swept body
// itself, which would otherwise block its own path.
bool staticSolid(const PhysicsNode* n, std::uint32_t collidesWith) {
    return n && !n->owner && !n->trigger && (n->layers & collidesWith);
}

class StaticSolidsOnly final : public btCollisionWorld::ClosestConvexResultCallback {
  public:
    StaticSolidsOnly(std::uint32_t collidesWith, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), collidesWith_(collidesWith) {}

    // Takes the place of Bullet's group and mask test, so the layer mask decides alone.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return staticSolid(PairRules::nodeOf(proxy), collidesWith_);
    }

  private:
    std::uint32_t collidesWith_;
};

// One separating axis is enough. With a gap of 0.03 and a solid ending at 2, a shape starting at
// 2.02 is not apart and one at 2.04 is.
bool boundsApart(const btVector3& lo0, const btVector3& hi0, const btVector3& lo1, const btVector3& hi1,
                 btScalar gap) {
    for (int k = 0; k < 3; ++k) {
        if (lo0[k] > hi1[k] + gap || hi0[k] < lo1[k] - gap)
            return true;
    }
    return false;
}

// Whether the moving shape stays more than `gap` off the span [solidLo, solidHi] that a solid
// covers along the unit axis `axis`, over the whole motion.
bool apartAlong(const MovingShape& s, const btVector3& axis, btScalar solidLo, btScalar solidHi,
                const btVector3& motion, btScalar gap) {
    // A vector times a matrix applies the transpose, which turns the world axis into the child's
    // own frame, where the support function works.
    const btVector3 local = axis * s.basis;
    const btScalar at = axis.dot(s.start);
    const btScalar moved = axis.dot(motion);
    // The lower end takes the motion only when it is negative, the upper end only when it is
    // positive. A sphere of radius 0.5 at 5 that moves by -2 covers 2.5 to 5.5.
    const btScalar lo =
        at + std::min(moved, btScalar(0)) + local.dot(s.shape->localGetSupportingVertex(-local));
    const btScalar hi =
        at + std::max(moved, btScalar(0)) + local.dot(s.shape->localGetSupportingVertex(local));
    return lo > solidHi + gap || hi < solidLo - gap;
}

// Marks the moving shapes that may come within `gap` of a triangle. A triangle's own normal, or else
// a world axis, separates almost every triangle of a road or wall from a shape passing by.
class NearTriangle final : public btTriangleCallback {
  public:
    NearTriangle(std::vector<MovingShape>& moving, const btTransform& pose, const btVector3& motion,
                 btScalar gap)
        : moving_(moving), pose_(pose), motion_(motion), gap_(gap) {}

    // Bullet hands over the corners in the mesh's frame, and they go to world space once here for
    // use with each moving shape.
    void processTriangle(btVector3* triangle, int, int) override {
        const btVector3 a = pose_ * triangle[0], b = pose_ * triangle[1], c = pose_ * triangle[2];
        btVector3 lo = a, hi = a;
        lo.setMin(b);
        lo.setMin(c);
        hi.setMax(b);
        hi.setMax(c);
        btVector3 normal = (b - a).cross(c - a);
        const btScalar length = normal.length();
        // A triangle with no area has no normal to divide by, so the bounds test alone decides for
        // it.
        const bool hasNormal = length > 0;
        btScalar spanLo = 0, spanHi = 0;
        if (hasNormal) {
            normal /= length;
            // The corners themselves bound the triangle along any axis, however rounded the normal.
            const btScalar da = normal.dot(a), db = normal.dot(b), dc = normal.dot(c);
            spanLo = std::min({da, db, dc});
            spanHi = std::max({da, db, dc});
        }
        for (MovingShape& s : moving_) {
            // The bounds test comes first because it costs less than two support queries.
            if (s.near || boundsApart(s.low, s.high, lo, hi, gap_))
                continue;
            if (hasNormal && apartAlong(s, normal, spanLo, spanHi, motion_, gap_))
                continue;
            // Failing two tests does not prove a touch; it means the sweep has to settle it.
            s.near = true;
        }
    }

  private:
    std::vector<MovingShape>& moving_;
    const btTransform& pose_;
    btVector3 motion_;
    btScalar gap_;
};

// Tries just the box's three face axes, so a shape passing diagonally off an edge may be marked
// although it is clear.
void markNearBox(const btBoxShape& box, const btTransform& pose, std::vector<MovingShape>& moving,
                 const btVector3& motion) {
    const btVector3 half = box.getHalfExtentsWithMargin();
    for (MovingShape& s : moving) {
        // A shape marked earlier starts as apart, which skips the loop; the last line then keeps
        // its mark.
        bool apart = s.near;
        for (int k = 0; k < 3 && !apart; ++k) {
            const btVector3 axis = pose.getBasis().getColumn(k);
            const btScalar at = axis.dot(pose.getOrigin());
            apart = apartAlong(s, axis, at - half[k], at + half[k], motion, kClearance);
        }
        s.near = s.near || !apart;
    }
}

void markNearMesh(const btConcaveShape& mesh, const btTransform& pose, std::vector<MovingShape>& moving,
                  const btVector3& motion, const btVector3& low, const btVector3& high) {
    // The triangles arrive without the mesh's margin, so it widens the gap: a margin of 0.01 makes
    // it 0.04.
    const btScalar gap = kClearance + mesh.getMargin();
    btVector3 localLo, localHi;
    // processAllTriangles expects its box in the mesh's own frame, hence the inverse pose.
    grownBoundsIn(pose.inverse(), low, high, gap, localLo, localHi);
    NearTriangle near(moving, pose, motion, gap);
    mesh.processAllTriangles(&near, localLo, localHi);
}

class NearStaticSolid final : public btBroadphaseAabbCallback {
  public:
    NearStaticSolid(std::vector<MovingShape>& moving, const btVector3& motion, const btVector3& low,
                    const btVector3& high, std::uint32_t collidesWith)
        : moving_(moving), motion_(motion), low_(low), high_(high), collidesWith_(collidesWith) {}

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (staticSolid(PairRules::nodeOf(object), collidesWith_))
            markNear(*object, *proxy);
        // The walk has to go on after a mark, since another solid may be near a different shape.
        return true;
    }

  private:
    void markNear(const btCollisionObject& object, const btBroadphaseProxy& proxy) {
        const btCollisionShape* shape = object.getCollisionShape();
        const btTransform& pose = object.getWorldTransform();
        if (shape->isConcave()) {
            markNearMesh(*static_cast<const btConcaveShape*>(shape), pose, moving_, motion_, low_, high_);
        } else if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            markNearBox(*static_cast<const btBoxShape*>(shape), pose, moving_, motion_);
        } else {
            // Anything else only by its bounds.
            for (MovingShape& s : moving_)
                s.near = s.near || !boundsApart(s.low, s.high, proxy.m_aabbMin, proxy.m_aabbMax, kClearance);
        }
    }

    std::vector<MovingShape>& moving_;
    btVector3 motion_, low_, high_;
    std::uint32_t collidesWith_;
};

}  // namespace

// Indices into moving_ are also child indices, because one record is pushed per child in order.
float StaticSweep::firstTouch(const SweptBody& body) {
    markShapesNearStatics(body);
    float first = 1;
    for (std::size_t i = 0; i < moving_.size(); ++i) {
        if (moving_[i].near)
            first = std::min(first, sweep(body, int(i)));
    }
    return first;
}

float StaticSweep::firstTouchOfEachShape(const SweptBody& body) const {
    float first = 1;
    for (int i = 0; i < body.shape.getNumChildShapes(); ++i)
        first = std::min(first, sweep(body, i));
    return first;
}

int StaticSweep::shapesNearStatics(const SweptBody& body) {
    markShapesNearStatics(body);
    return int(std::count_if(moving_.begin(), moving_.end(), [](const MovingShape& s) { return s.near; }));
}

// The cast needs convex children. WorldCore ensures this by leaving a mesh that belongs to a body
// out of its solids.
float StaticSweep::sweep(const SweptBody& body, int child) const {
    const auto* shape = static_cast<const btConvexShape*>(body.shape.getChildShape(child));
    const btTransform& local = body.shape.getChildTransform(child);
    const btTransform from = body.before * local;
    const btTransform to = body.after * local;
    StaticSolidsOnly sweep(body.collidesWith, from.getOrigin(), to.getOrigin());
    world_.convexSweepTest(shape, from, to, sweep);
    return sweep.hasHit() ? float(sweep.m_closestHitFraction) : 1.0f;
}

void StaticSweep::markShapesNearStatics(const SweptBody& body) {
    // With equal rotation before and after, each child's origin moves by this same vector.
    const btVector3 motion = body.after.getOrigin() - body.before.getOrigin();
    // Starts inside out, so the first child's bounds replace both corners.
    btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 high = -low;
    moving_.clear();
    for (int i = 0; i < body.shape.getNumChildShapes(); ++i) {
        MovingShape s;
        s.shape = static_cast<const btConvexShape*>(body.shape.getChildShape(i));
        const btTransform from = body.before * body.shape.getChildTransform(i);
        s.basis = from.getBasis();
        s.start = from.getOrigin();
        s.shape->getAabb(from, s.low, s.high);
        // Covers start and end together: a low x of 1 with motion -3 drops to -2, while the high x
        // stays.
        s.low.setMin(s.low + motion);
        s.high.setMax(s.high + motion);
        low.setMin(s.low);
        high.setMax(s.high);
        moving_.push_back(s);
    }
    // Without children the bounds are still inside out and must not reach the broadphase.
    if (moving_.empty())
        return;
    const btVector3 reach(kClearance, kClearance, kClearance);
    NearStaticSolid near(moving_, motion, low, high, body.collidesWith);
    // Widened by the clearance so that solids whose bounds are just missed are visited too.
    world_.getBroadphase()->aabbTest(low - reach, high + reach, near);
}

}  // namespace skid
