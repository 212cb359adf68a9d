/*
 * Drives a CPU car by pressing the buttons of the CarController on the same object and setting its
 * turn rate. At start it finds the car, its steering target and the difficulty table, then draws
 * random offsets for line, speed and turning. Each physics step it steers toward Target or away
 * from the side named in Obstacles, then sets the pedals from CarMoveForward. Named sequences
 * share the flags b_contactWithOtherCar, CarMoveForward and b_DisableRotation with these steps,
 * and StopCo puts those flags back to plain forward driving.
 */
#include "ai/CarAI.hpp"

#include <string>

#include "ai/CarPathFollow.hpp"
#include "ai/CheckOtherCarCollision.hpp"
#include "ai/DifficultyManager.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/math/MathUtil.hpp"
#include "platform/math/Random.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "race/track/TrackObjects.hpp"
#include "vehicle/CarController.hpp"

using skid::Vec3;

namespace {
// In degrees, compared with the heading error in angle.
constexpr float kFacingAwayAngle = 60;
}

CarAI::CarAI()
    // The look-ahead sees walls and the other cars, not the road, which would read as a wall on
    // every climb.
    : myLayerMask(static_cast<int>(skid::kDefaultRaycastLayers & ~(1u << kRoadLayer))),
      // Gentle while the wall is far, so a car a little off the middle of the road does not weave;
      // hard only when it is close.
      curveOvaidObstacle({{0, 0}, {0.5f, 0.15f}, {0.8f, 0.5f}, {1, 1}}) {
    registerSequence("WaitBeforeGoBackward", &CarAI::WaitBeforeGoBackward);
    registerSequence(kGiveWaySequence, &CarAI::Take_Decision_Because_Car_Touch_Other_Car_On_His_Right);
    registerSequence("WaitAfterContact", &CarAI::WaitAfterContact);
    registerMessage("F_RandomCarValues", &CarAI::F_RandomCarValues);
    registerMessage("initRandomValue", &CarAI::initRandomValue);
    registerMessage("Pause", &CarAI::Pause);
    registerMessage("StopCo", &CarAI::StopCo);
}

CarAI::~CarAI() = default;

// Working state such as routeFollower_, bestProgress_ and warnedNoRandom_ is not listed, so
// nothing that goes through these fields sees it.
void CarAI::describe(skid::Fields& f) {
    f("SeeInspector", SeeInspector)("myLayerMask", myLayerMask)("b_Pause", b_Pause)("Target", Target);
    f("carController", carController)("CarAIEulerRotation", CarAIEulerRotation)("Obstacles", Obstacles);
    f("smoothAvoid", smoothAvoid)("b_DisableRotation", b_DisableRotation)("CheckCarVelocity",
                                                                          CheckCarVelocity);
    f("CarMoveForward", CarMoveForward)("b_endBackward", b_endBackward);
    f("carWaitBeforeBackwardDuration", carWaitBeforeBackwardDuration)("carBackwardDuration",
                                                                      carBackwardDuration);
    f("HowManyTimeCarCantMove", HowManyTimeCarCantMove);
    f("obj_pivotCheckCarCollisionRearRight", obj_pivotCheckCarCollisionRearRight);
    f("obj_pivotCheckCarCollisionFrontRight", obj_pivotCheckCarCollisionFrontRight);
    f("IsTouchingCar_OnHisRight", IsTouchingCar_OnHisRight)("WaitBeforeTakingDecision",
                                                            WaitBeforeTakingDecision);
    f("SecondCarOnRight", SecondCarOnRight)("allowRandomValues", allowRandomValues);
    f("successRate_BestTargetPos", successRate_BestTargetPos)("TargetPosMin", TargetPosMin);
    f("TargetPosMax", TargetPosMax)("successRate_BestOffsetSpeed", successRate_BestOffsetSpeed);
    f("offsetSpeedMin", offsetSpeedMin)("offsetSpeedMax", offsetSpeedMax);
    f("successRate_BestOffsetRandomEulerAngle", successRate_BestOffsetRandomEulerAngle);
    f("offsetRandomEulerAngleMin", offsetRandomEulerAngleMin);
    f("offsetRandomEulerAngleMax", offsetRandomEulerAngleMax)("offsetRandomEulerAngle",
                                                              offsetRandomEulerAngle);
    f("angle", angle)("b_contactWithOtherCar", b_contactWithOtherCar)("impact", impact);
    f("difficultyManager", difficultyManager)("ObstacleDistance", ObstacleDistance);
    f("raycastLength", raycastLength)("curveOvaidObstacle", curveOvaidObstacle)("angleObstacle",
                                                                                angleObstacle);
}

// The car comes first because both later calls need its playerNumber: one builds the target's name
// from it, the other picks the difficulty column. Without a car the component stays but each
// physics step returns at once.
void CarAI::onStart() {
    carController = object().getComponent<CarController>();
    if (!carController)
        skid::Log::error("Zorvel : The CPU driver on '" + object().name() +
                         "' has no CarController to drive");
    findOwnCarParts();
    initRandomValue();
}

void CarAI::findOwnCarParts() {
    routeFollower_ = object().getComponent<CarPathFollow>();
    if (!carController)
        return;
    // Player 2 looks for "P2_Target_Part2". An object found by that name replaces Target, while a
    // miss keeps a Target that was already set, so the error is logged only when there is neither.
    const std::string targetName = "P" + std::to_string(carController->playerNumber) + "_Target_Part2";
    if (skid::SceneObject* found = scene().find(targetName))
        Target = found;
    if (!Target)
        skid::Log::error("Zorvel : No object '" + targetName + "' for the CPU car '" + object().name() +
                         "': it keeps its pedals but does not steer");
    if (!obj_pivotCheckCarCollisionFrontRight || !obj_pivotCheckCarCollisionRearRight)
        skid::Log::warning("Zorvel : The CPU car '" + object().name() +
                           "' has no right-side pivots: it never gives way to a car on its right");

    // Other CPU cars move this car's line through this component; it must point at our target.
    auto* line = object().getComponent<CheckOtherCarCollision>();
    if (!line) {
        skid::Log::debug("CarAI: '" + object().name() + "' had no CheckOtherCarCollision; one is added");
        line = &object().addComponent<CheckOtherCarCollision>();
    }
    // Only empty links are filled, so a target or car already set on the component stays.
    if (!line->CarTarget)
        line->CarTarget = Target;
    if (!line->car)
        line->car = this;
}

// Finds the difficulty table, copies this car's column from it and draws the first offsets. Player
// 1 returns before the copy and the draw. With no settings store the level is 0.
void CarAI::initRandomValue() {
    if (skid::SceneObject* manager = scene().find("Game_Manager")) {
        if (auto* table = manager->getComponent<DifficultyManager>())
            difficultyManager = table;
    }
    if (!difficultyManager || !carController || carController->playerNumber == 1)
        return;
    const skid::SettingsStore* store = context().store;
    copyDifficulty(store ? store->getInt("DifficultyChoise") : 0);
    F_RandomCarValues();
}

// Overwrites the car's tuning with one row of the table. A level outside the table changes
// nothing, and the caller still draws offsets, from the values the car already had.
void CarAI::copyDifficulty(int level) {
    const auto& rows = difficultyManager->difficulties;
    if (level < 0 || level >= static_cast<int>(rows.size())) {
        skid::Log::error("Zorvel : The difficulty table has no level " + std::to_string(level) +
                         ": the CPU car '" + object().name() + "' keeps its own values");
        return;
    }
    const DifficultyManager::_difficulties& row = rows[static_cast<std::size_t>(level)];
    // Columns start at player 2: player 2 reads index 0, player 4 index 2. Player 1 would give -1,
    // which copy refuses.
    const int k = carController->playerNumber - 2;
    bool complete = true;
    // A list too short for this car leaves that one value as it was and the other lists are still
    // copied; the gap is reported once, after all of them.
    auto copy = [&](const auto& list, auto& into) {
        if (k >= 0 && k < static_cast<int>(list.size()))
            into = list[static_cast<std::size_t>(k)];
        else
            complete = false;
    };
    copy(row.addGlobalSpeedOffset, carController->offsetSpeedDifficultyManager);
    copy(row.waypointSuccesRate, successRate_BestTargetPos);
    copy(row.waypointMinTarget, TargetPosMin);
    copy(row.waypointMaxTarget, TargetPosMax);
    copy(row.speedSuccesRate, successRate_BestOffsetSpeed);
    copy(row.speedOffset, offsetSpeedMin);
    copy(row.rotationSuccesRate, successRate_BestOffsetRandomEulerAngle);
    copy(row.rotationOffset, offsetRandomEulerAngleMin);
    if (!complete)
        skid::Log::error("Zorvel : Difficulty level " + std::to_string(level) + " has no column for player " +
                         std::to_string(carController->playerNumber) + " in some of its lists");
}

// Callers take the best value unless the draw is above their success rate, so the 0 returned
// without a random source keeps the best value for any rate of 0 or more. The warning is logged
// once per car.
int CarAI::drawPercent() {
    if (skid::Random* random = context().random)
        return random->intRange(0, 101);
    if (!warnedNoRandom_) {
        skid::Log::warning("CarAI: no random numbers in this run; '" + object().name() +
                           "' keeps its best values");
        warnedNoRandom_ = true;
    }
    return 0;
}

float CarAI::drawRange(float min, float max) {
    skid::Random* random = context().random;
    return random ? random->floatRange(min, max) : min;
}

// Replaces the whole local position, so any y or z offset of the target is cleared as well. The
// shift is sideways in the frame of the target's parent.
void CarAI::setTargetOffset(float x) {
    if (Target)
        Target->transform().setLocalPosition({x, 0, 0});
}

// Makes three separate draws, for line, speed and turning. With a success rate of 70, a draw of 70
// keeps the best value, an offset of 0, and a draw of 85 takes a random one from the range. When
// random values are not allowed, the offsets keep their last values.
void CarAI::F_RandomCarValues() {
    if (!allowRandomValues)
        return;
    const int line = drawPercent();
    setTargetOffset(line > successRate_BestTargetPos ? drawRange(TargetPosMin, TargetPosMax) : 0.0f);
    const int speed = drawPercent();
    const float speedOffset =
        speed > successRate_BestOffsetSpeed ? drawRange(offsetSpeedMin, offsetSpeedMax) : 0;
    if (carController)
        carController->randomSpeedOffset = speedOffset;
    const int turn = drawPercent();
    offsetRandomEulerAngle = turn > successRate_BestOffsetRandomEulerAngle
                                 ? drawRange(offsetRandomEulerAngleMin, offsetRandomEulerAngleMax)
                                 : 0.0f;
}

void CarAI::onPhysicsStep() {
    if (!carController)
        return;
    CarController& car = *carController;
    if (car.b_CarIsRespawning || car.b_CountdownActivate) {
        // Only the pedals are released while the car respawns or waits for the countdown; the
        // steering buttons and turn rate keep their last values.
        if (car.b_btn_Acce || car.b_btn_Break)
            car.b_btn_Acce = car.b_btn_Break = false;
        return;
    }
    CheckObstacles();
    // Steering reads b_DisableRotation before Acceleration writes it, so the value Acceleration
    // derives from CarMoveForward is used for steering one step later.
    TurnLeftAndRight();
    Acceleration();
    CheckCarLocalVelocity();
    CheckRouteProgress();
}

// Falls back to the car's own transform, so steering still has a point to measure from when there
// is no front collider.
const skid::Transform& CarAI::front() const {
    if (carController && carController->frontCapsuleCollider)
        return carController->frontCapsuleCollider->transform();
    return transform();
}

float CarAI::frameDelta() const {
    return context().time.deltaTime();
}

float CarAI::AngleDir(Vec3 _forward, Vec3 _targetDir, Vec3 _up) const {
    return CarController::AngleDir(_forward, _targetDir, _up);
}

void CarAI::TurnLeftAndRight() {
    CarController& car = *carController;
    float side = 0;
    if (Target) {
        const Vec3 d = Target->transform().position() - front().position();
        const Vec3 g = transform().forward();
        // Measured on the ground plane, so a target higher or lower on a slope adds no error. The
        // angle does not tell left from right; side does. Without a Target, side is 0 and angle
        // keeps its last value.
        angle = skid::angle(skid::Vec2{d.x, d.z}, skid::Vec2{g.x, g.z});
        side = AngleDir(g, d, transform().up());
    }
    // During contact the buttons and turn rate are left as they are, though angle has already been
    // updated.
    if (b_contactWithOtherCar)
        return;

    // Sets both buttons together, so the opposite one cannot stay held from an earlier step.
    auto press = [&car](bool left, bool right) {
        car.b_btn_Left = left;
        car.b_btn_Right = right;
    };
    // Well off its heading (after a spin or a hit), the side of the wall it sees would keep it going
    // the wrong way round or nosing into that wall; it turns back toward the target instead, as
    // hard as the wall asks.
    const bool facingAway = angle > kFacingAwayAngle && side != 0;
    float m = 2;
    // With b_DisableRotation set, as it is when the car backs up, the sides are mirrored: an
    // obstacle on the right presses right. Anything else, no obstacle included, presses left.
    if (b_DisableRotation) {
        if (Obstacles == "Right")
            press(false, true);
        else
            press(true, false);
    } else {
        // The turn grows with the heading error: 30 degrees gives 2, 90 degrees gives 6.
        m = angle / 15;
        if (Obstacles == "Left" && !facingAway)
            press(false, true);
        else if (Obstacles == "Right" && !facingAway)
            press(true, false);
        else
            // A dead zone of 2 degrees keeps the car from weaving on a straight.
            press(side == -1 && angle > 2, side == 1 && angle > 2);
    }

    float k = 0;
    if (Obstacles == "Null") {
        // After an obstacle clears, steering strength climbs from 0 by 0.5 a second, taking two
        // seconds to reach 1, so the car does not swing straight back at the target.
        smoothAvoid = skid::moveTowards(smoothAvoid, 1, 0.5f * frameDelta());
        k = smoothAvoid;
    } else {
        smoothAvoid = 0;
        // Nearness runs from 0 at the full ray length to 1 at contact. With a length of 10, a wall
        // 5 away gives 0.5 and a strength of 0.15, which times the 9 below makes 1.35.
        k = curveOvaidObstacle.evaluate(1 - ObstacleDistance / raycastLength);
        m = 9;
    }
    // Facing away, a wall still far off would make the turn back so gentle that the car drives on
    // the wrong way along it: it turns as hard as its heading error asks.
    if (facingAway && !b_DisableRotation) {
        k = 1;
        m = angle / 15;
    }
    // The product carries no side; that is only in the buttons. With CarAIEulerRotation 10, no
    // random offset, an error of 30 degrees and full strength, the rate is 20.
    car.eulerAngleVelocity.y = (static_cast<float>(CarAIEulerRotation) + offsetRandomEulerAngle) * m * k;
}

// Presses exactly one pedal, forward or brake. Under pause or contact it returns early, so the
// pedals and b_DisableRotation keep their last values; the steering does not look at b_Pause.
void CarAI::Acceleration() {
    if (b_Pause || b_contactWithOtherCar)
        return;
    CarController& car = *carController;
    b_DisableRotation = !CarMoveForward;
    car.b_btn_Acce = CarMoveForward;
    car.b_btn_Break = !CarMoveForward;
}

// Toggles rather than sets, so two calls cancel out and callers must keep them paired.
void CarAI::Pause() {
    b_Pause = !b_Pause;
}

// Leaves b_Pause alone, so a paused driver stays paused.
void CarAI::StopCo() {
    // Each sequence undoes its own effects as it stops; the flags are also put back here, so a
    // flag left set without its sequence cannot hold the driver either.
    stopAllSequences();
    b_contactWithOtherCar = false;
    WaitBeforeTakingDecision = 0;
    b_endBackward = false;
    CarMoveForward = true;
    b_DisableRotation = false;
    // Put back on the route (or stopped for good): the search for lost ground starts afresh.
    movingWithoutProgress_ = 0;
    // Taken from where the car is now, since the old best may lie ahead of the spot it was put
    // back on.
    bestProgress_ = routeProgress();
}
