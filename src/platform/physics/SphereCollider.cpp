/*
 * Lists the sphere's center and radius after the base collider's fields.
 */
#include "platform/physics/SphereCollider.hpp"

namespace skid {

void SphereCollider::describe(Fields& f) {
    Collider::describe(f);
    f("center", center)("radius", radius);
}

}  // namespace skid
