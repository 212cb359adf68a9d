#pragma once
// The rapid-fire gun: each shot is a burst of bullets from every launch point with spinning barrels,
// and costs one stored burst whatever its length.
#include "weapons/WeaponLauncher.hpp"

class VulcanLauncher : public WeaponLauncher {
    SKID_COMPONENT(VulcanLauncher)

  public:
    static constexpr std::string_view VulcanAmmosKey = "vulcanAmmos";
    static constexpr std::string_view VulcanBulletKey = "vulcanBullets";

    skid::Ref<skid::SceneObject> BulletItemTemplate;
    skid::RefList<skid::SceneObject> Rotators;
    int BulletsPerBurst = 5;
    float delayinperBullet = 0.25f;

    VulcanLauncher();
    void describe(skid::Fields& f) override;

    void Shoot();
    // Hides EmptyAmmoMessage after MessageDelay seconds; showing it is the scene's business.
    void ShowNotEnoughMessage();

    skid::TimedSequence ShootVulcan();

  private:
    void volley();
};
