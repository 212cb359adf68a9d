#pragma once
// The car page: one real car model per slot standing on the slot's pivot, frozen and silent. Each
// human browses his slot's catalogue with the page's arrows, his keys, his pad buttons or a stick;
// the CPU slots draw cars that differ from the humans'. Every car shown is stored for the race.
#include <string>
#include <vector>

#include "platform/devices/KeyId.hpp"
#include "platform/engine/Component.hpp"
#include "platform/ui/MenuFocus.hpp"
#include "progression/CarLock.hpp"
#include "progression/InventoryCar.hpp"

class CarController;

// One slot of the page: its car's index in the slot's catalogue and where the car stands.
struct _ListOfCars {
    int currentCarSelection = 0;
    skid::Ref<skid::SceneObject> pivotToSpawnCar;

    void describe(skid::Fields& f) {
        f("currentCarSelection", currentCarSelection)("pivotToSpawnCar", pivotToSpawnCar);
    }
};

class CarSelection : public skid::Component {
    SKID_COMPONENT(CarSelection)

  public:
    skid::RecordList<_ListOfCars> ListOfCars;
    skid::DataRef<InventoryCar> inventoryItemCar;
    skid::Ref<skid::SceneObject> parentMenu;
    skid::Ref<CarLock> carLock;
    skid::Ref<skid::MenuFocus> eventSystem;
    // Per connected controller: a stick step happened and the stick has not come back to the centre.
    std::vector<bool> l_gamepadActivateJoystick;
    // False: the next car shown tells the lock display about itself.
    bool playerinit = false;
    // Each time the page is shown, a new choice for the stored number of humans. Pages here are
    // activated when shown, and a car copied onto a hidden page could not read its lock yet.
    bool initWhenShown = false;

    CarSelection();
    void describe(skid::Fields& f) override;
    void onEnabled() override;
    void onStart() override;
    void onFrame() override;

    // Fills every slot for a new choice with `NumberOfPlayer` humans (1 or 2).
    void initCarSelection(int NumberOfPlayer);
    // Shows the stored car again in every slot that shows nothing.
    void initCarSelectionFromTrackSelection();
    void NextCar(int playerNumber);
    void lastCar(int playerNumber);
    // Shows the slot's current car and stores it.
    void LoadNewCar(int playerNumber);
    // The selection key or button pressed this frame (only the lowest pressed counts), or None.
    skid::KeyId FindThePressedKey() const;
    void updateInputs();

  private:
    int modelCount(int slot) const;
    bool validSlot(int slot) const;
    void step(int slot, int delta);
    // The stored index of the slot when it names one of its models; an index out of range is reset
    // to 0, in the store too. Without a stored index the slot keeps its own.
    void restoreStoredChoice(int slot);
    std::vector<int> drawCpuCars(int humans) const;
    void freezeAndSeat(skid::SceneObject& copy, CarController* car, skid::SceneObject& pivot);
    void browseWithSticks();
    void browseWithKeys();
    std::string binding(int player, const char* device, const char* side) const;
};
