/*
 * Runs a table of stored key names through KeyLookup::FindTheKeyId and checks both the KeyId that
 * comes back and whether a warning was logged. "None" and an empty name give KeyId::None quietly,
 * while a name that matches no key gives the same KeyId::None with a warning, so the log is what
 * tells an unbound action from a bad name.
 */
#include <gtest/gtest.h>

#include "input/KeyLookup.hpp"
#include "platform/engine/Log.hpp"

namespace {

using skid::KeyId;

TEST(KeyLookupTest, StoredNamesTurnIntoKeysExactlyOrNone) {
    struct Case {
        const char* stored;
        KeyId key;
        bool logged;
    };
    const Case cases[] = {
        {"LeftArrow", KeyId::LeftArrow, false},
        {"H", KeyId::H, false},
        {"S", KeyId::S, false},
        {"Alpha7", KeyId::Alpha7, false},
        {"Joystick1Button19", KeyId::Joystick1Button19, false},
        {"JoystickButton3", KeyId::JoystickButton3, false},
        {"Mouse0", KeyId::Mouse0, false},
        {"Break", KeyId::Break, false},
        // Two names of one key both find it.
        {"LeftApple", KeyId::LeftCommand, false},
        {"RightCommand", KeyId::RightCommand, false},
        {"None", KeyId::None, false},
        // Unbound.
        {"", KeyId::None, false},
        // Wrong case, axis names and stray blanks name no key.
        {"leftarrow", KeyId::None, true},
        {"h", KeyId::None, true},
        {"Joystick1Axis1", KeyId::None, true},
        {" H", KeyId::None, true},
        {"Joystick9Button0", KeyId::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // A new capture for each case, so a warning from one name can't count for the next.
        skid::Log::Capture log;
        EXPECT_EQ(KeyLookup::FindTheKeyId(c.stored), c.key);
        EXPECT_EQ(log.count(skid::LogLevel::Warning) > 0, c.logged);
    }
}

}  // namespace
