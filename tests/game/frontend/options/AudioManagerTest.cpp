// The global volume: stored, applied as the master volume, and kept in step with its slider and
// sound toggle; the gamepad sound control; the menu music fades.
#include <gtest/gtest.h>

#include "frontend/options/AudioManager.hpp"
#include "frontend/options/ManageAudio.hpp"
#include "frontend/options/ToggleSoundManager.hpp"
#include "game/frontend/options/OptionsRig.hpp"
#include "platform/audio/AudioSource.hpp"

namespace options_test {
namespace {

// The options page's sound widgets: a slider and a toggle bound to the manager as the page binds them.
struct SoundPage {
    // Everything is wired here, before the rig starts, so the events raised while the manager sets
    // up its widgets already reach it.
    explicit SoundPage(OptionsRig& rig) {
        skid::SceneObject& page = rig.object("Page_Options");
        manager = &page.addComponent<AudioManager>();
        slider = &rig.world.scene().createObject("Slider_Volume", &page).addComponent<skid::Slider>();
        toggle = &rig.world.scene().createObject("Toggle_Sound", &page).addComponent<skid::Toggle>();
        // An argument that is not a bool counts as off. The listener captures this, so the page
        // must stay where it was built for as long as the toggle can fire.
        toggle->onValueChanged.addListener([this](const skid::MessageArg& arg) {
            manager->MuteUnmuteAudio(skid::messageArgAs<bool>(arg).value_or(false));
        });
        manager->tmpSliderVolume = slider;
        manager->tmpToggleEnebleAudio = toggle;
    }
    AudioManager* manager = nullptr;
    skid::Slider* slider = nullptr;
    skid::Toggle* toggle = nullptr;
};

TEST(AudioManagerTest, FirstStartStoresFullVolumeAndAStoredVolumeReachesTheDevice) {
    // The 0.3 row is the telling one: the toggle ends up on, yet the volume must not become the
    // 0.5 that switching the sound on by hand gives. A stored 0 is a real choice and must not be
    // mistaken for a first start.
    struct Case {
        const char* name;
        std::optional<float> stored;
        float volume;
        bool toggleOn;
    };
    const Case cases[] = {
        {"first start", std::nullopt, 1.0f, true},
        {"kept from an earlier run", 0.3f, 0.3f, true},
        {"muted earlier", 0.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own rig and so its own in-memory store, filled before start() because
        // the manager reads it there.
        OptionsRig rig;
        if (c.stored)
            rig.store->setFloat("GlobalVolume", *c.stored);
        SoundPage page(rig);
        rig.start();
        EXPECT_EQ(rig.store->getFloat("GlobalVolume"), c.volume) << "the toggle's event must not change it";
        EXPECT_EQ(rig.audio.masterVolume(), c.volume);
        EXPECT_EQ(page.slider->value(), c.volume);
        EXPECT_EQ(page.toggle->isOn(), c.toggleOn);
    }
}

TEST(AudioManagerTest, TheSliderAndTheToggleFollowEachOther) {
    OptionsRig rig;
    SoundPage page(rig);
    rig.start();
    page.slider->setValue(0.0f);
    // Called by hand because SoundPage binds a listener to the toggle but none to the slider.
    page.manager->ChangeGlobalVolume(page.slider->value());
    EXPECT_FALSE(page.toggle->isOn());
    EXPECT_EQ(rig.audio.masterVolume(), 0.0f);
    // Going from 0 to 0.3 switches the toggle on, which sends its event back to the manager. If
    // that event were handled like a user's switch, the volume would end at 0.5.
    page.manager->ChangeGlobalVolume(0.3f);
    EXPECT_TRUE(page.toggle->isOn());
    EXPECT_FLOAT_EQ(rig.store->getFloat("GlobalVolume"), 0.3f)
        << "switching the toggle on keeps the slider's level";
    EXPECT_FLOAT_EQ(rig.audio.masterVolume(), 0.3f);

    // Now the toggle leads: its listener passes the change to the manager, which updates the
    // store, the slider and the device. The earlier 0.3 is not remembered, so switching on again
    // gives 0.5.
    page.toggle->setIsOn(false);
    EXPECT_EQ(rig.store->getFloat("GlobalVolume"), 0.0f);
    EXPECT_EQ(page.slider->value(), 0.0f);
    page.toggle->setIsOn(true);
    EXPECT_EQ(rig.store->getFloat("GlobalVolume"), 0.5f) << "sound on again is half volume";
    EXPECT_EQ(page.slider->value(), 0.5f);
    EXPECT_EQ(rig.audio.masterVolume(), 0.5f);
}

TEST(AudioManagerTest, TheGamepadSoundControlClicksAndFlipsTheToggleOnce) {
    OptionsRig rig;
    SoundPage page(rig);
    skid::SceneObject& mute = rig.object("Mute");
    auto& control = mute.addComponent<ToggleSoundManager>();
    control.clic = &mute.addComponent<skid::AudioSource>();
    control.audioListener = page.manager;
    control.toggle = page.toggle;
    rig.start();
    ASSERT_TRUE(page.toggle->isOn());
    // The toggle starts on, so a single flip ends off and silent. A control that changed both the
    // toggle and the manager could flip twice and end where it began.
    control.GamePadMuteUnMuteSound();
    EXPECT_FALSE(page.toggle->isOn());
    EXPECT_EQ(rig.audio.masterVolume(), 0.0f);
    control.GamePadMuteUnMuteSound();
    EXPECT_TRUE(page.toggle->isOn());
    EXPECT_EQ(rig.audio.masterVolume(), 0.5f);
}

TEST(ManageAudioTest, FadesReachTheirEndsAndAFadeOutStopsTheMusic) {
    OptionsRig rig;
    skid::SceneObject& music = rig.object("Music");
    auto& source = music.addComponent<skid::AudioSource>();
    source.setClip("beep");
    source.setVolume(0.8f);
    auto& player = music.addComponent<ManageAudio>();
    rig.start();
    // The reference level is taken from the source at start, so the volume has to be set before
    // rig.start(); fade-ins aim for this 0.8.
    EXPECT_FLOAT_EQ(player.AudioRefVolume, 0.8f);

    player.audioFadeOut();
    rig.world.runSeconds(1);
    EXPECT_GT(source.volume(), 0.05f) << "a fade-out takes its time";
    // Twenty seconds is a generous limit, not the length of the fade. The volume must be exactly 0
    // by then and the sequence finished, not still running at silence.
    rig.world.runSeconds(20);
    EXPECT_EQ(source.volume(), 0.0f);
    EXPECT_EQ(player.runningSequences(), 0);

    player.audioFadeIn();
    // Interrupts a fade-in after 0.2 seconds, then interrupts the fade-out in turn. The last
    // fade-in must still end at 0.8, not at whatever level the source had when it was cut short.
    rig.world.runSeconds(0.2);
    player.audioFadeOut();
    EXPECT_EQ(player.runningSequences("I_audioFadeIn"), 0) << "never both at once";
    player.audioFadeIn();
    rig.world.runSeconds(20);
    EXPECT_FLOAT_EQ(source.volume(), 0.8f) << "snaps to the source's own level";
}

}  // namespace
}  // namespace options_test
