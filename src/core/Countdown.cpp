/*
 * Counts down one text per second and then starts the race. onStart sets Timer to the number of
 * texts; once b_ActivateCountdown is set, onFrame runs F_Countdown, which shows a step when the
 * displayed second changes and calls release at "0". released_ records the start, so the fallback
 * paths do not repeat it.
 */
#include "core/Countdown.hpp"

#include "core/Game_Manager.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/math/TextFormat.hpp"
#include "platform/math/TimeText.hpp"
#include "platform/ui/Text.hpp"

Countdown::Countdown() {
    registerMessage("Pause", &Countdown::Pause);
}

Countdown::~Countdown() = default;

void Countdown::describe(skid::Fields& f) {
    f("b_Pause", b_Pause)("b_ActivateCountdown", b_ActivateCountdown)("Timer", Timer)("LastTimer", LastTimer)(
        "txt_Countdown", txt_Countdown)("list_Txt", list_Txt)("list_Audio", list_Audio)("_audio", _audio)(
        "gameManager", gameManager);
}

void Countdown::onStart() {
    // Four texts make a four-second count, whatever Timer held before.
    Timer = static_cast<float>(list_Txt.size());
    _audio = object().getComponent<skid::AudioSource>();
    if (!gameManager) {
        if (skid::SceneObject* gm = scene().find("Game_Manager"))
            gameManager = gm->getComponent<Game_Manager>();
    }
    if (list_Txt.empty())
        skid::Log::warning("Zorvel : The countdown has no texts: the race starts as soon as it is armed");
    if (!txt_Countdown)
        skid::Log::warning("Zorvel : The countdown has no txt_Countdown text: the count runs unseen");
}

void Countdown::onFrame() {
    if (b_Pause || !b_ActivateCountdown)
        return;
    if (Timer > 0) {
        F_Countdown();
    } else if (!released_) {
        // Nothing to count (no texts): the race must still start.
        release();
    }
}

void Countdown::F_Countdown() {
    Timer -= context().time.frameTime;
    const std::string s = skid::countdownText(Timer);
    const bool newSecond = s != LastTimer;
    if (newSecond && Timer >= 0) {
        const int n = skid::parseInt(s).value_or(0);
        // Turns the seconds left into a list index: with four texts, "3" gives 4 - 1 - 3 = 0, the
        // first text, and "0" gives 3, the last.
        const int k = static_cast<int>(list_Txt.size()) - 1 - n;
        if (k >= 0 && k < static_cast<int>(list_Txt.size()))
            showStep(k);
        // The cars go as the last text appears; the text stays up until Timer runs out.
        if (s == "0")
            release();
    } else if (newSecond || Timer <= 0) {
        // The count is over: clear the display (a timer landing on exactly 0 ends the count too).
        if (txt_Countdown)
            txt_Countdown->text.clear();
        // A frame long enough to jump past the last second skipped the release above.
        if (!released_)
            release();
    }
    LastTimer = s;
}

void Countdown::showStep(int index) {
    if (txt_Countdown)
        txt_Countdown->text = list_Txt[index];
    // list_Audio may be shorter than list_Txt; steps past its end are silent.
    if (_audio && index < static_cast<int>(list_Audio.size()) && !list_Audio[index].empty()) {
        _audio->setClip(list_Audio[index]);
        _audio->play();
    }
}

void Countdown::release() {
    // Set even without a gameManager, so onFrame does not call release again on each frame.
    released_ = true;
    if (gameManager)
        gameManager->RaceStart();
}

void Countdown::Pause() {
    // The same message pauses and resumes, each call flipping b_Pause. Timer keeps its value
    // meanwhile, because onFrame returns early.
    if (!b_Pause) {
        if (_audio)
            _audio->pause();
        b_Pause = true;
    } else {
        b_Pause = false;
        if (_audio)
            _audio->unpause();
    }
}
