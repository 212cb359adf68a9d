#pragma once
// A small track scene built in code for the race manager's tests: the "Game_Manager" object with its
// countdown, the start line, four start markers, the in-race pages, two chase cameras with the
// split-screen divider, the position and lap displays, and car templates in a scene of their own.
#include <memory>
#include <string>
#include <vector>

#include "ai/CarAI.hpp"
#include "core/Countdown.hpp"
#include "core/Game_Manager.hpp"
#include "frontend/Menu_Manager.hpp"
#include "platform/render/Camera.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "platform/ui/PanelGroup.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/Cam_Follow.hpp"
#include "progression/InventoryCar.hpp"
#include "progression/InventoryGlobalPrefs.hpp"
#include "race/LapCounter.hpp"
#include "support/TestWorld.hpp"
#include "vehicle/CarController.hpp"

namespace core_test {

inline constexpr int kPages = 11;

struct TrackOptions {
    bool markers = true;
    bool countdownOnManager = true;
};

class TrackFixture {
  public:
    // Declared first so that it outlives the scene, whose last hooks may still read it.
    std::unique_ptr<skid::SettingsStore> store = skid::SettingsStore::openInMemory();
    // 1/64 s frames add up exactly, so the count's seconds fall on known frames.
    skid::test::TestWorld world{"Track_01", 1.0f / 64.0f};
    skid::Scene templates{world.context(), "Templates"};
    std::shared_ptr<InventoryCar> carAsset = std::make_shared<InventoryCar>();
    std::shared_ptr<InventoryGlobalPrefs> prefs = std::make_shared<InventoryGlobalPrefs>();

    skid::SceneObject* managerObject = nullptr;
    Game_Manager* manager = nullptr;
    Countdown* countdown = nullptr;
    LapCounter* lapCounter = nullptr;
    Menu_Manager* menu = nullptr;
    Cam_Follow* camP1 = nullptr;
    Cam_Follow* camP2 = nullptr;
    skid::SceneObject* divider1 = nullptr;
    skid::SceneObject* divider2 = nullptr;
    skid::SceneObject* p1Position = nullptr;
    skid::SceneObject* p1PositionPart2 = nullptr;
    skid::SceneObject* p2Position = nullptr;
    skid::SceneObject* p2PositionPart2 = nullptr;
    skid::SceneObject* p1Lap = nullptr;
    skid::SceneObject* p2Lap = nullptr;

    TrackFixture() {
        world.context().store = store.get();
        // Two templates per slot; the CPU driver of each template starts enabled.
        carAsset->inventoryItem.resize(4);
        for (int slot = 0; slot < 4; ++slot) {
            for (int c = 0; c < 2; ++c) {
                skid::SceneObject& t =
                    carTemplate("Car_" + std::to_string(slot + 1) + "_" + std::to_string(c));
                carAsset->inventoryItem[slot].Cars.push_back(&t);
            }
        }
        prefs->inventoryItem.resize(1);
    }

    skid::SceneObject& carTemplate(const std::string& name, int playerNumber = 0) {
        return carTemplateIn(templates, name, playerNumber);
    }
    // A car object as the track files hold them: tagged "Car", with its controller, CPU driver and
    // camera target.
    static skid::SceneObject& carTemplateIn(skid::Scene& scene, const std::string& name, int playerNumber) {
        skid::SceneObject& car = scene.createObject(name);
        car.setTag("Car");
        skid::SceneObject& target = scene.createObject("CamTarget", &car);
        auto& controller = car.addComponent<CarController>();
        controller.playerNumber = playerNumber;
        controller.camTarget = &target;
        car.addComponent<CarAI>();
        return car;
    }

    void storeChoices(const std::string& mode, int players, std::vector<int> cars = {0, 0, 0, 0}) {
        if (!mode.empty())
            store->setString("Which_GameMode", mode);
        if (players >= 0)
            store->setInt("HowManyPlayers", players);
        for (int i = 0; i < static_cast<int>(cars.size()); ++i)
            store->setInt("Player_" + std::to_string(i) + "_CarLastSelection", cars[i]);
    }

    skid::Vec3 markerPosition(int slot) const { return {2.0f * slot, 1.0f, -3.0f * slot}; }

    // Builds the track's objects; the manager comes first in scene order, as in the track files.
    void build(TrackOptions options = {}) {
        skid::Scene& s = world.scene();
        managerObject = &s.createObject("Game_Manager");
        manager = &managerObject->addComponent<Game_Manager>();
        manager->inventoryItemCar = carAsset;
        manager->inventoryItemList = prefs;
        if (options.countdownOnManager) {
            countdown = &managerObject->addComponent<Countdown>();
            countdown->list_Txt = {"3", "2", "1", "GO"};
        }

        lapCounter = &s.createObject("StartLine_lapCounter").addComponent<LapCounter>();

        if (options.markers) {
            for (int slot = 1; slot <= 4; ++slot) {
                skid::SceneObject& m = s.createObject("Start_Position_0" + std::to_string(slot));
                m.transform().setPosition(markerPosition(slot));
                m.transform().setEulerAngles({0, 90.0f * slot, 0});
            }
        }

        skid::SceneObject& canvas = s.createObject("Canvas_MainMenu");
        menu = &canvas.addComponent<Menu_Manager>();
        for (int p = 0; p < kPages; ++p) {
            skid::SceneObject& page = s.createObject("Page_" + std::to_string(p), &canvas);
            menu->List_GroupCanvas.push_back(&page.addComponent<skid::PanelGroup>());
            page.setActive(p == 0);
        }
        manager->canvas_MainMenu = menu;

        camP1 = &camera("Cam_P1", {0, 0, 1, 1});
        camP2 = &camera("Cam_P2", {0.5f, 0, 0.5f, 1});
        camP2->object().setActive(false);
        manager->cam_P1 = camP1;
        manager->cam_P2 = camP2;
        divider1 = &s.createObject("Divider_01");
        divider2 = &s.createObject("Divider_02");
        divider1->setActive(false);
        divider2->setActive(false);
        manager->obj_LineSplitScreen_Part_01 = divider1;
        manager->obj_LineSplitScreen_Part_02 = divider2;

        p1Position = &s.createObject("P1_Position");
        p1PositionPart2 = &s.createObject("P1_Position_2");
        p2Position = &s.createObject("P2_Position");
        p2PositionPart2 = &s.createObject("P2_Position_2");
        p1Lap = &s.createObject("P1_Lap");
        p2Lap = &s.createObject("P2_Lap");
        p1Lap->addComponent<skid::Text>();
        p2Lap->addComponent<skid::Text>();
        manager->Player1Position = p1Position;
        manager->Player1PositionPart2 = p1PositionPart2;
        manager->Player2Position = p2Position;
        manager->Player2PositionPart2 = p2PositionPart2;
        manager->Player1LapCounter = p1Lap;
        manager->Player2LapCounter = p2Lap;
    }

    // Scene start (every onCreate) and the first frame (every onStart, then the first count step).
    void open() {
        world.start();
        world.runFrame();
    }

    // The scene's cars in scene order.
    std::vector<CarController*> cars() {
        std::vector<CarController*> out;
        for (skid::SceneObject* o : world.scene().findAllWithTag("Car")) {
            if (auto* c = o->getComponent<CarController>())
                out.push_back(c);
        }
        return out;
    }
    CarController* slot(int index) const {
        return index < static_cast<int>(manager->list_Cars.size()) ? manager->list_Cars[index].get()
                                                                   : nullptr;
    }
    static bool cpu(const CarController& car) { return CarAI::drives(car.object()); }
    skid::Camera& cameraOf(const Cam_Follow& follow) const {
        return *follow.object().getComponent<skid::Camera>();
    }

  private:
    Cam_Follow& camera(const std::string& name, skid::Rect viewport) {
        skid::SceneObject& o = world.scene().createObject(name);
        o.setTag("CarCamera");
        o.addComponent<skid::Camera>().setViewport(viewport);
        return o.addComponent<Cam_Follow>();
    }
};

}  // namespace core_test
