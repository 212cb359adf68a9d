// The SDL2 functions the game calls, each opening the library on the first call made. A call to one
// missing here fails to link: add it with the declaration from the SDL2 headers.
#include <SDL.h>

#include "platform/dynload/LibraryFunction.hpp"

// The return type comes first, then the name, then two parenthesised lists that must give the same
// parameters in the same order: swapping two names of one type in the second list still compiles
// but passes them swapped. A function without parameters is written with (void) and (), as
// SDL_NumJoysticks is, which makes the call real (). The name is also turned into the string that
// is looked up, so it must be spelled just as the library exports it.
#define SKID_SDL2(...) SKID_CALL_THROUGH(SKID_SDL2_SONAME, "libsdl2-2.0-0", __VA_ARGS__)

// Each definition holds its own pointer, but they share one loaded library and so one SDL state:
// SDL_GetError reports on a failure of SDL_CreateWindow, and hints given through SDL_SetHint are
// there when SDL_InitSubSystem runs. Whichever call comes first opens the library, even a mere
// query such as SDL_WasInit, so code for headless runs must avoid these too. A missing function is
// noticed at its own first call, not when the library opens, and ends the process there.
SKID_SDL2(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
          (title, x, y, w, h, flags))
SKID_SDL2(void, SDL_DestroyWindow, (SDL_Window * window), (window))
SKID_SDL2(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window))
SKID_SDL2(void, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
SKID_SDL2(void, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))
SKID_SDL2(int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context), (window, context))
SKID_SDL2(int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value))
SKID_SDL2(int, SDL_GL_SetSwapInterval, (int interval), (interval))
SKID_SDL2(void, SDL_GL_SwapWindow, (SDL_Window * window), (window))
SKID_SDL2(void, SDL_GameControllerClose, (SDL_GameController * controller), (controller))
SKID_SDL2(const char*, SDL_GameControllerName, (SDL_GameController * controller), (controller))
SKID_SDL2(SDL_GameController*, SDL_GameControllerOpen, (int joystick_index), (joystick_index))
SKID_SDL2(SDL_DisplayMode*, SDL_GetClosestDisplayMode,
          (int displayIndex, const SDL_DisplayMode* mode, SDL_DisplayMode* closest),
          (displayIndex, mode, closest))
SKID_SDL2(const char*, SDL_GetCurrentVideoDriver, (void), ())
SKID_SDL2(int, SDL_GetDesktopDisplayMode, (int displayIndex, SDL_DisplayMode* mode), (displayIndex, mode))
SKID_SDL2(int, SDL_GetDisplayMode, (int displayIndex, int modeIndex, SDL_DisplayMode* mode),
          (displayIndex, modeIndex, mode))
SKID_SDL2(const char*, SDL_GetError, (void), ())
SKID_SDL2(int, SDL_GetNumDisplayModes, (int displayIndex), (displayIndex))
SKID_SDL2(int, SDL_GetWindowBordersSize, (SDL_Window * window, int* top, int* left, int* bottom, int* right),
          (window, top, left, bottom, right))
SKID_SDL2(int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window))
SKID_SDL2(int, SDL_GetWindowDisplayMode, (SDL_Window * window, SDL_DisplayMode* mode), (window, mode))
SKID_SDL2(Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window))
SKID_SDL2(SDL_Window*, SDL_GetWindowFromID, (Uint32 id), (id))
SKID_SDL2(void, SDL_GetWindowPosition, (SDL_Window * window, int* x, int* y), (window, x, y))
SKID_SDL2(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
SKID_SDL2(int, SDL_InitSubSystem, (Uint32 flags), (flags))
SKID_SDL2(SDL_bool, SDL_IsGameController, (int joystick_index), (joystick_index))
SKID_SDL2(SDL_JoystickID, SDL_JoystickGetDeviceInstanceID, (int device_index), (device_index))
SKID_SDL2(const char*, SDL_JoystickNameForIndex, (int device_index), (device_index))
SKID_SDL2(int, SDL_NumJoysticks, (void), ())
SKID_SDL2(int, SDL_PollEvent, (SDL_Event * event), (event))
SKID_SDL2(void, SDL_QuitSubSystem, (Uint32 flags), (flags))
SKID_SDL2(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
SKID_SDL2(void, SDL_SetWindowBordered, (SDL_Window * window, SDL_bool bordered), (window, bordered))
SKID_SDL2(int, SDL_SetWindowDisplayMode, (SDL_Window * window, const SDL_DisplayMode* mode), (window, mode))
SKID_SDL2(int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))
SKID_SDL2(void, SDL_SetWindowPosition, (SDL_Window * window, int x, int y), (window, x, y))
SKID_SDL2(void, SDL_SetWindowSize, (SDL_Window * window, int w, int h), (window, w, h))
SKID_SDL2(Uint32, SDL_WasInit, (Uint32 flags), (flags))
