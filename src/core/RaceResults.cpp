#include "core/RaceResults.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/ComponentFields.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/math/TimeText.hpp"
#include "weapons/WeaponLauncher.hpp"

namespace {

skid::Component* lapCounter(const skid::Scene& scene) {
    return componentFields::find(scene.find("StartLine_lapCounter"), "LapCounter");
}

template <class T>
T slotValue(const std::optional<std::vector<T>>& list, int index) {
    return list && index >= 0 && index < static_cast<int>(list->size()) ? (*list)[index] : T{};
}

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string seconds(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

}  // namespace

std::vector<CarResult> RaceResults::collect(const skid::Scene& scene) {
    skid::Component* counter = lapCounter(scene);
    const auto positions = componentFields::get<std::vector<int>>(counter, "carPosition");
    const auto finished = componentFields::get<std::vector<bool>>(counter, "raceFinished");
    const auto times = componentFields::get<std::vector<float>>(counter, "carTime");
    const auto laps = componentFields::get<std::vector<int>>(counter, "carLap");
    std::vector<CarResult> out;
    for (skid::SceneObject* car : scene.findAllWithTag("Car")) {
        skid::Component* controller = componentFields::find(car, "CarController");
        const int slot = componentFields::get<int>(controller, "playerNumber").value_or(0);
        if (!controller || slot < 1 || slot > 4)
            continue;
        CarResult r;
        r.slot = slot;
        r.name = car->name();
        skid::Component* ai = componentFields::find(car, "CarAI");
        r.cpu = ai && ai->enabled();
        r.position = slotValue(positions, slot - 1);
        r.finished = slotValue(finished, slot - 1);
        r.timeMs = r.finished ? skid::timeMilliseconds(slotValue(times, slot - 1)) : 0;
        // The route follower counts from 1; what was completed is one less.
        r.laps = std::max(0, slotValue(laps, slot - 1) - 1);
        r.respawns = componentFields::get<int>(controller, "respawnCount").value_or(0);
        r.shotsFired = WeaponLauncher::shotsFiredBelow(*car);
        out.push_back(r);
    }
    std::sort(out.begin(), out.end(), [](const CarResult& a, const CarResult& b) { return a.slot < b.slot; });
    return out;
}

bool RaceResults::humansFinished(const skid::Scene& scene, int players, const std::string& mode) {
    const auto finished = componentFields::get<std::vector<bool>>(lapCounter(scene), "raceFinished");
    const int humans = mode == "Arcade" ? players : 1;
    for (int slot = 0; slot < humans; ++slot) {
        if (!slotValue(finished, slot))
            return false;
    }
    return true;
}

void RaceResults::printTable(std::ostream& out) const {
    out << track << ", " << mode << ": " << (raceOver ? "race over" : "stopped before the end") << " after "
        << seconds(simSeconds) << " s of race (" << seconds(wallSeconds) << " s wall, " << fixedSteps
        << " fixed steps, seed " << seed << ")\n";
    out << "slot  car           driver  position  laps  time\n";
    for (const CarResult& c : cars) {
        char line[160];
        std::snprintf(line, sizeof line, "%4d  %-12s  %-6s  %8d  %4d  %s\n", c.slot, c.name.c_str(),
                      c.cpu ? "CPU" : "human", c.position, c.laps,
                      c.finished ? skid::raceClockText(c.timeMs * 0.001f).c_str() : "-");
        out << line;
    }
}

void RaceResults::printJson(std::ostream& out) const {
    out << "{\"track\": " << quoted(track) << ", \"mode\": " << quoted(mode) << ", \"seed\": " << seed
        << ", \"simSeconds\": " << seconds(simSeconds) << ", \"wallSeconds\": " << seconds(wallSeconds)
        << ", \"fixedSteps\": " << fixedSteps << ", \"raceOver\": " << (raceOver ? "true" : "false")
        << ", \"cars\": [";
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const CarResult& c = cars[i];
        out << (i ? ", " : "") << "{\"slot\": " << c.slot << ", \"name\": " << quoted(c.name)
            << ", \"cpu\": " << (c.cpu ? "true" : "false") << ", \"position\": " << c.position
            << ", \"finished\": " << (c.finished ? "true" : "false") << ", \"timeMs\": " << c.timeMs
            << ", \"laps\": " << c.laps << ", \"respawns\": " << c.respawns
            << ", \"shotsFired\": " << c.shotsFired << "}";
    }
    out << "]}\n";
}
