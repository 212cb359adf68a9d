/*
 * Reads the state of a race out of the live scene and prints it. collect joins each car's
 * components with the lap counter's lists into one CarResult per car, while the two finish tests
 * can be asked on every frame of a running race. The counter's lists are indexed by playerNumber
 * minus 1, and slotValue guards those reads. The printers and positionsValid use only the stored
 * fields, so the caller fills these first.
 */
#include "core/RaceResults.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ai/CarAI.hpp"
#include "ai/CarPathFollow.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/math/TextFormat.hpp"
#include "platform/math/TimeText.hpp"
#include "race/LapCounter.hpp"
#include "vehicle/CarController.hpp"
#include "weapons/WeaponLauncher.hpp"

namespace {

template <class List>
auto slotValue(const List& list, int index) -> typename List::value_type {
    // An index outside the list gives the type's zero value, so a slot the counter has no entry
    // for reads as position 0 and not finished.
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : typename List::value_type{};
}

// Every active car (tagged "Car") whose controller drives one of the four slots, in scene order.
template <class Fn>
void forEachCar(const skid::Scene& scene, Fn&& fn) {
    for (skid::SceneObject* car : scene.findAllWithTag("Car")) {
        const CarController* controller = car->getComponent<CarController>();
        if (controller && controller->playerNumber >= 1 && controller->playerNumber <= 4)
            fn(*car, *controller);
    }
}

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        // A quote or backslash gets a backslash in front, so a name containing one does not end
        // the JSON string early.
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::vector<CarResult> RaceResults::collect(const skid::Scene& scene) {
    const LapCounter* counter = LapCounter::onTrack(scene);
    std::vector<CarResult> out;
    forEachCar(scene, [&](const skid::SceneObject& car, const CarController& controller) {
        CarResult r;
        r.slot = controller.playerNumber;
        r.name = car.name();
        r.cpu = CarAI::drives(car);
        // Without a lap counter these fields keep the values CarResult starts with. With one, a
        // carLap of 4 means 3 laps completed, and a missing entry reads 0 and is held at 0 rather
        // than -1.
        if (counter) {
            const int index = r.slot - 1;
            r.position = slotValue(counter->carPosition, index);
            r.finished = slotValue(counter->raceFinished, index);
            // A car still racing reports 0 here, so timeMs means something only together with
            // finished.
            r.timeMs = r.finished ? skid::timeMilliseconds(slotValue(counter->carTime, index)) : 0;
            // The route follower counts from 1; what was completed is one less.
            r.laps = std::max(0, slotValue(counter->carLap, index) - 1);
        }
        r.respawns = controller.respawnCount;
        r.shotsFired = WeaponLauncher::shotsFiredBelow(car);
        if (const auto* follow = car.getComponent<CarPathFollow>()) {
            r.wrongWaySeconds = follow->wrongWay().totalSeconds();
            r.longestWrongWay = follow->wrongWay().longestSeconds();
        }
        out.push_back(r);
    });
    // Scene order need not follow the slots; sorting here gives both printers their rows in slot
    // order.
    std::sort(out.begin(), out.end(), [](const CarResult& a, const CarResult& b) { return a.slot < b.slot; });
    return out;
}

bool RaceResults::allCarsFinished(const skid::Scene& scene, const LapCounter* counter) {
    // Until the first car is in, the answer is no without looking at the cars: this runs every frame.
    if (!counter || std::find(counter->raceFinished.begin(), counter->raceFinished.end(), true) ==
                        counter->raceFinished.end())
        return false;
    // all starts out true, so any is needed to keep a scene without slot cars from counting as
    // finished.
    bool any = false, all = true;
    forEachCar(scene, [&](const skid::SceneObject&, const CarController& controller) {
        any = true;
        all = all && slotValue(counter->raceFinished, controller.playerNumber - 1);
    });
    return any && all;
}

bool RaceResults::positionsValid() const {
    // Pointers are sorted instead of the results, which leaves cars in slot order for printing.
    std::vector<const CarResult*> byPosition;
    for (const CarResult& c : cars)
        byPosition.push_back(&c);
    std::sort(byPosition.begin(), byPosition.end(),
              [](const CarResult* a, const CarResult* b) { return a->position < b->position; });
    for (std::size_t i = 0; i < byPosition.size(); ++i) {
        const CarResult& c = *byPosition[i];
        // After sorting, the positions must run 1, 2, 3 without gap or repeat: 1, 2, 2 fails at
        // the third car, where 3 is due.
        if (c.position != static_cast<int>(i) + 1)
            return false;
        if (i == 0)
            continue;
        const CarResult& ahead = *byPosition[i - 1];
        // A finished car needs a finished car ahead of it with a time no longer than its own.
        // Equal times pass; 61000 ms ahead of 60500 ms does not. An unfinished car sets no demand
        // on the one ahead.
        if (c.finished && (!ahead.finished || ahead.timeMs > c.timeMs))
            return false;
    }
    return true;
}

bool RaceResults::humansFinished(const LapCounter* counter, int players, const std::string& mode) {
    // Humans hold the first slots. Outside Arcade just slot index 0 is asked, whatever the stored
    // player count says.
    const int humans = mode == "Arcade" ? players : 1;
    for (int slot = 0; slot < humans; ++slot) {
        if (!counter || !slotValue(counter->raceFinished, slot))
            return false;
    }
    return true;
}

void RaceResults::printTable(std::ostream& out) const {
    out << track << ", " << mode << ": " << (raceOver ? "race over" : "stopped before the end") << " after "
        << skid::decimalText(simSeconds, 3) << " s of race (" << skid::decimalText(wallSeconds, 3)
        << " s wall, " << fixedSteps << " fixed steps, seed " << seed << ")\n";
    if (!positionsValid())
        out << "the positions are not 1 to " << cars.size() << " in finishing order\n";
    out << "slot  car           driver  position  laps  time       wrong way s (longest)\n";
    for (const CarResult& c : cars) {
        char line[160];
        // snprintf stays within the buffer, cutting a row that is too long. The clock text is a
        // temporary that lives until the call ends, so its c_str pointer is good for the
        // formatting but must not be kept. The time goes over in seconds: 83450 ms becomes 83.45.
        std::snprintf(line, sizeof line, "%4d  %-12s  %-6s  %8d  %4d  %-9s  %.1f (%.1f)\n", c.slot,
                      c.name.c_str(), c.cpu ? "CPU" : "human", c.position, c.laps,
                      c.finished ? skid::raceClockText(c.timeMs * 0.001f).c_str() : "-", c.wrongWaySeconds,
                      c.longestWrongWay);
        out << line;
    }
}

void RaceResults::printJson(std::ostream& out) const {
    out << "{\"track\": " << quoted(track) << ", \"mode\": " << quoted(mode) << ", \"seed\": " << seed
        << ", \"simSeconds\": " << skid::decimalText(simSeconds, 3)
        << ", \"wallSeconds\": " << skid::decimalText(wallSeconds, 3) << ", \"fixedSteps\": " << fixedSteps
        << ", \"raceOver\": " << (raceOver ? "true" : "false")
        << ", \"positionsValid\": " << (positionsValid() ? "true" : "false") << ", \"cars\": [";
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const CarResult& c = cars[i];
        // The comma goes before each entry but the first, so the array has no trailing one and an
        // empty list prints as [].
        out << (i ? ", " : "") << "{\"slot\": " << c.slot << ", \"name\": " << quoted(c.name)
            << ", \"cpu\": " << (c.cpu ? "true" : "false") << ", \"position\": " << c.position
            << ", \"finished\": " << (c.finished ? "true" : "false") << ", \"timeMs\": " << c.timeMs
            << ", \"laps\": " << c.laps << ", \"respawns\": " << c.respawns
            << ", \"shotsFired\": " << c.shotsFired
            << ", \"wrongWaySeconds\": " << skid::decimalText(c.wrongWaySeconds, 2)
            << ", \"longestWrongWay\": " << skid::decimalText(c.longestWrongWay, 2) << "}";
    }
    out << "]}\n";
}
