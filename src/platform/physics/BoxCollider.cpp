/*
 * Lists the box's centre and size after the base collider's fields.
 */
#include "platform/physics/BoxCollider.hpp"

namespace skid {

void BoxCollider::describe(Fields& f) {
    Collider::describe(f);
    f("center", center)("size", size);
}

}  // namespace skid
