/*
 * Works out gain, pitch and direction for one voice from its settings and the listener's pose,
 * keeping no state between calls. Muting zeroes the gain only; pitch and direction are still
 * computed.
 */
#include "platform/audio/SpatialMixer.hpp"

#include <algorithm>
#include <cmath>

namespace skid {
namespace {

// Turns `from` toward `to` (both unit vectors) by the fraction t of the angle between them.
Vec3 turnToward(Vec3 from, Vec3 to, float t) {
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    const float c = std::clamp(dot(from, to), -1.0f, 1.0f);
    const float angle = std::acos(c);
    if (angle < 1e-4f)
        return to;
    Vec3 axis = cross(from, to);
    if (axis.sqrMagnitude() < 1e-10f)
        axis = Vec3::up();  // straight behind: swing round over the listener's side
    const Vec3 side = cross(axis.normalized(), from);
    const float a = angle * t;
    return (from * std::cos(a) + side * std::sin(a)).normalized();
}

}  // namespace

float SpatialMixer::distanceFactor(float distance, float minDistance, float maxDistance) {
    const float lo = std::max(minDistance, 1e-3f);
    // std::clamp needs its upper bound no lower than its lower one. With bounds 2 and 10, distance
    // 5 gives 2 / 5 = 0.4 and distance 50 gives 0.2.
    const float hi = std::max(maxDistance, lo);
    return lo / std::clamp(distance, lo, hi);
}

VoiceMix SpatialMixer::mix(const Voice& voice, const ListenerPose& listener) {
    const VoiceParams& p = voice.params;
    VoiceMix m;
    m.pitch = std::max(0.0f, p.pitch);
    m.gain = p.mute ? 0.0f : std::clamp(p.volume, 0.0f, 1.0f) * std::max(0.0f, voice.volumeScale);
    const float blend = std::clamp(p.spatialBlend, 0.0f, 1.0f);
    if (blend <= 0)
        return m;
    const Vec3 local = listener.rotation.inverse() * (voice.position - listener.position);
    const float distance = local.magnitude();
    m.gain *= (1 - blend) + blend * distanceFactor(distance, p.minDistance, p.maxDistance);
    // A voice at the listener's own position has no direction to normalize, so the default,
    // straight ahead, stays.
    if (distance > 1e-4f)
        m.direction = turnToward(Vec3::forward(), local / distance, blend);
    return m;
}

}  // namespace skid
