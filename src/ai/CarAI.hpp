#pragma once
// The CPU driver of a car; a car is CPU-driven exactly when this component is enabled. Every fixed
// step it works the car's four touch flags and turning rate: it steers toward its target below the
// route target, swerves from what its rays see ahead, backs out when stuck, gives way to a car
// pressing on its right and coasts after a bump with a human car.
#include <cstdint>
#include <optional>
#include <string>

#include "ai/DifficultyManager.hpp"
#include "platform/engine/Component.hpp"
#include "platform/math/Curve.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "vehicle/CarController.hpp"

class CarPathFollow;

class CarAI : public skid::Component {
    SKID_COMPONENT(CarAI)
  public:
    // Out of line: the reference to CarPathFollow needs it complete.
    CarAI();
    ~CarAI() override;

    // A car is CPU-driven exactly when it carries an enabled driver; no driver at all is a human.
    static bool drives(const skid::SceneObject& car) {
        const CarAI* ai = car.getComponent<CarAI>();
        return ai && ai->enabled();
    }

    bool SeeInspector = false;
    int myLayerMask;
    bool b_Pause = false;
    skid::Ref<skid::SceneObject> Target;
    skid::Ref<CarController> carController;
    int CarAIEulerRotation = 70;
    std::string Obstacles = "Null";
    float smoothAvoid = 0;
    bool b_DisableRotation = false;
    bool CheckCarVelocity = false;
    bool CarMoveForward = true;
    bool b_endBackward = false;
    float carWaitBeforeBackwardDuration = 2;
    float carBackwardDuration = 1;
    int HowManyTimeCarCantMove = 0;
    skid::Ref<skid::SceneObject> obj_pivotCheckCarCollisionRearRight, obj_pivotCheckCarCollisionFrontRight;
    bool IsTouchingCar_OnHisRight = false;
    float WaitBeforeTakingDecision = 0;
    skid::Ref<skid::SceneObject> SecondCarOnRight;
    bool allowRandomValues = true;
    int successRate_BestTargetPos = 100;
    float TargetPosMin = -0.15f, TargetPosMax = 0.15f;
    int successRate_BestOffsetSpeed = 100;
    float offsetSpeedMin = -0.15f, offsetSpeedMax = 0;
    int successRate_BestOffsetRandomEulerAngle = 100;
    float offsetRandomEulerAngleMin = -10, offsetRandomEulerAngleMax = 0;
    float offsetRandomEulerAngle = 0;
    float angle = 0;
    bool b_contactWithOtherCar = false;
    float impact = 0;
    skid::Ref<DifficultyManager> difficultyManager;
    float ObstacleDistance = 0;
    float raycastLength = 6;
    skid::Curve curveOvaidObstacle;
    float angleObstacle = 0;

    void describe(skid::Fields& f) override;
    void onStart() override;
    void onPhysicsStep() override;
    void onContact(const skid::Contact& contact) override;

    void initRandomValue();
    void F_RandomCarValues();
    void CheckObstacles();
    void TurnLeftAndRight();
    void Acceleration();
    void CheckCarLocalVelocity();
    // Puts the car back on the route when it cannot get going the right way by itself.
    void CheckRouteProgress();
    // The car's side test, under the driver's own name for it.
    float AngleDir(skid::Vec3 _forward, skid::Vec3 _targetDir, skid::Vec3 _up) const;
    void Pause();
    void StopCo();

    skid::TimedSequence WaitBeforeGoBackward();
    skid::TimedSequence Take_Decision_Because_Car_Touch_Other_Car_On_His_Right();
    skid::TimedSequence WaitAfterContact();

    // Below this forward speed the car counts as stuck.
    static constexpr float kStuckSpeed = 0.2f;
    // The look-ahead's rays, as shares of raycastLength: the two halves from the front wheels, and
    // the diagonals leaning this much of the car's right. The feeler for a car on the right is short.
    static constexpr float kHalfReach = 0.5f;
    static constexpr float kDiagonalReach = 0.7f;
    static constexpr float kDiagonalLean = 0.4f;
    static constexpr float kCarOnRightReach = 0.45f;
    static constexpr float kCarOnRightLean = 0.2f;
    static constexpr const char* kGiveWaySequence = "Take_Decision_Because_Car_Touch_Other_Car_On_His_Right";

  private:
    void copyDifficulty(int level);
    void findOwnCarParts();
    int drawPercent();
    float drawRange(float min, float max);
    void setTargetOffset(float x);
    void checkCarOnTheRight();
    // The nearest hit along a ray that is not this car itself.
    std::optional<skid::RaycastHit> cast(skid::Vec3 origin, skid::Vec3 direction, float length,
                                         std::uint32_t mask) const;
    // The front of the car, where the look-ahead starts: the front capsule, else the car itself.
    const skid::Transform& front() const;
    float frameDelta() const;
    // Laps and distance along the route, as one number that only grows while the car gains ground.
    float routeProgress() const;

    skid::Ref<CarPathFollow> routeFollower_;
    // Seconds moving since the car last gained ground along the route, and where that was.
    float movingWithoutProgress_ = 0;
    float bestProgress_ = 0;
    bool warnedNoRandom_ = false;
};
