/*
 * Follows four car slots through a race. InitCar fills the slots and sets initDone, which onFrame
 * waits for; each frame then copies laps and distances, ranks the slots and, once startTimer is
 * set, advances the clock. A car entering the start line either refreshes the lap texts or reaches
 * finishSlot, which fixes its place and time and may end the race through Game_Manager. The
 * raceFinished flags and finishOrder_ must change together, because the places of cars still
 * racing begin after the number of finished slots.
 */
#include "race/LapCounter.hpp"

#include <algorithm>
#include <string>

#include "ai/CarAI.hpp"
#include "ai/CarPathFollow.hpp"
#include "core/Game_Manager.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/math/MathUtil.hpp"
#include "platform/math/TimeText.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "vehicle/CarController.hpp"

// The value lists get their four entries from their initialisers in the header; the two reference
// lists get theirs here.
LapCounter::LapCounter() {
    car.resize(kSlots);
    carController.resize(kSlots);
}

LapCounter::~LapCounter() = default;

void LapCounter::describe(skid::Fields& f) {
    f("gameManager", gameManager)("b_Pause", b_Pause)("b_ActivateLapCounter", b_ActivateLapCounter)(
        "lapNumber", lapNumber)("car", car)("carController", carController)(
        "carProgressDistance", carProgressDistance)("carLap", carLap)("carTime", carTime)(
        "raceFinished", raceFinished)("carPosition", carPosition)("Timer", Timer)("startTimer", startTimer)(
        "Track", Track)("trackLengthReference", trackLengthReference)("Txt_P1", Txt_P1)("Txt_P2", Txt_P2)(
        "Txt_Timer", Txt_Timer)("Txt_P1_Lap", Txt_P1_Lap)("Txt_P2_Lap", Txt_P2_Lap)(
        "RefreshPosTime_", RefreshPosTime_)("RefreshPositionTimer", RefreshPositionTimer)(
        "player2IsManageByCPU", player2IsManageByCPU)("initDone", initDone)("inventoryItemCar",
                                                                            inventoryItemCar);
}

namespace {

std::string lapText(int lap, int lapNumber) {
    return "Lap " + std::to_string(lap) + "/" + std::to_string(lapNumber);
}

// A car's colliders may sit on children of the car object; the car is then their body's object.
skid::SceneObject& enteringObject(skid::Collider& other) {
    if (!other.object().getComponent<CarPathFollow>()) {
        if (skid::RigidBody* body = other.attachedBody())
            return body->object();
    }
    return other.object();
}

}  // namespace

// Every per-slot list is indexed by slot; a scene that sized one differently would index past it.
void LapCounter::ensureSlotLists() {
    bool resized = false;
    auto fit = [&](auto& list) {
        // A longer list is cut to four entries and a shorter one is filled up, keeping the entries
        // that fit; one warning covers all the lists.
        if (list.size() != static_cast<std::size_t>(kSlots)) {
            list.resize(kSlots);
            resized = true;
        }
    };
    fit(car);
    fit(carController);
    fit(carProgressDistance);
    fit(carLap);
    fit(carTime);
    fit(raceFinished);
    fit(carPosition);
    if (resized)
        skid::Log::warning("Zorvel : the slot lists of " + object().name() +
                           " must hold four entries; resized");
}

void LapCounter::onStart() {
    // Comes first because the code below indexes slots 0 and 1 directly.
    ensureSlotLists();
    // When the race set-up asset is present, its switch replaces the value set on this component.
    if (inventoryItemCar)
        b_ActivateLapCounter = inventoryItemCar->b_LapCounter;
    if (skid::SceneObject* path = scene().find("Track_Path"))
        Track = path->getComponent<skid::RouteCircuit>();
    if (skid::SceneObject* manager = scene().find("Game_Manager")) {
        if (auto* gm = manager->getComponent<Game_Manager>())
            gameManager = gm;
    }
    // Outside test mode this class does not call InitCar itself, and ranking and clock stand still
    // until initDone is set.
    if (gameManager && gameManager->testMode())
        InitCar();
    if (car[0] && Txt_P1_Lap)
        Txt_P1_Lap->text = lapText(car[0]->iLapCounter, lapNumber);
    if (car[1] && Txt_P2_Lap)
        Txt_P2_Lap->text = lapText(car[1]->iLapCounter, lapNumber);
}

LapCounter* LapCounter::onTrack(const skid::Scene& scene) {
    // The result is null when the object is absent or carries no LapCounter, so callers have to
    // test it.
    skid::SceneObject* object = scene.find("StartLine_lapCounter");
    return object ? object->getComponent<LapCounter>() : nullptr;
}

void LapCounter::InitCar() {
    // Repeated here because InitCar is public and may be called before onStart has sized the
    // lists.
    ensureSlotLists();
    for (skid::SceneObject* obj : scene().findAllWithTag("Car")) {
        auto* controller = obj->getComponent<CarController>();
        if (!controller)
            continue;
        // Player numbers 1 to 4 become slots 0 to 3; any other number would index outside the
        // lists.
        const int p = controller->playerNumber;
        if (p < 1 || p > kSlots) {
            skid::Log::warning("Zorvel : car " + obj->name() + " has player number " + std::to_string(p) +
                               "; it takes no race slot");
            continue;
        }
        auto* follow = obj->getComponent<CarPathFollow>();
        if (!follow)
            skid::Log::warning("Zorvel : car " + obj->name() + " has no CarPathFollow; it cannot be ranked");
        // A car without a route follower leaves this entry empty but still gets its controller
        // stored. If two cars carry the same number, the one found later takes the slot.
        car[p - 1] = follow;
        carController[p - 1] = controller;
        // Player 2 counts as human once a car with that number is found that CarAI does not drive;
        // the race then waits for both humans.
        if (p == 2 && !CarAI::drives(*obj))
            player2IsManageByCPU = false;
    }
    initDone = true;
}

void LapCounter::onFrame() {
    if (b_Pause || !initDone)
        return;
    for (int i = 0; i < kSlots; ++i) {
        if (car[i]) {
            carLap[i] = car[i]->iLapCounter;
            carProgressDistance[i] = car[i]->progressDistance;
        }
    }
    // The length is fetched only while it is still 0, so a value set beforehand is kept.
    if (Track && trackLengthReference == 0)
        trackLengthReference = Track->length();
    // Ranking runs before the clock advances, so on the first frame with startTimer set Timer is
    // still 0 and the grid places are shown once more.
    positionOnRace();
    if (startTimer)
        F_Timer();
}

// The slots still racing, best first. Equal totals keep slot order, so a tie ranks the lower slot first.
std::vector<int> LapCounter::racingSlotsByProgress() const {
    std::vector<progressionCompare> totals;
    std::vector<int> slots;
    for (int i = 0; i < kSlots; ++i) {
        // With a track length of 500, lap 2 and distance 120.5 the total is (1000 + 120.5) * 1000
        // = 1120500. Scaling before rounding lets fractions of a distance unit count in the
        // integer comparison.
        const float total =
            (trackLengthReference * static_cast<float>(carLap[i]) + carProgressDistance[i]) * 1000;
        // Totals are kept for finished slots too, so that the sort below can look them up directly
        // by slot number.
        totals.push_back({car[i], skid::roundHalfToEven(total)});
        if (!raceFinished[i])
            slots.push_back(i);
    }
    std::stable_sort(slots.begin(), slots.end(),
                     [&](int a, int b) { return totals[a].CompareTo(&totals[b]) > 0; });
    return slots;
}

// Finished slots hold the places of their crossing order; the others share the places behind them.
// Ranking slots rather than route followers keeps the places distinct even for empty slots.
void LapCounter::positionOnRace() {
    RefreshPositionTimer =
        skid::moveTowards(RefreshPositionTimer, RefreshPosTime_, context().time.deltaTime());
    // The exact comparison relies on moveTowards stopping at its target instead of passing it.
    const bool refreshDue = RefreshPositionTimer == RefreshPosTime_;
    const std::vector<int> racing = racingSlotsByProgress();
    // If two slots have finished, the best one still racing gets 2 + 0 + 1 = place 3.
    const int finished = kSlots - static_cast<int>(racing.size());
    for (std::size_t i = 0; i < racing.size(); ++i)
        showPosition(racing[i], finished + static_cast<int>(i) + 1, refreshDue);
    if (refreshDue)
        RefreshPositionTimer = 0;
}

const skid::Ref<skid::Text>* LapCounter::positionDisplay(int slot) const {
    return slot == 0 ? &Txt_P1 : slot == 1 ? &Txt_P2 : nullptr;
}

// The human slots show their place (4 and 3 before the start, as on the grid) and keep it unchanged
// until the clock runs. The stored position no longer depends on the display being set: the results
// board needs it.
void LapCounter::showPosition(int slot, int rank, bool refreshDue) {
    const skid::Ref<skid::Text>* display = positionDisplay(slot);
    if (!display) {
        // Slots without a display take their rank at once, even before the clock starts.
        carPosition[slot] = rank;
        return;
    }
    const std::string slots = "/" + std::to_string(car.size());
    if (Timer == 0) {
        if (*display)
            (*display)->text = std::to_string(slot == 0 ? 4 : 3) + slots;
        return;
    }
    if (*display && refreshDue)
        (*display)->text = std::to_string(rank) + slots;
    // The stored place follows the ranking on each call, while the text above changes only when a
    // refresh is due.
    carPosition[slot] = rank;
}

void LapCounter::F_Timer() {
    Timer += context().time.deltaTime();
    if (Txt_Timer)
        Txt_Timer->text = skid::raceClockText(Timer);
}

bool LapCounter::isSlotCar(int slot, const skid::SceneObject& entering) const {
    // Cars are matched by object name, so the cars in the slots need distinct names.
    return car[slot] && car[slot]->object().name() == entering.name();
}

void LapCounter::showLap(int slot, const skid::Ref<skid::Text>& display, const skid::SceneObject& entering) {
    if (isSlotCar(slot, entering) && display)
        display->text = lapText(car[slot]->iLapCounter, lapNumber);
}

void LapCounter::onVolumeEntered(skid::Collider& other) {
    skid::SceneObject& entering = enteringObject(other);
    if (!entering.compareTag("Car"))
        return;
    auto* follow = entering.getComponent<CarPathFollow>();
    if (!follow) {
        skid::Log::warning("Zorvel : " + entering.name() + " is tagged Car but has no CarPathFollow");
        return;
    }
    if (!b_ActivateLapCounter)
        return;
    // With lapNumber 3, a counter of up to 3 only refreshes the lap texts, and 4 goes on to the
    // finish. The counter belongs to CarPathFollow and is only read here.
    if (follow->iLapCounter < lapNumber + 1) {
        showLap(0, Txt_P1_Lap, entering);
        showLap(1, Txt_P2_Lap, entering);
        return;
    }
    for (int i = 0; i < kSlots; ++i) {
        // The raceFinished test keeps a later crossing from entering the slot in finishOrder_
        // twice, which would shift the places of cars behind it.
        if (isSlotCar(i, entering) && !raceFinished[i])
            finishSlot(i);
    }
}

void LapCounter::finishSlot(int slot) {
    raceFinished[slot] = true;
    carTime[slot] = Timer;
    finishOrder_.push_back(slot);
    // The slot has just been added, so the size of the list is its place: the third to cross gets
    // 3.
    carPosition[slot] = static_cast<int>(finishOrder_.size());
    // The place is final: a human sees it at once rather than at the next refresh.
    if (const skid::Ref<skid::Text>* display = positionDisplay(slot); display && *display)
        (*display)->text = std::to_string(carPosition[slot]) + "/" + std::to_string(car.size());
    if (carController[slot])
        carController[slot]->raceIsFinished = true;
    if (slot == 0) {
        // Against a human player 2 the first to finish must wait for the other, and CurrentScore
        // is not written.
        if (!player2IsManageByCPU) {
            endRaceIfBothHumansFinished();
            return;
        }
        // Written before endRace, so the time is already in the store when Game_Manager is told
        // that the race is over.
        if (skid::SettingsStore* store = context().store)
            store->setInt("CurrentScore", skid::timeMilliseconds(carTime[0]));
        else
            skid::Log::error("LapCounter: no settings store; CurrentScore not written");
        // With player 2 driven by the computer, player 1's finish ends the race even if other cars
        // are still on the track.
        endRace();
    } else if (slot == 1 && !player2IsManageByCPU) {
        endRaceIfBothHumansFinished();
    }
}

void LapCounter::endRaceIfBothHumansFinished() {
    // Called at each human's finish; the first call normally finds the other flag unset and does
    // nothing, and the second ends the race.
    if (carController[0] && carController[1] && carController[0]->raceIsFinished &&
        carController[1]->raceIsFinished)
        endRace();
}

void LapCounter::endRace() {
    if (gameManager)
        gameManager->RaceIsFinished();
    else
        skid::Log::warning("Zorvel : no Game_Manager for " + object().name() + "; the race cannot end");
}
