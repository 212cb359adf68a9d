// The CPU driver's timed reactions: backing out when stuck, giving way to a car on the right and
// coasting after a bump. Each ends its effects however it ends, so a respawn or StopCo that cuts
// one short leaves the driver able to steer, drive and give way again.
#include <cmath>

#include "ai/CarAI.hpp"
#include "ai/CheckOtherCarCollision.hpp"
#include "platform/engine/Log.hpp"
#include "platform/math/MathUtil.hpp"
#include "vehicle/CarController.hpp"

namespace {

// Runs its action when the sequence's frame goes away: at its end, or when it is stopped.
template <class F>
struct OnExit {
    F action;
    ~OnExit() { action(); }
};
template <class F>
OnExit(F) -> OnExit<F>;

}  // namespace

void CarAI::CheckCarLocalVelocity() {
    CarController& car = *carController;
    if (b_Pause || car.raceIsFinished)
        return;
    const float speed = car._localVelovity();
    if (speed < kStuckSpeed && !CheckCarVelocity && !b_endBackward && !car.b_CarIsRespawning) {
        startSequence("WaitBeforeGoBackward");
    } else if (speed >= kStuckSpeed && CheckCarVelocity) {
        stopSequence("WaitBeforeGoBackward");
        b_DisableRotation = false;
        CarMoveForward = true;
        b_endBackward = false;
    }
}

skid::TimedSequence CarAI::WaitBeforeGoBackward() {
    b_endBackward = true;
    bool done = false;
    OnExit end{[this, &done] {
        // Cut short (the car moved again or was put back on the track): a fresh start.
        if (!done)
            HowManyTimeCarCantMove = 0;
        b_DisableRotation = false;
        CarMoveForward = true;
        b_endBackward = false;
    }};
    float timer = 0;
    while (timer < carWaitBeforeBackwardDuration) {
        co_await skid::nextFrame();
        if (!b_Pause)
            timer = skid::moveTowards(timer, carWaitBeforeBackwardDuration, frameDelta());
    }
    CarController* car = carController.get();
    if (HowManyTimeCarCantMove == 3) {
        skid::Log::debug("Car need to be respawn");
        if (car)
            car->RespawnTheCar();
        HowManyTimeCarCantMove = 0;
    } else if (car && car->_localVelovity() < kStuckSpeed) {
        skid::Log::debug("Car need to go Backward");
        ++HowManyTimeCarCantMove;
        CarMoveForward = false;
        timer = 0;
        while (timer < carBackwardDuration) {
            co_await skid::nextFrame();
            if (!b_Pause)
                timer = skid::moveTowards(timer, carBackwardDuration, frameDelta());
        }
    } else {
        HowManyTimeCarCantMove = 0;
    }
    done = true;
}

skid::TimedSequence CarAI::Take_Decision_Because_Car_Touch_Other_Car_On_His_Right() {
    WaitBeforeTakingDecision = 0;
    bool shifted = false, slowed = false;
    float refForce = 0;
    skid::Ref<skid::SceneObject> other = SecondCarOnRight;
    auto otherLine = [&other]() -> CheckOtherCarCollision* {
        return other ? other->getComponent<CheckOtherCarCollision>() : nullptr;
    };
    OnExit end{[&, this] {
        if (slowed && carController)
            carController->Force = refForce;
        if (shifted && allowRandomValues) {
            setTargetOffset(0);
            if (CheckOtherCarCollision* line = otherLine())
                line->ChangeCarTargetPosition(0);
        }
        WaitBeforeTakingDecision = 0;
    }};

    while (WaitBeforeTakingDecision < 1) {
        co_await skid::nextFrame();
        if (!b_Pause)
            WaitBeforeTakingDecision = skid::moveTowards(WaitBeforeTakingDecision, 1, frameDelta());
    }
    if (allowRandomValues) {
        // Our line moves left and the other car's moves right, so the two draw apart.
        shifted = true;
        setTargetOffset(-0.15f);
        if (CheckOtherCarCollision* line = otherLine())
            line->ChangeCarTargetPosition(0.15f);
    }
    if (carController) {
        refForce = carController->Force;
        slowed = true;
    }
    while (WaitBeforeTakingDecision < 4) {
        co_await skid::nextFrame();
        if (b_Pause)
            continue;
        const float dt = frameDelta();
        WaitBeforeTakingDecision = skid::moveTowards(WaitBeforeTakingDecision, 4, dt);
        if (carController)
            carController->Force = skid::moveTowards(carController->Force, refForce - 80, 80 * dt);
    }
}

void CarAI::onContact(const skid::Contact& contact) {
    if (!carController || !contact.other)
        return;
    const float speed = std::fabs(contact.relativeSpeed);
    if (speed <= 1.5f || !contact.other->compareTag("Car") || b_contactWithOtherCar)
        return;
    // Only a bump from a human-driven car makes the driver let go.
    const CarAI* otherDriver = contact.other->getComponent<CarAI>();
    if (otherDriver && otherDriver->isActiveAndEnabled())
        return;
    b_contactWithOtherCar = true;
    carController->b_btn_Acce = false;
    carController->b_btn_Break = false;
    impact = speed;
    startSequence("WaitAfterContact");
}

skid::TimedSequence CarAI::WaitAfterContact() {
    OnExit end{[this] { b_contactWithOtherCar = false; }};
    impact = impact <= 5 ? 0.5f : 1.0f;
    float timer = 0;
    while (timer < impact) {
        co_await skid::nextFrame();
        if (!b_Pause)
            timer = skid::moveTowards(timer, 1, frameDelta());
    }
}
