#pragma once
// A start line with its lap counter, four race slots (cars with controller, route follower and
// CPU driver), the displays, a race manager and an in-memory settings store; the cars' own hooks
// stay off so that the tests set laps and progress themselves.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "ai/CarAI.hpp"
#include "ai/CarPathFollow.hpp"
#include "core/Game_Manager.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "race/LapCounter.hpp"
#include "support/TestWorld.hpp"
#include "vehicle/CarController.hpp"

namespace skid::test {

struct SlotCar {
    SceneObject* object = nullptr;
    CarController* controller = nullptr;
    CarPathFollow* follow = nullptr;
    CarAI* ai = nullptr;
    Collider* collider = nullptr;
};

class LapCounterRig {
  public:
    LapCounterRig() : store(SettingsStore::openInMemory()) {
        world.context().store = store.get();
        manager = &world.scene().createObject("Game_Manager").addComponent<Game_Manager>();
        manager->setEnabled(false);  // only its end-of-race operation is used
        line = &world.scene().createObject("StartLine_lapCounter").addComponent<LapCounter>();
        P1 = &text("Txt_P1");
        P2 = &text("Txt_P2");
        clock = &text("Txt_Timer");
        P1Lap = &text("Txt_P1_Lap");
        P2Lap = &text("Txt_P2_Lap");
        line->Txt_P1 = P1;
        line->Txt_P2 = P2;
        line->Txt_Timer = clock;
        line->Txt_P1_Lap = P1Lap;
        line->Txt_P2_Lap = P2Lap;
    }

    Text& text(const std::string& name) { return world.scene().createObject(name).addComponent<Text>(); }
    static const std::string& shown(const Text& t) { return t.text; }

    // A car in slot `player` (1..4), CPU-driven or not.
    SlotCar& addCar(int player, bool cpu) {
        SlotCar& c = cars[player - 1];
        c.object = &world.scene().createObject("Car" + std::to_string(player));
        c.object->setTag("Car");
        c.controller = &c.object->addComponent<CarController>();
        c.controller->playerNumber = player;
        c.follow = &c.object->addComponent<CarPathFollow>();
        c.ai = &c.object->addComponent<CarAI>();
        c.ai->setEnabled(cpu);
        c.collider = &c.object->addComponent<BoxCollider>();
        return c;
    }
    // Arcade: player 1 human, player 2 human or CPU, players 3 and 4 CPU.
    void addGrid(bool twoHumans = false) {
        addCar(1, false);
        addCar(2, !twoHumans);
        addCar(3, true);
        addCar(4, true);
    }
    // Collects the slots as the race manager does, then starts the scene with the cars' own
    // behaviour switched off (laps and progress are set by the tests) and runs its first frame.
    void startRace(float trackLength = 100) {
        line->InitCar();
        for (SlotCar& c : cars) {
            if (!c.object)
                continue;
            c.controller->setEnabled(false);
            c.follow->setEnabled(false);
            c.ai->setEnabled(false);
        }
        line->trackLengthReference = trackLength;
        world.start();
        world.runFrame();  // the line's onStart finds the race manager
    }
    void setProgress(int player, int lap, float distance) {
        cars[player - 1].follow->iLapCounter = lap;
        cars[player - 1].follow->progressDistance = distance;
    }
    void cross(int player) { line->onVolumeEntered(*cars[player - 1].collider); }
    // Crosses the line with the car on the lap after its last one.
    void finish(int player) {
        cars[player - 1].follow->iLapCounter = line->lapNumber + 1;
        cross(player);
    }
    // Each end of the race starts one win sequence, which then waits two seconds on its first page.
    int raceEndCalls() const {
        return manager->runningSequences("WinProcessTimeTrial") +
               manager->runningSequences("WinProcessARcade");
    }

    // The store outlives the scene, whose end still runs the cars' hooks.
    std::unique_ptr<SettingsStore> store;
    TestWorld world;
    Game_Manager* manager = nullptr;
    LapCounter* line = nullptr;
    Text *P1 = nullptr, *P2 = nullptr, *clock = nullptr, *P1Lap = nullptr, *P2Lap = nullptr;
    std::array<SlotCar, 4> cars{};
};

class LapCounterFixture : public ::testing::Test, public LapCounterRig {};

}  // namespace skid::test
