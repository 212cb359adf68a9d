/*
 * Sets up a race, starts it and leads to its result pages. onCreate claims the shared instance and
 * finds the helpers; onStart then either creates the cars from the stored choices through
 * I_InitGame or, in test mode and the tuning zone, takes the cars already in the scene. Both ways
 * sort the cars into list_Cars by player number, arm the countdown and set the cameras, in that
 * order. RaceStart releases the cars and the lap clock, and RaceIsFinished starts the closing
 * sequence for the stored mode.
 */
#include "core/Game_Manager.hpp"

#include "ai/CarAI.hpp"
#include "ai/TriggersAI.hpp"
#include "core/Countdown.hpp"
#include "frontend/Menu_Manager.hpp"
#include "frontend/RaceChoices.hpp"
#include "input/InputBindings.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "platform/ui/MenuFocus.hpp"
#include "platform/ui/MenuInputModule.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/Cam_Follow.hpp"
#include "race/LapCounter.hpp"
#include "race/LeaderboardSystem.hpp"
#include "race/track/TrackObjects.hpp"
#include "vehicle/CarController.hpp"

// The manager in charge of the track. onStart compares itself with it, so a duplicate does no
// set-up; nothing in this file resets it, and a new manager claims it when the reference tests
// empty.
skid::Ref<Game_Manager> Game_Manager::instance;

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";
constexpr float kSpawnLift = 0.15f;

// Switches between CPU and player by enabling or disabling CarAI; a car without that component is
// left as it is. This must be settled before setupCameras, which asks CarAI::drives about the
// second car.
void setDriver(CarController& car, bool cpu) {
    if (CarAI* ai = car.object().getComponent<CarAI>())
        ai->setEnabled(cpu);
}

}  // namespace

Game_Manager::Game_Manager() {
    // Sequences are started by these strings, so each must match its startSequence call letter for
    // letter, including the capitals in "WinProcessARcade".
    registerSequence("I_InitGame", &Game_Manager::I_InitGame);
    registerSequence("WinProcessARcade", &Game_Manager::WinProcessARcade);
    registerSequence("WinProcessTimeTrial", &Game_Manager::WinProcessTimeTrial);
    registerMessage("InitGame", &Game_Manager::InitGame);
    registerMessage("RaceStart", &Game_Manager::RaceStart);
    registerMessage("RaceIsFinished", &Game_Manager::RaceIsFinished);
    registerMessage("DefaultInputsParameters", &Game_Manager::DefaultInputsParameters);
}

void Game_Manager::describe(skid::Fields& f) {
    f("b_UseCountdown", b_UseCountdown)("countdown", countdown)("lapcounter", lapcounter)("cam_P1", cam_P1)(
        "cam_P2", cam_P2)("obj_LineSplitScreen_Part_01", obj_LineSplitScreen_Part_01)(
        "obj_LineSplitScreen_Part_02", obj_LineSplitScreen_Part_02)("inventoryItemList", inventoryItemList)(
        "inventoryItemCar", inventoryItemCar)("canvas_MainMenu", canvas_MainMenu)("eventSystem", eventSystem)(
        "inputModule", inputModule)("buttonRestartGame_FirstSelected", buttonRestartGame_FirstSelected)(
        "buttonValidateLetter_FirstSelected", buttonValidateLetter_FirstSelected)(
        "Player1Position", Player1Position)("Player1PositionPart2", Player1PositionPart2)(
        "Player2Position", Player2Position)("Player2PositionPart2", Player2PositionPart2)(
        "Player1LapCounter", Player1LapCounter)("Player2LapCounter", Player2LapCounter)(
        "TimeBetweenCongratulationAndResultBoard", TimeBetweenCongratulationAndResultBoard)(
        "leaderboard", leaderboard)("canvasMobileInputs", canvasMobileInputs)(
        "defaultInputsValues", defaultInputsValues)("b_TuningZone", b_TuningZone);
}

// The first inventory entry alone decides; a missing or empty list means no test mode.
bool Game_Manager::testMode() const {
    return inventoryItemList && !inventoryItemList->inventoryItem.empty() &&
           inventoryItemList->inventoryItem[0].b_TestMode;
}

void Game_Manager::onCreate() {
    skid::SettingsStore* store = context().store;
    if (store)
        store->setInt("WeAreOnTrack", 1);
    if (!testMode() && !b_TuningZone)
        showPage(kPageBeforeStart);

    if (!instance) {
        instance = this;
    } else if (instance.get() != this) {
        skid::Log::warning("Zorvel : A second Game_Manager in the scene ('" + object().name() +
                           "') removes itself; keep one per track");
        scene().destroy(object());
    }

    // The full default set is written just when the store has no bindings, so a player's own
    // choices are not overwritten at each track load.
    if (store && !InputBindings::hasBindings(*store))
        DefaultInputsParameters();
    if (store)
        InputBindings::writeMissing(*store, InputBindings::fireDefaults());

    // References set in the scene win; the lookups fill in those left empty.
    if (!countdown)
        countdown = object().getComponent<Countdown>();
    if (!lapcounter)
        lapcounter = LapCounter::onTrack(scene());

    if (testMode()) {
        // testMode() being true already means that the list exists and has a first entry, so it is
        // indexed without another check.
        if (const skid::SceneObject* overlay = inventoryItemList->inventoryItem[0].Canvas_TestMode.get())
            scene().instantiate(*overlay).setName("Canvas_TestMode");
    }
}

void Game_Manager::onStart() {
    // A duplicate removed at creation must not set up a second race before it is gone.
    if (instance.get() != this)
        return;
    if (lapcounter) {
        // Gives "Lap 1/3" for a lapNumber of 3, on both players' displays.
        const std::string lapText = "Lap 1/" + std::to_string(lapcounter->lapNumber);
        for (const auto* display : {&Player1LapCounter, &Player2LapCounter}) {
            if (!*display)
                continue;
            if (auto* text = (*display)->getComponent<skid::Text>())
                text->text = lapText;
            else
                skid::Log::warning("Zorvel : The lap display '" + (*display)->name() + "' has no Text");
        }
    }
    // The asset's setting replaces the scene's. This has to come before either path below reaches
    // armCountdown, which reads b_UseCountdown.
    if (inventoryItemCar)
        b_UseCountdown = inventoryItemCar->b_Countdown;

    // A normal race leaves the rest to I_InitGame, which does its own listing, countdown and
    // cameras; going on from here would do them twice.
    if (!testMode() && !b_TuningZone) {
        InitGame();
        return;
    }

    // Test mode and the tuning zone create no cars: the ones standing in the scene are listed and
    // raced.
    CreateCarList();
    armCountdown();
    if (b_TuningZone) {
        // The tuning car may drive at once, even while a countdown runs. slot(0) finds it only
        // because CreateCarList has filled the slots above.
        if (CarController* first = slot(0)) {
            first->b_InitInputWhenGameStart = false;
            first->b_CountdownActivate = false;
        }
    }
    setupCameras();
}

void Game_Manager::InitGame() {
    startSequence("I_InitGame");
}

// Has no wait in it, so once it runs the old cars go and the new ones are listed without a frame
// in between. The order matters: edit-time cars must be gone before the list is built, and the
// list must stand before the countdown and cameras use it.
skid::TimedSequence Game_Manager::I_InitGame() {
    logSetup();
    removeEditTimeCars();
    const std::string mode =
        context().store ? context().store->getString(RaceChoices::kModeKey) : std::string();
    if (mode == "Arcade") {
        createArcadeCars();
    } else if (mode == "TimeTrial") {
        createTimeTrialCar();
    } else {
        // The set-up goes on after an unknown mode, with whatever slots CreateCarList can fill.
        skid::Log::warning("Game_Manager: unknown game mode '" + mode + "': no car is created");
    }
    CreateCarList();
    if (lapcounter)
        lapcounter->InitCar();
    // May call RaceStart on the spot when there is no countdown, and RaceStart walks list_Cars, so
    // the list has to be complete by now.
    armCountdown();
    setupCameras();
    if (!testMode() && !b_TuningZone)
        showPage(kPageInRace);
    co_return;
}

void Game_Manager::logSetup() const {
    const skid::SettingsStore* store = context().store;
    auto readInt = [&](const std::string& key) { return store ? store->getInt(key) : 0; };
    std::string line = "Game_Manager set-up:";
    line += "\n" + std::string(RaceChoices::kModeKey) + ": " +
            (store ? store->getString(RaceChoices::kModeKey) : std::string());
    for (const char* key : {RaceChoices::kPlayersKey, RaceChoices::kDifficultyKey})
        line += "\n" + std::string(key) + ": " + std::to_string(readInt(key));
    for (int i = 0; i < kSlots; ++i)
        line += "\n" + RaceChoices::carKey(i) + ": " + std::to_string(readInt(RaceChoices::carKey(i)));
    skid::Log::debug(line);
}

void Game_Manager::removeEditTimeCars() {
    for (skid::SceneObject* car : scene().findAllWithTag("Car")) {
        // Objects tagged "Car" that have no CarController are not race cars and stay.
        if (!car->getComponent<CarController>())
            continue;
        // Inactive at once, so that the car list built below no longer finds it.
        car->setActive(false);
        scene().destroy(*car);
    }
}

// Finds the car template for a slot, counted from 0, using the choice stored under that slot's
// key. Callers pass 0 to kSlots - 1; a catalogue list that is too short gives nullptr, and the
// slot then gets no car.
const skid::SceneObject* Game_Manager::chosenTemplate(int slotIndex) const {
    if (!inventoryItemCar) {
        skid::Log::warning("Zorvel : Game_Manager needs the inventoryItemCar asset to create the cars");
        return nullptr;
    }
    const auto& catalogues = inventoryItemCar->inventoryItem;
    if (slotIndex >= static_cast<int>(catalogues.size())) {
        skid::Log::warning("Zorvel : inventoryItemCar has no car catalogue for player " +
                           std::to_string(slotIndex + 1));
        return nullptr;
    }
    const auto& cars = catalogues[slotIndex].Cars;
    const int choice = context().store ? context().store->getInt(RaceChoices::carKey(slotIndex)) : 0;
    // With three cars in the catalogue, choices 0 to 2 are accepted if their entry is filled; a
    // stored 3 or -1 falls through to the first car.
    if (choice >= 0 && choice < static_cast<int>(cars.size()) && cars[choice])
        return cars[choice].get();
    // A choice the catalogue cannot honour (it changed since the choice was stored) races the
    // slot's first car; the stored choice itself is left alone.
    skid::Log::warning("Game_Manager: " + RaceChoices::carKey(slotIndex) + " = " + std::to_string(choice) +
                       " names no car of its catalogue; the first car races instead");
    if (!cars.empty() && cars[0])
        return cars[0].get();
    skid::Log::warning("Zorvel : The car catalogue of player " + std::to_string(slotIndex + 1) +
                       " has no first car");
    return nullptr;
}

// Copies a template into the scene and returns its CarController, or nullptr after removing a copy
// that has none. The caller still has to number, initialise and place the car.
CarController* Game_Manager::spawnCar(const skid::SceneObject& original) {
    skid::SceneObject& copy = scene().instantiate(original);
    std::string name = copy.name();
    // Cuts the suffix only at the end of the name, so "Racer(Clone)" becomes "Racer" and other
    // names stay whole.
    if (name.ends_with(kCloneSuffix))
        name.erase(name.size() - kCloneSuffix.size());
    copy.setName(name);
    CarController* car = copy.getComponent<CarController>();
    if (!car) {
        skid::Log::warning("Zorvel : The car template '" + original.name() + "' has no CarController");
        copy.setActive(false);
        scene().destroy(copy);
    }
    return car;
}

// Sets the car slightly above the marker, turned the way the marker is: a marker at height 2 puts
// the car at 2.15.
void Game_Manager::placeAtMarker(CarController& car, const skid::SceneObject& marker) const {
    const skid::Vec3 p = marker.transform().position();
    car.transform().setPositionAndRotation({p.x, p.y + kSpawnLift, p.z},
                                           skid::Quat::euler(marker.transform().eulerAngles()));
}

void Game_Manager::createArcadeCars() {
    // Without a store this is 0, which matches neither player count tested for the second car
    // below.
    const int players = context().store ? context().store->getInt(RaceChoices::kPlayersKey) : 0;
    for (int i = 0; i < kSlots; ++i) {
        const std::string markerName = startMarkerName(i + 1);
        const skid::SceneObject* marker = scene().find(markerName);
        if (!marker) {
            // An unnumbered car would take whatever slot its template names; leave the slot empty.
            skid::Log::warning("Zorvel : No start marker '" + markerName + "': player " +
                               std::to_string(i + 1) + " gets no car");
            continue;
        }
        const skid::SceneObject* original = chosenTemplate(i);
        CarController* car = original ? spawnCar(*original) : nullptr;
        if (!car)
            continue;
        // Replaces the number that came with the template. CreateCarList places the car by it, so
        // index 0 becomes player 1 and returns to slot 0.
        car->playerNumber = i + 1;
        car->CustomInit();
        if (i == 0) {
            setDriver(*car, false);
        } else if (i == 1) {
            // With two players the second car is a human's and its displays are shown; with one
            // player the CPU drives it and they are hidden. Another count leaves the driver and
            // the displays as they were.
            if (players == 2 || players == 1) {
                const bool human = players == 2;
                setDriver(*car, !human);
                setActive(Player2Position, human);
                setActive(Player2PositionPart2, human);
                setActive(Player2LapCounter, human);
            }
        } else {
            setDriver(*car, true);
        }
        placeAtMarker(*car, *marker);
    }
}

// Creates the single car of a time trial from the first slot's choice. It is player 1 but stands
// on the fourth start marker, and unlike an arcade car it is kept when the marker is missing.
void Game_Manager::createTimeTrialCar() {
    const skid::SceneObject* original = chosenTemplate(0);
    CarController* car = original ? spawnCar(*original) : nullptr;
    if (car) {
        car->playerNumber = 1;
        car->CustomInit();
        setDriver(*car, false);
        const std::string markerName = startMarkerName(4);
        if (const skid::SceneObject* marker = scene().find(markerName))
            placeAtMarker(*car, *marker);
        else
            skid::Log::warning("Zorvel : No start marker '" + markerName + "' for the time-trial car");
    }
    // One car has no race position to show, so player 1's position goes too, while the first lap
    // counter stays.
    setActive(Player1Position, false);
    setActive(Player1PositionPart2, false);
    setActive(Player2Position, false);
    setActive(Player2PositionPart2, false);
    setActive(Player2LapCounter, false);
}

void Game_Manager::CreateCarList() {
    // Clearing before resizing leaves kSlots empty references, so no car of an earlier list
    // survives and a slot without a car reads as null.
    list_Cars.clear();
    list_Cars.items.resize(kSlots);
    const bool mobile = inventoryItemCar && inventoryItemCar->b_mobile;
    for (skid::SceneObject* obj : scene().findAllWithTag("Car")) {
        CarController* car = obj->getComponent<CarController>();
        if (!car)
            continue;
        // Done before the number is checked, so a car left out of the slots gets the mobile
        // offsets as well.
        if (mobile) {
            car->offsetSpeedForMobile = inventoryItemCar->mobileMaxSpeedOffset;
            car->offsetRotationForMobile = inventoryItemCar->mobileWheelStearingOffsetReactivity;
        }
        const int n = car->playerNumber;
        if (n < 1 || n > kSlots) {
            skid::Log::warning("Zorvel : The car '" + obj->name() + "' has player number " +
                               std::to_string(n) + ", not 1 to 4: it is left out of the race's slots");
            continue;
        }
        // Player 1 goes to index 0 and player 4 to index 3. If two cars share a number, the one
        // found later takes the slot.
        list_Cars[n - 1] = car;
    }
    // The zones copy the drivers out of list_Cars, so they come after the slots are filled.
    // InitTriggersAI appends, which is why this is meant to run once per set-up.
    for (skid::SceneObject* zone : scene().findAllWithTag("TriggerAI")) {
        if (auto* triggers = zone->getComponent<TriggersAI>())
            triggers->InitTriggersAI(list_Cars);
    }
}

void Game_Manager::armCountdown() {
    // Arming only sets the flag; the countdown starts the race itself, by calling RaceStart from
    // its own frames.
    if (countdown && b_UseCountdown) {
        countdown->b_ActivateCountdown = true;
        return;
    }
    // Without a countdown nothing else would release the cars or start the race clock.
    RaceStart();
}

void Game_Manager::setupCameras() {
    CarController* first = slot(0);
    CarController* second = slot(1);
    // Split screen depends on who drives the second car: a missing or CPU-driven one gives the
    // first camera the whole view and hides the dividing lines.
    const bool secondHuman = second && !CarAI::drives(second->object());
    if (second && cam_P2 && secondHuman) {
        cam_P2->object().setActive(true);
        cam_P2->InitCamera(second, false);
    }
    if (first && cam_P1) {
        cam_P1->InitCamera(first, secondHuman);
        setActive(obj_LineSplitScreen_Part_01, secondHuman);
        setActive(obj_LineSplitScreen_Part_02, secondHuman);
    }
}

// Reached from the countdown, from armCountdown or as a message. It only sets flags, so a repeated
// call changes nothing unless something has set them back.
void Game_Manager::RaceStart() {
    for (auto& car : list_Cars) {
        if (car)
            car->b_CountdownActivate = false;
    }
    if (lapcounter)
        lapcounter->startTimer = true;
}

void Game_Manager::RaceIsFinished() {
    if (inputModule)
        inputModule->setSubmitButton("Submit");
    setActive(canvasMobileInputs, false);
    const std::string mode =
        context().store ? context().store->getString(RaceChoices::kModeKey) : std::string();
    // Whatever is not "Arcade", even a missing mode, ends as a time trial.
    startSequence(mode == "Arcade" ? "WinProcessARcade" : "WinProcessTimeTrial");
}

// Shows the congratulation, waits the set number of seconds, then opens the result board. The
// button is selected last, once the page it belongs to has been asked for.
skid::TimedSequence Game_Manager::WinProcessARcade() {
    showPage(kPageCongratulation);
    co_await skid::seconds(TimeBetweenCongratulationAndResultBoard);
    showPage(kPageArcadeResults);
    if (eventSystem)
        eventSystem->setSelected(buttonRestartGame_FirstSelected.get());
}

skid::TimedSequence Game_Manager::WinProcessTimeTrial() {
    showPage(kPageCongratulation);
    co_await skid::seconds(TimeBetweenCongratulationAndResultBoard);
    showPage(kPageTimeTrialEntry);
    // The score entry is prepared after the wait, when its page has been opened, not at the finish
    // line.
    if (leaderboard)
        leaderboard->InitPlayerScore();
    if (eventSystem)
        eventSystem->setSelected(buttonValidateLetter_FirstSelected.get());
}

// Writes a complete set of bindings, from the asset if one is set and from the built-in values
// otherwise. It replaces stored bindings, so onCreate checks for existing ones before calling it.
void Game_Manager::DefaultInputsParameters() {
    if (defaultInputsValues)
        InputsData();
    else
        InputsNoData();
}

void Game_Manager::InputsData() {
    if (context().store && defaultInputsValues)
        InputBindings::write(*context().store, InputBindings::fromAsset(*defaultInputsValues.get()));
}

void Game_Manager::InputsNoData() {
    if (context().store)
        InputBindings::write(*context().store, InputBindings::builtInDefaults());
}

// Without a menu canvas the race runs on with no page changes.
void Game_Manager::showPage(int page) {
    if (canvas_MainMenu)
        canvas_MainMenu->GoToOtherPageWithHisNumber(page);
}

void Game_Manager::setActive(const skid::Ref<skid::SceneObject>& obj, bool active) {
    if (obj)
        obj->setActive(active);
}

// Before CreateCarList has run the list is empty and the result is nullptr. Only the upper end is
// checked, so index must not be negative.
CarController* Game_Manager::slot(int index) const {
    return index < static_cast<int>(list_Cars.size()) ? list_Cars[index].get() : nullptr;
}
