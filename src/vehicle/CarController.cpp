/*
 * Sets a car up and keeps its input state. The constructor registers sequences and messages by
 * name, creation records the model number and wheel heights, and enabling or disabling reads the
 * car's lock from the settings store. The start step then resolves the body, the sound sources and
 * the AI, which decide how the car sounds and whether it accelerates by itself. Pad and keyboard
 * bindings come from the store by player number, while the on-screen buttons only set flags.
 */
#include "vehicle/CarController.hpp"

#include <string>

#include "ai/CarAI.hpp"
#include "ai/CarPathFollow.hpp"
#include "core/Game_Manager.hpp"
#include "input/InputBindings.hpp"
#include "input/KeyLookup.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/devices/InputDevices.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/storage/SettingsStore.hpp"

using skid::KeyId;

CarController::CarController() {
    // Sequences and messages are reached through these strings, as when ActivateCar() starts
    // "I_ActivateCar". A name changed here must change at its callers too, and unusual spellings
    // are part of the name.
    registerSequence("RepawnInitialization", &CarController::RepawnInitialization);
    registerSequence("I_ActivateCar", &CarController::I_ActivateCar);
    registerSequence("I_AllowRandomCarValue", &CarController::I_AllowRandomCarValue);
    registerSequence("ShootOut", &CarController::ShootOut);
    registerSequence("RemoveShootDelay", &CarController::RemoveShootDelay);
    registerMessage("Btn_AccelerationActivate", &CarController::Btn_AccelerationActivate);
    registerMessage("Btn_AccelerationDeactivate", &CarController::Btn_AccelerationDeactivate);
    registerMessage("Btn_BreakActivate", &CarController::Btn_BreakActivate);
    registerMessage("Btn_BreakDeactivate", &CarController::Btn_BreakDeactivate);
    registerMessage("Btn_LeftActivate", &CarController::Btn_LeftActivate);
    registerMessage("Btn_LeftDeactivate", &CarController::Btn_LeftDeactivate);
    registerMessage("Btn_RightActivate", &CarController::Btn_RightActivate);
    registerMessage("Btn_RightDeactivate", &CarController::Btn_RightDeactivate);
    registerMessage("Btn_Respawn", &CarController::Btn_Respawn);
    registerMessage("ShootWeapon", &CarController::ShootWeapon);
    registerMessage("UpdateCarInputs", &CarController::UpdateCarInputs);
}

CarController::~CarController() = default;

// Each string is the name a field is known by through Fields, separate from the member's own name,
// so a member can be renamed while its string stays. The key ids and lockNumber_ are not listed:
// UpdateCarInputs fills the former and onCreate the latter.
void CarController::describe(skid::Fields& f) {
    f("WeaponLeft", WeaponLeft)("WeaponRight", WeaponRight)("b_Pause", b_Pause)("playerNumber", playerNumber);
    f("playerLockDefault", playerLockDefault)("playerLockCurrent", playerLockCurrent);
    f("VehiclePrice", VehiclePrice)("Input_Left", Input_Left)("Input_Right", Input_Right);
    f("Input_Accelerator", Input_Accelerator)("Input_Break", Input_Break)("Respawn", Respawn);
    f("Input_Fire", Input_Fire);
    f("Speed", Speed)("rb", rb)("frontCapsuleCollider", frontCapsuleCollider);
    f("Wheel_X_RefLocalPosition", Wheel_X_RefLocalPosition);
    f("audio_", audio_)("objSkid_Sound", objSkid_Sound)("obj_CarImpact_Sound", obj_CarImpact_Sound)(
        "skidSmoke", skidSmoke);
    f("impactVolumeMax", impactVolumeMax);
    f("b_btn_Acce", b_btn_Acce)("b_btn_Break", b_btn_Break)("b_btn_Left", b_btn_Left)("b_btn_Right",
                                                                                      b_btn_Right);
    f("b_RespawnMobile", b_RespawnMobile)("carPathFollow", carPathFollow);
    f("timerBeforeRespawn", timerBeforeRespawn)("RespawnCloud", RespawnCloud);
    f("b_CarIsRespawning", b_CarIsRespawning)("respawnCount", respawnCount);
    f("Capsule_Rear", Capsule_Rear)("Capsule_Front", Capsule_Front)("BodyCollider", BodyCollider);
    f("ColliderCarOnBack", ColliderCarOnBack)("Grp_BodyPlusBlobShadow", Grp_BodyPlusBlobShadow);
    f("pivotCarSelection", pivotCarSelection)("b_AutoAcceleration", b_AutoAcceleration);
    f("b_allowRandomCarValue", b_allowRandomCarValue)("carAI", carAI)("t", t);
    f("raceIsFinished", raceIsFinished)("b_CountdownActivate", b_CountdownActivate);
    f("b_MaxAccelerationAfterCountdown", b_MaxAccelerationAfterCountdown)("tmpVelocity", tmpVelocity);
    f("camTarget", camTarget)("b_InitInputWhenGameStart", b_InitInputWhenGameStart);
    f("canShoot", canShoot)("ShootDelay", ShootDelay)("ShootAccuracy", ShootAccuracy);

    f("MaxSpeed", MaxSpeed)("offsetSpeedDifficultyManager", offsetSpeedDifficultyManager);
    f("offsetSpeedForMobile", offsetSpeedForMobile)("randomSpeedOffset", randomSpeedOffset);
    f("CarRotationSpeed", CarRotationSpeed)("offsetRotationForMobile", offsetRotationForMobile);
    f("curveRotation", curveRotation)("curveAcceleration", curveAcceleration)("curve_01", curve_01);
    f("eulerAngleVelocity", eulerAngleVelocity)("springConstant", springConstant);
    f("damperConstant", damperConstant)("restLength", restLength)("dis", dis);
    f("offsetWheelFront", offsetWheelFront)("offsetWheelRear", offsetWheelRear);
    f("Force", Force)("BrakeForce", BrakeForce)("t_ApplyForce", t_ApplyForce);
    f("Coeff", Coeff)("CoeffZ", CoeffZ)("refCoeffZ_Min", refCoeffZ_Min)("refCoeffZ_Max", refCoeffZ_Max);
    f("CoeffZWhenCarIsSlow", CoeffZWhenCarIsSlow)("com", com)("BodyRotationValue", BodyRotationValue);
    f("MaxAudioPitch", MaxAudioPitch)("myLayerMask", myLayerMask);
    f("RayCastWheels", RayCastWheels)("Wheel_X_Rotate", Wheel_X_Rotate)("Wheel_Z_Rotate", Wheel_Z_Rotate);

    f("Input_Acceleration", Input_Acceleration)("b_CarAccelerate", b_CarAccelerate);
    f("b_CarMoveForward", b_CarMoveForward)("btn_Rotation", btn_Rotation);
    f("ReachMaxRotation", ReachMaxRotation)("turnDirection", turnDirection);
    f("ReachMaxRotationAcc", ReachMaxRotationAcc)("tmpmulti", tmpmulti)("DirBackward_", DirBackward_);
    f("tmprotate", tmprotate)("tmpFakeBodyRotation", tmpFakeBodyRotation);
    f("Slide_01", Slide_01)("Slide_02", Slide_02)("Slide_03", Slide_03);
    f("NumberOfWheelThatTouchGround", NumberOfWheelThatTouchGround)("StopAcceleration", StopAcceleration);
    f("Once", Once);
}

void CarController::onCreate() {
    // Still the model's number: a copy made for a race is given its slot only after it is created.
    lockNumber_ = playerNumber;
    // One height per entry of Wheel_X_Rotate, with 0 for a missing wheel, so that an index means
    // the same wheel in both lists. The list is also a described field and may arrive filled,
    // hence the clear.
    Wheel_X_RefLocalPosition.clear();
    for (auto& wheel : Wheel_X_Rotate)
        Wheel_X_RefLocalPosition.push_back(wheel ? wheel->transform().localPosition().y : 0.0f);

    // Without the manager object or its component, b_CountdownActivate keeps the value it already
    // has. While it is true, Btn_Respawn refuses requests.
    if (skid::SceneObject* manager = scene().find("Game_Manager")) {
        gameManager = manager->getComponent<Game_Manager>();
        if (gameManager)
            b_CountdownActivate = gameManager->b_UseCountdown;
    }
}

void CarController::onEnabled() {
    readLock();
}

// Reading again on the way out picks up a lock that changed in the store while the car was
// enabled.
void CarController::onDisabled() {
    readLock();
}

// The lock belongs to the car model and not to the race slot, which is why the key uses
// lockNumber_. Without a store, playerLockCurrent stays as it is.
void CarController::readLock() {
    skid::SettingsStore* store = context().store;
    if (!store)
        return;
    const std::string key = "carlock" + std::to_string(lockNumber_);
    // The first time a model is seen its default is written, and from then on the stored value
    // decides. Model 3 with playerLockDefault set stores carlock3 = 0 and comes out locked;
    // changing the default later has no effect on that store.
    if (!store->hasKey(key))
        store->setInt(key, playerLockDefault ? 0 : 1);
    // 0 means locked and 1 unlocked, the reverse of the flag. Another number leaves
    // playerLockCurrent unchanged.
    const int value = store->getInt(key);
    if (value == 0)
        playerLockCurrent = true;
    else if (value == 1)
        playerLockCurrent = false;
}

void CarController::onStart() {
    // With the flag off, the bindings stay as they are until something sends UpdateCarInputs.
    if (b_InitInputWhenGameStart)
        UpdateCarInputs();
    rb = object().getComponent<skid::RigidBody>();
    // The scene may point at any component of the sound objects; the source is what is played.
    for (auto* source : {&audio_, &objSkid_Sound, &obj_CarImpact_Sound}) {
        if (*source)
            *source = (*source)->object().getComponent<skid::AudioSource>();
    }
    // A CarAI on this object wins over the one set in the scene; if there is none here, the
    // scene's reference is kept.
    if (CarAI* ai = object().getComponent<CarAI>())
        carAI = ai;
    // An enabled AI turns automatic acceleration on, but nothing here turns it off, so a player's
    // car keeps its own setting.
    if (carAI && carAI->enabled())
        b_AutoAcceleration = true;
    // This comes last because it needs the sources and the AI resolved above.
    InitCarSoundSources();
}

void CarController::CustomInit() {
    if (skid::SceneObject* crosshair = scene().findWithTag("Crosshair"))
        crosshair->setActive(false);
    // The minimap marker belongs to the presentation layer; it answers by its operation's name.
    for (skid::Component* c : object().getComponentsInChildren<skid::Component>()) {
        if (c->typeName() == "MinimapMarkers") {
            // The slot number goes out at once, so playerNumber must have its race value before
            // CustomInit is called.
            c->receiveMessage("ChangeColors", playerNumber);
            break;
        }
    }
}

// Loads six actions for each of two devices. Pad bindings stay text, while desktop ones are turned
// into key ids here. It can be run again at any time, as each call replaces the whole set with
// what the store holds for the current playerNumber.
void CarController::UpdateCarInputs() {
    skid::SettingsStore* store = context().store;
    if (!store) {
        skid::Log::warning("CarController: no settings store, the bindings of player " +
                           std::to_string(playerNumber) + " stay as they are");
        // Leaving early keeps the old bindings whole instead of overwriting them with blanks, and
        // also skips the on-screen button setup below.
        return;
    }
    const auto read = [&](InputDevice device, InputAction action) {
        return store->getString(InputBindings::key(playerNumber, device, action));
    };
    Input_Left = read(InputDevice::Pad, InputAction::Left);
    Input_Right = read(InputDevice::Pad, InputAction::Right);
    Input_Accelerator = read(InputDevice::Pad, InputAction::Acceleration);
    Input_Break = read(InputDevice::Pad, InputAction::Break);
    Respawn = read(InputDevice::Pad, InputAction::Respawn);
    key_Left = FindTheKeyIdUpdate(read(InputDevice::Desktop, InputAction::Left));
    key_Right = FindTheKeyIdUpdate(read(InputDevice::Desktop, InputAction::Right));
    key_Up = FindTheKeyIdUpdate(read(InputDevice::Desktop, InputAction::Acceleration));
    key_Down = FindTheKeyIdUpdate(read(InputDevice::Desktop, InputAction::Break));
    key_Respawn = FindTheKeyIdUpdate(read(InputDevice::Desktop, InputAction::Respawn));
    Input_Fire = read(InputDevice::Pad, InputAction::Fire);
    key_Fire = FindTheKeyIdUpdate(read(InputDevice::Desktop, InputAction::Fire));

    // The on-screen buttons serve one car, so only player 1 hands itself over to them. The
    // receiver is found by type name, and the search stops at the first match.
    if (playerNumber != 1)
        return;
    if (skid::SceneObject* buttons = scene().find("Canvas_MobileButtons")) {
        for (const auto& c : buttons->components()) {
            if (c->typeName() == "InitMobileInputs") {
                c->receiveMessage("F_InitMobileButtons", skid::Ref<skid::SceneObject>(&object()));
                break;
            }
        }
    }
}

KeyId CarController::FindTheKeyIdUpdate(const std::string& playerLoad) {
    return KeyLookup::FindTheKeyId(playerLoad);
}

// Sets pad names directly, past the settings store. The desktop key ids are not touched, and the
// next UpdateCarInputs replaces what is set here.
void CarController::InitPlayerButton(const std::string& _Input_Left, const std::string& _Input_Right,
                                     const std::string& _Input_Accelerator, const std::string& _Input_Break,
                                     const std::string& _Respawn) {
    Input_Left = _Input_Left;
    Input_Right = _Input_Right;
    Input_Accelerator = _Input_Accelerator;
    Input_Break = _Input_Break;
    Respawn = "";
}

void CarController::InitCarSoundSources() {
    // Where an object tagged CameraMainMenu exists, the mute is left as it was, so a car on show
    // in the menu is not unmuted from here.
    if (!scene().findWithTag("CameraMainMenu") && audio_)
        audio_->setMute(false);
    // A car whose AI component is present but disabled counts as a player's car.
    const bool cpu = carAI && carAI->enabled();
    // At 1 a sound is placed fully in the world, and at 0 it plays flat. Computer cars get 1 for
    // all three sources, so they are heard from where they are; a player's car gets 0.25 here, 0
    // for the skid and 0.5 for impacts.
    if (audio_)
        audio_->setSpatialBlend(cpu ? 1.0f : 0.25f);
    if (objSkid_Sound)
        objSkid_Sound->setSpatialBlend(cpu ? 1.0f : 0.0f);
    if (obj_CarImpact_Sound)
        obj_CarImpact_Sound->setSpatialBlend(cpu ? 1.0f : 0.5f);
}

// Pressing the accelerator cancels the brake, so the later press wins.
void CarController::Btn_AccelerationActivate() {
    b_btn_Acce = true;
    b_btn_Break = false;
}

void CarController::Btn_AccelerationDeactivate() {
    b_btn_Acce = false;
    b_btn_Break = false;
}

// The acceleration flag is left alone, so both flags are set when the brake is pressed during
// acceleration.
void CarController::Btn_BreakActivate() {
    b_btn_Break = true;
}

// Both flags are cleared, so acceleration that was on before the brake needs a new press.
void CarController::Btn_BreakDeactivate() {
    b_btn_Acce = false;
    b_btn_Break = false;
}

// The later press wins here too: each direction clears the other, so these handlers cannot leave
// both set. Letting go clears only its own side and does not bring back a direction that was
// cancelled earlier.
void CarController::Btn_LeftActivate() {
    b_btn_Left = true;
    b_btn_Right = false;
}

void CarController::Btn_LeftDeactivate() {
    b_btn_Left = false;
}

void CarController::Btn_RightActivate() {
    b_btn_Right = true;
    b_btn_Left = false;
}

void CarController::Btn_RightDeactivate() {
    b_btn_Right = false;
}

// Only raises a request flag. A tap after the finish, during the countdown or while the car is
// already respawning is dropped and not kept for later.
void CarController::Btn_Respawn() {
    if (!raceIsFinished && !b_CountdownActivate && !b_CarIsRespawning)
        b_RespawnMobile = true;
}

// Speed along the car's own forward axis: negative when it rolls backwards and near 0 when it
// slides straight sideways, however fast. Without a body the result is 0.
float CarController::_localVelovity() const {
    if (!rb)
        return 0;
    return transform().inverseTransformDirection(rb->velocity()).z;
}

// The sign of the triple product tells on which side of _forward the target lies, seen about _up.
// Forward (0, 0, 1), target (1, 0, 0) and up (0, 1, 0) give the cross product (0, 1, 0) and so 1;
// a target of (-1, 0, 0) gives -1. Exactly ahead or behind gives 0, and with no tolerance the
// slightest deviation already counts as a side.
float CarController::AngleDir(skid::Vec3 _forward, skid::Vec3 _targetDir, skid::Vec3 _up) {
    const float d = skid::dot(skid::cross(_forward, _targetDir), _up);
    if (d > 0)
        return 1;
    if (d < 0)
        return -1;
    return 0;
}
