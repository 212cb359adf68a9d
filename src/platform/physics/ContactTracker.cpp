/*
 * Compares one step's contact manifolds with the pairs remembered from the step before and queues
 * an event for each difference. collect() sorts the hits into volume and solid pairs, smaller id
 * first, and the two merges walk the old and new lists in the same key order. Events wait until
 * the take functions hand them out. A delivered enter must be reported back through
 * markAnnounced(), or the pair ends without an exit.
 */
#include "platform/physics/ContactTracker.hpp"

#include <algorithm>
#include <tuple>
#include <utility>

#include "platform/physics/BodyEntry.hpp"
#include "platform/physics/BulletMath.hpp"
#include "platform/physics/ColliderEntry.hpp"
#include "platform/physics/PairRules.hpp"

namespace skid {
namespace {

// Stores Refs instead of the entry pointer, because events and remembered pairs are kept beyond
// the step whose hits they came from.
PairParty partyOf(const ColliderEntry& c) {
    PairParty p;
    p.collider = c.ref;
    p.object = Ref<SceneObject>(c.object);
    if (c.body)
        p.bodyObject = Ref<SceneObject>(c.body->object);
    return p;
}

// Velocity of the party's material at `point`, from what the body had before the step.
btVector3 pointVelocity(const ColliderEntry& c, const btVector3& point) {
    // Only a compound child moves with its body here; a static collider or trigger counts as at
    // rest. The spin adds w x r: 2 rad/s about y at a point 3 along x from the centre gives 6
    // along -z. Values from before the step are needed because the solver has already changed the
    // current ones when manifolds are read.
    const BodyEntry* b = c.body;
    if (!b || c.role != ColliderRole::Child)
        return {0, 0, 0};
    return b->preVelocity + b->preAngular.cross(point - b->preCenter);
}

// All children of one body share its id, so a body touching the ground with several shapes makes
// one pair.
std::uint64_t partyId(const ColliderEntry& c) {
    return c.role == ColliderRole::Child && c.body ? c.body->id : c.id;
}

bool dynamicParty(const ColliderEntry& c) {
    return c.role == ColliderRole::Child && c.body && !c.body->kinematic;
}

}  // namespace

void ContactTracker::collect(btDispatcher& dispatcher) {
    volumeHits_.clear();
    contactHits_.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0)
            continue;
        // One manifold joins one pair of leaf shapes; its deepest point stands for it.
        int deepest = 0;
        // Distance is negative where shapes overlap, so the smallest value is the deepest point.
        for (int k = 1; k < points; ++k) {
            if (m->getContactPoint(k).getDistance() < m->getContactPoint(deepest).getDistance())
                deepest = k;
        }
        const btManifoldPoint& pt = m->getContactPoint(deepest);
        const ColliderEntry* ca = PairRules::colliderOf(PairRules::nodeOf(m->getBody0()), pt.m_index0);
        const ColliderEntry* cb = PairRules::colliderOf(PairRules::nodeOf(m->getBody1()), pt.m_index1);
        if (!ca || !cb || ca->removed || cb->removed)
            continue;
        // One trigger is enough to make this a volume pair, which never counts as a solid contact.
        if (ca->built.trigger || cb->built.trigger) {
            if (ca->id < cb->id)
                volumeHits_.push_back({ca->id, cb->id, ca, cb});
            else
                volumeHits_.push_back({cb->id, ca->id, cb, ca});
            continue;
        }
        const btVector3 point = pt.getPositionWorldOnB();
        const std::uint64_t pa = partyId(*ca), pb = partyId(*cb);
        // Bullet's normal points from body B to body A, so swapping the parties must negate it:
        // ids 7 and 3 are stored as 3 and 7 with the normal flipped, still from b towards a.
        if (pa < pb)
            contactHits_.push_back({pa, pb, ca, cb, pt.getDistance(), point, pt.m_normalWorldOnB});
        else
            contactHits_.push_back({pb, pa, cb, ca, pt.getDistance(), point, -pt.m_normalWorldOnB});
    }
    mergeVolumes();
    mergeContacts();
}

void ContactTracker::mergeVolumes() {
    auto key = [](const auto& h) { return std::tie(h.a, h.b); };
    std::sort(volumeHits_.begin(), volumeHits_.end(),
              [&](const VolumeHit& x, const VolumeHit& y) { return key(x) < key(y); });
    // Several manifolds can name the same two colliders; a repeat left in would find its old
    // record already used up and count as a second enter.
    volumeHits_.erase(std::unique(volumeHits_.begin(), volumeHits_.end(),
                                  [&](const VolumeHit& x, const VolumeHit& y) { return key(x) == key(y); }),
                      volumeHits_.end());

    std::vector<VolumeEvent> exits, enters;
    std::vector<Touching> next;
    next.reserve(volumeHits_.size());
    std::size_t i = 0, j = 0;
    while (i < touching_.size() || j < volumeHits_.size()) {
        // The smaller front key decides. With (1,2), (3,4) remembered and (3,4), (5,6) hit, (1,2)
        // exits, (3,4) is carried over with its announced flag, and (5,6) enters.
        const bool takeOld =
            j == volumeHits_.size() || (i < touching_.size() && key(touching_[i]) < key(volumeHits_[j]));
        if (takeOld) {
            Touching& t = touching_[i++];
            if (t.announced)
                exits.push_back({false, t.a, t.b, t.partyA, t.partyB});
        } else if (i < touching_.size() && key(touching_[i]) == key(volumeHits_[j])) {
            next.push_back(std::move(touching_[i++]));
            ++j;
        } else {
            const VolumeHit& h = volumeHits_[j++];
            Touching t{h.a, h.b, partyOf(*h.ca), partyOf(*h.cb), false};
            enters.push_back({true, t.a, t.b, t.partyA, t.partyB});
            next.push_back(std::move(t));
        }
    }
    touching_ = std::move(next);
    for (auto& e : exits)
        queued_.push_back(std::move(e));
    for (auto& e : enters)
        queued_.push_back(std::move(e));
}

void ContactTracker::mergeContacts() {
    // Distance is the last sort key, so the first hit of a pair is its deepest: of -0.02 and
    // -0.05, the one at -0.05 is kept and the other skipped as a repeat.
    std::sort(contactHits_.begin(), contactHits_.end(), [](const ContactHit& x, const ContactHit& y) {
        return std::tie(x.a, x.b, x.distance) < std::tie(y.a, y.b, y.distance);
    });
    std::vector<std::uint64_t> keys;
    keys.reserve(contactHits_.size() * 2);
    std::size_t old = 0;
    for (std::size_t i = 0; i < contactHits_.size(); ++i) {
        const ContactHit& h = contactHits_[i];
        if (i > 0 && contactHits_[i - 1].a == h.a && contactHits_[i - 1].b == h.b)
            continue;
        // Recorded before the test for known pairs, since a pair missing from this list would
        // report a new contact at the next step.
        keys.push_back(h.a);
        keys.push_back(h.b);
        // Both lists ascend, so `old` never has to go back; the keys it passes are contacts that
        // ended, which raise no event.
        while (old < contactKeys_.size() &&
               std::tie(contactKeys_[old], contactKeys_[old + 1]) < std::tie(h.a, h.b))
            old += 2;
        const bool known =
            old < contactKeys_.size() && contactKeys_[old] == h.a && contactKeys_[old + 1] == h.b;
        // A kinematic or static pair only keeps its place, so that a body made dynamic again while
        // touching does not report a new impact.
        if (known || (!dynamicParty(*h.ca) && !dynamicParty(*h.cb)))
            continue;
        ContactEvent e;
        e.a = partyOf(*h.ca);
        e.b = partyOf(*h.cb);
        // The length of the whole velocity difference, so sliding along the surface counts as well
        // as closing speed.
        e.relativeSpeed = (pointVelocity(*h.ca, h.point) - pointVelocity(*h.cb, h.point)).length();
        e.point = toVec(h.point);
        e.normal = toVec(h.normal);
        contactEvents_.push_back(std::move(e));
    }
    contactKeys_ = std::move(keys);
}

void ContactTracker::forget(const ColliderEntry& c, bool silently) {
    // Erasing keeps the order of the remaining pairs, which the merge and the binary search in
    // markAnnounced() depend on.
    std::erase_if(touching_, [&](Touching& t) {
        if (t.a != c.id && t.b != c.id)
            return false;
        if (t.announced && !silently)
            queued_.push_back({false, t.a, t.b, t.partyA, t.partyB});
        return true;
    });
}

void ContactTracker::markAnnounced(std::uint64_t a, std::uint64_t b) {
    // Ids must come in the event's order, smaller first. A pair forgotten in the meantime is not
    // found, and nothing happens.
    auto it = std::lower_bound(touching_.begin(), touching_.end(), std::make_pair(a, b),
                               [](const Touching& t, const std::pair<std::uint64_t, std::uint64_t>& k) {
                                   return std::tie(t.a, t.b) < std::tie(k.first, k.second);
                               });
    if (it != touching_.end() && it->a == a && it->b == b)
        it->announced = true;
}

std::vector<VolumeEvent> ContactTracker::takeVolumeEvents() {
    // Leaves an empty queue behind, so exits queued while these events are being delivered wait
    // for the next call.
    return std::exchange(queued_, {});
}

std::vector<ContactEvent> ContactTracker::takeContactEvents() {
    return std::exchange(contactEvents_, {});
}

}  // namespace skid
