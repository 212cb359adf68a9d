/*
 * Turns a ray query on a Bullet world into a distance or nothing. An infinite length is made
 * finite first, because Bullet tests a segment between two end points. A filtering callback then
 * keeps the closest accepted hit, and its fraction is scaled back to a length.
 */
#include "yardstick/BareRays.hpp"

#include <cmath>

namespace {

class SolidRay final : public btCollisionWorld::ClosestRayResultCallback {
  public:
    SolidRay(const btVector3& from, const btVector3& to, int mask, const btCollisionObject* passThrough)
        : ClosestRayResultCallback(from, to), mask_(mask), passThrough_(passThrough) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Objects without contact response are dropped here, so a volume can't hide the solid
        // behind it.
        return o != passThrough_ && o->hasContactResponse() && (proxy->m_collisionFilterGroup & mask_);
    }

  private:
    int mask_;
    const btCollisionObject* passThrough_;
};

}  // namespace

float BareRays::reach() const {
    // From anywhere inside the world, its diagonal reaches past everything in it.
    btVector3 lo, hi;
    world_.getBroadphase()->getBroadphaseAabb(lo, hi);
    return float((hi - lo).length()) + 1.0f;
}

std::optional<float> BareRays::cast(const btVector3& from, const btVector3& direction, float length,
                                    int layerMask, const btCollisionObject* passThrough) const {
    const btVector3 dir = direction.normalized();
    const float distance = std::isinf(length) ? reach() : length;
    SolidRay ray(from, from + dir * distance, layerMask, passThrough);
    world_.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    if (!ray.hasHit())
        return std::nullopt;
    // The fraction is of the whole segment: 0.25 of a 20-unit ray gives 5.
    return float(ray.m_closestHitFraction) * distance;
}
