/*
 * Fills one player's readouts each frame from the car, its route follower and the lap counter.
 * LapTimes turns the lap count and race clock into the current and best lap, and its true result
 * starts the flash; the values then pass through HudReadout, which formats only what has changed.
 * onStart hides the flash and the finish text, and the latter appears once the car's
 * raceIsFinished is set.
 */
#include "presentation/hud/PlayerHud.hpp"

#include <cmath>

#include "platform/engine/Scene.hpp"
#include "platform/math/TextFormat.hpp"
#include "platform/math/TimeText.hpp"
#include "presentation/hud/HudTargets.hpp"

namespace {

// Accepts null, and calls setActive only on a real change, since onFrame asks for the same state
// frame after frame.
void setActive(skid::SceneObject* o, bool active) {
    if (o && o->activeSelf() != active)
        o->setActive(active);
}

}  // namespace

void PlayerHud::describe(skid::Fields& f) {
    f("playerNumber", playerNumber)("obj_Panel", obj_Panel)("txt_Speed", txt_Speed)(
        "txt_LapTime", txt_LapTime)("txt_BestLap", txt_BestLap)("obj_BestLapFlash", obj_BestLapFlash)(
        "txt_Finished", txt_Finished)("speedToKmh", speedToKmh)("flashSeconds", flashSeconds)("lapCounter",
                                                                                              lapCounter);
}

void PlayerHud::onStart() {
    if (!lapCounter)
        lapCounter = LapCounter::onTrack(scene());
    setActive(obj_BestLapFlash.get(), false);
    if (txt_Finished)
        setActive(&txt_Finished->object(), false);
}

void PlayerHud::onFrame() {
    CarController* car = lapCounter ? HudTargets::playerCar(*lapCounter, playerNumber) : nullptr;
    CarPathFollow* follow = car ? HudTargets::playerFollower(*lapCounter, playerNumber) : nullptr;
    // Has to come before the return below, or the panel would stay on screen after the car or its
    // follower is gone.
    setActive(obj_Panel.get(), car && follow);
    if (!car || !follow)
        return;
    // The readout shows whole km/h: rounding first keeps its text, and spares formatting it anew.
    const double kmh = std::round(std::fabs(car->Speed) * speedToKmh);
    // The sign is dropped, so reversing reads as a positive speed: -2.5 at 25 km/h per unit is
    // 62.5, shown as 63.
    speedText_.show(txt_Speed, kmh, [](double shown) { return skid::wholeNumberText(shown) + " km/h"; });

    // update has to run before current() and best() are read below. The first completed lap has no
    // earlier best to beat, so it starts no flash; a later best lap sets the full time again.
    if (lapTimes_.update(follow->iLapCounter, lapCounter->Timer, lapCounter->lapNumber))
        flashLeft_ = flashSeconds;
    lapText_.show(txt_LapTime, lapTimes_.current(), [](float t) { return "LAP " + skid::raceClockText(t); });
    bestText_.show(txt_BestLap, lapTimes_.best(), [](std::optional<float> best) {
        return "BEST " + (best ? skid::raceClockText(*best) : std::string("--:---"));
    });

    // The frame that starts a flash already takes its own time off it, and max stops the countdown
    // at 0.
    flashLeft_ = std::max(0.0f, flashLeft_ - context().time.frameTime);
    setActive(obj_BestLapFlash.get(), flashLeft_ > 0);
    if (car->raceIsFinished && txt_Finished) {
        // A lone car (a time trial) has no place to tell.
        const int place = HudTargets::playerPlace(*lapCounter, playerNumber);
        const bool placed = HudTargets::carsInRace(*lapCounter) > 1 && place > 0;
        // Passing 0 for "no place" lets HudReadout notice when a place arrives: a change from 0 to
        // 2 formats the text again.
        finishedText_.show(txt_Finished, placed ? place : 0, [](int shownPlace) {
            return shownPlace > 0 ? "FINISHED " + skid::ordinalText(shownPlace) : std::string("FINISHED");
        });
        setActive(&txt_Finished->object(), true);
    }
}
