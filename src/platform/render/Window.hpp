#pragma once
// The game's window: SDL2 video with an OpenGL 3.3 core context (functions through libepoxy),
// full-screen switching, resolutions for the options screen. Failures are log lines and `false`.
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;

namespace skid {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool resizable = true;
    // SDL falls back to its invisible `offscreen` driver when there is no display; only tools that
    // read pixels back (screenshots, window tests, benchmarks) want a window nobody can see.
    bool allowOffscreen = false;
    std::string title = "Skidline";
};

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    bool operator==(const Resolution&) const = default;
};

class Window {
  public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and makes its GL context current; false, with a log line, if either fails.
    bool open(const WindowOptions& options);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    // F11 and Alt+Enter toggle full screen; size changes are picked up. Other events are ignored.
    void handleEvent(const SDL_Event& event);
    void toggleFullscreen();
    bool isFullscreen() const;

    // Drawable size in pixels (what GL renders into).
    int width() const;
    int height() const;
    Resolution currentResolution() const;
    // The display's modes, ascending by width, height and refresh rate, without repeats.
    std::vector<Resolution> resolutions() const;
    // Windowed: resizes the window. Full screen: switches the display to the closest mode.
    bool setResolution(int width, int height, bool fullscreen);

    void swap();
    const std::string& videoDriver() const { return driver_; }
    // SDL's offscreen driver: nothing is shown, and a swap does not wait for drawing to finish.
    bool isOffscreen() const { return driver_ == "offscreen"; }
    bool vsyncActive() const { return vsync_; }
    SDL_Window* sdlWindow() const { return window_; }

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    bool vsync_ = false;
    std::string driver_;
    // Full screen as a plain window over the whole display, where no window manager does it.
    bool covering_ = false;
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } windowed_;
};

}  // namespace skid
