/*
 * Brings the car page in line with the stored choices when the player returns from the track page.
 * The mode decides the CPU slots, and the number of players decides the trial button and the
 * second slot's label. An unexpected stored value leaves the objects that depend on it unchanged.
 */
#include "frontend/TrackSelection.hpp"

#include "frontend/OptionalObjects.hpp"
#include "frontend/RaceChoices.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/storage/SettingsStore.hpp"

TrackSelection::TrackSelection() {
    registerMessage("BackFromTrackSelection", &TrackSelection::BackFromTrackSelection);
}

void TrackSelection::describe(skid::Fields& f) {
    f("J2", J2)("J3", J3)("J4", J4)("carSelection", carSelection)("button_Trial", button_Trial)(
        "TextPlayer2", TextPlayer2)("Buttons_Choose_Car", Buttons_Choose_Car);
}

void TrackSelection::BackFromTrackSelection() {
    if (skid::SettingsStore* store = context().store) {
        const std::string mode = store->getString(RaceChoices::kModeKey);
        if (mode == "Arcade" || mode == "TimeTrial") {
            for (const auto* j : {&J2, &J3, &J4})
                showIfSet(*j, mode == "Arcade");
        }
        const int players = store->getInt(RaceChoices::kPlayersKey);
        if (players == 1 || players == 2) {
            showIfSet(button_Trial, players == 1);
            if (TextPlayer2)
                TextPlayer2->text = players == 1 ? "CPU" : "P2";
            // Depends on the mode as well: with two players in TimeTrial, carChoosers gives 1 and
            // this is hidden.
            showIfSet(Buttons_Choose_Car, RaceChoices::carChoosers(*store) == 2);
        }
    }
    // Outside the store test, so the cars are shown again even without a settings store.
    if (carSelection)
        carSelection->initCarSelectionFromTrackSelection();
}
