#pragma once
// What a ray or line cast reports about the nearest collider it met, and whether queries see
// trigger volumes.
#include <string>

#include "platform/math/Vec3.hpp"

namespace skid {

class Collider;
class RigidBody;
class SceneObject;

// The start line and the route zones lie across the road, so queries leave volumes out unless asked.
enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
    float distance = 0;
    Vec3 point;
    Vec3 normal;
    Collider* collider = nullptr;
    SceneObject* object = nullptr;  // the collider's object
    RigidBody* body = nullptr;      // the body the collider belongs to, if any
    // The object carrying that body, or the collider's own object when the collider is static.
    SceneObject* bodyObject = nullptr;
    std::string tag;  // of the collider's object
};

}  // namespace skid
