#pragma once
// The car: one component per car object, human or CPU-driven, in races and in the menu preview.
// It loads its player's bindings, holds the body up on raycast springs and turns inputs into forces.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/devices/KeyId.hpp"
#include "platform/engine/Component.hpp"
#include "platform/math/Curve.hpp"
#include "platform/math/Vec3.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/ParticleEffect.hpp"

namespace skid {
class AudioSource;
class Collider;
class RigidBody;
}  // namespace skid

class CarAI;
class CarPathFollow;
class Game_Manager;

class CarController : public skid::Component {
    SKID_COMPONENT(CarController)

  public:
    CarController();
    ~CarController() override;

    // Set-up, bindings and sounds.
    skid::Ref<skid::SceneObject> WeaponLeft, WeaponRight;
    bool b_Pause = false;
    int playerNumber = 0;
    bool playerLockDefault = false;
    bool playerLockCurrent = false;
    int VehiclePrice = 0;
    std::string Input_Left = "Left";
    std::string Input_Right = "Right";
    std::string Input_Accelerator = "Vertical";
    std::string Input_Break;
    std::string Respawn;
    // The fire control of a human player: a pad button name and a key, both from the bindings.
    std::string Input_Fire;
    skid::KeyId key_Fire = skid::KeyId::None;
    skid::KeyId key_Left = skid::KeyId::LeftArrow;
    skid::KeyId key_Right = skid::KeyId::RightArrow;
    skid::KeyId key_Up = skid::KeyId::UpArrow;
    skid::KeyId key_Down = skid::KeyId::DownArrow;
    skid::KeyId key_Respawn = skid::KeyId::H;
    float Speed = 0;
    skid::Ref<skid::RigidBody> rb;
    skid::Ref<skid::SceneObject> frontCapsuleCollider;
    std::vector<float> Wheel_X_RefLocalPosition;
    skid::Ref<skid::AudioSource> audio_, objSkid_Sound, obj_CarImpact_Sound;
    // Tyre smoke that puffs while the skid sound plays.
    skid::Ref<skid::ParticleEffect> skidSmoke;
    float impactVolumeMax = 0.3f;
    bool b_btn_Acce = false, b_btn_Break = false, b_btn_Left = false, b_btn_Right = false;
    bool b_RespawnMobile = false;
    skid::Ref<CarPathFollow> carPathFollow;
    float timerBeforeRespawn = 0;
    skid::Ref<skid::SceneObject> RespawnCloud;
    bool b_CarIsRespawning = false;
    // Respawns started since the car was created, for the race's results.
    int respawnCount = 0;
    skid::Ref<skid::SceneObject> Capsule_Rear, Capsule_Front, BodyCollider;
    skid::Ref<skid::Collider> ColliderCarOnBack;
    skid::Ref<skid::SceneObject> Grp_BodyPlusBlobShadow;
    skid::Ref<skid::SceneObject> pivotCarSelection;
    bool b_AutoAcceleration = false;
    bool b_allowRandomCarValue = true;
    skid::Ref<CarAI> carAI;
    float t = 0;
    bool raceIsFinished = false;
    skid::Ref<Game_Manager> gameManager;
    bool b_CountdownActivate = false;
    bool b_MaxAccelerationAfterCountdown = true;
    skid::Vec3 tmpVelocity;
    skid::Ref<skid::SceneObject> camTarget;
    bool b_InitInputWhenGameStart = true;
    bool canShoot = true;
    float ShootDelay = 1;
    float ShootAccuracy = 0.15f;

    // Tuning of the physics step.
    float MaxSpeed = 3;
    float offsetSpeedDifficultyManager = 0;
    float offsetSpeedForMobile = 0;
    float randomSpeedOffset = 0;
    float CarRotationSpeed = 1.5f;
    float offsetRotationForMobile = 0;
    skid::Curve curveRotation, curveAcceleration, curve_01;
    skid::Vec3 eulerAngleVelocity;
    float springConstant = 0;
    float damperConstant = 0;
    float restLength = 0;
    float dis = 0.2f;
    // How far below the body the slope probe looks for the ground.
    static constexpr float kSlopeProbeLength = 10;
    float offsetWheelFront = 1;
    float offsetWheelRear = 1;
    float Force = 120;
    float BrakeForce = 35;
    skid::Ref<skid::SceneObject> t_ApplyForce;
    float Coeff = 0.15f;
    float CoeffZ = 1.5f;
    float refCoeffZ_Min = 0.5f;
    float refCoeffZ_Max = 1.5f;
    float CoeffZWhenCarIsSlow = 10;
    skid::Vec3 com;
    float BodyRotationValue = 5;
    float MaxAudioPitch = 0.9f;
    int myLayerMask = static_cast<int>(skid::kDefaultRaycastLayers);  // all but "Ignore Raycast"
    skid::RefList<skid::SceneObject> RayCastWheels, Wheel_X_Rotate, Wheel_Z_Rotate;
    // The speed cap with every offset.
    float speedLimit() const {
        return MaxSpeed + randomSpeedOffset + offsetSpeedDifficultyManager + offsetSpeedForMobile;
    }

    // State of the physics step.
    float Input_Acceleration = 0;
    bool b_CarAccelerate = false;
    bool b_CarMoveForward = true;
    float btn_Rotation = 0;
    float ReachMaxRotation = 0;
    int turnDirection = 0;
    float ReachMaxRotationAcc = 0;
    float tmpmulti = 0;
    float DirBackward_ = 1;
    float tmprotate = 0;
    float tmpFakeBodyRotation = 0;
    float Slide_01 = 1, Slide_02 = 0, Slide_03 = 0;
    std::array<float, 4> tmpAngle{};
    int NumberOfWheelThatTouchGround = 0;
    bool StopAcceleration = false;
    bool Once = false;
    std::array<float, 4> springforce2{}, damperForce2{}, previous_Length2{}, current_Length2{},
        springVelocity2{};

    void describe(skid::Fields& f) override;
    void onCreate() override;
    void onEnabled() override;
    void onDisabled() override;
    void onStart() override;
    void onPhysicsStep() override;
    void onFrame() override;
    void onVolumeEntered(skid::Collider& other) override;
    void onContact(const skid::Contact& contact) override;

    // The car's own number in the lock keys: the number set on its model, kept when the race manager
    // gives the car its slot as playerNumber.
    int lockNumber() const { return lockNumber_; }

    // Operations called by the race manager, the touch controls, the pause manager and the respawn.
    void CustomInit();
    void UpdateCarInputs();
    skid::KeyId FindTheKeyIdUpdate(const std::string& playerLoad);
    void InitPlayerButton(const std::string& _Input_Left, const std::string& _Input_Right,
                          const std::string& _Input_Accelerator, const std::string& _Input_Break,
                          const std::string& _Respawn);
    void InitCarSoundSources();
    void Btn_AccelerationActivate();
    void Btn_AccelerationDeactivate();
    void Btn_BreakActivate();
    void Btn_BreakDeactivate();
    void Btn_LeftActivate();
    void Btn_LeftDeactivate();
    void Btn_RightActivate();
    void Btn_RightDeactivate();
    void Btn_Respawn();
    void Pause();
    void DeactivateCar();
    void ActivateCar();
    float _localVelovity() const;
    // 1 when `_targetDir` lies to the right of `_forward` about `_up`, -1 to the left, 0 in line.
    static float AngleDir(skid::Vec3 _forward, skid::Vec3 _targetDir, skid::Vec3 _up);
    void RespawnTheCar();
    // The checkpoint nearest the car's route target (the first found on ties), or nullptr.
    skid::SceneObject* FindClosestCheckpoint();
    void ShootWeapon();
    void ShootUpdate();

    skid::TimedSequence RepawnInitialization();
    skid::TimedSequence I_ActivateCar();
    skid::TimedSequence I_AllowRandomCarValue();
    skid::TimedSequence ShootOut();
    skid::TimedSequence RemoveShootDelay();

  private:
    // Values one physics step shares between its phases.
    struct StepFrame {
        float dt = 0;
        skid::Vec3 velocity;  // as the last integration left it
        float speed = 0;
        skid::Vec3 lv;    // velocity in body axes, taken at the wheel phase
        float limit = 0;  // speed cap with every offset
        float rateFactor = 1;
        bool slopeProbed = false;
        float slope = 0;
    };

    skid::PhysicsWorld& physics() const;
    std::uint32_t layerMask() const { return static_cast<std::uint32_t>(myLayerMask); }
    void readLock();
    void setCarPartsActive(bool active);
    int otherCarsOnMySpot() const;
    bool keyHeld(skid::KeyId key) const;
    float axisRaw(const std::string& name) const;
    bool buttonHeld(const std::string& name) const;
    void setSkidSound(bool on);
    float slopeUnderBody(StepFrame& s);
    void blendSuspensionDirection(StepFrame& s);
    void placeVisualWheel(std::size_t i, float distance, skid::Vec3 contact, float dt);

    void stepRespawnRequest();
    void stepThrottle(StepFrame& s);
    void stepSteeringInput(StepFrame& s);
    void stepBodyRoll(StepFrame& s);
    void stepWheels(StepFrame& s);
    void stepLanding(StepFrame& s);
    void stepGroundForces(StepFrame& s);
    void stepSteeringDirection(StepFrame& s);
    void stepCentreOfMass(StepFrame& s);
    void stepTurning(StepFrame& s);
    void stepSlowGrip(StepFrame& s);
    void stepStuckTimer(StepFrame& s);

    void stopDriverForRespawn();
    bool advanceRespawnProgress(float& progress);
    void warnOnce(bool& warned, const std::string& text);

    int lockNumber_ = 0;
    bool warnedNoBody_ = false;
    bool warnedNoCloud_ = false;
    bool warnedNoCheckpoint_ = false;
    bool warnedNoTarget_ = false;
    bool warnedNoImpactSound_ = false;
};
