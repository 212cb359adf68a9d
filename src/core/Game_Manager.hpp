#pragma once
// The race manager of a track scene: turns the stored choices (mode, players, cars) into a running
// race, hands over to the countdown, releases the cars at its end and runs the mode's win sequence.
#include <string>

#include "core/Countdown.hpp"
#include "frontend/Menu_Manager.hpp"
#include "input/DefaultInputsValues.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/ui/MenuFocus.hpp"
#include "platform/ui/MenuInputModule.hpp"
#include "presentation/Cam_Follow.hpp"
#include "progression/InventoryCar.hpp"
#include "progression/InventoryGlobalPrefs.hpp"
#include "race/LapCounter.hpp"
#include "race/LeaderboardSystem.hpp"
#include "vehicle/CarController.hpp"

class Game_Manager : public skid::Component {
    SKID_COMPONENT(Game_Manager)
  public:
    static constexpr int kSlots = 4;
    // In-race pages of the scene's Menu_Manager.
    static constexpr int kPageInRace = 5;
    static constexpr int kPageArcadeResults = 6;
    static constexpr int kPageBeforeStart = 7;
    static constexpr int kPageTimeTrialEntry = 9;
    static constexpr int kPageCongratulation = 10;

    // The live manager; empty once its scene is gone.
    static skid::Ref<Game_Manager> instance;

    bool b_UseCountdown = true;
    skid::Ref<Countdown> countdown;
    skid::Ref<LapCounter> lapcounter;
    skid::RefList<CarController> list_Cars;
    skid::Ref<Cam_Follow> cam_P1;
    skid::Ref<Cam_Follow> cam_P2;
    skid::Ref<skid::SceneObject> obj_LineSplitScreen_Part_01;
    skid::Ref<skid::SceneObject> obj_LineSplitScreen_Part_02;
    skid::DataRef<InventoryGlobalPrefs> inventoryItemList;
    skid::DataRef<InventoryCar> inventoryItemCar;
    skid::Ref<Menu_Manager> canvas_MainMenu;
    skid::Ref<skid::MenuFocus> eventSystem;
    skid::Ref<skid::MenuInputModule> inputModule;
    skid::Ref<skid::SceneObject> buttonRestartGame_FirstSelected;
    skid::Ref<skid::SceneObject> buttonValidateLetter_FirstSelected;
    skid::Ref<skid::SceneObject> Player1Position;
    skid::Ref<skid::SceneObject> Player1PositionPart2;
    skid::Ref<skid::SceneObject> Player2Position;
    skid::Ref<skid::SceneObject> Player2PositionPart2;
    skid::Ref<skid::SceneObject> Player1LapCounter;
    skid::Ref<skid::SceneObject> Player2LapCounter;
    float TimeBetweenCongratulationAndResultBoard = 2.0f;
    skid::Ref<LeaderboardSystem> leaderboard;
    skid::Ref<skid::SceneObject> canvasMobileInputs;
    skid::DataRef<DefaultInputsValues> defaultInputsValues;
    bool b_TuningZone = false;

    Game_Manager();

    void describe(skid::Fields& f) override;
    void onCreate() override;
    void onStart() override;

    void InitGame();
    skid::TimedSequence I_InitGame();
    void CreateCarList();
    void RaceStart();
    void RaceIsFinished();
    skid::TimedSequence WinProcessARcade();
    skid::TimedSequence WinProcessTimeTrial();
    void DefaultInputsParameters();
    void InputsData();
    void InputsNoData();

    // Entry 0 of the global switches asks for the cars placed in the scene to race as they are.
    bool testMode() const;

  private:
    void logSetup() const;
    void removeEditTimeCars();
    void createArcadeCars();
    void createTimeTrialCar();
    // The car template chosen for slot index `slot`, or nullptr (logged) when there is none.
    const skid::SceneObject* chosenTemplate(int slot) const;
    CarController* spawnCar(const skid::SceneObject& original);
    void placeAtMarker(CarController& car, const skid::SceneObject& marker) const;
    void setupCameras();
    // Arms the countdown, or starts the race at once when there is none to arm.
    void armCountdown();
    void showPage(int page);
    void setActive(const skid::Ref<skid::SceneObject>& obj, bool active);
    CarController* slot(int index) const;
};
