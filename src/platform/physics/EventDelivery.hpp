#pragma once
// Hands volume and contact events to the live components of both parties: the collider's own object
// and, when different, the object of the body it rides on. Handlers may destroy objects, disable
// colliders or move bodies; every step re-checks what is still alive.
#include <vector>

#include "platform/physics/ContactTracker.hpp"

namespace skid {

class EventDelivery {
  public:
    static void deliver(std::vector<VolumeEvent>& volumes, std::vector<ContactEvent>& contacts,
                        ContactTracker& tracker);

  private:
    static void deliverVolume(const VolumeEvent& e, ContactTracker& tracker);
    static void deliverContact(const ContactEvent& e);
};

}  // namespace skid
