/*
 * Checks the KeyId values and the functions that turn names, pad buttons and mouse buttons into
 * them. Binding names must survive the trip to a value and back, apart from two Apple names that
 * share the values of the Command keys. The values must run without gaps from None, as other tests
 * rely on their order and on fixed anchors. Unknown names and numbers out of range must give None,
 * not a neighbouring key.
 */
#include "platform/devices/KeyId.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace skid {
namespace {

// The binding names, written out independently of the implementation's tables.
std::vector<std::string> bindingNames() {
    // These 78 names include None and the aliases LeftApple and RightApple. The loops below add
    // 248 more, for 326 in all.
    std::vector<std::string> names = {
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
        "LeftCommand",  "LeftApple",
        "LeftWindows",  "RightCommand",
        "RightApple",   "RightWindows",
        "AltGr",        "Help",
        "Print",        "SysReq",
        "Break",        "Menu",
    };
    for (char c = 'A'; c <= 'Z'; ++c)
        names.emplace_back(1, c);
    for (int i = 0; i <= 9; ++i)
        names.push_back("Alpha" + std::to_string(i));
    for (int i = 0; i <= 9; ++i)
        names.push_back("Keypad" + std::to_string(i));
    for (int i = 1; i <= 15; ++i)
        names.push_back("F" + std::to_string(i));
    for (int i = 0; i <= 6; ++i)
        names.push_back("Mouse" + std::to_string(i));
    // Eight pads with 20 buttons each give 160 names. The set without a pad number follows
    // separately.
    for (int j = 1; j <= 8; ++j) {
        for (int b = 0; b <= 19; ++b)
            names.push_back("Joystick" + std::to_string(j) + "Button" + std::to_string(b));
    }
    for (int b = 0; b <= 19; ++b)
        names.push_back("JoystickButton" + std::to_string(b));
    return names;
}

TEST(KeyId, EveryBindingNameResolvesAndReportsItself) {
    auto names = bindingNames();
    ASSERT_EQ(names.size(), 326u);
    std::set<KeyId> values;
    for (const auto& name : names) {
        KeyId key = keyIdFromName(name);
        // None is also the answer for an unknown name, so it is the one name allowed to resolve to
        // it.
        if (name != "None") {
            EXPECT_NE(key, KeyId::None) << name;
        }
        values.insert(key);
        // An alias has no value of its own, so it reports the Command name it shares.
        std::string reported = name == "LeftApple"    ? "LeftCommand"
                               : name == "RightApple" ? "RightCommand"
                                                      : name;
        EXPECT_EQ(keyName(key), reported) << name;
    }
    // 326 names less the two aliases.
    EXPECT_EQ(values.size(), 324u);
    EXPECT_EQ(keyIdFromName("LeftApple"), KeyId::LeftCommand);
    EXPECT_EQ(keyIdFromName("RightApple"), KeyId::RightCommand);
}

TEST(KeyId, ValuesAscendFromNoneWithEveryValueNamed) {
    auto all = allKeyIds();
    ASSERT_EQ(all.size(), 324u);
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Each value equals its place in the list, so there are no gaps and the index can be used
        // directly for tables.
        EXPECT_EQ(keyIndex(all[i]), static_cast<int>(i));
        EXPECT_FALSE(keyName(all[i]).empty());
        names.insert(keyName(all[i]));
    }
    EXPECT_EQ(all.front(), KeyId::None);
    // The set drops repeats, so a full count means that no two values share a name.
    EXPECT_EQ(names.size(), 324u);
}

// The enumerators and the name table are two lists that must stay in step; a spread of anchors
// catches a name inserted or dropped anywhere, and pins the documented values.
TEST(KeyId, EnumeratorsMatchNamesAtTheDocumentedValues) {
    struct Case {
        KeyId key;
        const char* name;
        int value;
    };
    // Pad buttons follow 144 + 20 * (pad - 1) + button: pad 2 button 9 is 144 + 20 + 9 = 173.
    // RightApple is listed with the name RightCommand because the two enumerators are one value.
    const Case cases[] = {
        {KeyId::None, "None", 0},
        {KeyId::Backspace, "Backspace", 1},
        {KeyId::LeftArrow, "LeftArrow", 19},
        {KeyId::Tilde, "Tilde", 56},
        {KeyId::LeftCommand, "LeftCommand", 66},
        {KeyId::LeftWindows, "LeftWindows", 67},
        {KeyId::RightApple, "RightCommand", 68},
        {KeyId::Menu, "Menu", 75},
        {KeyId::A, "A", 76},
        {KeyId::Z, "Z", 101},
        {KeyId::Alpha9, "Alpha9", 111},
        {KeyId::Keypad0, "Keypad0", 112},
        {KeyId::F15, "F15", 136},
        {KeyId::Mouse0, "Mouse0", 137},
        {KeyId::Mouse6, "Mouse6", 143},
        {KeyId::Joystick1Button0, "Joystick1Button0", 144},
        {KeyId::Joystick1Button16, "Joystick1Button16", 160},
        {KeyId::Joystick2Button9, "Joystick2Button9", 173},
        {KeyId::Joystick8Button19, "Joystick8Button19", 303},
        {KeyId::JoystickButton0, "JoystickButton0", 304},
        {KeyId::JoystickButton19, "JoystickButton19", 323},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyName(c.key), c.name);
        EXPECT_EQ(keyIndex(c.key), c.value) << c.name;
    }
}

// Binding names must match exactly in case and spacing. The numbered ones are each just outside
// their range, such as Mouse7 and F16.
TEST(KeyId, NamesThatAreNoKeyGiveNone) {
    for (const char* name :
         {"", "leftarrow", "LEFTARROW", "a", " A", "A ", "Joystick1Axis1", "Joystick9Button0",
          "Joystick1Button20", "JoystickButton20", "Mouse7", "F16", "Alpha10"}) {
        EXPECT_EQ(keyIdFromName(name), KeyId::None) << '"' << name << '"';
    }
    // The count itself is one past the last value and has no name.
    EXPECT_EQ(keyName(static_cast<KeyId>(kKeyIdCount)), "");
}

TEST(KeyId, LowerCaseInputNames) {
    // Input names are a looser set: binding names such as LeftShift work too, a bare digit is the
    // top row and one in brackets the keypad. Case is not ignored in general, as Left Shift gives
    // None.
    const std::pair<const char*, KeyId> cases[] = {
        {"r", KeyId::R},
        {"R", KeyId::R},
        {"7", KeyId::Alpha7},
        {"[7]", KeyId::Keypad7},
        {"left shift", KeyId::LeftShift},
        {"LeftShift", KeyId::LeftShift},
        {"space", KeyId::Space},
        {"f12", KeyId::F12},
        {"up", KeyId::UpArrow},
        {"Left Shift", KeyId::None},
        {"rr", KeyId::None},
        {"", KeyId::None},
    };
    for (auto [name, key] : cases)
        EXPECT_EQ(keyIdFromInputName(name), key) << '"' << name << '"';
}

TEST(KeyId, PadAndMouseButtonsByNumber) {
    EXPECT_EQ(padButtonKey(1, 16), KeyId::Joystick1Button16);
    EXPECT_EQ(padButtonKey(2, 9), KeyId::Joystick2Button9);
    EXPECT_EQ(padButtonKey(8, 19), KeyId::Joystick8Button19);
    // Each pair would hit some other key if it were computed without a range check: pad 1 button
    // 20 would land on 164, which is Joystick2Button0, and button -1 on 143, which is Mouse6.
    for (auto [pad, button] : {std::pair{0, 0}, {9, 0}, {1, 20}, {1, -1}}) {
        EXPECT_EQ(padButtonKey(pad, button), KeyId::None) << pad << "/" << button;
    }
    EXPECT_EQ(mouseButtonKey(0), KeyId::Mouse0);
    EXPECT_EQ(mouseButtonKey(6), KeyId::Mouse6);
    // One past Mouse6 is Joystick1Button0 by value, so this limit needs its own check.
    EXPECT_EQ(mouseButtonKey(7), KeyId::None);
}

}  // namespace
}  // namespace skid
