/*
 * Builds the finish text each time the banner is enabled, from the places HudTargets reports at
 * that moment. onCreate has to save the scene's wording first, because onEnabled overwrites it; a
 * second showing then starts from the plain title, not from one that already carries a place.
 */
#include "presentation/hud/FinishBanner.hpp"

#include "platform/engine/Scene.hpp"
#include "platform/math/TextFormat.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/hud/HudTargets.hpp"

void FinishBanner::onCreate() {
    if (const auto* t = object().getComponent<skid::Text>())
        title_ = t->text;
}

void FinishBanner::onEnabled() {
    auto* banner = object().getComponent<skid::Text>();
    if (!lapCounter)
        lapCounter = LapCounter::onTrack(scene());
    if (!banner || !lapCounter)
        return;
    banner->text = text(title_, HudTargets::carsInRace(*lapCounter), HudTargets::playerPlace(*lapCounter, 1),
                        HudTargets::playerPlace(*lapCounter, 2));
}

std::string FinishBanner::text(const std::string& title, int carsInRace, int firstPlace, int secondPlace) {
    if (carsInRace < 2 || firstPlace <= 0)
        return title;
    // Title "FINISH!" with places 2 and 0 gives the title followed by the ordinal of 2; with
    // places 2 and 1 the title is dropped.
    if (secondPlace <= 0)
        return title + " " + skid::ordinalText(firstPlace);
    return "P1 " + skid::ordinalText(firstPlace) + "   P2 " + skid::ordinalText(secondPlace);
}
