#pragma once
// A car page with four slots over small catalogues of bare car models: each model has a car
// component with its lock number and price, a CPU driver, a seat point off its origin and a sound.
#include <memory>
#include <string>
#include <vector>

#include "ai/CarAI.hpp"
#include "frontend/CarSelection.hpp"
#include "frontend/RaceChoices.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/devices/InputDevices.hpp"
#include "platform/math/Random.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Picture.hpp"
#include "platform/ui/Text.hpp"
#include "progression/CarLock.hpp"
#include "support/TestWorld.hpp"
#include "vehicle/CarController.hpp"

namespace frontend_test {

// Where each model's seat point sits on the model, so a seated car is visibly moved.
inline const skid::Vec3 kSeatOnModel{0.25f, 0, -0.5f};

struct CarPageRig {
    static constexpr int kSlots = 4;

    explicit CarPageRig(int modelsPerSlot = 5, std::uint64_t seed = 7) : random(seed) {
        skid::EngineContext& c = world.context();
        c.store = store.get();
        c.input = &input;
        c.random = &random;
        skid::Scene& s = world.scene();
        page = &s.createObject("Page_Cars");
        selection = &page->addComponent<CarSelection>();
        for (int i = 0; i < modelsPerSlot; ++i)
            models.push_back(&model("Car_" + std::to_string(i), i + 1, 500 * i, i >= 2));
        for (int slot = 0; slot < kSlots; ++slot) {
            skid::SceneObject& pivot = s.createObject("Pivot_" + std::to_string(slot), page);
            pivot.transform().setPosition({2.0f * slot, 0, 0});
            pivot.transform().setEulerAngles({0, 30.0f * slot, 0});
            selection->ListOfCars.items.push_back({0, &pivot});
            ItemCar entry;
            for (skid::SceneObject* m : models)
                entry.Cars.items.push_back(m);
            catalogue->inventoryItem.items.push_back(entry);
        }
        selection->inventoryItemCar = catalogue;
        selection->parentMenu = page;
        lock = &s.createObject("CarLock", page).addComponent<CarLock>();
        overlay = &s.createObject("LockOverlay", page);
        lock->CarLockObject = overlay;
        lock->CarPriceText = &s.createObject("Txt_Price", page).addComponent<skid::Text>();
        selection->carLock = lock;
    }

    // A model that is never in the running scene, like a prefab template.
    skid::SceneObject& model(const std::string& name, int lockNumber, int price, bool lockedByDefault) {
        skid::SceneObject& root = templates.createObject(name);
        root.addComponent<skid::RigidBody>();
        auto& car = root.addComponent<CarController>();
        car.playerNumber = lockNumber;
        car.VehiclePrice = price;
        car.playerLockDefault = lockedByDefault;
        car.b_InitInputWhenGameStart = false;
        root.addComponent<CarAI>();
        skid::SceneObject& seat = templates.createObject("pivotCarSelection", &root);
        seat.transform().setLocalPosition(kSeatOnModel);
        car.pivotCarSelection = &seat;
        car.audio_ = &templates.createObject("Sound_Engine", &root).addComponent<skid::AudioSource>();
        return root;
    }

    void start(int humans = 1) {
        store->setInt("HowManyPlayers", humans);
        world.start();
    }
    // One frame with the given keys going down together; then one with them released.
    void press(std::initializer_list<skid::KeyId> keys) {
        input.beginFrame(world.context().time.frameTime);
        for (skid::KeyId k : keys)
            input.setKey(k, true);
        world.runFrame();
        input.beginFrame(world.context().time.frameTime);
        for (skid::KeyId k : keys)
            input.setKey(k, false);
        world.runFrame();
    }
    void frame() {
        input.beginFrame(world.context().time.frameTime);
        world.runFrame();
    }

    // The car standing on a slot's pivot (below its seat point), or nullptr.
    skid::SceneObject* shownCar(int slot) const {
        skid::SceneObject* pivot = selection->ListOfCars[slot].pivotToSpawnCar.get();
        for (std::size_t i = 0; i < pivot->childCount(); ++i) {
            skid::SceneObject& seat = pivot->child(i);
            if (!seat.isBeingDestroyed() && seat.childCount() > 0)
                return &seat.child(0);
        }
        return nullptr;
    }
    std::string shownName(int slot) const {
        skid::SceneObject* car = shownCar(slot);
        return car ? car->name() : "";
    }
    int storedIndex(int slot) const { return store->getInt(RaceChoices::carKey(slot)); }
    int current(int slot) const { return selection->ListOfCars[slot].currentCarSelection; }

    std::unique_ptr<skid::SettingsStore> store = skid::SettingsStore::openInMemory();
    skid::InputDevices input;
    skid::Random random;
    skid::test::TestWorld world{"Menu"};
    skid::Scene templates{world.context(), "Templates"};
    std::shared_ptr<InventoryCar> catalogue = std::make_shared<InventoryCar>();
    std::vector<skid::SceneObject*> models;
    skid::SceneObject* page = nullptr;
    CarSelection* selection = nullptr;
    CarLock* lock = nullptr;
    skid::SceneObject* overlay = nullptr;
};

}  // namespace frontend_test
