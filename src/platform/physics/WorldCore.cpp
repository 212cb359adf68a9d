/*
 * Owns the Bullet world and keeps it in step with the scene's colliders and rigid bodies. Adding
 * or removing a component changes entries and sets flags, and flush later brings Bullet into line.
 * integrate fixes the order of a step: find changes, flush, copy transforms in, step Bullet, pull
 * back bodies that ran through static solids, copy poses out, deliver events. Entries and
 * components point at each other with raw pointers, which are cleared on removal while the entry
 * itself lives on until flush.
 */
#include "platform/physics/WorldCore.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Log.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/physics/BulletMath.hpp"
#include "platform/physics/EventDelivery.hpp"
#include "platform/physics/QuietPairDispatcher.hpp"
#include "platform/physics/ShapeFactory.hpp"
#include "platform/physics/StaticSweep.hpp"

namespace skid {
namespace {

// Records the object and its ancestors up to the root. chainChanged compares these pointers
// without following them.
void chainOf(const SceneObject* o, std::vector<const SceneObject*>& out) {
    out.clear();
    for (; o; o = o->parent())
        out.push_back(o);
}

bool chainChanged(const SceneObject* o, const std::vector<const SceneObject*>& chain) {
    std::size_t i = 0;
    for (; o; o = o->parent(), ++i) {
        if (i >= chain.size() || chain[i] != o)
            return true;
    }
    // Catches a chain that became shorter: three stored links against two walked ones leaves i at
    // 2.
    return i != chain.size();
}

// Placement of `object`'s origin in the unscaled frame of its ancestor `body`, composed from the
// local placements in between the way Transform composes world placements.
void relativePose(const SceneObject& object, const SceneObject& body, Vec3& position, Quat& rotation) {
    Vec3 p;
    Quat q;
    for (const SceneObject* o = &object; o && o != &body; o = o->parent()) {
        const Transform& t = o->transform();
        // Each level applies its scale, then its rotation, then its offset. An object at (1, 0, 0)
        // under a parent at (0, 3, 0) with scale 2 and no rotation ends up at (2, 3, 0).
        p = t.localPosition() + t.localRotation() * scale(t.localScale(), p);
        q = t.localRotation() * q;
    }
    // Bullet poses carry no scale, so the body's own world scale goes into the offset. Its
    // position and rotation stay out, because the result is relative to the body.
    position = scale(body.transform().lossyScale(), p);
    // Multiplying many rotations lets rounding pull the length away from one.
    rotation = q.normalized();
}

// Whether any local placement between a child collider's object and its body, or the body's
// scale, differs from what its relative pose was last composed from; records them when they do.
bool recompose(ColliderEntry& c, const SceneObject& body) {
    const Vec3 bodyScale = body.transform().lossyScale();
    std::size_t level = 0;
    bool same = bodyScale == c.composedBodyScale;
    for (const SceneObject* o = c.object; o && o != &body; o = o->parent(), ++level) {
        const Transform& t = o->transform();
        // The level check comes before the indexing, so a chain longer than the recorded one stops
        // here instead of reading past its end.
        same = same && level < c.composedFrom.size() && t.localPosition() == c.composedFrom[level].position &&
               t.localRotation() == c.composedFrom[level].rotation &&
               t.localScale() == c.composedFrom[level].scale;
    }
    // Equal levels are not enough: the count must match too, or a chain that lost a level would
    // pass as unchanged.
    if (same && level == c.composedFrom.size())
        return false;
    c.composedFrom.clear();
    for (const SceneObject* o = c.object; o && o != &body; o = o->parent()) {
        const Transform& t = o->transform();
        c.composedFrom.push_back({t.localPosition(), t.localRotation(), t.localScale()});
    }
    c.composedBodyScale = bodyScale;
    return true;
}

// Ids grow in the order components were added, so the list order does not depend on when each
// collider was resolved. Duplicates are not checked for; resolve calls leaveRole first to take out
// the old place.
template <class T>
void insertById(std::vector<T*>& list, T* item) {
    auto at = std::lower_bound(list.begin(), list.end(), item,
                               [](const T* a, const T* b) { return a->id < b->id; });
    list.insert(at, item);
}

// These roles get a collision object of their own. A Child becomes part of its body's compound
// instead, and the remaining roles stay out of the world.
bool standaloneRole(ColliderRole role) {
    return role == ColliderRole::Static || role == ColliderRole::Trigger;
}

}  // namespace

// Built in order of dependence, since each Bullet object keeps raw pointers to the ones it was
// given.
WorldCore::WorldCore() {
    PairRules::installBulletHooks();
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<QuietPairDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    rules_ = std::make_unique<PairRules>();
    // Set before the first object is added, so no pair is formed without the rules.
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(rules_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    // Static colliders sleep and have their bounds refreshed only when their objects move.
    world_->setForceUpdateAllAabbs(false);
    builder_ = std::make_unique<BodyBuilder>(*world_, matrix_);
    world_->setGravity(toBt(builder_->gravity()));
    queries_ = std::make_unique<WorldQueries>(*world_);
    sweep_ = std::make_unique<StaticSweep>(*world_);
}

// Components may outlive the world, so their back pointers are cleared first. The Bullet objects
// are taken out here, while world_ and builder_ still exist.
WorldCore::~WorldCore() {
    for (auto& c : colliders_) {
        if (c->component) {
            c->component->entry_ = nullptr;
            c->component->world_ = nullptr;
        }
        removeStandalone(*c);
    }
    for (auto& b : bodies_) {
        if (b->component) {
            b->component->entry_ = nullptr;
            b->component->world_ = nullptr;
        }
        builder_->removeFromWorld(*b);
    }
}

// Adding a body twice does nothing. Colliders already present may now belong to this body, so they
// are all resolved again on the next flush.
void WorldCore::addBody(RigidBody& body) {
    if (body.entry_)
        return;
    auto e = std::make_unique<BodyEntry>();
    e->component = &body;
    e->object = &body.object();
    e->id = nextId_++;
    e->com = body.centerOfMass();
    e->node.body = e.get();
    // A node with an owner does not count as a static solid in StaticSweep.
    e->node.owner = e.get();
    e->node.id = e->id;
    body.world_ = this;
    body.entry_ = e.get();
    bodies_.push_back(std::move(e));
    dirty_ = true;
    resolveAll_ = true;
}

// The entry stays in bodies_ with a null component until flush, which lets detectChanges call this
// in the middle of its loop.
void WorldCore::removeBody(RigidBody& body) {
    BodyEntry* e = body.entry_;
    if (!e)
        return;
    const bool destroying = e->object->isBeingDestroyed();
    for (auto& c : colliders_) {
        if (!c->removed && c->body == e) {
            tracker_.forget(*c, destroying);
            // The collider itself remains and has to find another body or become static.
            c->needsResolve = true;
        }
    }
    e->removed = true;
    e->component = nullptr;
    body.entry_ = nullptr;
    body.world_ = nullptr;
    dirty_ = true;
    resolveAll_ = true;
}

void WorldCore::addCollider(Collider& collider) {
    if (collider.entry_)
        return;
    auto e = std::make_unique<ColliderEntry>();
    e->component = &collider;
    e->ref = Ref<Collider>(&collider);
    e->object = &collider.object();
    e->matrix = &matrix_;
    // Bodies and colliders draw from the same counter, so no two entries share an id.
    e->id = nextId_++;
    e->node.collider = e.get();
    e->node.id = e->id;
    collider.world_ = this;
    collider.entry_ = e.get();
    colliders_.push_back(std::move(e));
    dirty_ = true;
}

// The Bullet object and shape may still be in the world at this point, so the entry keeps them
// until flush takes them out.
void WorldCore::removeCollider(Collider& collider) {
    ColliderEntry* e = collider.entry_;
    if (!e)
        return;
    tracker_.forget(*e, collider.object().isBeingDestroyed());
    e->removed = true;
    e->component = nullptr;
    collider.entry_ = nullptr;
    collider.world_ = nullptr;
    dirty_ = true;
}

// A replaced shape can still be referenced by a body's compound until that is rebuilt, so it is
// kept alive until the end of flush.
void WorldCore::retire(std::unique_ptr<BuiltShape> shape) {
    if (shape)
        retired_.push_back(std::move(shape));
}

// The order matters: removed entries leave first, roles come before shapes because resolve can ask
// for a new shape, and bodies are rebuilt last because both earlier passes can request that.
void WorldCore::flush() {
    if (!dirty_)
        return;
    dirty_ = false;
    for (auto& c : colliders_) {
        if (c->removed) {
            // Takes the raw pointer out of the body's lists before the entry is freed below.
            leaveRole(*c);
            retire(std::move(c->shape));
        }
    }
    std::erase_if(colliders_, [](const auto& c) { return c->removed; });
    for (auto& b : bodies_) {
        if (!b->removed)
            continue;
        // Colliders must let go of the body before it is erased, or their body pointers would
        // dangle.
        for (auto& c : colliders_) {
            if (c->body == b.get()) {
                leaveRole(*c);
                c->needsResolve = true;
            }
        }
        builder_->removeFromWorld(*b);
    }
    std::erase_if(bodies_, [](const auto& b) { return b->removed; });

    for (auto& c : colliders_) {
        if (resolveAll_ || layersChanged_ || c->needsResolve)
            resolve(*c);
    }
    for (auto& c : colliders_) {
        if (c->needsShape)
            rebuildShape(*c);
    }
    // A collider whose fields gave no usable shape has a null shape here and stays out of the
    // world.
    for (auto& c : colliders_) {
        if (standaloneRole(c->role) && !c->inWorld && c->shape)
            addStandalone(*c);
    }
    for (auto& b : bodies_) {
        if (b->needsRebuild || layersChanged_)
            builder_->rebuild(*b);
    }
    resolveAll_ = false;
    layersChanged_ = false;
    // By now the compounds and standalone objects have been given their new shapes, so the old
    // ones can go.
    retired_.clear();
}

// Decides which role a collider plays and moves it there. Without a body it is Static or Trigger.
// With a body it is Child or Trigger, except that a mesh becomes Dormant even when it is a
// trigger.
void WorldCore::resolve(ColliderEntry& c) {
    c.needsResolve = false;
    chainOf(c.object, c.chain);
    const int layer = LayerMatrix::clamp(c.object->layer());
    RigidBody* rb = c.component->attachedBody();
    BodyEntry* body = rb ? rb->entry_ : nullptr;
    const bool trigger = c.component->isTrigger;
    // The shape's own record of the flag decides how its Bullet object is made; keep them together.
    if (trigger != c.built.trigger)
        c.needsShape = true;
    ColliderRole role;
    if (!rb) {
        // A body that exists but has no entry is not part of the simulation, so its colliders wait
        // as Dormant.
        role = trigger ? ColliderRole::Trigger : ColliderRole::Static;
    } else if (!body) {
        role = ColliderRole::Dormant;
    } else if (c.component->shape() == ColliderShape::Mesh) {
        if (!c.warnedMeshOnBody)
            Log::warning(
                "MeshCollider on '" + c.object->name() +
                "' belongs to a RigidBody; triangle meshes are static only, so it collides with nothing");
        c.warnedMeshOnBody = true;
        role = ColliderRole::Dormant;
    } else {
        role = trigger ? ColliderRole::Trigger : ColliderRole::Child;
    }
    // Leaves the Bullet side alone when nothing changed. A change in the layer matrix goes on
    // regardless, because a standalone node's mask is worked out when it is added.
    if (role == c.role && body == c.body && layer == c.layer && !layersChanged_)
        return;
    // Must run while c.role and c.body still hold the old values, as it uses them to undo the old
    // membership.
    leaveRole(c);
    if (role == ColliderRole::Dormant)
        tracker_.forget(c, false);
    c.role = role;
    c.body = body;
    c.layer = layer;
    if (body)
        relativePose(*c.object, *body->object, c.relativePosition, c.relativeRotation);
    // An emptied record makes recompose compose the pose afresh for a collider below its body's
    // object.
    c.composedFrom.clear();
    if (role == ColliderRole::Child) {
        insertById(body->solids, &c);
        body->needsRebuild = true;
    } else if (role == ColliderRole::Trigger && body) {
        // Listed with the body so that writeBack can move the trigger along with it.
        insertById(body->triggers, &c);
    }
}

// Undoes what resolve and addStandalone set up, but keeps the shape, so a change of role alone
// needs no new one. The object leaves the world before it is freed.
void WorldCore::leaveRole(ColliderEntry& c) {
    removeStandalone(c);
    c.standalone.reset();
    // A removed body's lists go away with it, so they need no tidying.
    if (c.body && !c.body->removed) {
        std::erase(c.body->solids, &c);
        std::erase(c.body->triggers, &c);
        if (c.role == ColliderRole::Child)
            c.body->needsRebuild = true;
    }
    c.role = ColliderRole::Pending;
    c.body = nullptr;
    c.childIndex = -1;
}

// The standalone object points at the old shape, so it leaves the world first and flush adds it
// back afterwards.
void WorldCore::rebuildShape(ColliderEntry& c) {
    c.needsShape = false;
    removeStandalone(c);
    retire(std::move(c.shape));
    // Stored even if build then fails. Unchanged bad fields compare equal on the next step, so
    // they are neither tried nor logged again.
    c.built = ShapeFactory::signatureOf(*c.component, c.object->transform().lossyScale());
    c.shape = ShapeFactory::build(c, c.built);
    if (c.role == ColliderRole::Child && c.body)
        c.body->needsRebuild = true;
}

// Needs a built shape. The collision object is reused when one exists, but pointers, flags and
// masks are set each time because they may have changed since.
void WorldCore::addStandalone(ColliderEntry& c) {
    if (!c.standalone)
        c.standalone = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.standalone;
    o.setCollisionShape(c.shape->shape.get());
    o.setUserPointer(&c.node);
    o.setFriction(c.built.friction());
    o.setRestitution(c.built.restitution());
    // A trigger on a body follows it and so is kinematic; a collider without a body is static.
    int flags = c.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.built.trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // Just meshes have an edge table. This flag makes Bullet call its contact-added callback for
    // the object.
    if (c.shape->edges)
        flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    o.setCollisionFlags(flags);
    c.node.collider = &c;
    c.node.owner = c.body;
    c.node.layers = LayerMatrix::bit(c.layer);
    c.node.collidesWith = matrix_.partnersOf(c.node.layers);
    c.node.trigger = c.built.trigger;
    // Placed before it is added, so its first broadphase bounds are already right. Forced, because
    // the last recorded pose may match while the shape's center is new.
    placeStandalone(c, true);
    world_->addCollisionObject(&o, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
    // Bullet skips the bounds of sleeping objects, which suits static ones; a trigger on a body
    // has to stay active.
    o.forceActivationState(c.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c.inWorld = true;
}

// Does nothing to Bullet when the collider is not in the world, so callers need not check. The
// collision object is kept for reuse.
void WorldCore::removeStandalone(ColliderEntry& c) {
    if (c.inWorld && c.standalone)
        world_->removeCollisionObject(c.standalone.get());
    c.inWorld = false;
}

void WorldCore::placeStandalone(ColliderEntry& c, bool force) {
    const Transform& t = c.object->transform();
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    if (!force && p == c.placedPosition && q == c.placedRotation)
        return;
    c.placedPosition = p;
    c.placedRotation = q;
    // The center is already scaled, so it needs only the rotation: position (10, 0, 0) unrotated
    // with center (0, 1, 0) gives (10, 1, 0).
    const btTransform pose = toBt(p + q * c.built.center(), q);
    c.standalone->setWorldTransform(pose);
    c.standalone->setInterpolationWorldTransform(pose);
    // A sleeping static object gets no refresh from Bullet, so its bounds are updated here when it
    // moves.
    if (c.inWorld)
        world_->updateSingleAabb(c.standalone.get());
}

// Finds edits by comparing, so components need not announce them. Bodies come first, because
// removing one marks its colliders for the loop below.
void WorldCore::detectChanges() {
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        BodyEntry& b = *bodies_[i];
        if (!b.removed && b.object->isBeingDestroyed())
            removeBody(*b.component);
    }
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        ColliderEntry& c = *colliders_[i];
        if (c.removed)
            continue;
        // A destroyed object leaves at once, though its components go only at the end of the frame.
        if (c.object->isBeingDestroyed()) {
            removeCollider(*c.component);
            continue;
        }
        if (chainChanged(c.object, c.chain) || LayerMatrix::clamp(c.object->layer()) != c.layer) {
            c.needsResolve = true;
            dirty_ = true;
        }
        // The full signature is read again for each collider on each step, so reading it has to
        // stay cheap.
        const ShapeSignature now =
            ShapeFactory::signatureOf(*c.component, c.object->transform().lossyScale());
        if (!(now == c.built)) {
            c.needsShape = true;
            // The trigger flag decides the role as well as the shape's flags, so both are redone.
            if (now.trigger != c.built.trigger)
                c.needsResolve = true;
            dirty_ = true;
        }
    }
}

// Brings scene edits into Bullet before the step and notes each body's state as the step begins.
void WorldCore::syncBodies() {
    for (auto& up : bodies_) {
        BodyEntry& b = *up;
        if (!b.rb || !b.inWorld)
            continue;
        builder_->applyFields(b);
        const Transform& t = b.object->transform();
        const Vec3 p = t.position();
        const Quat q = t.rotation();
        // Game code wrote the transform since the last step: placement, glide or re-seat.
        if (!(p == b.lastPosition) || !(q == b.lastRotation))
            builder_->teleport(b, p, q);
        builder_->setCenterOfMass(b, b.component->centerOfMass());
        builder_->applyPendingRotation(b);
        for (ColliderEntry* c : b.children) {
            if (!recompose(*c, *b.object))
                continue;
            Vec3 rp;
            Quat rq;
            relativePose(*c->object, *b.object, rp, rq);
            // Local edits can cancel out, such as a parent moved one way and its child the other;
            // the compound is then left alone.
            if (!(rp == c->relativePosition) || !(rq == c->relativeRotation)) {
                c->relativePosition = rp;
                c->relativeRotation = rq;
                builder_->placeChild(b, *c);
            }
        }
        btRigidBody& rb = *b.rb;
        b.preVelocity = b.kinematic ? btVector3(0, 0, 0) : rb.getLinearVelocity();
        b.preAngular = b.kinematic ? btVector3(0, 0, 0) : rb.getAngularVelocity();
        // Read after a possible teleport, so a jump made by game code does not count as motion in
        // sweepFastBodies.
        b.preCenter = rb.getCenterOfMassPosition();
    }
    // Runs after the bodies, and covers static colliders as well as triggers, whether or not they
    // belong to a body.
    for (auto& c : colliders_) {
        if (c->inWorld)
            placeStandalone(*c, false);
    }
}

void WorldCore::sweepFastBodies() {
    // Bullet's own continuous collision skips compound shapes, and every body here is one. A body
    // that moved more than its own thickness in one step has each of its solid shapes swept from
    // where it was; if one met a static solid, the body is put back to just past where it first
    // touched, and the next step's contact stops it with the velocity it came in with.
    for (auto& up : bodies_) {
        BodyEntry& b = *up;
        if (!b.rb || !b.inWorld || b.kinematic || b.thickness <= 0)
            continue;
        btTransform now = b.rb->getWorldTransform();
        const btVector3 motion = now.getOrigin() - b.preCenter;
        // Squared lengths avoid a root. With thickness 0.2, a motion of exactly 0.2 is not swept.
        if (motion.length2() <= b.thickness * b.thickness)
            continue;
        // Takes the rotation after the step with the center before it, since the sweep assumes a
        // motion without turning.
        btTransform before = now;
        before.setOrigin(b.preCenter);
        const float first = sweep_->firstTouch({*b.compound, before, now, b.node.collidesWith});
        if (first >= 1)
            continue;
        // A little past the first touch, so that the next step's narrowphase sees the contact.
        const float reach = std::min(1.0f, first + 0.25f * b.thickness / float(motion.length()));
        // With thickness 0.4, motion 2 and a touch at 0.5, reach is 0.5 + 0.1 / 2 = 0.55, which is
        // 0.1 units past the touch.
        now.setOrigin(b.preCenter + motion * reach);
        b.rb->setWorldTransform(now);
        b.rb->setInterpolationWorldTransform(now);
        // The broadphase still holds the bounds of the farther pose, so they are brought back too.
        world_->updateSingleAabb(b.rb.get());
    }
}

// Kinematic bodies are driven by their transform, so they are written back only when rotationMoved
// is set.
void WorldCore::writeBack() {
    for (auto& up : bodies_) {
        BodyEntry& b = *up;
        if (!b.rb || !b.inWorld || (b.kinematic && !b.rotationMoved))
            continue;
        b.rotationMoved = false;
        Transform& t = b.object->transform();
        t.setPositionAndRotation(BodyBuilder::objectPosition(b), BodyBuilder::objectRotation(b));
        // Read back from the transform instead of reusing the computed pose, so that rounding
        // inside it does not look like a move by game code in the next syncBodies.
        b.lastPosition = t.position();
        b.lastRotation = t.rotation();
        // Triggers follow the body's new pose at once instead of waiting for the next step.
        for (ColliderEntry* trigger : b.triggers) {
            if (trigger->inWorld)
                placeStandalone(*trigger, false);
        }
    }
}

void WorldCore::integrate(float step) {
    // A NaN step would spread into positions, and a zero or negative one has nothing to simulate.
    if (!std::isfinite(step) || step <= 0) {
        Log::warning("Physics step of " + std::to_string(step) + " s skipped");
        return;
    }
    detectChanges();
    flush();
    syncBodies();
    // One Bullet step of exactly `step`, no sub-stepping.
    world_->stepSimulation(step, 0, step);
    ++steps_;
    // Comes before writeBack, so the scene receives the corrected pose and not the one beyond the
    // solid.
    sweepFastBodies();
    writeBack();
    tracker_.collect(*dispatcher_);
    // Events are moved into locals and delivered last, when no loop over bodies_ or colliders_ is
    // running here.
    std::vector<VolumeEvent> volumes = tracker_.takeVolumeEvents();
    std::vector<ContactEvent> contacts = tracker_.takeContactEvents();
    EventDelivery::deliver(volumes, contacts, tracker_);
}

void WorldCore::setGravity(Vec3 gravity) {
    if (!isFinite(gravity)) {
        Log::warning("Gravity must be finite; kept as it was");
        return;
    }
    builder_->setGravity(gravity);
    world_->setGravity(toBt(gravity));
    // Bullet keeps gravity per body and its world call passes over sleeping ones, so bodies that
    // use gravity are also set one by one.
    for (auto& b : bodies_) {
        if (b->rb && b->gravity && !b->kinematic)
            b->rb->setGravity(toBt(gravity));
    }
}

// Existing masks were made from the old matrix, so the next flush resolves each collider and
// rebuilds each body. Several calls before a step share that cost.
void WorldCore::setLayerCollision(int a, int b, bool collide) {
    matrix_.set(a, b, collide);
    layersChanged_ = true;
    dirty_ = true;
}

}  // namespace skid
