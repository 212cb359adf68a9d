// The menu's page stack: which page opens first, and every page reachable and left again by its
// buttons, with a control of the shown page focused.
#include <gtest/gtest.h>

#include "frontend/MenuPage.hpp"
#include "game/frontend/MenuFixture.hpp"

namespace frontend_test {
namespace {

class MenuPagesTest : public MenuFixture {};

TEST_F(MenuPagesTest, OpensOnTheFirstPageOrAfterARaceOnTheAfterRacePageOnce) {
    // Set before open(), because the flag decides which page comes up first.
    store->setInt("WeAreOnTrack", 1);
    open();
    EXPECT_EQ(shownPages(), "Page_AfterRace");
    EXPECT_EQ(pages().CurrentPage, 2);
    EXPECT_EQ(focused(), "Btn_RaceAgain on Page_AfterRace");
    EXPECT_TRUE(store->hasKey("WeAreOnTrack"));
    EXPECT_EQ(store->getInt("WeAreOnTrack"), 0);

    // A new scene over the same store. The first opening has set the flag to 0, so this one starts
    // on the main page.
    open();
    EXPECT_EQ(shownPages(), "Page_Main");
    EXPECT_EQ(pages().CurrentPage, 0);
    EXPECT_EQ(focused(), "Btn_Play on Page_Main");
}

TEST_F(MenuPagesTest, ButtonsWalkThePagesAndFocusEachPagesFirstControl) {
    open();
    // One click and its outcome. The focus text has the form focused() builds: the control's name,
    // "on", and its parent's name.
    struct Step {
        const char* button;
        const char* page;
        const char* focus;
    };
    // The rows form one walk, each button lying on the page the row before it opened, so they
    // cannot be reordered. The remapping page's first control sits in a column, which is why its
    // row names Column_J1 and not the page.
    const Step walk[] = {
        {"Canvas_MainMenu/Page_Main/Btn_Play", "Page_Mode", "Btn_Next on Page_Mode"},
        {"Canvas_MainMenu/Page_Mode/Btn_Next", "Page_Cars", "Btn_P1_Next on Page_Cars"},
        {"Canvas_MainMenu/Page_Cars/Btn_Next", "Page_Track", "Btn_Play on Page_Track"},
        {"Canvas_MainMenu/Page_Track/Btn_Back", "Page_Cars", "Btn_P1_Next on Page_Cars"},
        {"Canvas_MainMenu/Page_Cars/Btn_Back", "Page_Mode", "Btn_Next on Page_Mode"},
        {"Canvas_MainMenu/Page_Mode/Btn_Back", "Page_Main", "Btn_Play on Page_Main"},
        {"Canvas_MainMenu/Page_Main/Btn_Options", "Page_Options", "Btn_Controls on Page_Options"},
        {"Canvas_MainMenu/Page_Options/Btn_Controls", "Page_Remap", "Btn_Left_J1 on Column_J1"},
        {"Canvas_MainMenu/Page_Remap/Btn_Back", "Page_Options", "Btn_Controls on Page_Options"},
        {"Canvas_MainMenu/Page_Options/Btn_Back", "Page_Main", "Btn_Play on Page_Main"},
        {"Canvas_MainMenu/Page_Main/Btn_Garage", "Page_Record", "Btn_Video on Page_Record"},
        {"Canvas_MainMenu/Page_Record/Btn_Back", "Page_Main", "Btn_Play on Page_Main"},
    };
    for (const Step& s : walk) {
        SCOPED_TRACE(s.button);
        // A click: the remapping page takes keys as bindings.
        click(s.button);
        // shownPages() joins the names of all active pages, so a page left open by mistake would
        // fail this too.
        EXPECT_EQ(shownPages(), s.page);
        EXPECT_EQ(focused(), s.focus);
    }
}

TEST_F(MenuPagesTest, PageNumbersTheCodeOpensAreTheFirstAfterRaceAndLoadingPages) {
    open();
    // Ten pages are numbered 0 to 9. A wrong count ends the test before the lines below
    // dereference a page that may not be there.
    ASSERT_EQ(pages().pageCount(), 10);
    EXPECT_EQ(pages().page(0)->object().name(), "Page_Main");
    EXPECT_EQ(pages().page(2)->object().name(), "Page_AfterRace");
    EXPECT_EQ(pages().page(9)->object().name(), "Page_Loading");
    for (int i = 0; i < pages().pageCount(); ++i)
        EXPECT_NE(pages().page(i)->object().getComponent<MenuPage>(), nullptr) << "page " << i;
}

}  // namespace
}  // namespace frontend_test
