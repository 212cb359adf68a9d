// Page switches of Menu_Manager on three bare pages: the shown page is active and interactable, the
// left one hidden; a panel outside the list is shown without becoming the current page.
#include <gtest/gtest.h>

#include "frontend/Menu_Manager.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/ui/PanelGroup.hpp"
#include "support/TestWorld.hpp"

namespace frontend_test {
namespace {

// Three inactive pages in the manager's list, plus a panel with the same component that is left
// out of it. The pages start inactive so that each test decides what is open before world.start().
class Menu_ManagerTest : public ::testing::Test {
  protected:
    Menu_ManagerTest() {
        skid::SceneObject& canvas = world.scene().createObject("Canvas_MainMenu");
        menu = &canvas.addComponent<Menu_Manager>();
        for (const char* name : {"P0", "P1", "P2"}) {
            skid::SceneObject& p = world.scene().createObject(name, &canvas);
            p.setActive(false);
            menu->List_GroupCanvas.items.push_back(&p.addComponent<skid::PanelGroup>());
        }
        skid::SceneObject& o = world.scene().createObject("Outside", &canvas);
        o.setActive(false);
        outside = &o.addComponent<skid::PanelGroup>();
    }
    skid::PanelGroup& page(int i) { return *menu->List_GroupCanvas[i]; }
    // shown() and hidden() each ask for all four settings, so a page that was switched only
    // halfway is neither. That is why hidden() is not simply the opposite of shown().
    static bool shown(const skid::PanelGroup& p) {
        return p.object().activeSelf() && p.interactable && p.blocksPointer && p.opacity == 1;
    }
    static bool hidden(const skid::PanelGroup& p) {
        return !p.object().activeSelf() && !p.interactable && !p.blocksPointer && p.opacity == 0;
    }

    skid::test::TestWorld world;
    Menu_Manager* menu = nullptr;
    skid::PanelGroup* outside = nullptr;
};

TEST_F(Menu_ManagerTest, StartTakesTheFirstActivePageAsCurrent) {
    // Activated before world.start(), since the manager looks for the active page when it starts.
    // Page 2 being hidden by the switch below confirms that it was taken as current.
    page(2).object().setActive(true);
    world.start();
    world.runFrame();
    EXPECT_EQ(menu->CurrentPage, 2);
    menu->GoToOtherPageWithHisNumber(1);
    EXPECT_TRUE(hidden(page(2)));
    EXPECT_TRUE(shown(page(1)));
    EXPECT_EQ(menu->CurrentPage, 1);
}

TEST_F(Menu_ManagerTest, SwitchToTheShownPageLeavesItShown) {
    world.start();
    menu->GoToOtherPageWithHisNumber(0);
    // The page to leave and the page to show are the same here. Hiding after showing would leave
    // the menu blank.
    menu->GoToOtherPage(&page(0));
    EXPECT_TRUE(shown(page(0)));
    EXPECT_EQ(menu->CurrentPage, 0);
}

TEST_F(Menu_ManagerTest, PanelOutsideTheListIsShownButTheNextSwitchHidesTheOldPage) {
    world.start();
    menu->GoToOtherPageWithHisNumber(1);
    menu->GoToOtherPage(outside);
    EXPECT_TRUE(shown(*outside));
    EXPECT_TRUE(hidden(page(1)));
    // The index stays on 1 although page 1 is now hidden. The next switch therefore leaves page 1
    // again and never touches the outside panel.
    EXPECT_EQ(menu->CurrentPage, 1);
    menu->GoToOtherPageWithHisNumber(2);
    EXPECT_TRUE(shown(*outside)) << "the panel was never the current page";
    EXPECT_TRUE(shown(page(2)));
}

TEST_F(Menu_ManagerTest, UnknownPageNumberChangesNothing) {
    world.start();
    menu->GoToOtherPageWithHisNumber(1);
    // Only 0 to 2 exist. The number must be checked before the current page is hidden, or nothing
    // would be left on screen.
    menu->GoToOtherPageWithHisNumber(7);
    EXPECT_TRUE(shown(page(1)));
    EXPECT_EQ(menu->CurrentPage, 1);
}

}  // namespace
}  // namespace frontend_test
