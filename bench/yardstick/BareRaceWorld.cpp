/*
 * Rebuilds a race snapshot as plain Bullet objects and steps them. Construction swaps the
 * process-wide contact hooks, then adds the statics and the cars with the volumes riding on them;
 * integrate steps the world, moves the volumes after their cars and counts overlaps. Bullet holds
 * only raw pointers to shapes, mesh data and objects, so the members here own them and must keep
 * them until the destructor has taken the objects out of the world.
 */
#include "yardstick/BareRaceWorld.hpp"

#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>

#include "platform/physics/BulletMath.hpp"

using skid::toBt;

namespace {

// The mesh can be either object of the pair, so both orders are tried; the call does nothing when
// its first object is not a mesh triangle.
bool smoothEdges(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int p0, int i0,
                 const btCollisionObjectWrapper* w1, int p1, int i1) {
    btAdjustInternalEdgeContacts(cp, w0, w1, p0, i0);
    btAdjustInternalEdgeContacts(cp, w1, w0, p1, i1);
    return false;
}

// Layers wrap at 32, so 33 gives the bit of layer 1, which is 2. The unsigned shift keeps layer 31
// well defined.
int layerBit(int layer) {
    return int(1u << (layer & 31));
}

}  // namespace

BareRaceWorld::BareRaceWorld(const RaceSnapshot& snapshot)
    : YardstickWorld(snapshot), previousContactHook_(gContactAddedCallback) {
    // Bullet's contact hooks are process-wide: the game's physics installs its own, so the bare
    // world puts in only the edge smoothing and gives the hooks back when it goes.
    previousChildHook_ = gCompoundChildShapePairCallback;
    previousCompoundHook_ = gCompoundCompoundChildShapePairCallback;
    // All three old hooks are saved by now. As every Bullet world in the process shares them,
    // worlds of this kind have to be destroyed in reverse order of creation, or a wrong hook is
    // put back.
    gContactAddedCallback = &smoothEdges;
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
    world_.setGravity(toBt(snapshot.gravity));
    // Only active objects get their bounding boxes refreshed in a step, which spares the sleeping
    // statics.
    world_.setForceUpdateAllAabbs(false);
    for (const ShapeSnapshot& s : snapshot.statics)
        addStatic(s, snapshot.partners);
    for (const CarSnapshot& c : snapshot.cars)
        addCar(c, snapshot.partners);
}

BareRaceWorld::~BareRaceWorld() {
    for (Volume& v : volumes_)
        world_.removeCollisionObject(v.object.get());
    for (auto& car : cars_)
        world_.removeRigidBody(&car->body());
    for (auto& o : statics_)
        world_.removeCollisionObject(o.get());
    gContactAddedCallback = previousContactHook_;
    gCompoundChildShapePairCallback = previousChildHook_;
    gCompoundCompoundChildShapePairCallback = previousCompoundHook_;
}

// Builds a new shape on every call and keeps it in shapes_. The reference stays valid as the list
// grows, because the list holds pointers.
btCollisionShape& BareRaceWorld::shapeFor(const ShapeSnapshot& s) {
    std::unique_ptr<btCollisionShape> shape;
    switch (s.kind) {
        case skid::ColliderShape::Box:
            shape = std::make_unique<btBoxShape>(toBt(s.halfExtents));
            shape->setMargin(s.margin);
            break;
        case skid::ColliderShape::Sphere:
            shape = std::make_unique<btSphereShape>(s.radius);
            break;
        case skid::ColliderShape::Capsule:
            // The cylinder length leaves out the round caps: 1.0 with a radius of 0.25 makes a
            // capsule 1.5 long.
            if (s.axis == 0)
                shape = std::make_unique<btCapsuleShapeX>(s.radius, s.cylinder);
            else if (s.axis == 2)
                shape = std::make_unique<btCapsuleShapeZ>(s.radius, s.cylinder);
            else
                shape = std::make_unique<btCapsuleShape>(s.radius, s.cylinder);
            break;
        case skid::ColliderShape::Mesh: {
            // Bullet's index array only points at the numbers, so they are copied into a Mesh that
            // lives on in meshes_.
            auto mesh = std::make_unique<Mesh>();
            mesh->vertices = s.vertices;
            mesh->indices = s.indices;
            // Three indices make a triangle and three floats a vertex: 36 indices give 12
            // triangles.
            mesh->triangles = std::make_unique<btTriangleIndexVertexArray>(
                int(mesh->indices.size() / 3), mesh->indices.data(), int(3 * sizeof(int)),
                int(mesh->vertices.size() / 3), mesh->vertices.data(), int(3 * sizeof(float)));
            auto bvh = std::make_unique<btBvhTriangleMeshShape>(mesh->triangles.get(), true, true);
            bvh->setMargin(s.margin);
            // Attaches the edge table to the shape, where smoothEdges looks it up; without it
            // contacts would stay unadjusted.
            btGenerateInternalEdgeInfo(bvh.get(), &mesh->edges);
            meshes_.push_back(std::move(mesh));
            shape = std::move(bvh);
            break;
        }
    }
    shapes_.push_back(std::move(shape));
    return *shapes_.back();
}

void BareRaceWorld::addStatic(const ShapeSnapshot& s, const std::vector<int>& partners) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(&shapeFor(s));
    o->setWorldTransform(toBt(s.position, s.rotation));
    o->setFriction(s.friction);
    o->setRestitution(s.restitution);
    // A trigger still gets contacts but pushes nothing, which is also how countVolumeContacts
    // knows it. Bullet calls the contact hook only for pairs in which an object carries the custom
    // material flag, hence the flag on meshes.
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (s.trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (s.kind == skid::ColliderShape::Mesh)
        flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    o->setCollisionFlags(flags);
    world_.addCollisionObject(o.get(), layerBit(s.layer), partners[std::size_t(s.layer & 31)]);
    o->forceActivationState(ISLAND_SLEEPING);
    statics_.push_back(std::move(o));
}

void BareRaceWorld::addCar(const CarSnapshot& c, const std::vector<int>& partners) {
    auto compound = std::make_unique<btCompoundShape>(true, int(c.solids.size()));
    int group = 0;
    for (const ShapeSnapshot& s : c.solids) {
        // The body's origin is the centre of mass, so a solid at height 1.0 with the centre at 0.4
        // sits at 0.6 in the compound.
        compound->addChildShape(toBt(s.position - c.centerOfMass, s.rotation), &shapeFor(s));
        group |= layerBit(s.layer);
    }
    // The body has a single filter for all its solids, so it meets whatever any of their layers
    // meets. Solids on layers 8 and 9 give group 768 and the union of both partner masks.
    int mask = 0;
    for (int l = 0; l < 32; ++l) {
        if (group & layerBit(l))
            mask |= partners[std::size_t(l)];
    }
    auto car = std::make_unique<BareCar>(c, std::move(compound), rays_);
    world_.addRigidBody(&car->body(), group, mask);
    // A car at rest would otherwise fall asleep and no longer answer to forces.
    car->body().forceActivationState(DISABLE_DEACTIVATION);
    for (const ShapeSnapshot& s : c.volumes) {
        // The raw car pointer stays good when the owning pointer moves into cars_ below, since the
        // car itself does not move.
        Volume v{std::make_unique<btCollisionObject>(), car.get(), toBt(s.position, s.rotation)};
        v.object->setCollisionShape(&shapeFor(s));
        v.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
        v.object->setWorldTransform(car->frame() * v.local);
        // A volume riding on a car never reports the car itself.
        v.object->setIgnoreCollisionCheck(&car->body(), true);
        car->body().setIgnoreCollisionCheck(v.object.get(), true);
        world_.addCollisionObject(v.object.get(), layerBit(s.layer), partners[std::size_t(s.layer & 31)]);
        v.object->forceActivationState(DISABLE_DEACTIVATION);
        volumes_.push_back(std::move(v));
    }
    // Has to come before the move into cars_, which leaves car null.
    addDriven(*car, c);
    cars_.push_back(std::move(car));
}

// Counts the volumes on cars and the static triggers, the statics without contact response.
int BareRaceWorld::volumeCount() const {
    int n = int(volumes_.size());
    for (const auto& o : statics_)
        n += o->hasContactResponse() ? 0 : 1;
    return n;
}

// Adds to a running total of touching pairs, not points, so an overlap that lasts ten steps counts
// ten times. Bullet keeps manifolds for pairs that are merely near, hence the check for contacts.
void BareRaceWorld::countVolumeContacts() {
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
        if (m->getNumContacts() > 0 &&
            (!m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse()))
            ++volumeContacts_;
    }
}

void BareRaceWorld::integrate() {
    // Zero substeps makes Bullet take exactly one step of the given length, with no leftover time
    // carried over.
    world_.stepSimulation(kFixedStep, 0, kFixedStep);
    // Volumes follow after the step, so each step tests them where the previous one left their
    // car. Their local pose is relative to the car's origin, hence frame and not the body's
    // transform.
    for (Volume& v : volumes_) {
        v.object->setWorldTransform(v.car->frame() * v.local);
        world_.updateSingleAabb(v.object.get());
    }
    countVolumeContacts();
}
