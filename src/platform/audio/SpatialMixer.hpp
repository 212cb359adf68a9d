#pragma once
// Turns a voice and the listener's pose into what is heard: gain and a panning direction.
// Spatial blend b mixes plain stereo (b = 0: full gain, centred) with positional sound (b = 1: gain
// falls as minDistance / distance between minDistance and maxDistance, panned toward the source).
// In between, the gain is (1 - b) + b · fall-off and the direction turns from straight ahead toward
// the source by the fraction b of the angle, so a quarter-blended engine stays mostly centred.
#include "platform/audio/Voice.hpp"
#include "platform/math/Quat.hpp"
#include "platform/math/Vec3.hpp"

namespace skid {

class SpatialMixer {
  public:
    static VoiceMix mix(const Voice& voice, const ListenerPose& listener);
    // Gain factor of distance alone, for a fully positional voice.
    static float distanceFactor(float distance, float minDistance, float maxDistance);
};

}  // namespace skid
