// The sound a car makes when it hits something: louder the harder it hits, full for another car,
// and none for a hard hit on the scenery.
#include <cmath>

#include "platform/audio/AudioSource.hpp"
#include "platform/engine/SceneObject.hpp"
#include "vehicle/CarController.hpp"

void CarController::onContact(const skid::Contact& contact) {
    const float v = std::fabs(contact.relativeSpeed);
    float volume = 0;
    if (contact.other && contact.other->compareTag("Car"))
        volume = v < 5 ? impactVolumeMax * v * 0.2f : impactVolumeMax;
    else if (v < 5)
        volume = impactVolumeMax * v * 0.1f;
    else
        return;
    if (!obj_CarImpact_Sound) {
        warnOnce(warnedNoImpactSound_,
                 "CarController: '" + object().name() + "' has no impact sound to play");
        return;
    }
    obj_CarImpact_Sound->setVolume(volume);
    if (!obj_CarImpact_Sound->isPlaying())
        obj_CarImpact_Sound->play();
}
