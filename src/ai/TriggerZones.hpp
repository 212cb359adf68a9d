#pragma once
// The route trigger zones of a generated track: one "TriggerAI" volume across the road before each
// corner, whose lists offer each car a line on the inside of that corner.
class TrackCenterline;

namespace skid {
class Scene;
}

// Adds a zone before every corner of `line`; `startLine` is where the start line lies along it.
void addTriggerZones(skid::Scene& scene, const TrackCenterline& line, float startLine);
