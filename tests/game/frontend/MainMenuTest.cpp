// What the menu stores when it opens and when its mode and player buttons are pressed: first-run
// seeding of the leaderboards and locks, the selected track kept in range, and the active choices.
#include <gtest/gtest.h>

#include "frontend/MainMenu.hpp"
#include "frontend/MainMenuManageChooses.hpp"
#include "game/frontend/MenuFixture.hpp"
#include "platform/engine/Log.hpp"

namespace frontend_test {
namespace {

class MainMenuTest : public MenuFixture {
  protected:
    // Looked up on each call, because open() replaces the scene and a reference kept from before
    // would dangle.
    MainMenu& table() { return *at("ScrollMenu_Manager").getComponent<MainMenu>(); }
    // Reads the mark's own active flag, so the answer does not depend on whether Page_Mode is the
    // page being shown.
    bool marked(const std::string& button) {
        return at("Canvas_MainMenu/Page_Mode/" + button + "/Mark").activeSelf();
    }
};

TEST_F(MainMenuTest, FirstOpeningSeedsLeaderboardsAndLocksAndLogsIt) {
    // The capture has to exist before open(), as the message is logged during opening.
    skid::Log::Capture log;
    open();
    EXPECT_TRUE(log.contains("Start for the first Time"));
    // The key is checked as well as the value, so a default returned for an absent key cannot pass
    // for a stored 0.
    EXPECT_TRUE(store->hasKey("LastTableLoaded"));
    EXPECT_EQ(store->getInt("LastTableLoaded"), 0);
    EXPECT_EQ(table().CurrentScene, 0);
    // Each entry has four fields: a name, a number, an empty field and the number again. A comma
    // follows every field, the last one included.
    EXPECT_EQ(store->getString("Track_Harbour_Lead"), "ACE,62500,,62500,MAX,68250,,68250,ZOE,74900,,74900,");
    for (const char* track : {"Track_Citadel", "Track_Ridge"})
        EXPECT_FALSE(store->getString(std::string(track) + "_Lead").empty()) << track;
    EXPECT_EQ(store->getString("Track_Harbour_Lock"), "Unlocked") << "the first track is open";
    EXPECT_FALSE(store->hasKey("Track_Citadel_Lock")) << "the others stay locked";
    EXPECT_FALSE(at("Canvas_MainMenu/Page_Track/Lock").activeSelf());
    EXPECT_EQ(at("Canvas_MainMenu/Page_Track/Txt_TrackName").getComponent<skid::Text>()->text,
              "Harbour Loop");
}

TEST_F(MainMenuTest, LaterOpeningsKeepStoredBoardsAndReopenTracksMarkedOpen) {
    store->setInt("LastTableLoaded", 1);
    store->setString("Track_Harbour_Lead", "Ann,1000,,1000,");
    // Stored as locked on purpose: finding "Unlocked" afterwards proves that opening wrote it
    // again.
    store->setString("Track_Harbour_Lock", "Locked");
    skid::Log::Capture log;
    open();
    EXPECT_FALSE(log.contains("Start for the first Time"));
    EXPECT_EQ(store->getString("Track_Harbour_Lead"), "Ann,1000,,1000,");
    EXPECT_FALSE(store->hasKey("Track_Citadel_Lead")) << "seeded only on the first run";
    EXPECT_EQ(store->getString("Track_Harbour_Lock"), "Unlocked");
    EXPECT_EQ(table().CurrentScene, 1);
    EXPECT_TRUE(at("Canvas_MainMenu/Page_Track/Lock").activeSelf()) << "track 1 is locked";
}

TEST_F(MainMenuTest, StoredTrackBeyondTheTableIsBroughtBackToTheFirst) {
    // Three tracks make 0 to 2 valid, so 3 is the first index past the end. The store lives on
    // between rounds while each open() loads a new scene, so every round puts in its bad value
    // again.
    for (int stored : {3, 17, -1}) {
        SCOPED_TRACE(stored);
        store->setInt("LastTableLoaded", stored);
        open();
        EXPECT_EQ(table().CurrentScene, 0);
        EXPECT_EQ(store->getInt("LastTableLoaded"), 0);
        EXPECT_EQ(at("Canvas_MainMenu/Page_Track/Txt_TrackName").getComponent<skid::Text>()->text,
                  "Harbour Loop");
    }
}

TEST_F(MainMenuTest, ModeAndPlayerButtonsStoreTheirChoiceAndMarkIt) {
    open();
    // Nothing is stored yet, so this press has to fill in the default mode and player count, which
    // the marks then show.
    press("Canvas_MainMenu/Page_Main/Btn_Play");
    EXPECT_EQ(store->getString("Which_GameMode"), "Arcade") << "stored when nothing was chosen yet";
    EXPECT_EQ(store->getInt("HowManyPlayers"), 1);
    EXPECT_TRUE(marked("Btn_Arcade"));
    EXPECT_TRUE(marked("Btn_OnePlayer"));
    EXPECT_FALSE(marked("Btn_TimeTrial"));
    EXPECT_FALSE(marked("Btn_TwoPlayers"));
    press("Canvas_MainMenu/Page_Mode/Btn_TimeTrial");
    press("Canvas_MainMenu/Page_Mode/Btn_TwoPlayers");
    EXPECT_EQ(store->getString("Which_GameMode"), "TimeTrial");
    EXPECT_EQ(store->getInt("HowManyPlayers"), 2);
    EXPECT_TRUE(marked("Btn_TimeTrial"));
    EXPECT_FALSE(marked("Btn_Arcade"));
    EXPECT_TRUE(marked("Btn_TwoPlayers"));
    EXPECT_FALSE(marked("Btn_OnePlayer"));
    // The track page is not open at this point. The flags of its buttons follow the mode as soon
    // as it is chosen.
    EXPECT_TRUE(at("Canvas_MainMenu/Page_Track/Btn_Leaderboard").activeSelf())
        << "TimeTrial shows best times";
    EXPECT_FALSE(at("Canvas_MainMenu/Page_Track/Btn_Difficulty").activeSelf());

    auto& chooses = *at("MenuController").getComponent<MainMenuManageChooses>();
    // Called directly to pass texts that match no choice. "arcade" differs from "Arcade" only in
    // case, so the match must be exact.
    chooses.Choose_Solo_Or_Multi("Trio");
    chooses.Choose_GameMode("arcade");
    EXPECT_EQ(store->getInt("HowManyPlayers"), 2) << "other texts store nothing";
    EXPECT_EQ(store->getString("Which_GameMode"), "TimeTrial");
    // The way back: the two track page buttons must swap again.
    press("Canvas_MainMenu/Page_Mode/Btn_Arcade");
    EXPECT_FALSE(at("Canvas_MainMenu/Page_Track/Btn_Leaderboard").activeSelf());
    EXPECT_TRUE(at("Canvas_MainMenu/Page_Track/Btn_Difficulty").activeSelf());
}

}  // namespace
}  // namespace frontend_test
