#pragma once
// The physics of a race in progress as plain data, read off its loaded scene: every static collider
// and volume, each car's body (solid shapes, mass, centre of mass, motion), where every kind of ray a
// race step casts for that car starts, and the route. A bare Bullet world is built from it.
#include <optional>
#include <vector>

#include "platform/math/Quat.hpp"
#include "platform/physics/Collider.hpp"

namespace skid {
class PhysicsWorld;
class Scene;
}  // namespace skid

// One collider as Bullet needs it: sizes already scaled, placed in the world (statics) or relative
// to its car's object origin (car parts).
struct ShapeSnapshot {
    skid::ColliderShape kind = skid::ColliderShape::Box;
    skid::Vec3 halfExtents;       // box
    float radius = 0;             // sphere, capsule
    float cylinder = 0;           // capsule: the straight part between the caps
    int axis = 1;                 // capsule
    float margin = 0;             // box, mesh
    std::vector<float> vertices;  // mesh, x y z
    std::vector<int> indices;     // mesh
    skid::Vec3 position;
    skid::Quat rotation;
    float friction = 0.5f;
    float restitution = 0;
    bool trigger = false;
    int layer = 0;
};

// A ray in its car's frame.
struct CarRay {
    skid::Vec3 origin;
    skid::Vec3 direction;
    float length = 0;
};

// The CPU driver's look-ahead: straight on, then the two halves while nothing is met, the two
// diagonals, and the feeler for a car on the right.
struct LookAhead {
    CarRay ahead, leftHalf, rightHalf, rightDiagonal, leftDiagonal, carOnRight;
};

struct CarSnapshot {
    float mass = 1;
    skid::Vec3 centerOfMass;  // in the car's frame
    skid::Vec3 position;
    skid::Quat rotation;
    skid::Vec3 velocity, angularVelocity;
    float speedLimit = 3;
    std::vector<ShapeSnapshot> solids;
    std::vector<ShapeSnapshot> volumes;  // triggers riding on the car
    int layerMask = 0;                   // what its rays see

    std::vector<CarRay> wheels;  // cast every step
    float springConstant = 0, damperConstant = 0, restLength = 0;
    CarRay slopeProbe;                   // once a step, when a wheel touches
    std::optional<LookAhead> lookAhead;  // CPU-driven cars, every step
    bool gunSight = false;               // every step above speed 1: from the centre of mass, ahead
    std::vector<CarRay> launcherSights;  // every rendered frame, at world length
    std::optional<CarRay> camera;        // every step, for the car a chase camera follows
    std::vector<skid::Vec3> route;       // its driving line, a point every unit
};

struct RaceSnapshot {
    std::vector<ShapeSnapshot> statics;  // static solids and volumes, nothing riding on a body
    std::vector<CarSnapshot> cars;
    skid::Vec3 gravity;
    // Which layers collide, as Bullet filter masks: partners[l] has bit m set when l meets m.
    std::vector<int> partners;
    float framesPerStep = 1;

    // Cars are the bodies with a CarController; other bodies (shots in flight) come and go and are
    // left out, with their colliders.
    static RaceSnapshot of(skid::Scene& scene, float framesPerStep);
};
