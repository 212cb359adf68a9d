/*
 * Lists the capsule's four shape fields after the base collider's fields.
 */
#include "platform/physics/CapsuleCollider.hpp"

namespace skid {

void CapsuleCollider::describe(Fields& f) {
    Collider::describe(f);
    f("center", center)("radius", radius)("height", height)("direction", direction);
}

}  // namespace skid
