#pragma once
// What a Bullet object's user pointer leads to: the body or standalone collider it stands for, and
// what the pair filter needs to know about it.
#include <cstdint>

namespace skid {

struct BodyEntry;
struct ColliderEntry;

struct PhysicsNode {
    BodyEntry* body = nullptr;          // set on a body's compound
    ColliderEntry* collider = nullptr;  // set on a standalone collider (static or trigger)
    BodyEntry* owner = nullptr;         // the body it moves with; nullptr when static
    std::uint64_t id = 0;
    std::uint32_t layers = 0;        // bit set of the layers of its colliders
    std::uint32_t collidesWith = 0;  // layers that collide with at least one of them
    bool trigger = false;
};

}  // namespace skid
