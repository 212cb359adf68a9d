#pragma once
// The shipped game on a fresh store, its keys fed by a script, for tests that play it with taps.
#include <gtest/gtest.h>

#include <memory>

#include "game/ShippedGame.hpp"
#include "platform/app/GameApp.hpp"
#include "platform/app/SceneLoader.hpp"
#include "platform/devices/ScriptedInput.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/storage/ScratchDirectory.hpp"

class ScriptedShippedGame : public ::testing::Test {
  protected:
    void SetUp() override {
        game = makeShippedGame(data.path());
        ASSERT_TRUE(game);
        script = std::make_unique<skid::ScriptedInput>(game->input());
        game->setScriptedInput(script.get());
    }
    void TearDown() override {
        if (game)
            game->setScriptedInput(nullptr);
    }

    skid::Scene& scene() { return *game->loader().activeScene(); }
    // One press and release of `key`, then `frames` frames for the game to answer it.
    void tap(skid::KeyId key, int frames = 3) {
        script->tap(script->frame(), key);
        game->runHeadless(frames);
    }

    skid::test::ScratchDirectory data;
    std::unique_ptr<skid::GameApp> game;
    std::unique_ptr<skid::ScriptedInput> script;
};
