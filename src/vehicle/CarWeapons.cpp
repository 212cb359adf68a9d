// The car's side of the weapons: the "Shoot" message to its launchers, and the automatic fire of
// cars other than player 1 at a car straight ahead.
#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "vehicle/CarController.hpp"

void CarController::ShootWeapon() {
    scene().sendMessageDownwards(object(), "Shoot");
}

void CarController::ShootUpdate() {
    auto hit = physics().raycast(transform().position(), transform().forward());
    const bool carAhead =
        hit && (hit->tag == "Car" || (hit->bodyObject && hit->bodyObject->compareTag("Car")));
    if (carAhead && canShoot) {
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
