/*
 * Checks how sets of input bindings are built and how they reach the settings store. A set comes
 * from the built-in table or from a defaults asset whose gaps the table fills, and is then written
 * whole or only where keys are absent. The tests flatten each set to an ordered list of key and
 * value pairs and compare it with a table written out by hand. Assets are generated with entries
 * that name their own player, device and index, so a wrong read shows up in the value itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "input/DefaultInputsValues.hpp"
#include "input/InputBindings.hpp"
#include "platform/engine/Log.hpp"
#include "platform/storage/SettingsStore.hpp"

namespace {

using KeyValues = std::vector<std::pair<std::string, std::string>>;

// Keeps the order of the bindings, so that comparing two lists checks the order in which they are
// written as well as their contents.
KeyValues keyValues(const std::vector<InputBinding>& bindings) {
    KeyValues out;
    for (const auto& b : bindings)
        out.emplace_back(b.key(), b.value);
    return out;
}

// player 1 Pad, player 1 Desktop, player 2 Pad, player 2 Desktop; each Left .. Pause.
const KeyValues kBuiltIn = {
    {"PP_1_Pad_Left", "Joystick1Axis1"},
    {"PP_1_Pad_Right", "Joystick1Axis1"},
    {"PP_1_Pad_Acceleration", "Joystick1Axis6"},
    {"PP_1_Pad_Break", "Joystick1Axis5"},
    {"PP_1_Pad_Other", ""},
    {"PP_1_Pad_Respawn", "Joystick1Button19"},
    {"PP_1_Pad_Validate", "Joystick1Button16"},
    {"PP_1_Pad_Back", "Joystick1Button17"},
    {"PP_1_Pad_Pause", "Joystick1Button9"},
    {"PP_1_Desktop_Left", "LeftArrow"},
    {"PP_1_Desktop_Right", "RightArrow"},
    {"PP_1_Desktop_Acceleration", "UpArrow"},
    {"PP_1_Desktop_Break", "DownArrow"},
    {"PP_1_Desktop_Other", ""},
    {"PP_1_Desktop_Respawn", "H"},
    {"PP_1_Desktop_Validate", ""},
    {"PP_1_Desktop_Back", ""},
    {"PP_1_Desktop_Pause", ""},
    {"PP_2_Pad_Left", "Joystick2Axis1"},
    {"PP_2_Pad_Right", "Joystick2Axis1"},
    {"PP_2_Pad_Acceleration", "Joystick2Axis6"},
    {"PP_2_Pad_Break", "Joystick2Axis5"},
    {"PP_2_Pad_Other", ""},
    {"PP_2_Pad_Respawn", "Joystick2Button19"},
    {"PP_2_Pad_Validate", "Joystick2Button16"},
    {"PP_2_Pad_Back", "Joystick2Button17"},
    {"PP_2_Pad_Pause", "Joystick2Button9"},
    {"PP_2_Desktop_Left", "S"},
    {"PP_2_Desktop_Right", "F"},
    {"PP_2_Desktop_Acceleration", "E"},
    {"PP_2_Desktop_Break", "D"},
    {"PP_2_Desktop_Other", ""},
    {"PP_2_Desktop_Respawn", "C"},
    {"PP_2_Desktop_Validate", ""},
    {"PP_2_Desktop_Back", ""},
    {"PP_2_Desktop_Pause", ""},
};

// Every list entry names its player, device and index, so a test can see which ones were read.
std::vector<std::string> labelled(const std::string& prefix, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.push_back(prefix + std::to_string(i));
    return out;
}

// Gives every player lists of the same two lengths, with entries such as "d1_0" for player 1's
// first desktop input and "g2_8" for player 2's ninth gamepad input. A count below 2 for players
// leaves player 2 out altogether.
DefaultInputsValues assetWithLists(int desktopCount, int gamepadCount, int players = 2) {
    DefaultInputsValues asset;
    asset.assetName = "TestDefaults";
    asset.ListOfInputs.resize(players);
    for (int p = 0; p < players; ++p) {
        asset.ListOfInputs[p].Desktop = labelled("d" + std::to_string(p + 1) + "_", desktopCount);
        asset.ListOfInputs[p].Gamepad = labelled("g" + std::to_string(p + 1) + "_", gamepadCount);
    }
    return asset;
}

TEST(InputBindingsTest, BuiltInTableHoldsThe36ValuesInTheWrittenOrder) {
    // Two players, two devices and nine actions make 36 entries. The comparison is of whole
    // vectors, so an entry out of place fails as surely as a wrong value.
    EXPECT_EQ(keyValues(InputBindings::builtInDefaults()), kBuiltIn);
}

TEST(InputBindingsTest, AssetSuppliesTheReadEntriesAndTheRestIsUnboundWhateverTheAssetHolds) {
    // Nine entries per list is more than is read. Index 4 of each list and 6 to 8 of the desktop
    // lists hold labels that must not turn up in the result, so "d1_6" exists but is not used for
    // PP_1_Desktop_Validate.
    const DefaultInputsValues asset = assetWithLists(9, 9);
    const KeyValues written = keyValues(InputBindings::fromAsset(asset));
    ASSERT_EQ(written.size(), kBuiltIn.size());
    for (std::size_t i = 0; i < written.size(); ++i)
        EXPECT_EQ(written[i].first, kBuiltIn[i].first) << "same order as the built-in table";

    const KeyValues expectedP1 = {
        {"PP_1_Pad_Left", "g1_0"},      {"PP_1_Pad_Right", "g1_1"},     {"PP_1_Pad_Acceleration", "g1_2"},
        {"PP_1_Pad_Break", "g1_3"},     {"PP_1_Pad_Other", ""},         {"PP_1_Pad_Respawn", "g1_5"},
        {"PP_1_Pad_Validate", "g1_6"},  {"PP_1_Pad_Back", "g1_7"},      {"PP_1_Pad_Pause", "g1_8"},
        {"PP_1_Desktop_Left", "d1_0"},  {"PP_1_Desktop_Right", "d1_1"}, {"PP_1_Desktop_Acceleration", "d1_2"},
        {"PP_1_Desktop_Break", "d1_3"}, {"PP_1_Desktop_Other", ""},     {"PP_1_Desktop_Respawn", "d1_5"},
        {"PP_1_Desktop_Validate", ""},  {"PP_1_Desktop_Back", ""},      {"PP_1_Desktop_Pause", ""},
    };
    // The first 18 entries are player 1's: nine for the pad, then nine for the desktop.
    EXPECT_EQ(KeyValues(written.begin(), written.begin() + 18), expectedP1);
    // Player 2's half starts at 18 with the pad. Its desktop part starts at 27, and Respawn is the
    // sixth action there, which gives 32.
    EXPECT_EQ(written[18], (std::pair<std::string, std::string>{"PP_2_Pad_Left", "g2_0"}));
    EXPECT_EQ(written[32], (std::pair<std::string, std::string>{"PP_2_Desktop_Respawn", "d2_5"}));
}

TEST(InputBindingsTest, ShortAssetListsAreFilledFromTheBuiltInTableWithALogLine) {
    struct Case {
        const char* name;
        DefaultInputsValues asset;
        std::vector<std::pair<std::string, std::string>> expected;  // a few telling cells
    };
    std::vector<Case> cases;
    // The highest index read is 5 for the desktop and 8 for the gamepad, so lengths of 6 and 9 are
    // just enough, and nothing is filled or logged.
    cases.push_back({"minimal lengths need no filling",
                     assetWithLists(6, 9),
                     {{"PP_1_Desktop_Respawn", "d1_5"}, {"PP_2_Pad_Pause", "g2_8"}}});
    // Filling goes entry by entry, not list by list: index 3 still comes from the asset, while
    // Respawn at 5 and Pause at 8 lie past the end and come from the table.
    cases.push_back({"gamepad list of 4",
                     assetWithLists(6, 4),
                     {{"PP_1_Pad_Break", "g1_3"},
                      {"PP_1_Pad_Respawn", "Joystick1Button19"},
                      {"PP_2_Pad_Pause", "Joystick2Button9"}}});
    // A missing player takes the table's values for both devices, while player 1 keeps the
    // asset's.
    cases.push_back(
        {"player 2 missing",
         assetWithLists(6, 9, 1),
         {{"PP_1_Pad_Left", "g1_0"}, {"PP_2_Desktop_Left", "S"}, {"PP_2_Pad_Left", "Joystick2Axis1"}}});
    cases.push_back({"no players at all",
                     assetWithLists(0, 0, 0),
                     {{"PP_1_Desktop_Left", "LeftArrow"}, {"PP_2_Desktop_Respawn", "C"}}});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        skid::Log::Capture log;
        const KeyValues written = keyValues(InputBindings::fromAsset(c.asset));
        ASSERT_EQ(written.size(), 36u);
        for (const auto& [key, value] : c.expected) {
            auto it =
                std::find_if(written.begin(), written.end(), [&](const auto& kv) { return kv.first == key; });
            // Stops the test when the key is absent, since the next line reads through the
            // iterator.
            ASSERT_NE(it, written.end()) << key;
            EXPECT_EQ(it->second, value) << key;
        }
        // The name of the first case doubles as its flag, so renaming that case means changing the
        // text here too.
        const bool filled = std::string(c.name) != "minimal lengths need no filling";
        EXPECT_EQ(log.contains("Zorvel : The input defaults asset 'TestDefaults' lacks"), filled);
    }
}

TEST(InputBindingsTest, WritingASetStoresEveryKeyAndMarksTheSetPresent) {
    auto store = skid::SettingsStore::openInMemory();
    EXPECT_FALSE(InputBindings::hasBindings(*store));
    InputBindings::write(*store, InputBindings::builtInDefaults());
    EXPECT_TRUE(InputBindings::hasBindings(*store));
    // Actions with nothing bound are stored as well, so the count is the full 36 and the loop can
    // ask for every key.
    EXPECT_EQ(store->keys().size(), 36u);
    for (const auto& [key, value] : kBuiltIn) {
        EXPECT_TRUE(store->hasKey(key)) << key;
        EXPECT_EQ(store->getString(key), value) << key;
    }
}

// Stores written before the fire keys existed get them on their own, without touching the rest.
TEST(InputBindingsTest, FireDefaultsFillOnlyAbsentKeys) {
    auto store = skid::SettingsStore::openInMemory();
    InputBindings::write(*store, InputBindings::builtInDefaults());
    // Stands for a fire key the player has already remapped, written before the defaults are
    // filled in.
    store->setString("PP_2_Pad_Fire", "Joystick2Button4");
    InputBindings::writeMissing(*store, InputBindings::fireDefaults());
    // The 36 bindings, the remapped fire key and the three fire keys that were absent make 40.
    EXPECT_EQ(store->keys().size(), 40u);
    EXPECT_EQ(store->getString("PP_1_Desktop_Fire"), "Space");
    EXPECT_EQ(store->getString("PP_2_Desktop_Fire"), "LeftShift");
    EXPECT_EQ(store->getString("PP_1_Pad_Fire"), "Joystick1Button18");
    EXPECT_EQ(store->getString("PP_2_Pad_Fire"), "Joystick2Button4") << "a remapped fire key stays";
    EXPECT_EQ(store->getString("PP_1_Desktop_Left"), "LeftArrow");
}

}  // namespace
