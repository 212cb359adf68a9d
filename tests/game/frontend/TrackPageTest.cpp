// The track page: the carousel wraps both ways with the right three thumbnails and the lock on
// locked tracks, and the difficulty button cycles.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "frontend/UIButtons.hpp"
#include "game/frontend/MenuFixture.hpp"
#include "platform/ui/Picture.hpp"
#include "platform/ui/SpriteLibrary.hpp"

namespace frontend_test {
namespace {

// Every helper looks its widget up by scene path when called, so a value read after a press is the
// live one and not a copy kept from before it.
class TrackPageTest : public MenuFixture {
  protected:
    // Opens the menu and jumps straight to page 4, the track page. The frame run afterwards lets
    // the page change settle before widgets are read. The difficulty test calls this once per case
    // after rewriting the store, so it counts on open() showing the store's current contents each
    // time.
    void openTrackPage() {
        open();
        pages().GoToOtherPageWithHisNumber(4);
        frame();
    }
    std::string sprite(const char* widget) {
        return at(std::string("Canvas_MainMenu/Page_Track/") + widget).getComponent<skid::Picture>()->sprite;
    }
    // The previous, selected and next thumbnails by track name.
    std::string thumbnails() {
        // Cuts a sprite name down to its track: the search for '_' starts at index 6, just past
        // "Track_", so "Track_Harbour_Thumbnail" is cut at index 13 and gives "Track_Harbour". A
        // picture without a sprite gives "-", which keeps the three positions apart in the joined
        // text.
        auto name = [&](const char* widget) {
            const std::string s = sprite(widget);
            return s.empty() ? std::string("-") : s.substr(0, s.find('_', 6));
        };
        return name("Img_LastTrack") + " " + name("Img_CurrentTrack") + " " + name("Img_NextTrack");
    }
    bool lockShown() { return at("Canvas_MainMenu/Page_Track/Lock").activeSelf(); }
    // The component carries its own lock flag, b_lock, which the carousel test compares separately
    // from the lock picture.
    UIButtons& buttons() { return *at("TrackSelection").getComponent<UIButtons>(); }
    std::string difficultyText() {
        return at("Canvas_MainMenu/Page_Track/Btn_Difficulty/txt").getComponent<skid::Text>()->text;
    }
};

TEST_F(TrackPageTest, CarouselWrapsBothWaysWithTheNeighbouringThumbnailsAndTheLock) {
    openTrackPage();
    EXPECT_EQ(sprite("Img_CurrentTrack"), "Track_Harbour_Thumbnail");
    EXPECT_FALSE(lockShown());
    EXPECT_FALSE(buttons().b_lock);
    // The rows run in order on one open menu, so each starts from the track the row before it
    // selected. The menu opens on 0: one step back wraps to 2, one step forward wraps to 0 again,
    // and the next rows walk 1, 2 and round once more. Reordering rows changes what is expected of
    // them.
    const struct {
        const char* arrow;
        int selected;
        const char* thumbnails;
        const char* name;
        bool locked;
    } steps[] = {
        {"Btn_LastTrack", 2, "Track_Citadel Track_Ridge Track_Harbour", "Ridge Run", true},
        {"Btn_NextTrack", 0, "Track_Ridge Track_Harbour Track_Citadel", "Harbour Loop", false},
        {"Btn_NextTrack", 1, "Track_Harbour Track_Citadel Track_Ridge", "Citadel Circuit", true},
        {"Btn_NextTrack", 2, "Track_Citadel Track_Ridge Track_Harbour", "Ridge Run", true},
        {"Btn_NextTrack", 0, "Track_Ridge Track_Harbour Track_Citadel", "Harbour Loop", false},
        {"Btn_LastTrack", 2, "Track_Citadel Track_Ridge Track_Harbour", "Ridge Run", true},
    };
    // Indexed by the selected track number, so the order has to match the numbers in the rows: 0
    // Harbour, 1 Citadel, 2 Ridge.
    const char* scenes[] = {"Track_Harbour", "Track_Citadel", "Track_Ridge"};
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.arrow) + " to " + std::to_string(s.selected));
        press(std::string("Canvas_MainMenu/Page_Track/") + s.arrow);
        // The selection is read from the store, which shows that each press writes its choice at
        // once and not when the page is left.
        EXPECT_EQ(store->getInt("LastTableLoaded"), s.selected);
        EXPECT_EQ(thumbnails(), s.thumbnails);
        EXPECT_EQ(sprite("Img_Background"), std::string(scenes[s.selected]) + "_Background");
        EXPECT_EQ(at("Canvas_MainMenu/Page_Track/Txt_TrackName").getComponent<skid::Text>()->text, s.name);
        // The picture and the flag are checked apart, because either could follow the track while
        // the other stayed behind.
        EXPECT_EQ(lockShown(), s.locked);
        EXPECT_EQ(buttons().b_lock, s.locked);
    }
}

// A drawn background is a whole screen of pixels (and a texture as big once shown): the menu keeps
// only the one on show, and lets it go when it closes, so the race after it does not carry them.
TEST_F(TrackPageTest, TheMenuHoldsOnlyTheBackgroundItShowsAndNoneOnceItCloses) {
    // The context keeps only a pointer to this local library, so it is set before the menu opens
    // and has to outlive the menu. The scene.reset() at the end takes the menu down while the
    // library still exists.
    skid::SpriteLibrary sprites;
    context.sprites = &sprites;
    context.assets = &assets;  // the pictures are drawn from the tracks' files
    const char* scenes[] = {"Track_Harbour", "Track_Citadel", "Track_Ridge"};
    // Gives one digit per track in the order of the scenes array, 1 where the library has a sprite
    // of that kind. "010" therefore means that Citadel's is held and the other two are not.
    auto held = [&](const char* kind) {
        std::string marks;
        for (const char* scene : scenes)
            marks += sprites.has(std::string(scene) + kind) ? '1' : '0';
        return marks;
    };
    openTrackPage();
    EXPECT_EQ(held("_Background"), "100");
    EXPECT_EQ(held("_Thumbnail"), "111") << "the small cards stay for the carousel";
    EXPECT_EQ(sprites.size("Track_Harbour_Background"), (skid::Vec2{1280, 720}));
    press("Canvas_MainMenu/Page_Track/Btn_NextTrack");
    EXPECT_EQ(held("_Background"), "010");
    // Two steps back from Citadel pass through Harbour and wrap to Ridge. Harbour's background was
    // drawn on the way, so the check also shows that a picture shown only in passing is let go.
    press("Canvas_MainMenu/Page_Track/Btn_LastTrack");
    press("Canvas_MainMenu/Page_Track/Btn_LastTrack");
    EXPECT_EQ(held("_Background"), "001");
    EXPECT_EQ(sprite("Img_Background"), "Track_Ridge_Background");

    // Switching the object off has to release the background, and switching it on has to bring
    // back the one for the unchanged selection without any arrow press.
    skid::SceneObject& table = at("ScrollMenu_Manager");
    table.setActive(false);
    EXPECT_EQ(held("_Background"), "000") << "the table switched off";
    table.setActive(true);
    EXPECT_EQ(held("_Background"), "001") << "and on again, on the same track";
    // The table is active and holds Ridge's background at this point, so the release has to come
    // from the teardown itself.
    scene.reset();  // the menu closes for a race
    EXPECT_EQ(held("_Background"), "000");
}

TEST_F(TrackPageTest, DifficultyButtonCyclesEasyMediumExpert) {
    // An absent value means that the key is not stored at all. The first press then lands on Easy,
    // not Medium, so a missing choice counts as the one before Easy. For the stored -2, the label
    // shows Easy and the press steps to -1, which wraps to 2, Expert; a plain C++ remainder would
    // leave -1.
    const struct {
        const char* name;
        std::optional<int> stored;
        const char* shownAtOpening;
        std::vector<std::string> afterPresses;
        int storedAfter;
    } cases[] = {
        {"empty store", std::nullopt, "Easy", {"Easy", "Medium", "Expert", "Easy"}, 0},
        // 5 names no difficulty: the label keeps the scene's text; the press stores 6 mod 3.
        {"stored 5", 5, "Easy", {"Easy"}, 0},
        {"stored 2", 2, "Expert", {"Easy", "Medium"}, 1},
        {"stored -2", -2, "Easy", {"Expert"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store lasts for the whole test, and each case leaves a difficulty behind in it, so
        // it is emptied before the next one is set up.
        store->deleteAll();
        if (c.stored)
            store->setInt("DifficultyChoise", *c.stored);
        openTrackPage();
        EXPECT_EQ(difficultyText(), c.shownAtOpening);
        for (std::size_t i = 0; i < c.afterPresses.size(); ++i) {
            press("Canvas_MainMenu/Page_Track/Btn_Difficulty");
            EXPECT_EQ(difficultyText(), c.afterPresses[i]) << "press " << i + 1;
        }
        EXPECT_EQ(store->getInt("DifficultyChoise"), c.storedAfter);
    }
}

TEST_F(TrackPageTest, BackToTheCarPageShowsTheSlotsOfTheModeAndPlayers) {
    // cpuSlotsShown is expected of J2, J3 and J4 alike, while secondArrowsShown covers only the
    // arrows for choosing the second car. The two TimeTrial rows differ just in the label, which
    // follows the player count even while the slot is hidden.
    const struct {
        const char* mode;
        std::optional<int> players;
        bool cpuSlotsShown;
        bool secondArrowsShown;
        const char* secondLabel;
    } cases[] = {
        // A lone run: player 2's arrows would browse a car that never races.
        {"TimeTrial", 2, false, false, "P2"},
        {"TimeTrial", 1, false, false, "CPU"},
        {"Arcade", 2, true, true, "P2"},
        // Neither a known mode nor a player count: the page keeps what it showed.
        {"", std::nullopt, true, true, "P2"},
    };
    // The menu is opened once for all cases, which the last row needs: what it expects to be kept
    // is the state left by the Arcade row before it.
    openTrackPage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        store->setString("Which_GameMode", c.mode);
        if (c.players)
            store->setInt("HowManyPlayers", *c.players);
        else
            store->remove("HowManyPlayers");
        // The mode and player count are written before this press, since going back is what makes
        // the car page pick them up.
        press("Canvas_MainMenu/Page_Track/Btn_Back");
        EXPECT_EQ(shownPages(), "Page_Cars");
        for (const char* slot : {"J2", "J3", "J4"})
            EXPECT_EQ(at(std::string("Canvas_MainMenu/Page_Cars/") + slot).activeSelf(), c.cpuSlotsShown)
                << slot;
        EXPECT_EQ(at("Canvas_MainMenu/Page_Cars/Buttons_Choose_Car").activeSelf(), c.secondArrowsShown);
        EXPECT_EQ(at("Canvas_MainMenu/Page_Cars/J2/TextPlayer2").getComponent<skid::Text>()->text,
                  c.secondLabel);
        // Returns to the track page so that the next case has a Back button to press.
        pages().GoToOtherPageWithHisNumber(4);
        frame();
    }
}

}  // namespace
}  // namespace frontend_test
