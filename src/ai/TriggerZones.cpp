#include "ai/TriggerZones.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "ai/TriggersAI.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/math/TextFormat.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "race/track/TrackCenterline.hpp"

namespace {

// A bend counts as a corner from this turn rate (a radius under about 19 units) and this much
// heading change; the zone stands this far before it, a second or so at racing speed.
constexpr float kCornerTurnRate = 3.0f;
constexpr float kCornerHeadingChange = 25.0f;
constexpr float kZoneLead = 4.0f;
constexpr float kSampleStep = 0.5f;
// Kept clear of the start line's volume and the grid.
constexpr float kStartClearance = 8.0f;

// Per slot: how far inside the line moves, whether the car may draw its own values again, and how
// likely the zone's line is taken. The four differ so the cars spread out through a corner.
constexpr float kInsideOffset[4] = {0.3f, 0.45f, 0.2f, 0.35f};
constexpr int kTakeLineRate[4] = {60, 50, 70, 40};

struct Corner {
    float start = 0;
    float sign = 0;  // 1 turning right, -1 left
};

std::vector<Corner> findCorners(const TrackCenterline& line) {
    std::vector<Corner> corners;
    const float length = line.length();
    // Start on a straight piece so a corner is not cut in two by the loop's seam.
    float origin = 0;
    for (float d = 0; d < length; d += kSampleStep) {
        if (std::fabs(line.turnRate(d)) < kCornerTurnRate) {
            origin = d;
            break;
        }
    }
    Corner current;
    float turned = 0;
    for (float d = 0; d < length; d += kSampleStep) {
        const float at = origin + d;
        const float rate = line.turnRate(at);
        const float sign = std::fabs(rate) >= kCornerTurnRate ? (rate > 0 ? 1.0f : -1.0f) : 0.0f;
        if (sign != current.sign) {
            if (current.sign != 0 && std::fabs(turned) >= kCornerHeadingChange)
                corners.push_back(current);
            current = Corner{at, sign};
            turned = 0;
        }
        turned += rate * kSampleStep;
    }
    if (current.sign != 0 && std::fabs(turned) >= kCornerHeadingChange)
        corners.push_back(current);
    return corners;
}

float loopDistance(float a, float b, float length) {
    const float d = std::fabs(std::fmod(a - b, length));
    return std::min(d, length - d);
}

}  // namespace

void addTriggerZones(skid::Scene& scene, const TrackCenterline& line, float startLine) {
    const float length = line.length();
    int n = 0;
    for (const Corner& corner : findCorners(line)) {
        const float at = std::fmod(corner.start - kZoneLead + length, length);
        if (loopDistance(at, startLine, length) < kStartClearance)
            continue;
        const CenterSample s = line.at(at);
        skid::SceneObject& zone = scene.createObject("TriggerAI_" + skid::wholeNumberText(n++, 2));
        zone.setTag("TriggerAI");
        zone.transform().setPositionAndRotation(s.position, skid::Quat::lookRotation(s.direction, s.up));
        auto& box = zone.addComponent<skid::BoxCollider>();
        box.isTrigger = true;
        box.size = {s.width + 1.0f, 1.5f, 0.5f};
        box.center = {0, 0.75f, 0};
        auto& triggers = zone.addComponent<TriggersAI>();
        for (int slot = 0; slot < 4; ++slot) {
            triggers.l_allowRandomValue.push_back(true);
            triggers.l_targetsValues.push_back(corner.sign * kInsideOffset[slot]);
            triggers.successRate_BestTargetPos.push_back(kTakeLineRate[slot]);
        }
    }
}
