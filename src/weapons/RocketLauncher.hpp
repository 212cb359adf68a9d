#pragma once
// Homing rockets at the car in the launcher's sight line: aims every frame along its forward axis,
// shows the HUD aim marker on player 1's car, and fires a volley (only in test mode) at the target.
// Stays idle while the menu is loaded, where cars are only previews.
#include "platform/render/Camera.hpp"
#include "vehicle/CarController.hpp"
#include "weapons/WeaponLauncher.hpp"

class RocketLauncher : public WeaponLauncher {
    SKID_COMPONENT(RocketLauncher)

  public:
    static constexpr std::string_view RocketAmmosKey = "rocketAmmos";
    static constexpr std::string_view RocketBulletKey = "rocketBullets";

    skid::Ref<skid::SceneObject> crosshair;
    skid::Vec3 screenPos;
    bool targetAvailable = false;
    skid::Ref<skid::SceneObject> target;
    skid::Ref<skid::SceneObject> RocketItemTemplate;
    int BulletsPerBurst = 5;
    float delayinperBullet = 0.25f;
    skid::Ref<skid::Camera> camera;

    RocketLauncher();
    void describe(skid::Fields& f) override;
    void onStart() override;
    void onFrame() override;

    void Shoot();

  private:
    bool menuLoaded() const;
    // The marker belongs to player 1's car; a launcher on no car (a turret) may use it too.
    bool ownsMarker() const;
    void placeMarker(const skid::SceneObject& car);

    skid::Ref<CarController> car_;
    bool onCar_ = false;
    // How far off the sight line was last found blocked, for the next look.
    float lastBlock_ = 0;
};
