#pragma once
// The shipped menu scene over an in-memory store and scripted input: open it, run frames, find
// objects by path (inactive ones too), and press its buttons as a player does, by focusing them
// through the focus service and tapping Return.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/GameTypes.hpp"
#include "frontend/Menu_Manager.hpp"
#include "platform/app/PlatformTypes.hpp"
#include "platform/content/AssetLibrary.hpp"
#include "platform/content/RefBinder.hpp"
#include "platform/devices/InputDevices.hpp"
#include "platform/devices/ScriptedInput.hpp"
#include "platform/engine/FrameLoop.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/MenuFocus.hpp"
#include "platform/ui/PanelGroup.hpp"

namespace frontend_test {

class MenuFixture : public ::testing::Test {
  protected:
    MenuFixture() {
        skid::registerPlatformTypes(registry);
        registerGameTypes(registry);
        context.store = store.get();
        context.input = &input;
    }

    void open() {
        skid::SceneLoadResult loaded = assets.loadScene("Menu");
        ASSERT_TRUE(loaded.scene);
        for (const skid::LoadError& e : loaded.errors.list())
            ADD_FAILURE() << e.text();
        scene = std::move(loaded.scene);
        scene->start();
        frame();
    }
    void frame() {
        input.beginFrame(kDt);
        script.step();
        loop.runFrame(*scene, kDt);
    }
    // One tap of `key`, and the frame after it.
    void tap(skid::KeyId key) {
        script.tap(script.frame(), key);
        frame();
        frame();
    }

    // "Canvas_MainMenu/Page_Main/Btn_Play": from a root object down by names.
    skid::SceneObject& at(const std::string& path) {
        const std::size_t slash = path.find('/');
        const std::string rootName = path.substr(0, slash);
        skid::SceneObject* found = nullptr;
        for (std::size_t i = 0; i < scene->rootCount() && !found; ++i) {
            if (scene->root(i).name() == rootName)
                found = &scene->root(i);
        }
        std::string why;
        if (found && slash != std::string::npos)
            found = skid::RefBinder::findBelow(*found, path.substr(slash), why);
        if (!found)
            ADD_FAILURE() << "no object " << path << " " << why;
        return found ? *found : scene->root(0);
    }
    skid::MenuFocus& focus() { return *at("EventSystem").getComponent<skid::MenuFocus>(); }
    // Focuses the button at `path` and confirms it with Return.
    void press(const std::string& path) {
        auto* b = at(path).getComponent<skid::Button>();
        ASSERT_NE(b, nullptr) << path;
        ASSERT_TRUE(b->isUsable()) << path << " cannot be pressed";
        focus().setSelected(&b->object());
        tap(skid::KeyId::Return);
    }
    // A pointer click on the button at `path`, then a frame.
    void click(const std::string& path) {
        auto* b = at(path).getComponent<skid::Button>();
        ASSERT_NE(b, nullptr) << path;
        b->pointerClick();
        frame();
    }
    Menu_Manager& pages() { return *at("Canvas_MainMenu").getComponent<Menu_Manager>(); }
    // The names of the page objects that are active, in page order.
    std::string shownPages() {
        std::string names;
        for (const auto& p : pages().List_GroupCanvas) {
            if (p && p->object().activeSelf())
                names += (names.empty() ? "" : " ") + p->object().name();
        }
        return names;
    }
    std::string focused() {
        skid::SceneObject* o = focus().selected();
        return o ? o->name() + (o->parent() ? " on " + o->parent()->name() : "") : "none";
    }

    static constexpr float kDt = 1.0f / 60;

    skid::InputDevices input;
    skid::ScriptedInput script{input};
    std::unique_ptr<skid::SettingsStore> store = skid::SettingsStore::openInMemory();
    skid::EngineContext context;
    skid::ComponentRegistry registry;
    skid::FrameLoop loop{context};
    skid::AssetLibrary assets{context, registry, std::filesystem::path(SKID_SOURCE_DIR) / "assets"};
    std::unique_ptr<skid::Scene> scene;
};

}  // namespace frontend_test
