/*
 * Turns finger presses on one touch button into control calls on player 1's car. onStart hooks
 * pointerDown and pointerUp to the object's PointerTrigger, and both fetch the car through car(),
 * doing nothing while there is none.
 */
#include "input/MobileButtons.hpp"

#include "input/InitMobileInputs.hpp"
#include "platform/engine/Log.hpp"
#include "platform/ui/PointerTrigger.hpp"
#include "vehicle/CarController.hpp"

void MobileButtons::describe(skid::Fields& f) {
    f("grpInputs", grpInputs)("carController", carController)("btn_Left", btn_Left)("btn_Right", btn_Right);
    f("btn_Accelerate", btn_Accelerate)("btn_Break", btn_Break)("btn_Respawn", btn_Respawn);
}

void MobileButtons::onStart() {
    auto* trigger = object().getComponent<skid::PointerTrigger>();
    if (!trigger) {
        skid::Log::warning("Zorvel : the touch button " + object().name() + " needs a PointerTrigger");
        return;
    }
    trigger->addPointerDown([this](const skid::PointerEvent&) { pointerDown(); });
    trigger->addPointerUp([this](const skid::PointerEvent&) { pointerUp(); });
}

// The car may not be known when the scene starts, so it is taken from the group at the first press
// that finds one there, then kept.
CarController* MobileButtons::car() {
    if (!carController && grpInputs)
        carController = grpInputs->carController.get();
    return carController.get();
}

void MobileButtons::pointerDown() {
    CarController* c = car();
    if (!c)
        return;
    // The flags are tested one by one, so a button with two flags set works both controls.
    if (btn_Left)
        c->Btn_LeftActivate();
    if (btn_Right)
        c->Btn_RightActivate();
    if (btn_Accelerate)
        c->Btn_AccelerationActivate();
    if (btn_Break)
        c->Btn_BreakActivate();
    // Respawn is only a request flag for the car, refused after the finish, during the countdown
    // and while a respawn is running. Lifting the finger does not take it back.
    if (btn_Respawn && !c->raceIsFinished && !c->b_CountdownActivate && !c->b_CarIsRespawning)
        c->b_RespawnMobile = true;
}

void MobileButtons::pointerUp() {
    CarController* c = car();
    if (!c)
        return;
    if (btn_Left)
        c->Btn_LeftDeactivate();
    if (btn_Right)
        c->Btn_RightDeactivate();
    if (btn_Accelerate)
        c->Btn_AccelerationDeactivate();
    if (btn_Break) {
        // Lifting the brake also lets go of a held throttle button.
        c->b_btn_Acce = false;
        c->b_btn_Break = false;
    }
}
