#pragma once
// A small race scene for the pause and validate watcher: stored default bindings, two pads, the
// focus service, the page canvas, the pause manager and a countdown whose pause flag shows a pause.
#include <memory>
#include <string>

#include "core/Countdown.hpp"
#include "core/PauseManager.hpp"
#include "frontend/Menu_Manager.hpp"
#include "input/CheckForInputs.hpp"
#include "input/InputBindings.hpp"
#include "platform/devices/InputDevices.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/MenuFocus.hpp"
#include "platform/ui/MenuInputModule.hpp"
#include "platform/ui/PanelGroup.hpp"
#include "support/TestWorld.hpp"

namespace input_test {

inline constexpr int kRacePage = 5;

struct PauseWatcherOptions {
    bool eventSystem = true;
    int pads = 2;
};

class PauseWatcherRig {
  public:
    std::unique_ptr<skid::SettingsStore> store = skid::SettingsStore::openInMemory();
    skid::InputDevices input;
    skid::test::TestWorld world{"Track_Test"};
    skid::MenuFocus* focus = nullptr;
    skid::MenuInputModule* module = nullptr;
    Countdown* countdown = nullptr;
    Menu_Manager* menu = nullptr;
    CheckForInputs* watcher = nullptr;

    explicit PauseWatcherRig(PauseWatcherOptions options = {}) {
        world.context().store = store.get();
        world.context().input = &input;
        InputBindings::write(*store, InputBindings::builtInDefaults());
        for (int pad = 0; pad < options.pads; ++pad)
            input.connectGamepad(pad, "Pad");
        skid::Scene& s = world.scene();
        countdown = &s.createObject("Game_Manager").addComponent<Countdown>();
        s.createObject("PauseManager").addComponent<PauseManager>();
        skid::SceneObject& canvas = s.createObject("Canvas_MainMenu");
        menu = &canvas.addComponent<Menu_Manager>();
        for (int p = 0; p <= kRacePage; ++p) {
            skid::SceneObject& page = s.createObject("Page_" + std::to_string(p), &canvas);
            menu->List_GroupCanvas.push_back(&page.addComponent<skid::PanelGroup>());
            page.setActive(p == kRacePage);
        }
        menu->CurrentPage = kRacePage;
        if (options.eventSystem) {
            skid::SceneObject& events = s.createObject("EventSystem");
            focus = &events.addComponent<skid::MenuFocus>();
            // Keyboard confirm only, so that every pad press seen here is the watcher's own.
            module = &events.addComponent<skid::MenuInputModule>();
            module->setSubmitButton("Return");
        }
        watcher = &s.createObject("Check_GamepadInputs").addComponent<CheckForInputs>();
    }

    // A control on the race page; its clicks are counted.
    skid::SceneObject& control(const std::string& name, const std::string& tag = "Untagged") {
        skid::SceneObject& o = world.scene().createObject(name, &menu->List_GroupCanvas[kRacePage]->object());
        o.setTag(tag);
        o.addComponent<skid::Button>().onClick.addListener([this](const skid::MessageArg&) { ++clicks; });
        return o;
    }

    void start() {
        world.start();
        world.runFrame();
    }
    // One frame with `key` going down, then one with it released.
    void press(skid::KeyId key) {
        input.beginFrame(world.context().time.frameTime);
        input.setKey(key, true);
        world.runFrame();
        input.beginFrame(world.context().time.frameTime);
        input.setKey(key, false);
        world.runFrame();
    }
    bool paused() const { return countdown->b_Pause; }
    bool pausePageShown() const { return menu->CurrentPage == 0; }

    int clicks = 0;
};

}  // namespace input_test
