/*
 * Writes player 1's remaining grenade and gun shots into two HUD texts at intervals of
 * refreshSeconds. onFrame adds up frame time and, when a refresh is due, takes the car from
 * HudTargets and hands it to show once for each weapon. The launcher is looked up again at each
 * refresh, so nothing about the car is kept in between.
 */
#include "presentation/hud/AmmoDisplay.hpp"

#include "platform/engine/Scene.hpp"
#include "platform/math/TextFormat.hpp"
#include "presentation/hud/HudTargets.hpp"
#include "weapons/GrenadeLauncher.hpp"
#include "weapons/VulcanLauncher.hpp"

namespace {

// The stored magazine plus every stored unit's worth of shots.
int shotsLeft(WeaponLauncher& launcher) {
    // With 10 shots in the magazine, 3 units and 20 shots to a unit this gives 10 + 3 * 20 = 70.
    return launcher.AvailableBulletsDB() + launcher.AvailableAmmo() * launcher.CapacityPerAmmo;
}

template <class Launcher>
void show(const skid::Ref<skid::Text>& text, const skid::SceneObject& car, const char* label) {
    if (!text)
        return;
    Launcher* launcher = car.getComponentInChildren<Launcher>();
    // A car without this launcher reads "GUN -", which keeps it apart from an empty one, "GUN 0".
    text->text = std::string(label) + " " + (launcher ? skid::intText(shotsLeft(*launcher)) : "-");
}

}  // namespace

void AmmoDisplay::describe(skid::Fields& f) {
    f("txt_Grenades", txt_Grenades)("txt_Gun", txt_Gun)("refreshSeconds", refreshSeconds)("lapCounter",
                                                                                          lapCounter);
}

void AmmoDisplay::onStart() {
    if (!lapCounter)
        lapCounter = LapCounter::onTrack(scene());
    // Starts the timer full, so the first frame refreshes without waiting out an interval.
    sinceRefresh_ = refreshSeconds;
}

void AmmoDisplay::onFrame() {
    sinceRefresh_ += context().time.frameTime;
    if (sinceRefresh_ < refreshSeconds)
        return;
    const CarController* car = lapCounter ? HudTargets::playerCar(*lapCounter, 1) : nullptr;
    // The timer stays full while there is no car, so the next frame tries again at once.
    if (!car)
        return;
    sinceRefresh_ = 0;
    show<GrenadeLauncher>(txt_Grenades, car->object(), "GRENADES");
    show<VulcanLauncher>(txt_Gun, car->object(), "GUN");
}
