#pragma once
// What the rocket, grenade and gun launchers share: the scene-set firing values, the rest after a
// shot, the ammunition counters, the projectiles and muzzle effects at the launch points. The
// stored counters are the human players' own: a CPU car's launcher counts from a supply of its own
// for the race instead (the scene's loaded shots, then one ammunition unit, as a fresh store has).
#include <string>
#include <string_view>

#include "platform/engine/Component.hpp"

class WeaponLauncher : public skid::Component {
  public:
    // What an ammunition counter holds before anything stored it.
    static constexpr int DefaultAmmoUnits = 1;

    bool TestMode = false;
    int CapacityPerAmmo = 0;
    int AvailableBullets = 0;
    float ShootDelay = 0;
    float CurrentDelay = 0;
    skid::RefList<skid::SceneObject> SpawnPosition;
    std::string ShootSound;
    skid::Ref<skid::SceneObject> ParticalShootFx;
    int PricePerAmmo = 0;
    skid::Ref<skid::SceneObject> EmptyAmmoMessage;
    float MessageDelay = 0;

    // Shots that went off (a volley, a grenade shot or a burst each count once), for race results.
    int shotsFired = 0;

    // The ammunition units and loaded shots: for a human player's car the stored ones (a missing key
    // is written with its default first), for a CPU car its race supply.
    int AvailableAmmo();
    int AvailableBulletsDB();

    // The rest after a shot: wait CurrentDelay seconds, then open the launcher again.
    skid::TimedSequence DelayShoot();

    // Every launcher on `car` or below it, active or not.
    static int shotsFiredBelow(const skid::SceneObject& car);

  protected:
    WeaponLauncher(std::string_view ammoKey, std::string_view bulletKey)
        : ammoKey_(ammoKey), bulletKey_(bulletKey) {}

    // Takes one ammunition unit into the magazine when it is empty and a unit is left.
    void refillIfEmpty();
    void storeBulletsAfterShot();
    void startRest();
    // A copy of `templ` at the launch point, or nullptr (with one log line per launcher when the
    // template is missing).
    skid::SceneObject* spawnAt(const skid::Ref<skid::SceneObject>& templ, skid::SceneObject& point,
                               std::string_view templateField);
    // The muzzle effect at the launch point, removed a second later; `follow` keeps it on the point.
    void muzzleFlash(skid::SceneObject& point, bool follow);
    void playShootSound();
    skid::TimedSequence HideEmptyAmmoMessage();

  private:
    int readCounter(std::string_view key, int fallback);
    void writeCounter(std::string_view key, int value);
    // Not on a CPU-driven car (a launcher on no car at all counts as a player's).
    bool drawsOnStore() const;
    int& raceCounter(std::string_view key);

    int raceAmmos_ = 0;
    int raceBullets_ = 0;
    bool raceSupplyFilled_ = false;

    std::string_view ammoKey_, bulletKey_;
    bool warnedStore_ = false;
    bool warnedTemplate_ = false;
    bool warnedAmmoValue_ = false;
    bool warnedBulletValue_ = false;
};
