#include "platform/physics/PairRules.hpp"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>

#include "platform/physics/BodyEntry.hpp"
#include "platform/physics/ColliderEntry.hpp"
#include "platform/physics/LayerMatrix.hpp"

namespace skid {
namespace {

// Two children of compounds (or a child and another object's shape): the layers of the colliders
// themselves decide, since a body's broadphase entry carries the union of its children's layers.
bool childPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* ea = static_cast<const ColliderEntry*>(a->getUserPointer());
    const auto* eb = static_cast<const ColliderEntry*>(b->getUserPointer());
    if (!ea || !eb || !ea->matrix || ea->matrix != eb->matrix)
        return true;
    return ea->matrix->collides(ea->layer, eb->layer);
}

const ColliderEntry* entryOf(const btCollisionObjectWrapper* w) {
    if (const auto* e = static_cast<const ColliderEntry*>(w->getCollisionShape()->getUserPointer()))
        return e;
    // A triangle of a mesh is a temporary shape; the mesh's own object knows the collider.
    const PhysicsNode* n = PairRules::nodeOf(w->getCollisionObject());
    return n ? n->collider : nullptr;
}

bool adjustContact(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                   const btCollisionObjectWrapper* w1, int part1, int index1) {
    // Each call returns at once unless its first wrapper is a mesh triangle.
    btAdjustInternalEdgeContacts(cp, w0, w1, part0, index0);
    btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
    const ColliderEntry* e0 = entryOf(w0);
    const ColliderEntry* e1 = entryOf(w1);
    if (!e0 || !e1)
        return false;
    // Bullet's own rule (the product), applied to the touching colliders instead of whole bodies.
    cp.m_combinedFriction = std::clamp(e0->built.friction() * e1->built.friction(), -10.0f, 10.0f);
    cp.m_combinedRestitution = e0->built.restitution() * e1->built.restitution();
    return true;
}

}  // namespace

bool PairRules::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const PhysicsNode* a = nodeOf(p0);
    const PhysicsNode* b = nodeOf(p1);
    if (!a || !b)
        return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) &&
               (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
    if (a->owner == b->owner)
        return false;  // parts of one body, or two static things
    return (a->layers & b->collidesWith) != 0;
}

void PairRules::installBulletHooks() {
    gCompoundChildShapePairCallback = &childPairAllowed;
    gCompoundCompoundChildShapePairCallback = &childPairAllowed;
    gContactAddedCallback = &adjustContact;
}

const PhysicsNode* PairRules::nodeOf(const btCollisionObject* object) {
    return object ? static_cast<const PhysicsNode*>(object->getUserPointer()) : nullptr;
}

const PhysicsNode* PairRules::nodeOf(const btBroadphaseProxy* proxy) {
    return nodeOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

ColliderEntry* PairRules::colliderOf(const PhysicsNode* node, int childIndex) {
    if (!node)
        return nullptr;
    if (node->collider)
        return node->collider;
    if (node->body && childIndex >= 0 && childIndex < int(node->body->children.size()))
        return node->body->children[childIndex];
    return nullptr;
}

}  // namespace skid
