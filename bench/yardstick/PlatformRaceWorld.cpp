/*
 * Rebuilds a snapshot as a scene of physics components. Gravity and layer pairs are set before any
 * object is created, then come the statics, then the cars with their parts as child objects. The
 * scene is started next, and only then do the cars get their recorded velocities. Each car is
 * wrapped in an adapter that is registered with the base class, so the driver reaches the
 * RigidBody and the ray casts through the YardstickCar interface.
 */
#include "yardstick/PlatformRaceWorld.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/SphereCollider.hpp"

using skid::Quat;
using skid::Vec3;

namespace {

constexpr int kLayers = 32;

// Gives the object one collider of the recorded kind. Sizes are used as they stand because the
// snapshot has the scale multiplied in, and no collider centre is set because the recorded
// position is already that of the shape's centre.
void addCollider(skid::SceneObject& o, const ShapeSnapshot& s) {
    o.setLayer(s.layer);
    skid::Collider* c = nullptr;
    switch (s.kind) {
        case skid::ColliderShape::Box:
            c = &o.addComponent<skid::BoxCollider>();
            // The collider takes full edges: a half extent of 0.5 becomes a size of 1.
            static_cast<skid::BoxCollider*>(c)->size = s.halfExtents * 2;
            break;
        case skid::ColliderShape::Sphere:
            c = &o.addComponent<skid::SphereCollider>();
            static_cast<skid::SphereCollider*>(c)->radius = s.radius;
            break;
        case skid::ColliderShape::Capsule: {
            auto& capsule = o.addComponent<skid::CapsuleCollider>();
            capsule.radius = s.radius;
            // Height runs from tip to tip, caps included: a straight part of 1 with radius 0.5
            // gives 2.
            capsule.height = s.cylinder + 2 * s.radius;
            capsule.direction = s.axis;
            c = &capsule;
            break;
        }
        case skid::ColliderShape::Mesh: {
            auto& mesh = o.addComponent<skid::MeshCollider>();
            std::vector<Vec3> vertices;
            // Three floats make one vertex; the bound on i + 2 keeps an incomplete last triple
            // from being read.
            for (std::size_t i = 0; i + 2 < s.vertices.size(); i += 3)
                vertices.push_back({s.vertices[i], s.vertices[i + 1], s.vertices[i + 2]});
            mesh.margin = s.margin;
            mesh.setMesh(std::move(vertices), s.indices);
            c = &mesh;
            break;
        }
    }
    c->isTrigger = s.trigger;
    c->friction = s.friction;
    c->restitution = s.restitution;
}

}  // namespace

// A car of the scene, moved through its RigidBody, looking through the scene's PhysicsWorld.
class PlatformRaceWorld::Car final : public YardstickCar {
  public:
    Car(skid::RigidBody& rb, skid::PhysicsWorld& physics) : rb_(rb), physics_(physics) {}

    Vec3 position() const override { return rb_.position(); }
    Quat rotation() const override { return rb_.rotation(); }
    Vec3 centreOfMass() const override { return rb_.worldCenterOfMass(); }
    Vec3 velocity() const override { return rb_.velocity(); }
    Vec3 angularVelocity() const override { return rb_.angularVelocity(); }
    void addForceAtPosition(Vec3 force, Vec3 point) override { rb_.addForceAtPosition(force, point); }
    void addForce(Vec3 force) override { rb_.addForce(force); }
    void addTorque(Vec3 torque) override { rb_.addTorque(torque); }
    void place(Vec3 position, Quat rotation) override {
        rb_.object().transform().setPositionAndRotation(position, rotation);
        rb_.setVelocity(Vec3::zero());
        rb_.setAngularVelocity(Vec3::zero());
    }
    // Not part of the YardstickCar interface: the constructor calls it once per car to restore the
    // motion the snapshot recorded, whereas place leaves the car at rest.
    void setMotion(Vec3 velocity, Vec3 angularVelocity) {
        rb_.setVelocity(velocity);
        rb_.setAngularVelocity(angularVelocity);
    }
    std::optional<float> cast(Vec3 origin, Vec3 direction, float length, int layerMask,
                              bool throughSelf) override {
        // Volumes are ignored, and the car's own object is passed along only when the ray has to
        // look out through it.
        const auto hit = physics_.raycast(origin, direction, length, std::uint32_t(layerMask),
                                          skid::QueryTriggers::Ignore, throughSelf ? &rb_.object() : nullptr);
        return hit ? std::optional<float>(hit->distance) : std::nullopt;
    }

  private:
    // Both belong to the scene. The wrappers are destroyed before it, because cars_ is declared
    // after scene_.
    skid::RigidBody& rb_;
    skid::PhysicsWorld& physics_;
};

PlatformRaceWorld::PlatformRaceWorld(const RaceSnapshot& snapshot) : YardstickWorld(snapshot) {
    auto& physics = scene_.system<skid::PhysicsWorld>();
    physics.setGravity(snapshot.gravity);
    for (int a = 0; a < kLayers; ++a) {
        // Starting at a visits each unordered pair once, a layer with itself included; bit b of
        // partners[a] decides for both.
        for (int b = a; b < kLayers; ++b)
            physics.setLayerCollision(a, b, (snapshot.partners[std::size_t(a)] >> b) & 1);
    }
    for (const ShapeSnapshot& s : snapshot.statics)
        addStatic(s);
    for (const CarSnapshot& c : snapshot.cars)
        addCar(c);
    scene_.start();
    // Bodies exist once the scene runs.
    for (std::size_t i = 0; i < snapshot.cars.size(); ++i)
        cars_[i]->setMotion(snapshot.cars[i].velocity, snapshot.cars[i].angularVelocity);
}

// Defined here, where Car is complete: the header only declares it, and unique_ptr needs the full
// type to delete it.
PlatformRaceWorld::~PlatformRaceWorld() = default;

void PlatformRaceWorld::addStatic(const ShapeSnapshot& s) {
    skid::SceneObject& o = scene_.createObject(s.trigger ? "Volume" : "Static");
    o.transform().setPositionAndRotation(s.position, s.rotation);
    addCollider(o, s);
}

// The body sits on the parent object and the colliders on its children, whose local poses are the
// car-relative ones of the snapshot.
void PlatformRaceWorld::addCar(const CarSnapshot& c) {
    skid::SceneObject& car = scene_.createObject("Car");
    car.transform().setPositionAndRotation(c.position, c.rotation);
    auto& rb = car.addComponent<skid::RigidBody>();
    rb.mass = c.mass;
    rb.setCenterOfMass(c.centerOfMass);
    for (const std::vector<ShapeSnapshot>* parts : {&c.solids, &c.volumes}) {
        for (const ShapeSnapshot& s : *parts) {
            skid::SceneObject& o = scene_.createObject(s.trigger ? "Volume" : "Part", &car);
            o.transform().setLocalPosition(s.position);
            o.transform().setLocalRotation(s.rotation);
            addCollider(o, s);
        }
    }
    cars_.push_back(std::make_unique<Car>(rb, scene_.system<skid::PhysicsWorld>()));
    // The driver is handed the heap object, not the vector's slot, so its address holds when cars_
    // grows.
    addDriven(*cars_.back(), c);
}
