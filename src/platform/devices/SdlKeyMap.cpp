/*
 * Maps SDL keys and mouse buttons to KeyId values. Keyboard lookup goes through three stages and
 * stops at the first match: the physical position for letters, digits, keypad and named keys, then
 * the character the key prints, then the US position for punctuation. Bindings on letters and
 * digits therefore stay in the same place on each layout, while punctuation follows what is
 * printed where possible. Nothing is stored between calls; a key or button with no match gives
 * None.
 */
#include "platform/devices/SdlKeyMap.hpp"

#include <utility>

namespace skid {
namespace {

// Relies on the KeyId run being consecutive: offset(KeyId::A, 2) is 76 + 2 = 78, which is C. There
// is no range check, so callers must keep `by` inside the run.
KeyId offset(KeyId first, int by) {
    return static_cast<KeyId>(keyIndex(first) + by);
}

// Ignores the keyboard layout: the key in the US Q position gives Q even where it prints A.
// Punctuation positions are left out on purpose of the lookup order and give None, which sends
// key() on to its tables.
KeyId byPosition(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return offset(KeyId::A, s - SDL_SCANCODE_A);
    // SDL places 0 after 9, while KeyId has Alpha0 before Alpha1, so a single run from 0 to 9
    // would be wrong. Only 1..9 are offset and 0 has its own case below; the keypad digits work
    // the same way.
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return offset(KeyId::Alpha1, s - SDL_SCANCODE_1);
    if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9)
        return offset(KeyId::Keypad1, s - SDL_SCANCODE_KP_1);
    // SDL's scancodes for F13 and up do not follow directly after F12, although the KeyId values
    // do, so two ranges are needed. F12 becomes 122 + 11 = 133 and F13 starts at 134.
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return offset(KeyId::F1, s - SDL_SCANCODE_F1);
    if (s >= SDL_SCANCODE_F13 && s <= SDL_SCANCODE_F15)
        return offset(KeyId::F13, s - SDL_SCANCODE_F13);
    switch (s) {
        case SDL_SCANCODE_0:
            return KeyId::Alpha0;
        case SDL_SCANCODE_KP_0:
            return KeyId::Keypad0;
        case SDL_SCANCODE_BACKSPACE:
            return KeyId::Backspace;
        case SDL_SCANCODE_DELETE:
            return KeyId::Delete;
        case SDL_SCANCODE_TAB:
            return KeyId::Tab;
        // Two positions share one KeyId here, as with Return and Menu below, so a binding cannot
        // tell them apart.
        case SDL_SCANCODE_CLEAR:
        case SDL_SCANCODE_KP_CLEAR:
            return KeyId::Clear;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_RETURN2:
            return KeyId::Return;
        case SDL_SCANCODE_PAUSE:
            return KeyId::Pause;
        case SDL_SCANCODE_ESCAPE:
            return KeyId::Escape;
        case SDL_SCANCODE_SPACE:
            return KeyId::Space;
        case SDL_SCANCODE_KP_PERIOD:
            return KeyId::KeypadPeriod;
        case SDL_SCANCODE_KP_DIVIDE:
            return KeyId::KeypadDivide;
        case SDL_SCANCODE_KP_MULTIPLY:
            return KeyId::KeypadMultiply;
        case SDL_SCANCODE_KP_MINUS:
            return KeyId::KeypadMinus;
        case SDL_SCANCODE_KP_PLUS:
            return KeyId::KeypadPlus;
        case SDL_SCANCODE_KP_ENTER:
            return KeyId::KeypadEnter;
        case SDL_SCANCODE_KP_EQUALS:
            return KeyId::KeypadEquals;
        case SDL_SCANCODE_UP:
            return KeyId::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyId::DownArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyId::RightArrow;
        case SDL_SCANCODE_LEFT:
            return KeyId::LeftArrow;
        case SDL_SCANCODE_INSERT:
            return KeyId::Insert;
        case SDL_SCANCODE_HOME:
            return KeyId::Home;
        case SDL_SCANCODE_END:
            return KeyId::End;
        case SDL_SCANCODE_PAGEUP:
            return KeyId::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return KeyId::PageDown;
        case SDL_SCANCODE_NUMLOCKCLEAR:
            return KeyId::Numlock;
        case SDL_SCANCODE_CAPSLOCK:
            return KeyId::CapsLock;
        case SDL_SCANCODE_SCROLLLOCK:
            return KeyId::ScrollLock;
        case SDL_SCANCODE_RSHIFT:
            return KeyId::RightShift;
        case SDL_SCANCODE_LSHIFT:
            return KeyId::LeftShift;
        case SDL_SCANCODE_RCTRL:
            return KeyId::RightControl;
        case SDL_SCANCODE_LCTRL:
            return KeyId::LeftControl;
        case SDL_SCANCODE_RALT:
            return KeyId::RightAlt;
        case SDL_SCANCODE_LALT:
            return KeyId::LeftAlt;
#if defined(__APPLE__)
        // The same two physical keys are named Command on Apple systems and Windows elsewhere, so
        // a binding stored under one name is not matched by these keys on the other platform.
        case SDL_SCANCODE_LGUI:
            return KeyId::LeftCommand;
        case SDL_SCANCODE_RGUI:
            return KeyId::RightCommand;
#else
        case SDL_SCANCODE_LGUI:
            return KeyId::LeftWindows;
        case SDL_SCANCODE_RGUI:
            return KeyId::RightWindows;
#endif
        // AltGr comes only from SDL's mode key; the right Alt position gives RightAlt on each
        // layout.
        case SDL_SCANCODE_MODE:
            return KeyId::AltGr;
        case SDL_SCANCODE_HELP:
            return KeyId::Help;
        case SDL_SCANCODE_PRINTSCREEN:
            return KeyId::Print;
        case SDL_SCANCODE_SYSREQ:
            return KeyId::SysReq;
        case SDL_SCANCODE_APPLICATION:
        case SDL_SCANCODE_MENU:
            return KeyId::Menu;
        default:
            return KeyId::None;
    }
}

// Matched against SDL's keycode, which is the character of the key without Shift. Exclaim is
// therefore found on a layout with a "!" key of its own, not by Shift+1 on a US keyboard. The last
// four entries use plain characters because SDL keycodes for printable keys equal their character
// codes.
constexpr std::pair<SDL_Keycode, KeyId> kPrinted[] = {
    {SDLK_EXCLAIM, KeyId::Exclaim},
    {SDLK_QUOTEDBL, KeyId::DoubleQuote},
    {SDLK_HASH, KeyId::Hash},
    {SDLK_DOLLAR, KeyId::Dollar},
    {SDLK_PERCENT, KeyId::Percent},
    {SDLK_AMPERSAND, KeyId::Ampersand},
    {SDLK_QUOTE, KeyId::Quote},
    {SDLK_LEFTPAREN, KeyId::LeftParen},
    {SDLK_RIGHTPAREN, KeyId::RightParen},
    {SDLK_ASTERISK, KeyId::Asterisk},
    {SDLK_PLUS, KeyId::Plus},
    {SDLK_COMMA, KeyId::Comma},
    {SDLK_MINUS, KeyId::Minus},
    {SDLK_PERIOD, KeyId::Period},
    {SDLK_SLASH, KeyId::Slash},
    {SDLK_COLON, KeyId::Colon},
    {SDLK_SEMICOLON, KeyId::Semicolon},
    {SDLK_LESS, KeyId::Less},
    {SDLK_EQUALS, KeyId::Equals},
    {SDLK_GREATER, KeyId::Greater},
    {SDLK_QUESTION, KeyId::Question},
    {SDLK_AT, KeyId::At},
    {SDLK_LEFTBRACKET, KeyId::LeftBracket},
    {SDLK_BACKSLASH, KeyId::Backslash},
    {SDLK_RIGHTBRACKET, KeyId::RightBracket},
    {SDLK_CARET, KeyId::Caret},
    {SDLK_UNDERSCORE, KeyId::Underscore},
    {SDLK_BACKQUOTE, KeyId::BackQuote},
    {'{', KeyId::LeftCurlyBracket},
    {'|', KeyId::Pipe},
    {'}', KeyId::RightCurlyBracket},
    {'~', KeyId::Tilde},
};

// Catches punctuation keys whose printed character is not in kPrinted. On a German layout the key
// in the US semicolon position prints a letter with an umlaut, and so still gives Semicolon.
constexpr std::pair<SDL_Scancode, KeyId> kUsPunctuation[] = {
    {SDL_SCANCODE_MINUS, KeyId::Minus},
    {SDL_SCANCODE_EQUALS, KeyId::Equals},
    {SDL_SCANCODE_LEFTBRACKET, KeyId::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, KeyId::RightBracket},
    {SDL_SCANCODE_BACKSLASH, KeyId::Backslash},
    {SDL_SCANCODE_SEMICOLON, KeyId::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, KeyId::Quote},
    {SDL_SCANCODE_GRAVE, KeyId::BackQuote},
    {SDL_SCANCODE_COMMA, KeyId::Comma},
    {SDL_SCANCODE_PERIOD, KeyId::Period},
    {SDL_SCANCODE_SLASH, KeyId::Slash},
};

}  // namespace

// The order of the stages decides the result. The top-row 1 key on a French layout prints "&", but
// its position is matched first, so it gives Alpha1 and not Ampersand. Trying US punctuation
// before the printed character would make punctuation ignore the layout.
KeyId SdlKeyMap::key(SDL_Scancode scancode, SDL_Keycode keycode) {
    if (KeyId k = byPosition(scancode); k != KeyId::None)
        return k;
    for (auto [code, k] : kPrinted) {
        if (code == keycode)
            return k;
    }
    for (auto [code, k] : kUsPunctuation) {
        if (code == scancode)
            return k;
    }
    return KeyId::None;
}

// SDL counts from 1 in the order left, middle, right, while KeyId counts from 0 in the order left,
// right, middle. SDL button 2 is thus Mouse2 and button 3 is Mouse1, so subtracting one would swap
// the two.
KeyId SdlKeyMap::mouseButton(int sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return KeyId::Mouse0;
        case SDL_BUTTON_RIGHT:
            return KeyId::Mouse1;
        case SDL_BUTTON_MIDDLE:
            return KeyId::Mouse2;
        case SDL_BUTTON_X1:
            return KeyId::Mouse3;
        case SDL_BUTTON_X2:
            return KeyId::Mouse4;
        // SDL has no names for buttons 6 and 7, so the raw numbers are used. KeyId ends at Mouse6,
        // and higher buttons give None.
        case 6:
            return KeyId::Mouse5;
        case 7:
            return KeyId::Mouse6;
        default:
            return KeyId::None;
    }
}

}  // namespace skid
