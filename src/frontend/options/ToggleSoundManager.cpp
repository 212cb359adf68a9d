#include "frontend/options/ToggleSoundManager.hpp"

ToggleSoundManager::ToggleSoundManager() {
    registerMessage("GamePadMuteUnMuteSound", &ToggleSoundManager::GamePadMuteUnMuteSound);
}

void ToggleSoundManager::describe(skid::Fields& f) {
    f("clic", clic)("audioListener", audioListener)("toggle", toggle);
}

void ToggleSoundManager::GamePadMuteUnMuteSound() {
    if (clic)
        clic->play();
    if (!audioListener || !toggle)
        return;
    // Without its change event, so the audio manager hears the change once.
    toggle->setIsOnWithoutNotify(!toggle->isOn());
    audioListener->MuteUnmuteAudio(toggle->isOn());
}
