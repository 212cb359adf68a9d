#pragma once
// Which KeyId an SDL keyboard key or mouse button reports.
#include <SDL.h>

#include "platform/devices/KeyId.hpp"

namespace skid {

// Letters, digits and every key without a character (arrows, keypad, modifiers, F-keys) are taken by
// their physical position, so the default bindings (arrows, E S D F, H, C) land on the same keys on
// every layout. Punctuation is taken by what the layout prints on the key ("Exclaim" on a French
// keyboard's "!" key), falling back to its US position. "Break" has no key of its own under SDL; the
// GUI keys report "LeftCommand"/"RightCommand" on Apple machines and "LeftWindows"/"RightWindows"
// elsewhere.
class SdlKeyMap {
  public:
    static KeyId key(SDL_Scancode scancode, SDL_Keycode keycode);
    // SDL_BUTTON_LEFT, _RIGHT, _MIDDLE, _X1, _X2 and two more: Mouse0 .. Mouse6.
    static KeyId mouseButton(int sdlButton);
};

}  // namespace skid
