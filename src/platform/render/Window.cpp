/*
 * Owns an SDL window with an OpenGL 3.3 core context and switches its size and full-screen state.
 * Opening goes from the video subsystem to the window to the context, and a failure on the way
 * goes through close(), which undoes whatever was made. Sizes are asked of SDL on each call rather
 * than stored, so resizing needs no event handling here. Full screen has two forms: SDL's own, and
 * a borderless window laid over the display, tracked by covering_.
 */
#include "platform/render/Window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <string_view>

#include "platform/engine/Log.hpp"

namespace skid {
namespace {

// Called once per loaded library. RTLD_NOLOAD makes dlopen touch only what is already loaded, and
// RTLD_NODELETE marks it to stay mapped after its last close.
int pinLibrary(dl_phdr_info* info, std::size_t, void*) {
    const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
    for (std::string_view part :
         {"libGL", "libEGL", "libOpenGL", "/dri/", "libgallium", "libglapi", "libLLVM"}) {
        if (name.find(part) != std::string_view::npos) {
            dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            break;
        }
    }
    // A non-zero result would end the iteration before the remaining libraries were seen.
    return 0;
}

// SDL unloads the GL libraries when its last GL window closes, and Mesa its driver with the display.
// Keeping them mapped until exit spares reloading the driver for every window, and keeps what the
// driver never frees reachable instead of reported as leaks from a vanished library.
void pinGlLibraries() {
    dl_iterate_phdr(pinLibrary, nullptr);
}

}  // namespace

Window::~Window() {
    close();
}

// Closes any earlier window first, so it can be called again to reopen with other options.
bool Window::open(const WindowOptions& options) {
    close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error(std::string("Window: SDL video did not start: ") + SDL_GetError());
        return false;
    }
    // Set right after the subsystem starts, so that close() balances the start on every later
    // failure.
    videoStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    driver_ = driver ? driver : "";
    Log::debug("Window: SDL video driver '" + driver_ + "'");
    if (isOffscreen() && !options.allowOffscreen) {
        Log::warning("Window: no display (SDL chose its offscreen driver); not opening an invisible window");
        close();
        return false;
    }

    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Frames are drawn into the GL backend's own target and only copied here: no depth buffer needed.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Sizes below 1 are raised to 1.
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, options.width), std::max(1, options.height), flags);
    if (!window_) {
        Log::error(std::string("Window: could not create the window: ") + SDL_GetError());
        close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::error(std::string("Window: no OpenGL 3.3 core context: ") + SDL_GetError());
        close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    // Done once the context exists, because the driver libraries are loaded by then.
    pinGlLibraries();
    // Needs a current context. The result is ten times the major version plus the minor, so 3.3
    // reads as 33.
    const int version = epoxy_gl_version();
    if (version < 33) {
        Log::error("Window: OpenGL " + std::to_string(version / 10) + "." + std::to_string(version % 10) +
                   " is too old (3.3 needed)");
        close();
        return false;
    }
    // Stays false unless the driver accepts an interval, so it records what was obtained rather
    // than what was asked for.
    vsync_ = false;
    if (options.vsync) {
        // Adaptive sync first; plain vsync if the driver refuses it.
        vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::debug(std::string("Window: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
               " on " + (renderer ? renderer : "?") + ", " + std::to_string(width()) + "x" +
               std::to_string(height()) + (vsync_ ? ", vsync" : ", no vsync"));
    return true;
}

// Tears down in reverse order of creation. Each step checks and clears its own handle, so calling
// it twice or on a partly opened window does no harm.
void Window::close() {
    if (context_) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
    }
}

// Key repeats are ignored, otherwise holding F11 would flip the window back and forth.
void Window::handleEvent(const SDL_Event& event) {
    if (!window_ || event.type != SDL_KEYDOWN || event.key.repeat)
        return;
    const SDL_Keycode key = event.key.keysym.sym;
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)))
        toggleFullscreen();
}

// Leaves the covering form if it is active; otherwise picks covering or SDL's desktop full screen,
// depending on whether the window's borders can be queried.
void Window::toggleFullscreen() {
    if (!window_)
        return;
    // SDL does not count a covering window as full screen, so it is undone by hand from the saved
    // rectangle.
    if (covering_) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        covering_ = false;
        return;
    }
    int top = 0;
    // No window manager reports the frame: nothing would resize a full-screen window, which keeps its
    // old size while the game draws at the display's. Cover the display with a plain window instead.
    SDL_DisplayMode desktop;
    if (!isFullscreen() && SDL_GetWindowBordersSize(window_, &top, nullptr, nullptr, nullptr) != 0 &&
        SDL_GetDesktopDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &desktop) == 0) {
        // Saved before the border and size change, since this is the rectangle the next toggle
        // restores.
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, 0, 0);
        SDL_SetWindowSize(window_, desktop.w, desktop.h);
        covering_ = true;
        return;
    }
    const Uint32 target = isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, target) != 0)
        Log::warning(std::string("Window: full screen switch refused: ") + SDL_GetError());
}

// SDL's desktop full-screen flag includes the SDL_WINDOW_FULLSCREEN bit, so this test covers both
// of SDL's modes.
bool Window::isFullscreen() const {
    return window_ && (covering_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0);
}

// Measured in drawable pixels, which can exceed the window size on high-DPI displays. Returns 0
// without a window.
int Window::width() const {
    int w = 0, h = 0;
    if (window_)
        SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    if (window_)
        SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

// The size here is in SDL window units, unlike width() and height(), which give pixels.
Resolution Window::currentResolution() const {
    if (!window_)
        return {};
    Resolution r;
    SDL_GetWindowSize(window_, &r.width, &r.height);
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0)
        r.refreshRate = mode.refresh_rate;
    return r;
}

std::vector<Resolution> Window::resolutions() const {
    std::vector<Resolution> out;
    if (!videoStarted_)
        return out;
    const int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
    // SDL returns a negative count on error, in which case the loop does not run and the list is
    // empty.
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) == 0)
            out.push_back({mode.w, mode.h, mode.refresh_rate});
    }
    std::sort(out.begin(), out.end(), [](const Resolution& a, const Resolution& b) {
        if (a.width != b.width)
            return a.width < b.width;
        if (a.height != b.height)
            return a.height < b.height;
        return a.refreshRate < b.refreshRate;
    });
    // unique() removes only neighbouring duplicates, hence the sort. SDL lists modes that differ
    // just in pixel format, which is not copied here, so they turn into equal entries.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

bool Window::setResolution(int width, int height, bool fullscreen) {
    if (!window_ || width <= 0 || height <= 0)
        return false;
    // Drop the covering form first, so that isFullscreen() below reflects SDL's state alone. The
    // old rectangle is not restored because a new size follows.
    if (covering_) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        covering_ = false;
    }
    if (!fullscreen) {
        if (isFullscreen() && SDL_SetWindowFullscreen(window_, 0) != 0) {
            Log::warning(std::string("Window: could not leave full screen: ") + SDL_GetError());
            return false;
        }
        SDL_SetWindowSize(window_, width, height);
        return true;
    }
    // Fields left at zero, such as the refresh rate, tell SDL there is no preference.
    SDL_DisplayMode wanted{};
    wanted.w = width;
    wanted.h = height;
    SDL_DisplayMode closest;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    // SDL picks a mode at least as large as the request, so 1900x1000 may become 1920x1080; it
    // returns null if none is big enough.
    if (!SDL_GetClosestDisplayMode(display, &wanted, &closest)) {
        Log::warning("Window: the display offers no mode near " + std::to_string(width) + "x" +
                     std::to_string(height));
        return false;
    }
    // The mode is stored before the switch, because real full screen uses the window's stored
    // mode.
    if (SDL_SetWindowDisplayMode(window_, &closest) != 0 ||
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0) {
        Log::warning(std::string("Window: full screen mode refused: ") + SDL_GetError());
        return false;
    }
    return true;
}

void Window::swap() {
    if (window_)
        SDL_GL_SwapWindow(window_);
}

}  // namespace skid
