#pragma once
// A running scene with scripted input and helpers that lay out widgets on the canvas by their
// bottom-left corner, plus a component whose operations record what the controls called.
#include <string>
#include <vector>

#include "platform/devices/InputDevices.hpp"
#include "platform/devices/ScriptedInput.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/MenuFocus.hpp"
#include "platform/ui/MenuInputModule.hpp"
#include "platform/ui/Picture.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/TestWorld.hpp"

namespace skid::test {

// Bound operations of every argument kind; each call is written as "Operation:argument".
class CallRecorder : public Component {
    SKID_COMPONENT(CallRecorder)

    CallRecorder() {
        registerMessage("Ping", &CallRecorder::Ping);
        registerMessage("Say", &CallRecorder::Say);
        registerMessage("Count", &CallRecorder::Count);
        registerMessage("Volume", &CallRecorder::Volume);
        registerMessage("Page", &CallRecorder::Page);
    }

    std::vector<std::string> calls;

    void Ping() { calls.push_back("Ping"); }
    void Say(std::string s) { calls.push_back("Say:" + s); }
    void Count(int n) { calls.push_back("Count:" + std::to_string(n)); }
    void Volume(float v) { calls.push_back("Volume:" + std::to_string(v)); }
    void Page(Ref<SceneObject> o) { calls.push_back("Page:" + (o ? o->name() : std::string("none"))); }
};

class UiTestWorld {
  public:
    static constexpr float kDt = 1.0f / 60.0f;

    UiTestWorld() : script(input) {
        world.context().input = &input;
        events = &world.scene().createObject("EventSystem");
        focus = &events->addComponent<MenuFocus>();
        module = &events->addComponent<MenuInputModule>();
        recorder = &world.scene().createObject("Receiver").addComponent<CallRecorder>();
    }

    Scene& scene() { return world.scene(); }
    UiSystem& ui() { return scene().system<UiSystem>(); }

    // A widget object whose rectangle has its bottom-left corner at `corner` on the canvas.
    SceneObject& widget(std::string name, Vec2 corner, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject& o = scene().createObject(std::move(name), parent);
        auto& r = o.addComponent<UiRect>();
        r.size = size;
        r.anchor = {0, 0};
        r.pivot = {0, 0};
        o.transform().setLocalPosition({corner.x, corner.y, 0});
        return o;
    }
    // A button with a picture whose click calls `operation` on the recorder with a string argument.
    Button& button(std::string name, Vec2 corner, Vec2 size = {100, 40}, SceneObject* parent = nullptr) {
        SceneObject& o = widget(name, corner, size, parent);
        o.addComponent<Picture>();
        auto& b = o.addComponent<Button>();
        bind(b.onClick, "Say", "String").stringArgument = name;
        return b;
    }
    UiAction& bind(UiEvent& event, std::string operation, std::string argument = "None") {
        UiAction a;
        a.target = &recorder->object();
        a.component = "CallRecorder";
        a.operation = std::move(operation);
        a.argument = std::move(argument);
        event.calls.items.push_back(a);
        return event.calls.items.back();
    }

    // Pointers are fed in window pixels (top left); with the default 1280x720 window that is the
    // canvas point flipped vertically.
    static Vec2 window(Vec2 canvas) { return {canvas.x, 720 - canvas.y}; }
    void clickAt(int frame, Vec2 canvas) {
        const Vec2 w = window(canvas);
        script.click(frame, w.x, w.y);
    }

    void start() { world.start(); }
    void frame() {
        input.beginFrame(kDt);
        script.step();
        world.runFrame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // Runs until the script has fed frame `f` (frames count from 0).
    void runThrough(int f) {
        while (script.frame() <= f)
            frame();
    }
    std::vector<std::string>& calls() { return recorder->calls; }
    std::string selectedName() const { return focus->selected() ? focus->selected()->name() : "none"; }

    TestWorld world;
    InputDevices input;
    ScriptedInput script;
    SceneObject* events = nullptr;
    MenuFocus* focus = nullptr;
    MenuInputModule* module = nullptr;
    CallRecorder* recorder = nullptr;
};

}  // namespace skid::test
