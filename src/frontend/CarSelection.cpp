/*
 * Fills the slots of the car page and keeps each slot's choice in the settings store. Arrow steps
 * and new choices only move a slot's index; LoadNewCar then swaps the model on the pivot, freezes
 * it and stores its name and index. A new choice runs in a fixed order: slot 0 is restored and
 * shown, then the CPU cars are drawn, then the other slots are filled, because the draw leaves out
 * the index slot 0 has just settled on. A second entry leaves slots that already show a car alone.
 */
#include "frontend/CarSelection.hpp"
#include "frontend/RaceChoices.hpp"

#include <algorithm>

#include "ai/CarAI.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/math/Random.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "progression/CarLock.hpp"
#include "vehicle/CarController.hpp"

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

// A car stands on the pivot unless every child is on its way out.
bool showsACar(const skid::SceneObject& pivot) {
    // A destroyed child can still be in the list, marked as going, so childCount() alone would
    // take a leaving car for one on show.
    for (std::size_t i = 0; i < pivot.childCount(); ++i) {
        if (!pivot.child(i).isBeingDestroyed())
            return true;
    }
    return false;
}

}  // namespace

CarSelection::CarSelection() {
    registerMessage("initCarSelection", &CarSelection::initCarSelection);
    registerMessage("initCarSelectionFromTrackSelection", &CarSelection::initCarSelectionFromTrackSelection);
    registerMessage("NextCar", &CarSelection::NextCar);
    registerMessage("lastCar", &CarSelection::lastCar);
    registerMessage("LoadNewCar", &CarSelection::LoadNewCar);
}

void CarSelection::describe(skid::Fields& f) {
    f("ListOfCars", ListOfCars)("inventoryItemCar", inventoryItemCar)("parentMenu", parentMenu)(
        "carLock", carLock)("eventSystem", eventSystem)("playerinit", playerinit)("initWhenShown",
                                                                                  initWhenShown);
}

void CarSelection::onEnabled() {
    if (!initWhenShown)
        return;
    // A stored count other than 2 is treated as one human.
    const int humans = context().store ? context().store->getInt(RaceChoices::kPlayersKey) : 1;
    initCarSelection(humans == 2 ? 2 : 1);
}

void CarSelection::onStart() {
    // The lookup replaces the reference the scene data may have set, with null when there is no
    // such object.
    skid::SceneObject* events = scene().find("EventSystem");
    eventSystem = events ? events->getComponent<skid::MenuFocus>() : nullptr;
    if (!eventSystem)
        skid::Log::info("Zorvel : You need an EventSystem gameObject on your scene");
    updateInputs();
}

// Gives 0 for a missing catalogue or a slot outside it, so a caller that tests an index against
// this count may then read the catalogue without a null check of its own.
int CarSelection::modelCount(int slot) const {
    if (!inventoryItemCar || slot < 0 || slot >= static_cast<int>(inventoryItemCar->inventoryItem.size()))
        return 0;
    return static_cast<int>(inventoryItemCar->inventoryItem[slot].Cars.size());
}

bool CarSelection::validSlot(int slot) const {
    if (slot >= 0 && slot < static_cast<int>(ListOfCars.size()))
        return true;
    skid::Log::warning("Zorvel : The car page has no slot " + std::to_string(slot) + " (it has " +
                       std::to_string(ListOfCars.size()) + ")");
    return false;
}

// Wraps at both ends: with three models, index 2 goes on to 0 and index 0 goes back to 2. An empty
// catalogue leaves the index as it is. The slot must have passed validSlot, since the list is read
// before the count is tested.
void CarSelection::step(int slot, int delta) {
    const int count = modelCount(slot);
    int& current = ListOfCars[slot].currentCarSelection;
    if (count <= 0)
        return;
    current += delta;
    if (current >= count)
        current = 0;
    else if (current < 0)
        current = count - 1;
}

void CarSelection::NextCar(int playerNumber) {
    if (!validSlot(playerNumber))
        return;
    step(playerNumber, +1);
    // Lets LoadNewCar report this car to the lock display. It sets the flag again once a car
    // stands, so the other slots filled in the same pass stay silent.
    playerinit = false;
    LoadNewCar(playerNumber);
}

void CarSelection::lastCar(int playerNumber) {
    if (!validSlot(playerNumber))
        return;
    step(playerNumber, -1);
    playerinit = false;
    LoadNewCar(playerNumber);
}

void CarSelection::LoadNewCar(int playerNumber) {
    if (!validSlot(playerNumber))
        return;
    const int p = playerNumber;
    _ListOfCars& slot = ListOfCars[p];
    skid::SceneObject* pivot = slot.pivotToSpawnCar.get();
    if (pivot) {
        // Runs before the new model is looked up, so a slot without a valid model ends up empty.
        // The plain index count relies on destroy() leaving the child in the list; inactive
        // children are kept.
        for (std::size_t i = 0; i < pivot->childCount(); ++i) {
            if (pivot->child(i).activeSelf() && !pivot->child(i).isBeingDestroyed())
                scene().destroy(pivot->child(i));
        }
    }
    const int index = slot.currentCarSelection;
    const skid::SceneObject* model =
        index >= 0 && index < modelCount(p) ? inventoryItemCar->inventoryItem[p].Cars[index].get() : nullptr;
    if (!model || !pivot) {
        skid::Log::info("Zorvel : You need to add a car on slot " + std::to_string(index) + " for player " +
                        std::to_string(p + 1) +
                        ". GameObject ''CheckCarSelection'' on the Hierarchy (Hierarchy: Canvas_MainMenu -> "
                        "CheckCarSelection)");
        // Leaves playerinit and the store untouched: the next car that does load still reports to
        // the lock, and the last stored choice stays.
        return;
    }
    skid::SceneObject& copy = scene().instantiate(*model, pivot);
    std::string name = copy.name();
    // The stored name has to be the model's own, without the suffix a copy may carry.
    if (name.ends_with(kCloneSuffix))
        name.erase(name.size() - kCloneSuffix.size());
    copy.setName(name);
    // A kinematic body is not moved by gravity or contacts, so the car stays where it is seated.
    if (auto* body = copy.getComponent<skid::RigidBody>())
        body->setKinematic(true);

    CarController* car = copy.getComponent<CarController>();
    if (!playerinit && car) {
        if (carLock)
            carLock->ChangeCar(car->playerLockCurrent, car->VehiclePrice, car->playerNumber);
        skid::Log::debug("CC(" + name + ")=" + std::to_string(car->playerNumber));
    }
    playerinit = true;
    freezeAndSeat(copy, car, *pivot);

    if (skid::SettingsStore* store = context().store) {
        store->setString(RaceChoices::carNameKey(p), name);
        store->setInt(RaceChoices::carKey(p), index);
    }
}

void CarSelection::freezeAndSeat(skid::SceneObject& copy, CarController* car, skid::SceneObject& pivot) {
    if (auto* ai = copy.getComponent<CarAI>())
        ai->setEnabled(false);
    skid::SceneObject* seat = nullptr;
    if (car) {
        car->setEnabled(false);
        for (const auto* sound : {&car->audio_, &car->objSkid_Sound, &car->obj_CarImpact_Sound}) {
            if (*sound)
                (*sound)->setMute(true);
        }
        seat = car->pivotCarSelection.get();
    }
    // The car stands with its own pivot point on the slot's pivot, facing as the pivot faces.
    if (!seat) {
        copy.transform().setLocalPosition({});
        copy.transform().setRotation(pivot.transform().rotation());
        return;
    }
    // The order matters: the seat moves under the pivot first, because it cannot become the car's
    // parent while it still hangs below the car. Placing the seat afterwards carries the car with
    // it.
    seat->setParent(&pivot, true);
    copy.setParent(seat, true);
    seat->transform().setLocalPosition({});
    seat->transform().setEulerAngles(pivot.transform().eulerAngles());
}

void CarSelection::restoreStoredChoice(int slot) {
    skid::SettingsStore* store = context().store;
    const std::string key = RaceChoices::carKey(slot);
    if (!store || !store->hasKey(key))
        return;
    const int stored = store->getInt(key);
    // With three models, a stored 0 to 2 is taken and a stored 3 or -1 falls through to the reset.
    // An empty catalogue lets no index pass.
    if (stored >= 0 && stored < modelCount(slot)) {
        ListOfCars[slot].currentCarSelection = stored;
        return;
    }
    store->setInt(key, 0);
    ListOfCars[slot].currentCarSelection = 0;
}

// Indices the CPU slots take, in random order: the first (number of slots) models, less the humans'
// cars. Only indices every CPU slot's catalogue holds are drawn.
std::vector<int> CarSelection::drawCpuCars(int humans) const {
    const int slots = static_cast<int>(ListOfCars.size());
    // Four slots with one human and large catalogues give candidates 0 to 3; if player 1 holds 2,
    // the pool is 0, 1, 3.
    int candidates = slots;
    for (int s = humans; s < slots; ++s)
        candidates = std::min(candidates, modelCount(s));
    std::vector<int> pool;
    for (int i = 0; i < candidates; ++i) {
        const bool takenByPlayer1 = i == ListOfCars[0].currentCarSelection;
        const bool takenByPlayer2 = humans == 2 && slots > 1 && i == ListOfCars[1].currentCarSelection;
        if (!takenByPlayer1 && !takenByPlayer2)
            pool.push_back(i);
    }
    std::vector<int> draw;
    skid::Random* random = context().random;
    // The pool shrinks while the counter grows, so the loop stops about halfway and the front of
    // the rest is added below. Three indices give two draws plus one; four also give two plus one,
    // enough for the three CPU slots of a four-slot page.
    for (int counter = 0; counter < static_cast<int>(pool.size()); ++counter) {
        // Without a random source the lowest index left is taken each time.
        const int at = random ? random->intRange(0, static_cast<int>(pool.size())) : 0;
        draw.push_back(pool[at]);
        pool.erase(pool.begin() + at);
    }
    if (!pool.empty())
        draw.push_back(pool.front());
    return draw;
}

void CarSelection::initCarSelection(int NumberOfPlayer) {
    if (ListOfCars.empty())
        return;
    restoreStoredChoice(0);
    LoadNewCar(0);
    const std::vector<int> draw = drawCpuCars(NumberOfPlayer);
    // Too few models for a car each: the CPU slots share the drawn cars, or the first car.
    const auto drawn = [&draw](int i) { return draw.empty() ? 0 : draw[i % draw.size()]; };
    // The stored count decides slot 1 alone; the later slots go by the argument.
    const int storedHumans = context().store ? context().store->getInt(RaceChoices::kPlayersKey) : 0;
    for (int s = 1; s < static_cast<int>(ListOfCars.size()); ++s) {
        int& current = ListOfCars[s].currentCarSelection;
        if (s == 1 && storedHumans == 2) {
            restoreStoredChoice(1);
        } else if (s == 1 && storedHumans == 1) {
            current = drawn(0);
        } else if (s == 1) {
            // Neither one nor two humans stored: slot 1 keeps its index and whatever stands on its
            // pivot.
            continue;
        } else if (NumberOfPlayer == 2) {
            // Slots 2 and 3 take draws 0 and 1, as slot 1 belongs to a human.
            current = drawn(s - 2);
        } else if (NumberOfPlayer == 1) {
            // Draw 0 is meant for slot 1, so slots 2 and 3 take draws 1 and 2.
            current = drawn(s - 1);
        }
        LoadNewCar(s);
    }
}

void CarSelection::initCarSelectionFromTrackSelection() {
    for (int s = 0; s < static_cast<int>(ListOfCars.size()); ++s) {
        skid::SceneObject* pivot = ListOfCars[s].pivotToSpawnCar.get();
        if (pivot && showsACar(*pivot))
            continue;
        // Needed first, as restoreStoredChoice leaves the index alone when nothing is stored.
        ListOfCars[s].currentCarSelection = 0;
        restoreStoredChoice(s);
        LoadNewCar(s);
    }
}
