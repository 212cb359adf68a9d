#pragma once
// Fires straight-flying grenades, one per launch point per shot, drawing one grenade a shot from the
// stored magazine and refilling it from the stored ammunition units.
#include "weapons/WeaponLauncher.hpp"

class GrenadeLauncher : public WeaponLauncher {
    SKID_COMPONENT(GrenadeLauncher)

  public:
    static constexpr std::string_view GrenadeAmmosKey = "grenadeAmmos";
    static constexpr std::string_view GrenadeBulletKey = "grenadeBullets";

    skid::Ref<skid::SceneObject> GrenadeItemTemplate;

    GrenadeLauncher();
    void describe(skid::Fields& f) override;

    void Shoot();
    // Hides EmptyAmmoMessage after MessageDelay seconds; showing it is the scene's business.
    void ShowNotEnoughMessage();
};
