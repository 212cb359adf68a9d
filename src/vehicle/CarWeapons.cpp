// The car's side of the weapons: the "Shoot" message to its launchers, the fire control of human
// players, and the automatic fire of cars other than player 1 at a car straight ahead.
#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "vehicle/CarController.hpp"
#include "weapons/SightLine.hpp"

void CarController::ShootWeapon() {
    scene().sendMessageDownwards(object(), "Shoot");
}

void CarController::onFrame() {
    // Per rendered frame, so a tap is seen once however many physics steps the frame holds. Holding
    // the control keeps asking; each launcher's own delay sets the rate.
    const bool racing = gameManager && !b_Pause && !b_CountdownActivate && !raceIsFinished;
    const bool human = playerNumber >= 1 && playerNumber <= 2 && !b_AutoAcceleration;
    if (racing && human && (keyHeld(key_Fire) || buttonHeld(Input_Fire)))
        ShootWeapon();
}

void CarController::ShootUpdate() {
    if (!canShoot)
        return;
    // The car's origin lies under its colliders and under every other car's, so the sight line
    // starts at the centre of mass and looks past this car's own colliders.
    const skid::Vec3 origin = rb ? rb->worldCenterOfMass() : transform().position();
    if (lookForCar(scene(), physics(), origin, transform().forward(), &object()).car) {
        canShoot = false;
        startSequence("ShootOut");
    }
}

skid::TimedSequence CarController::ShootOut() {
    co_await skid::seconds(ShootAccuracy);
    startSequence("RemoveShootDelay");
    ShootWeapon();
}

skid::TimedSequence CarController::RemoveShootDelay() {
    co_await skid::seconds(ShootDelay);
    canShoot = true;
}
