/*
 * Translates between KeyId values and their names in both directions. The tables are built once,
 * on first use, and only read afterwards: names are laid out by counting through the enum in
 * order, and the KeyId-name lookup is filled from them. A second lookup holds the input names,
 * such as "left shift", and falls back to the KeyId names. KeyIds of pad and mouse buttons are
 * computed by offset, without the tables.
 */
#include "platform/devices/KeyId.hpp"

#include <array>
#include <string>
#include <unordered_map>

namespace skid {
namespace {

// The name table and the offset arithmetic need each run to start where the last one ends: A at 76
// + 26 = 102, + 10 = 112, + 10 = 122, + 15 = 137, + 7 = 144, + 8 * 20 = 304. A change to the enum
// that moves a run fails to compile here instead of silently shifting the names.
static_assert(keyIndex(KeyId::Menu) == 75);
static_assert(keyIndex(KeyId::A) == 76);
static_assert(keyIndex(KeyId::Alpha0) == 102);
static_assert(keyIndex(KeyId::Keypad0) == 112);
static_assert(keyIndex(KeyId::F1) == 122);
static_assert(keyIndex(KeyId::Mouse0) == 137);
static_assert(keyIndex(KeyId::Joystick1Button0) == 144);
static_assert(keyIndex(KeyId::Joystick8Button19) == 303);
static_assert(keyIndex(KeyId::JoystickButton0) == 304);
static_assert(keyIndex(KeyId::JoystickButton19) + 1 == kKeyIdCount);

// Values 0..75 in order; the alias names are added to the lookup separately.
constexpr std::array<std::string_view, 76> kNamedKeys = {
    "None",         "Backspace",
    "Delete",       "Tab",
    "Clear",        "Return",
    "Pause",        "Escape",
    "Space",        "KeypadPeriod",
    "KeypadDivide", "KeypadMultiply",
    "KeypadMinus",  "KeypadPlus",
    "KeypadEnter",  "KeypadEquals",
    "UpArrow",      "DownArrow",
    "RightArrow",   "LeftArrow",
    "Insert",       "Home",
    "End",          "PageUp",
    "PageDown",     "Exclaim",
    "DoubleQuote",  "Hash",
    "Dollar",       "Percent",
    "Ampersand",    "Quote",
    "LeftParen",    "RightParen",
    "Asterisk",     "Plus",
    "Comma",        "Minus",
    "Period",       "Slash",
    "Colon",        "Semicolon",
    "Less",         "Equals",
    "Greater",      "Question",
    "At",           "LeftBracket",
    "Backslash",    "RightBracket",
    "Caret",        "Underscore",
    "BackQuote",    "LeftCurlyBracket",
    "Pipe",         "RightCurlyBracket",
    "Tilde",        "Numlock",
    "CapsLock",     "ScrollLock",
    "RightShift",   "LeftShift",
    "RightControl", "LeftControl",
    "RightAlt",     "LeftAlt",
    "LeftCommand",  "LeftWindows",
    "RightCommand", "RightWindows",
    "AltGr",        "Help",
    "Print",        "SysReq",
    "Break",        "Menu",
};

struct Tables {
    std::array<std::string, kKeyIdCount> names;
    std::array<KeyId, kKeyIdCount> ids;
    std::unordered_map<std::string_view, KeyId> byName;
    std::unordered_map<std::string_view, KeyId> byInputName;
    // Room for 15 function keys, 10 digits, 26 letters and 10 keypad digits, 61 in all.
    // buildTables fills it without a bounds check, so a new generated name needs a larger size.
    std::array<std::string, 15 + 10 + 26 + 10> generatedInputNames;
};

// Writes count numbered names from slot next and leaves next just past them, so the calls must
// follow the enum's order. Prefix "F" with first 1 and count 15 fills slots 122 to 136 with F1 to
// F15.
void addRun(Tables& t, int& next, std::string_view prefix, int first, int count) {
    for (int i = 0; i < count; ++i)
        t.names[next++] = std::string(prefix) + std::to_string(first + i);
}

Tables buildTables() {
    Tables t;
    int next = 0;
    for (std::string_view n : kNamedKeys)
        t.names[next++] = std::string(n);
    for (char c = 'A'; c <= 'Z'; ++c)
        t.names[next++] = std::string(1, c);
    addRun(t, next, "Alpha", 0, 10);
    addRun(t, next, "Keypad", 0, 10);
    addRun(t, next, "F", 1, 15);
    addRun(t, next, "Mouse", 0, 7);
    for (int pad = 1; pad <= kPadButtonSlots; ++pad) {
        addRun(t, next, "Joystick" + std::to_string(pad) + "Button", 0, kPadButtonsPerPad);
    }
    addRun(t, next, "JoystickButton", 0, kPadButtonsPerPad);

    for (int i = 0; i < kKeyIdCount; ++i) {
        t.ids[i] = static_cast<KeyId>(i);
        t.byName.emplace(t.names[i], t.ids[i]);
    }
    // Aliases exist only in this lookup: "LeftApple" finds LeftCommand, whose keyName is still
    // "LeftCommand".
    t.byName.emplace("LeftApple", KeyId::LeftCommand);
    t.byName.emplace("RightApple", KeyId::RightCommand);

    // Note that "enter" is the keypad key, while the main one is "return".
    static constexpr std::pair<std::string_view, KeyId> kWords[] = {
        {"space", KeyId::Space},
        {"return", KeyId::Return},
        {"enter", KeyId::KeypadEnter},
        {"escape", KeyId::Escape},
        {"tab", KeyId::Tab},
        {"backspace", KeyId::Backspace},
        {"delete", KeyId::Delete},
        {"insert", KeyId::Insert},
        {"home", KeyId::Home},
        {"end", KeyId::End},
        {"page up", KeyId::PageUp},
        {"page down", KeyId::PageDown},
        {"pause", KeyId::Pause},
        {"up", KeyId::UpArrow},
        {"down", KeyId::DownArrow},
        {"left", KeyId::LeftArrow},
        {"right", KeyId::RightArrow},
        {"left shift", KeyId::LeftShift},
        {"right shift", KeyId::RightShift},
        {"left ctrl", KeyId::LeftControl},
        {"right ctrl", KeyId::RightControl},
        {"left alt", KeyId::LeftAlt},
        {"right alt", KeyId::RightAlt},
    };
    for (auto [word, key] : kWords)
        t.byInputName.emplace(word, key);
    int g = 0;
    for (char c = 'a'; c <= 'z'; ++c) {
        t.generatedInputNames[g] = std::string(1, c);
        // Letters, digits and function keys are consecutive in the enum, so an offset from the
        // first is enough: 'c' gives 76 + 2 = 78.
        t.byInputName.emplace(t.generatedInputNames[g++], static_cast<KeyId>(keyIndex(KeyId::A) + (c - 'a')));
    }
    for (int d = 0; d < 10; ++d) {
        t.generatedInputNames[g] = std::to_string(d);
        t.byInputName.emplace(t.generatedInputNames[g++], static_cast<KeyId>(keyIndex(KeyId::Alpha0) + d));
        // Keypad digits are written "[0]" .. "[9]" to tell them from the top-row digits.
        t.generatedInputNames[g] = "[" + std::to_string(d) + "]";
        t.byInputName.emplace(t.generatedInputNames[g++], static_cast<KeyId>(keyIndex(KeyId::Keypad0) + d));
    }
    for (int f = 1; f <= 15; ++f) {
        t.generatedInputNames[g] = "f" + std::to_string(f);
        t.byInputName.emplace(t.generatedInputNames[g++], static_cast<KeyId>(keyIndex(KeyId::F1) + f - 1));
    }
    return t;
}

const Tables& tables() {
    static const Tables t = buildTables();
    return t;
}

}  // namespace

// None is the answer both for the name "None" and for a name not found. Matching is
// case-sensitive.
KeyId keyIdFromName(std::string_view name) {
    const auto& byName = tables().byName;
    auto it = byName.find(name);
    return it == byName.end() ? KeyId::None : it->second;
}

// The view points into the shared tables, so callers need not copy it; a value out of range gives
// an empty view.
std::string_view keyName(KeyId key) {
    int i = keyIndex(key);
    if (i < 0 || i >= kKeyIdCount)
        return {};
    return tables().names[i];
}

// Ascending and starting with None; the lowest-key searches in InputDevices rely on this order.
std::span<const KeyId> allKeyIds() {
    return tables().ids;
}

// "1" gives Alpha1 and "[1]" gives Keypad1, while "LeftShift" is found only by the fallback.
KeyId keyIdFromInputName(std::string_view name) {
    const auto& byInput = tables().byInputName;
    auto it = byInput.find(name);
    if (it != byInput.end())
        return it->second;
    return keyIdFromName(name);
}

// Pads count from 1 and buttons from 0: pad 2, button 16 gives 144 + 20 + 16 = 180. Without the
// range check, button 20 of pad 1 would name button 0 of pad 2.
KeyId padButtonKey(int pad, int button) {
    if (pad < 1 || pad > kPadButtonSlots || button < 0 || button >= kPadButtonsPerPad)
        return KeyId::None;
    return static_cast<KeyId>(keyIndex(KeyId::Joystick1Button0) + (pad - 1) * kPadButtonsPerPad + button);
}

// Seven buttons occupy 137 to 143; a button 7 would land on Joystick1Button0.
KeyId mouseButtonKey(int button) {
    if (button < 0 || button > 6)
        return KeyId::None;
    return static_cast<KeyId>(keyIndex(KeyId::Mouse0) + button);
}

}  // namespace skid
