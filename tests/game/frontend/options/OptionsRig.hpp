#pragma once
// A menu scene for the options components: the store, a silent audio device whose master volume is
// read back, and a headless application with a stand-in display.
#include <memory>

#include "platform/app/Application.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "support/TestWorld.hpp"

namespace options_test {

class OptionsRig {
  public:
    OptionsRig() {
        world.context().store = store.get();
        world.context().audio = &audio;
        world.context().app = &app;
    }

    skid::SceneObject& object(const char* name) { return world.scene().createObject(name); }
    void start() {
        world.start();
        world.runFrame();
    }

    std::unique_ptr<skid::SettingsStore> store = skid::SettingsStore::openInMemory();
    skid::AudioDevice audio{skid::AudioOptions{.headless = true, .gameSounds = false}};
    skid::Application app;
    skid::test::TestWorld world{"Menu"};
};

}  // namespace options_test
