/*
 * Calls the matching hook on both sides of each event, volume events before contacts. Colliders
 * are looked up through their Refs per event, so one destroyed by an earlier handler ends the
 * event quietly. Enters and contacts need both colliders in the world, while an exit only needs
 * both to exist.
 */
#include "platform/physics/EventDelivery.hpp"

namespace skid {
namespace {

bool takesPart(const Collider* c) {
    return c && c->inWorld() && !c->object().isBeingDestroyed();
}

template <class Fn>
void callLive(SceneObject* object, Fn&& hook) {
    if (!object || object->isBeingDestroyed() || !object->activeInHierarchy())
        return;
    // A handler may add components to this object; call only those present now.
    std::vector<Component*> receivers;
    receivers.reserve(object->components().size());
    for (const auto& c : object->components())
        receivers.push_back(c.get());
    for (Component* c : receivers) {
        // Tested before each call, because the previous hook may have disabled this component or
        // begun destroying the object.
        if (c->isActiveAndEnabled() && !object->isBeingDestroyed())
            hook(*c);
    }
}

template <class Fn>
void callParty(const PairParty& party, Fn&& hook) {
    SceneObject* own = party.object.get();
    callLive(own, hook);
    SceneObject* body = party.bodyObject.get();
    // With the body on the collider's own object, a second call would reach the same components
    // twice.
    if (body && body != own)
        callLive(body, hook);
}

}  // namespace

void EventDelivery::deliver(std::vector<VolumeEvent>& volumes, std::vector<ContactEvent>& contacts,
                            ContactTracker& tracker) {
    for (const VolumeEvent& e : volumes)
        deliverVolume(e, tracker);
    for (const ContactEvent& e : contacts)
        deliverContact(e);
}

void EventDelivery::deliverVolume(const VolumeEvent& e, ContactTracker& tracker) {
    Collider* a = e.a.collider.get();
    Collider* b = e.b.collider.get();
    if (!a || !b)
        return;
    if (e.enter) {
        // A party disabled by an earlier handler of this step never entered; it will not exit either.
        if (!takesPart(a) || !takesPart(b))
            return;
        // Marked before the hooks run, so that if a handler makes the tracker forget this pair,
        // its exit is still queued.
        tracker.markAnnounced(e.idA, e.idB);
        callParty(e.a, [&](Component& c) { c.onVolumeEntered(*b); });
        callParty(e.b, [&](Component& c) { c.onVolumeEntered(*a); });
    } else {
        // No takesPart() test here: a collider that has left the world must still produce its
        // exit.
        callParty(e.a, [&](Component& c) { c.onVolumeExited(*b); });
        callParty(e.b, [&](Component& c) { c.onVolumeExited(*a); });
    }
}

void EventDelivery::deliverContact(const ContactEvent& e) {
    Collider* a = e.a.collider.get();
    Collider* b = e.b.collider.get();
    if (!takesPart(a) || !takesPart(b))
        return;
    auto partyObject = [](const PairParty& p) {
        SceneObject* body = p.bodyObject.get();
        return body ? body : p.object.get();
    };
    Contact forA{partyObject(e.b), b, a, e.relativeSpeed, e.point, e.normal};
    // The normal is negated so that each side receives one pointing towards itself.
    Contact forB{partyObject(e.a), a, b, e.relativeSpeed, e.point, -e.normal};
    callParty(e.a, [&](Component& c) { c.onContact(forA); });
    callParty(e.b, [&](Component& c) { c.onContact(forB); });
}

}  // namespace skid
