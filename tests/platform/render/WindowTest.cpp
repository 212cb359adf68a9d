/*
 * Checks opening and closing a window, choosing its size and switching to full screen through SDL.
 * Tests that need a real OpenGL context skip themselves when none can be created. The driver test
 * changes an environment variable of the whole process, so it has to put the old value back before
 * it ends.
 */
#include "platform/render/Window.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>

#include "platform/engine/Log.hpp"

namespace skid {
namespace {

WindowOptions testOptions(int w = 640, int h = 360) {
    WindowOptions o;
    o.width = w;
    o.height = h;
    o.vsync = false;
    o.allowOffscreen = true;
    return o;
}

TEST(WindowTest, OpensAGlContextAndReportsItsSize) {
    Log::Capture log;
    Window window;
    if (!window.open(testOptions()))
        GTEST_SKIP() << "no OpenGL 3.3 context can be created here";
    EXPECT_TRUE(log.contains("video driver"));
    EXPECT_EQ(window.width(), 640);
    EXPECT_EQ(window.height(), 360);
    EXPECT_FALSE(window.isFullscreen());
    window.close();
    EXPECT_FALSE(window.isOpen());
    // A closed window reports size 0 and not its last size.
    EXPECT_EQ(window.width(), 0);
}

TEST(WindowTest, RefusesTheOffscreenDriverUnlessAllowed) {
    const char* saved = std::getenv("SDL_VIDEODRIVER");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    const std::string restore = saved ? saved : "";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Log::Capture log;
    Window window;
    WindowOptions o = testOptions();
    o.allowOffscreen = false;
    // These checks are EXPECT and not ASSERT, so a failure still reaches the code that restores
    // the variable.
    EXPECT_FALSE(window.open(o));
    EXPECT_FALSE(window.isOpen());
    EXPECT_TRUE(log.contains("offscreen"));
    if (restore.empty())
        unsetenv("SDL_VIDEODRIVER");
    else
        setenv("SDL_VIDEODRIVER", restore.c_str(), 1);
}

TEST(WindowTest, ResolutionsAreSortedWithoutRepeatsAndWindowedSizeCanBeSet) {
    Window window;
    if (!window.open(testOptions()))
        GTEST_SKIP() << "no OpenGL 3.3 context can be created here";
    const auto modes = window.resolutions();
    ASSERT_FALSE(modes.empty());
    for (std::size_t i = 1; i < modes.size(); ++i) {
        const auto& a = modes[i - 1];
        const auto& b = modes[i];
        // Strictly less proves both order and uniqueness: 60 Hz before 75 Hz at one size passes,
        // while two equal entries fail.
        EXPECT_TRUE(std::tie(a.width, a.height, a.refreshRate) < std::tie(b.width, b.height, b.refreshRate));
    }
    EXPECT_TRUE(window.setResolution(800, 450, false));
    // Lets SDL process the resize before the size is read.
    SDL_PumpEvents();
    EXPECT_EQ(window.currentResolution().width, 800);
    EXPECT_EQ(window.currentResolution().height, 450);
    // A zero width must be refused.
    EXPECT_FALSE(window.setResolution(0, 450, false));
}

TEST(WindowTest, F11AndAltEnterToggleFullScreenButPlainEnterDoesNot) {
    Window window;
    if (!window.open(testOptions()))
        GTEST_SKIP() << "no OpenGL 3.3 context can be created here";
    auto key = [](SDL_Keycode sym, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        return e;
    };
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        bool toggles;
    };
    for (const Case& c : {Case{SDLK_RETURN, KMOD_NONE, false}, Case{SDLK_F11, KMOD_NONE, true},
                          Case{SDLK_RETURN, KMOD_LALT, true}, Case{SDLK_F10, KMOD_NONE, false}}) {
        // The window keeps its state from case to case: F11 enters full screen and Alt+Enter
        // leaves it again. Each case therefore compares with the state just before its key.
        const bool before = window.isFullscreen();
        window.handleEvent(key(c.sym, c.mod));
        SDL_PumpEvents();
        EXPECT_EQ(window.isFullscreen() != before, c.toggles) << SDL_GetKeyName(c.sym);
    }
}

}  // namespace
}  // namespace skid
