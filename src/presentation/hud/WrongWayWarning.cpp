/*
 * Switches one message object by comparing the follower's current wrong-way time with a limit on
 * every frame. onStart hides the message, and it stays hidden while there is no lap counter or no
 * human-driven car.
 */
#include "presentation/hud/WrongWayWarning.hpp"

#include "platform/engine/Scene.hpp"
#include "presentation/hud/HudTargets.hpp"

void WrongWayWarning::describe(skid::Fields& f) {
    f("playerNumber", playerNumber)("obj_Message", obj_Message)("showAfterSeconds", showAfterSeconds)(
        "lapCounter", lapCounter);
}

void WrongWayWarning::onStart() {
    if (!lapCounter)
        lapCounter = LapCounter::onTrack(scene());
    if (obj_Message)
        obj_Message->setActive(false);
}

void WrongWayWarning::onFrame() {
    if (!obj_Message)
        return;
    const CarPathFollow* follow =
        lapCounter ? HudTargets::playerFollower(*lapCounter, playerNumber) : nullptr;
    // The limit itself does not count: with showAfterSeconds at 1, a stretch of 1.0 stays silent
    // and 1.1 shows the message.
    const bool show = follow && follow->wrongWay().currentSeconds() > showAfterSeconds;
    if (obj_Message->activeSelf() != show)
        obj_Message->setActive(show);
}
