#pragma once
// The start line of a track: ranks the four car slots (finished cars by the order they crossed the
// line, the others behind them by laps and route progress), runs and shows the race clock, updates
// the lap and position displays, and ends the race when the human players finish.
#include <string>
#include <vector>

#include "ai/CarPathFollow.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/route/RouteCircuit.hpp"
#include "platform/ui/Text.hpp"
#include "progression/InventoryCar.hpp"
#include "vehicle/CarController.hpp"

class Game_Manager;

class LapCounter : public skid::Component {
    SKID_COMPONENT(LapCounter)
  public:
    static constexpr int kSlots = 4;

    // One slot's progress for the ranking.
    struct progressionCompare {
        skid::Ref<CarPathFollow> car;
        int total = 0;

        // This total minus the other's; anything is greater than an absent record.
        int CompareTo(const progressionCompare* other) const { return other ? total - other->total : 1; }
    };

    skid::Ref<Game_Manager> gameManager;
    bool b_Pause = false;
    bool b_ActivateLapCounter = true;
    int lapNumber = 3;
    skid::RefList<CarPathFollow> car;
    skid::RefList<CarController> carController;
    std::vector<float> carProgressDistance = std::vector<float>(kSlots, 0.0f);
    std::vector<int> carLap = std::vector<int>(kSlots, 0);
    std::vector<float> carTime = std::vector<float>(kSlots, 0.0f);
    std::vector<bool> raceFinished = std::vector<bool>(kSlots, false);
    std::vector<int> carPosition = std::vector<int>(kSlots, 0);
    float Timer = 0;
    bool startTimer = false;
    skid::Ref<skid::RouteCircuit> Track;
    float trackLengthReference = 0;
    skid::Ref<skid::Text> Txt_P1;
    skid::Ref<skid::Text> Txt_P2;
    skid::Ref<skid::Text> Txt_Timer;
    skid::Ref<skid::Text> Txt_P1_Lap;
    skid::Ref<skid::Text> Txt_P2_Lap;
    float RefreshPosTime_ = 0.2f;
    float RefreshPositionTimer = 0;
    bool player2IsManageByCPU = true;
    bool initDone = false;
    skid::DataRef<InventoryCar> inventoryItemCar;

    // Out of line: the references to CarPathFollow and Game_Manager need them complete.
    LapCounter();
    ~LapCounter() override;

    void describe(skid::Fields& f) override;
    void onStart() override;
    void onFrame() override;
    void onVolumeEntered(skid::Collider& other) override;

    // The race's lap counter, on the track's "StartLine_lapCounter" object.
    static LapCounter* onTrack(const skid::Scene& scene);

    void InitCar();
    void Pause() { b_Pause = !b_Pause; }
    void positionOnRace();
    void F_Timer();
    // A completed lap needs nothing here: the start-line crossing updates the displays.
    void displayLap(CarPathFollow& carAddLap) {}
    // Slots (0-based) in the order they crossed the finishing line.
    const std::vector<int>& finishOrder() const { return finishOrder_; }

  private:
    void ensureSlotLists();
    std::vector<int> racingSlotsByProgress() const;
    void showPosition(int slot, int rank, bool refreshDue);
    const skid::Ref<skid::Text>* positionDisplay(int slot) const;
    void showLap(int slot, const skid::Ref<skid::Text>& display, const skid::SceneObject& entering);
    bool isSlotCar(int slot, const skid::SceneObject& entering) const;
    void finishSlot(int slot);
    void endRaceIfBothHumansFinished();
    void endRace();

    std::vector<int> finishOrder_;
};
