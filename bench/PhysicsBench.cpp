// Cost of one fixed physics step for four car-sized bodies (box + two capsules, mass 10) driving a
// 2,000-triangle ring road, each with nine rays and spring forces at its four wheel points, past six
// trigger volumes: through PhysicsWorld, and as the same work on bare Bullet, to show the platform's
// part. The time column is microseconds per step.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/BulletMath.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"

namespace {

using skid::Quat;
using skid::toBt;
using skid::toQuat;
using skid::toVec;
using skid::Vec3;

// startPosition gives the cars a quarter turn each, so four fill the ring; with a fifth, car 4
// would start exactly where car 0 does.
constexpr int kCars = 4;
constexpr int kVolumes = 6;
constexpr int kRingSegments = 200;
constexpr int kStrips = 5;  // across the road: 200 × 5 quads, two triangles each
// The lane runs midway between the two edges: (8 + 13) / 2 = 10.5, which leaves 2.5 of road on
// either side.
constexpr float kInner = 8, kOuter = 13, kLane = 10.5f;
// Passed to Bullet by the bare world. The platform's run calls scene.physicsStep() without a
// length, so the two times compare only while its step is this long too.
constexpr float kStep = 0.02f;
constexpr float kMass = 10;
// In car space, relative to the car's origin. The bare world builds this offset into its shapes
// and poses, so a change here moves both versions together.
const Vec3 kCom{0, 0.1f, 0};
const Vec3 kWheels[4] = {
    {0.2f, 0.08f, 0.35f}, {-0.2f, 0.08f, 0.35f}, {0.2f, 0.08f, -0.35f}, {-0.2f, 0.08f, -0.35f}};

// The ring road at height 0 with a gentle wave, so the springs keep working.
void ringMesh(std::vector<Vec3>& vertices, std::vector<int>& indices) {
    const int across = kStrips + 1;
    for (int i = 0; i < kRingSegments; ++i) {
        const float a = 2 * float(M_PI) * i / kRingSegments;
        // Twelve whole waves fit the circle, so the height is the same at both ends and the last
        // segment joins the first without a step.
        const float y = 0.03f * std::sin(12 * a);
        for (int k = 0; k < across; ++k) {
            const float r = kInner + (kOuter - kInner) * k / kStrips;
            vertices.push_back({r * std::cos(a), y, r * std::sin(a)});
        }
    }
    for (int i = 0; i < kRingSegments; ++i) {
        // The last segment wraps to row 0: segment 199 joins rows 199 and 0, so no row of vertices
        // is stored twice.
        const int next = (i + 1) % kRingSegments;
        for (int k = 0; k < kStrips; ++k) {
            // Corners a and b lie on this row, c and d on the next. Segment 0, strip 0 has a = 0,
            // b = 1, c = 6, d = 7 and gives triangles 0, 6, 1 and 1, 6, 7. That order makes
            // cross(c - a, b - a) point up; swapping two corners would turn the face over.
            const int a = i * across + k, b = a + 1, c = next * across + k, d = c + 1;
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    }
}

Vec3 startPosition(int car) {
    const float a = car * float(M_PI) / 2;
    // Car 1 has a = 90 degrees and starts at (0, 0.15, 10.5). The wave is at height 0 at each of
    // the four starts, so the cars begin just above the road and drop onto their springs.
    return {kLane * std::cos(a), 0.15f, kLane * std::sin(a)};
}
// Facing along the ring, counter-clockwise seen from above.
Quat startRotation(int car) {
    const float a = car * float(M_PI) / 2;
    // The tangent of the circle, pointing towards growing angles: car 0 stands at +x and faces +z.
    // drive() steers towards a larger angle, so the two directions have to agree.
    return Quat::lookRotation({-std::sin(a), 0, std::cos(a)});
}
Vec3 volumePosition(int v) {
    // The half step puts the volumes at 30, 90, 150, 210, 270 and 330 degrees. Cars 1 and 3, at 90
    // and 270 degrees, therefore start inside a volume.
    const float a = (v + 0.5f) * 2 * float(M_PI) / kVolumes;
    return {kLane * std::cos(a), 0.5f, kLane * std::sin(a)};
}
Quat volumeRotation(int v) {
    const float a = (v + 0.5f) * 2 * float(M_PI) / kVolumes;
    // Turns the box's thin z side along the driving direction and its 6 units of width across the
    // road, from radius 7.5 to 13.5, so a car on the road can't pass beside it.
    return Quat::lookRotation({-std::sin(a), 0, std::cos(a)});
}

// One step of a simple driver, the same for both worlds: springs at the wheels, a slope probe,
// four obstacle rays, drive, grip, steering torque and a speed cap.
template <class Car>
void drive(Car& car) {
    // Rotation and velocities are read once, before this step adds forces. The car type only has
    // to offer the member functions used below, which is how PlatformCar and BareCar run the same
    // arithmetic.
    const Quat r = car.rotation();
    const Vec3 up = r * Vec3::up(), forward = r * Vec3::forward(), right = r * Vec3::right();
    const Vec3 v = car.velocity(), w = car.angularVelocity();
    for (const Vec3& wheel : kWheels) {
        const Vec3 origin = car.position() + r * wheel;
        if (auto d = car.ray(origin, -up, 0.3f)) {
            // Speed of the wheel point along the car's up axis: the body's own velocity plus what
            // its spin adds at that distance from the centre of mass.
            const float pointSpeed = dot(v + cross(w, origin - car.centre()), up);
            // The spring is neutral at 0.2. With the ground at 0.1 and no movement it pushes 250 *
            // 0.1 = 25; rising at 0.5 takes 10 off that. Between 0.2 and the ray's end at 0.3 the
            // force is negative and pulls the car down.
            car.addForceAtPosition(up * (250 * (0.2f - *d) - 20 * pointSpeed), origin);
        }
    }
    // The results of this ray and the four below are dropped; they are cast for their cost.
    car.ray(car.position(), -up, 10);
    // The body box and capsules end 0.5 ahead of the car's origin, so a start at 0.55 lies just
    // outside the car's own shapes.
    const Vec3 front = car.position() + r * Vec3{0, 0.1f, 0.55f};
    car.ray(front, forward, 1.5f);
    // Directions are made unit length because BareCar::ray multiplies them by the length; a longer
    // vector would reach further than asked.
    car.ray(front, (forward + right * 0.5f).normalized(), 0.75f);
    car.ray(front, (forward - right * 0.5f).normalized(), 0.75f);
    car.ray(front, (forward + right).normalized(), 1.05f);
    car.addForceAtPosition(forward * 40, car.centre());
    const Vec3 local = r.inverse() * v;
    // Sideways speed is resisted with 35 per unit and forward speed with 1.75. At the cap of 3 the
    // forward drag is 5.25 against a drive of 40, so it is the cap below, not drag, that limits
    // the speed.
    car.addRelativeForce(Vec3{-local.x * 1.0f, 0, -local.z * 0.05f} * 35);
    // Steer at a point on the lane a little ahead.
    const Vec3 p = car.position();
    // A quarter of a radian ahead on the lane, about 2.6 units along it. Since the aim is
    // recomputed from the present position, a car that has drifted off is drawn back to the lane.
    const float ahead = std::atan2(p.z, p.x) + 0.25f;
    const Vec3 aim = (Vec3{kLane * std::cos(ahead), 0, kLane * std::sin(ahead)} - p).normalized();
    // The y part of the cross product grows with the sine of the heading error and carries its
    // sign; the w.y term damps the turn so the car doesn't swing about its aim.
    car.addTorque(up * (8 * cross(forward, aim).y - 2 * w.y));
    // Keeps the direction and cuts the length: speed 4 becomes 3. The test also keeps normalized()
    // away from a zero velocity. In the bare world the forces are integrated afterwards, so the
    // drive can add up to 40 / 10 * 0.02 = 0.08 before the next check.
    if (v.magnitude() > 3)
        car.setVelocity(v.normalized() * 3);
}

// ---- Through the platform.

struct PlatformCar {
    // Both references are borrowed; BenchDriver makes a new PlatformCar for each step.
    skid::RigidBody& rb;
    skid::PhysicsWorld& world;
    Vec3 position() const { return rb.position(); }
    Quat rotation() const { return rb.rotation(); }
    Vec3 centre() const { return rb.worldCenterOfMass(); }
    Vec3 velocity() const { return rb.velocity(); }
    Vec3 angularVelocity() const { return rb.angularVelocity(); }
    std::optional<float> ray(Vec3 o, Vec3 d, float len) {
        auto hit = world.raycast(o, d, len);
        return hit ? std::optional<float>(hit->distance) : std::nullopt;
    }
    void addForceAtPosition(Vec3 f, Vec3 p) { rb.addForceAtPosition(f, p); }
    void addRelativeForce(Vec3 f) { rb.addRelativeForce(f); }
    void addTorque(Vec3 t) { rb.addTorque(t); }
    void setVelocity(Vec3 v) { rb.setVelocity(v); }
};

class BenchDriver final : public skid::Component {
    SKID_COMPONENT(BenchDriver)
  public:
    // Set by buildPlatformScene right after the component is added. onPhysicsStep uses it
    // unchecked, so it has to be set before the first step.
    skid::RigidBody* rb = nullptr;
    void onPhysicsStep() override {
        rb->setCenterOfMass(kCom);
        PlatformCar car{*rb, scene().system<skid::PhysicsWorld>()};
        drive(car);
    }
};

// Counts one event on entering and one on leaving, whereas BareWorld::step counts a touching pair
// again in each step, so the two totals aren't comparable.
class VolumeCounter final : public skid::Component {
    SKID_COMPONENT(VolumeCounter)
  public:
    int events = 0;
    void onVolumeEntered(skid::Collider&) override { ++events; }
    void onVolumeExited(skid::Collider&) override { ++events; }
};

void buildPlatformScene(skid::Scene& scene) {
    auto& road = scene.createObject("Road").addComponent<skid::MeshCollider>();
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    ringMesh(vertices, indices);
    road.setMesh(std::move(vertices), std::move(indices));
    road.friction = 0.8f;
    for (int v = 0; v < kVolumes; ++v) {
        skid::SceneObject& o = scene.createObject("TriggerAI");
        o.transform().setPositionAndRotation(volumePosition(v), volumeRotation(v));
        auto& box = o.addComponent<skid::BoxCollider>();
        // Full sizes here, half sizes in the bare world: {6, 2, 0.5} matches btBoxShape(3, 1,
        // 0.25). The car's box follows the same rule, and both versions must change together.
        box.size = {6, 2, 0.5f};
        box.isTrigger = true;
        o.addComponent<VolumeCounter>();
    }
    for (int i = 0; i < kCars; ++i) {
        skid::SceneObject& car = scene.createObject("Car");
        car.transform().setPositionAndRotation(startPosition(i), startRotation(i));
        auto& rb = car.addComponent<skid::RigidBody>();
        rb.mass = kMass;
        rb.setCenterOfMass(kCom);
        auto& body = scene.createObject("BodyCollider", &car).addComponent<skid::BoxCollider>();
        body.center = {0, 0.16f, 0};
        body.size = {0.5f, 0.16f, 1};
        body.friction = 0.3f;
        for (float z : {0.42f, -0.42f}) {
            skid::SceneObject& o = scene.createObject("Capsule", &car);
            o.transform().setLocalPosition({0, 0.08f, z});
            auto& c = o.addComponent<skid::CapsuleCollider>();
            c.radius = 0.08f;
            // Height includes the round ends, while Bullet's capsule takes only the straight part:
            // 0.5 - 2 * 0.08 = 0.34, the value in BareWorld. Direction 0 is the x axis, as in
            // btCapsuleShapeX.
            c.height = 0.5f;
            c.direction = 0;
            c.friction = 0.3f;
        }
        car.addComponent<BenchDriver>().rb = &rb;
    }
}

void BM_PhysicsStep_PhysicsWorld(benchmark::State& state) {
    skid::EngineContext context;
    skid::Scene scene(context, "PhysicsBench");
    buildPlatformScene(scene);
    scene.start();
    for (int i = 0; i < 50; ++i)
        scene.physicsStep();
    for (auto _ : state)
        scene.physicsStep();
}
BENCHMARK(BM_PhysicsStep_PhysicsWorld)->Unit(benchmark::kMicrosecond);

// ---- The same on bare Bullet.

bool smoothEdges(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int p0, int i0,
                 const btCollisionObjectWrapper* w1, int p1, int i1) {
    // Corrects contact normals at edges shared by two triangles, so cars don't catch on the seams
    // of a flat road. The mesh can be either object of the pair, hence both calls; the one whose
    // first object isn't a triangle changes nothing.
    btAdjustInternalEdgeContacts(cp, w0, w1, p0, i0);
    btAdjustInternalEdgeContacts(cp, w1, w0, p1, i1);
    return false;
}

class SolidRay final : public btCollisionWorld::ClosestRayResultCallback {
  public:
    SolidRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Replaces the base class's group and mask test. Volumes have no contact response and are
        // passed over; otherwise a wheel or obstacle ray could stop at one.
        return static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse();
    }
};

struct BareWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Keeps pointers to the four members above, so it must be declared after them: it is then
    // built last and destroyed first.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    // Bullet reads these two arrays in place through the triangle array, so they must not grow or
    // go away while the road shape is in use.
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> roadShape;
    btTriangleInfoMap edges;
    btCollisionObject road;
    btBoxShape volumeShape{btVector3(3, 1, 0.25f)};
    std::vector<std::unique_ptr<btCollisionObject>> volumes;
    btBoxShape bodyShape{btVector3(0.25f, 0.08f, 0.5f)};
    btCapsuleShapeX capsuleShape{0.08f, 0.34f};
    std::vector<std::unique_ptr<btCompoundShape>> compounds;
    std::vector<std::unique_ptr<btRigidBody>> cars;
    int events = 0;

    BareWorld() {
        // A process-wide Bullet hook: this replaces what was set before and stays set after the
        // world is gone. Bullet calls it only for contacts where an object carries the custom
        // material flag, which the road gets below.
        gContactAddedCallback = &smoothEdges;
        std::vector<Vec3> v;
        ringMesh(v, indices);
        for (const Vec3& p : v)
            vertices.insert(vertices.end(), {p.x, p.y, p.z});
        triangles = std::make_unique<btTriangleIndexVertexArray>(int(indices.size() / 3), indices.data(),
                                                                 int(3 * sizeof(int)), int(v.size()),
                                                                 vertices.data(), int(3 * sizeof(btScalar)));
        roadShape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true, true);
        roadShape->setMargin(0.01f);
        // Needs the finished mesh shape. The shape keeps a pointer to the edge map, and
        // smoothEdges depends on that data.
        btGenerateInternalEdgeInfo(roadShape.get(), &edges);
        road.setCollisionShape(roadShape.get());
        road.setFriction(0.8f);
        road.setCollisionFlags(road.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        // Static objects skip other static objects, so the road and the volumes form no pairs
        // among themselves.
        world.addCollisionObject(&road, btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        for (int i = 0; i < kVolumes; ++i) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&volumeShape);
            // The volume still yields contacts but pushes nothing. SolidRay and the count in
            // step() both recognise a volume by this flag.
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
            const Quat q = volumeRotation(i);
            o->setWorldTransform(toBt(volumePosition(i), q));
            world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            volumes.push_back(std::move(o));
        }
        for (int i = 0; i < kCars; ++i) {
            auto compound = std::make_unique<btCompoundShape>();
            btTransform t;
            t.setIdentity();
            // A Bullet body has its origin at the centre of mass, so child shapes are shifted by
            // it: the box centre goes from 0.16 to 0.06 and the capsules from 0.08 to -0.02.
            t.setOrigin(btVector3(0, 0.16f, 0) - toBt(kCom));
            compound->addChildShape(t, &bodyShape);
            for (float z : {0.42f, -0.42f}) {
                t.setOrigin(btVector3(0, 0.08f, z) - toBt(kCom));
                compound->addChildShape(t, &capsuleShape);
            }
            btVector3 inertia;
            compound->calculateLocalInertia(kMass, inertia);
            auto rb = std::make_unique<btRigidBody>(kMass, nullptr, compound.get(), inertia);
            const Quat q = startRotation(i);
            // The pose given to Bullet is that of the centre of mass, so a car with its origin at
            // 0.15 is placed at 0.25.
            rb->setWorldTransform(toBt(startPosition(i) + q * kCom, q));
            rb->setFriction(0.3f);
            rb->setDamping(0, 0);
            world.addRigidBody(rb.get());
            // Keeps a slow car from being put to sleep, which would drop its work from the
            // measured step.
            rb->forceActivationState(DISABLE_DEACTIVATION);
            compounds.push_back(std::move(compound));
            cars.push_back(std::move(rb));
        }
    }
    // The bodies, volumes and road are declared after the world and so die before it. They are
    // taken out here, while the world can still let go of them.
    ~BareWorld() {
        for (auto& rb : cars)
            world.removeRigidBody(rb.get());
        for (auto& o : volumes)
            world.removeCollisionObject(o.get());
        world.removeCollisionObject(&road);
    }

    void step() {
        for (auto& rb : cars) {
            BareCar car{*rb, world};
            drive(car);
        }
        // With zero substeps Bullet takes exactly one step of the given length instead of
        // gathering time. It clears the applied forces at the end, so drive() has to add them anew
        // before each step.
        world.stepSimulation(kStep, 0, kStep);
        // What trigger detection has to read: the touching pairs with a volume in them.
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            // A manifold may exist for a pair that is merely close, so the contact count decides
            // whether it touches.
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (m->getNumContacts() > 0 &&
                (!m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse()))
                ++events;
        }
    }

    struct BareCar {
        btRigidBody& rb;
        btDiscreteDynamicsWorld& world;
        Quat rotation() const { return toQuat(rb.getWorldTransform().getRotation()); }
        Vec3 centre() const { return toVec(rb.getCenterOfMassPosition()); }
        // Undoes the centre of mass offset, so drive() sees the same origin as on the platform.
        Vec3 position() const { return centre() - rotation() * kCom; }
        Vec3 velocity() const { return toVec(rb.getLinearVelocity()); }
        Vec3 angularVelocity() const { return toVec(rb.getAngularVelocity()); }
        std::optional<float> ray(Vec3 o, Vec3 d, float len) {
            SolidRay cb(toBt(o), toBt(o + d * len));
            world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
            // The fraction is the part of the ray covered before the hit: 0.5 on a ray of 0.3 is a
            // distance of 0.15.
            return cb.hasHit() ? std::optional<float>(float(cb.m_closestHitFraction) * len) : std::nullopt;
        }
        void addForceAtPosition(Vec3 f, Vec3 p) {
            // Bullet expects an offset from the centre of mass, not a world point.
            rb.applyForce(toBt(f), toBt(p) - rb.getCenterOfMassPosition());
        }
        // Bullet takes world-space forces, so the car-space force is rotated first.
        void addRelativeForce(Vec3 f) { rb.applyCentralForce(rb.getWorldTransform().getBasis() * toBt(f)); }
        void addTorque(Vec3 t) { rb.applyTorque(toBt(t)); }
        void setVelocity(Vec3 v) { rb.setLinearVelocity(toBt(v)); }
    };
};

void BM_PhysicsStep_BareBullet(benchmark::State& state) {
    BareWorld bare;
    // One simulated second untimed. A push of 40 on a mass of 10 reaches speed 3 in about 0.8 s,
    // so the timed steps begin with cars already driving.
    for (int i = 0; i < 50; ++i)
        bare.step();
    for (auto _ : state)
        bare.step();
    benchmark::DoNotOptimize(bare.events);
}
BENCHMARK(BM_PhysicsStep_BareBullet)->Unit(benchmark::kMicrosecond);

}  // namespace
