/*
 * Checks how the selection moves between buttons by arrow keys, stick and d-pad, and how a submit
 * key clicks the selected one. Input is scripted by frame number: a test schedules taps or
 * presses, runs the world through those frames, and then reads the selected name or the recorded
 * button calls. The tests choose the starting selection explicitly, except where the start rule
 * itself is tested. Scheduling has to come before the frame it names is run.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "UiTestWorld.hpp"
#include "platform/ui/PanelGroup.hpp"

namespace skid::test {
namespace {

// A 2x2 grid:  TL TR
//              BL BR    plus Far, well to the right of TR.
class MenuFocusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tl = &ui.button("TL", {100, 400});
        tr = &ui.button("TR", {300, 400});
        bl = &ui.button("BL", {100, 300});
        br = &ui.button("BR", {300, 300});
        far = &ui.button("Far", {900, 420});
        // The scene starts before the selection is set, so each test begins with a running focus
        // service and TL selected.
        ui.start();
        ui.focus->setSelected(&tl->object());
    }
    UiTestWorld ui;
    // These point at components living in ui's scene and are not owned here.
    Button *tl, *tr, *bl, *br, *far;
};

// One row per input device, so that the same list of moves can be played through each of them. The
// steps are lambdas without captures, which convert to this plain function pointer.
struct Source {
    const char* name;
    // Schedules one step of the given direction (x, y in -1, 0, 1) at `frame`.
    void (*step)(ScriptedInput&, int frame, int x, int y);
};

// Horizontal wins when both are set, and (0, 0) would come out as down, so callers pass exactly
// one non-zero direction.
KeyId arrow(int x, int y) {
    return x > 0 ? KeyId::RightArrow : x < 0 ? KeyId::LeftArrow : y > 0 ? KeyId::UpArrow : KeyId::DownArrow;
}

const Source kSources[] = {
    {"arrows", [](ScriptedInput& s, int f, int x, int y) { s.tap(f, arrow(x, y)); }},
    {"stick",
     [](ScriptedInput& s, int f, int x, int y) {
         // A positive value means right on the first axis and up on the second.
         s.axis(f, x ? "Joystick1Axis1" : "Joystick1Axis2", static_cast<float>(x ? x : y));
         // The axis goes back to zero on the next frame; left tilted, it would count as a held
         // direction and the next step would not be a fresh push.
         s.axis(f + 1, x ? "Joystick1Axis1" : "Joystick1Axis2", 0);
     }},
    {"d-pad",
     [](ScriptedInput& s, int f, int x, int y) {
         const int b = x > 0   ? GamepadLayout::kDpadRight
                       : x < 0 ? GamepadLayout::kDpadLeft
                       : y > 0 ? GamepadLayout::kDpadUp
                               : GamepadLayout::kDpadDown;
         // The layout constants are button numbers, so they are added to the first button's key to
         // get the one to tap.
         s.tap(f, static_cast<KeyId>(static_cast<int>(KeyId::Joystick1Button0) + b));
     }},
};

TEST_F(MenuFocusTest, ArrowsStickAndPadMoveToTheNearestControlThatWay) {
    for (const Source& src : kSources) {
        SCOPED_TRACE(src.name);
        ui.focus->setSelected(&tl->object());
        const int f0 = ui.script.frame();
        ui.script.connectGamepad(f0, 1, "Pad");
        const int moves[][2] = {{0, -1}, {1, 0}, {0, 1}, {1, 0}, {-1, 0}};
        // The path goes around the grid from TL: down, right, up, then right again out to Far and
        // left back to TR. Each move starts from the result of the one before, so a wrong step
        // tends to upset those after it.
        const char* expected[] = {"BL", "BR", "TR", "Far", "TR"};
        for (int i = 0; i < 5; ++i) {
            // Steps lie three frames apart, at f0 + 1, f0 + 4 and so on, which leaves time for the
            // release before the next push.
            src.step(ui.script, f0 + 1 + 3 * i, moves[i][0], moves[i][1]);
            ui.runThrough(f0 + 1 + 3 * i);
            EXPECT_EQ(ui.selectedName(), expected[i]) << "move " << i;
        }
        // The pad is taken away and two frames pass, so the next device starts with its own
        // connection and no leftover input.
        ui.script.disconnectGamepad(ui.script.frame(), 1);
        ui.frames(2);
    }
}

TEST_F(MenuFocusTest, NoMoveWhenNothingLiesThatWayOrNothingIsSelected) {
    ui.script.tap(1, KeyId::LeftArrow);
    ui.runThrough(2);
    EXPECT_EQ(ui.selectedName(), "TL");
    // With no selection there is no place to move from, and an arrow key does not pick a control
    // by itself.
    ui.focus->setSelected(nullptr);
    ui.script.tap(3, KeyId::DownArrow);
    ui.runThrough(4);
    EXPECT_EQ(ui.selectedName(), "none");
}

// Frames without UI input do not look at the widgets; the next move must still see where they are now.
TEST_F(MenuFocusTest, MovesSeeControlsWhereTheyAreNotWhereTheyWereLastLookedAt) {
    ui.script.tap(1, KeyId::RightArrow);
    ui.runThrough(2);
    ASSERT_EQ(ui.selectedName(), "TR");
    ui.frames(3);
    // BR moves from below TR to a place between TR at x 300 and Far at x 900. It is now the
    // nearest on the right; working from the old positions would select Far.
    br->object().transform().setLocalPosition({500, 400, 0});
    ui.frames(2);
    const int f = ui.script.frame() + 1;
    ui.script.tap(f, KeyId::RightArrow);
    ui.runThrough(f);
    EXPECT_EQ(ui.selectedName(), "BR");
}

// The scene's first live focus service in scene order moves the selection; the others wait.
TEST_F(MenuFocusTest, OnlyTheFirstLiveFocusServiceNavigates) {
    ui.focus->setEnabled(false);
    ui.script.tap(1, KeyId::DownArrow);
    ui.runThrough(2);
    EXPECT_EQ(ui.selectedName(), "TL") << "a disabled focus service moved the selection";
    ui.focus->setEnabled(true);

    SceneObject& second = ui.scene().createObject("SecondEventSystem");
    MenuFocus& other = second.addComponent<MenuFocus>();
    // Both start a row up; the one that navigates ends a row down. Names: first / second.
    const auto down = [&] {
        // The two services start on different buttons, so the result shows which one moved: "BL /
        // TR" means the first, "TL / BR" the second. Both or neither moving would give a third or
        // fourth text.
        ui.focus->setSelected(&tl->object());
        other.setSelected(&tr->object());
        const int f = ui.script.frame() + 1;
        ui.script.tap(f, KeyId::DownArrow);
        ui.runThrough(f);
        return ui.selectedName() + " / " + other.selected()->name();
    };
    EXPECT_EQ(down(), "BL / TR");
    // Switching off the object that holds the service counts the same as disabling the service,
    // which is tried further down.
    ui.events->setActive(false);
    EXPECT_EQ(down(), "TL / BR");
    // The first service takes over again once it is live, so the choice depends on scene order and
    // not on which one was active last.
    ui.events->setActive(true);
    EXPECT_EQ(down(), "BL / TR");
    ui.focus->setEnabled(false);
    EXPECT_EQ(down(), "TL / BR");
    ui.focus->setEnabled(true);
    EXPECT_EQ(down(), "BL / TR");

    // The first service goes with its object, so from here on only the second one and the UI's own
    // answer are used.
    ui.scene().destroy(*ui.events);
    ui.frame();
    ASSERT_EQ(ui.ui().focus(), &other);
    other.setSelected(&tr->object());
    const int f = ui.script.frame() + 1;
    ui.script.tap(f, KeyId::DownArrow);
    ui.runThrough(f);
    EXPECT_EQ(other.selected()->name(), "BR");
    ui.scene().destroy(second);
    ui.frame();
    EXPECT_EQ(ui.ui().focus(), nullptr);
}

// A menu of two rows of two and a row of three below, wider: the nearest control by distance alone
// is often in another row, or diagonal.
//      Arcade    TimeTrial
//      One       Two
//   Easy    Medium    Expert
TEST(MenuFocusCone, StepsStayInTheRowOrColumnAndIgnoreDiagonals) {
    UiTestWorld ui;
    // All buttons have the same size, so distances between their positions equal those between
    // their centres. Rows are 70 apart and columns 190, with the last row shifted by 95, half a
    // column.
    for (auto [name, x, y] : {std::tuple{"Arcade", 10, 500},
                              {"TimeTrial", 200, 500},
                              {"One", 10, 430},
                              {"Two", 200, 430},
                              {"Easy", -85, 360},
                              {"Medium", 105, 360},
                              {"Expert", 295, 360}})
        ui.button(name, {static_cast<float>(x), static_cast<float>(y)}, {170, 54});
    ui.start();
    struct Case {
        const char* from;
        KeyId key;
        const char* to;
    };
    // From One to the right, Medium is nearer than Two, only 95 across and 70 down, but it lies in
    // another row and is passed over. From Two downwards, Medium and Expert are equally far, 95 to
    // either side; Medium, created first, is expected. A start equal to the target means there is
    // nothing that way.
    const Case cases[] = {
        {"One", KeyId::RightArrow, "Two"},
        {"Arcade", KeyId::LeftArrow, "Arcade"},
        {"Arcade", KeyId::DownArrow, "One"},
        {"Two", KeyId::DownArrow, "Medium"},
        {"Easy", KeyId::RightArrow, "Medium"},
        {"Expert", KeyId::UpArrow, "Two"},
        {"TimeTrial", KeyId::RightArrow, "TimeTrial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + std::string(keyName(c.key)));
        // Selecting anew for each case keeps one wrong step from spoiling the cases after it.
        ui.focus->setSelected(ui.scene().find(c.from));
        const int f = ui.script.frame();
        ui.script.tap(f, c.key);
        ui.runThrough(f + 1);
        EXPECT_EQ(ui.selectedName(), c.to);
    }
}

TEST_F(MenuFocusTest, ExplicitNeighbourWinsUnlessItCannotBeUsed) {
    // Far is up and to the right, so a down key can reach it only through this explicit link.
    tl->selectOnDown = &far->object();
    ui.script.tap(1, KeyId::DownArrow);
    ui.runThrough(2);
    EXPECT_EQ(ui.selectedName(), "Far");

    ui.focus->setSelected(&tl->object());
    far->interactable = false;
    ui.script.tap(3, KeyId::DownArrow);
    ui.runThrough(4);
    EXPECT_EQ(ui.selectedName(), "BL") << "an unusable neighbour falls back to the nearest";
}

TEST_F(MenuFocusTest, MovesSkipControlsThatCannotBeUsed) {
    // One control is switched off by its own flag and the other by its inactive object; both have
    // to be ignored. The search does not settle for TL either, as it lies beside TR and not below
    // it.
    bl->interactable = false;
    br->object().setActive(false);
    ui.focus->setSelected(&tr->object());
    ui.script.tap(1, KeyId::DownArrow);
    ui.runThrough(2);
    EXPECT_EQ(ui.selectedName(), "TR") << "nothing usable below";
    ui.script.tap(3, KeyId::LeftArrow);
    ui.runThrough(4);
    EXPECT_EQ(ui.selectedName(), "TL");
}

TEST_F(MenuFocusTest, HeldDirectionRepeatsAfterTheDelay) {
    // A world of its own gives six buttons in one column, 80 apart, so extra repeats would have
    // somewhere to go and would be noticed.
    UiTestWorld column;
    for (int i = 0; i < 6; ++i)
        column.button("B" + std::to_string(i), {100, 600.0f - 80 * i});
    column.start();
    column.focus->setSelected(column.scene().find("B0"));
    column.script.press(1, KeyId::DownArrow);
    column.runThrough(1);
    EXPECT_EQ(column.selectedName(), "B1") << "at once";
    // The press moved the selection in its own frame, and 29 more frames fall one short of the
    // delay: at 60 frames per second, 0.5 s is 30.
    column.frames(29);  // 0.5 s held
    EXPECT_EQ(column.selectedName(), "B1");
    column.frames(1);
    EXPECT_EQ(column.selectedName(), "B2") << "after repeatDelay";
    column.frames(6);  // 0.1 s per repeat at the default rate
    EXPECT_EQ(column.selectedName(), "B3");
    // Without the release, 30 more frames would be enough for several repeats, and B4 and B5 are
    // still free below.
    column.script.release(column.script.frame(), KeyId::DownArrow);
    column.frames(30);
    EXPECT_EQ(column.selectedName(), "B3");
}

TEST_F(MenuFocusTest, SubmitClicksTheFocusedButton) {
    // The key taps are two frames apart, so the move is finished before Return confirms it. The
    // whole list is compared, which also rules out a second click from one tap.
    ui.script.tap(1, KeyId::DownArrow).tap(3, KeyId::Return);
    ui.runThrough(4);
    EXPECT_EQ(ui.calls(), std::vector<std::string>{"Say:BL"});

    // Moving and confirming in one frame confirms the control moved to.
    ui.script.tap(6, KeyId::RightArrow).tap(6, KeyId::Space);
    ui.runThrough(7);
    EXPECT_EQ(ui.calls().back(), "Say:BR");
}

TEST_F(MenuFocusTest, SubmitUsesTheModulesButtonName) {
    // The new name replaces the default instead of adding to it: Return in frame 1 must click
    // nothing, so the single call comes from Escape.
    ui.module->setSubmitButton("Escape");
    ui.script.tap(1, KeyId::Return).tap(3, KeyId::Escape);
    ui.runThrough(4);
    EXPECT_EQ(ui.calls(), std::vector<std::string>{"Say:TL"});
}

TEST_F(MenuFocusTest, SubmitDoesNothingOnAControlThatCannotBeUsed) {
    // First the button's own flag blocks the click, then the flag of a panel group above an
    // otherwise usable button. Being selected is not enough in either case.
    tl->interactable = false;
    ui.script.tap(1, KeyId::Return);
    ui.runThrough(2);
    auto& group = ui.scene().createObject("Page").addComponent<PanelGroup>();
    tr->object().setParent(&group.object());
    group.interactable = false;
    ui.focus->setSelected(&tr->object());
    ui.script.tap(3, KeyId::Return);
    ui.runThrough(4);
    EXPECT_TRUE(ui.calls().empty());
}

TEST_F(MenuFocusTest, NavigationEventsOffStopMovesAndSubmitButNotPointers) {
    ui.focus->setNavigationEnabled(false);
    ui.script.tap(1, KeyId::DownArrow).tap(3, KeyId::Return);
    ui.runThrough(4);
    EXPECT_EQ(ui.selectedName(), "TL");
    EXPECT_TRUE(ui.calls().empty());

    // A pointer click still selects and presses the button under it while keys are ignored.
    ui.clickAt(5, {350, 320});
    ui.runThrough(7);
    EXPECT_EQ(ui.selectedName(), "BR");
    EXPECT_EQ(ui.calls(), std::vector<std::string>{"Say:BR"});

    ui.focus->setNavigationEnabled(true);
    // The up key starts from BR, which the pointer selected, so pointer and keys share one
    // selection.
    ui.script.tap(8, KeyId::UpArrow).tap(10, KeyId::Return);
    ui.runThrough(11);
    EXPECT_EQ(ui.selectedName(), "TR");
    EXPECT_EQ(ui.calls().back(), "Say:TR");
}

TEST_F(MenuFocusTest, DirectionHeldWhileNavigationWasOffDoesNotMoveWhenItComesBack) {
    ui.focus->setNavigationEnabled(false);
    // The key goes down while navigation is off and is never released. It must not count as a new
    // press when navigation returns, or turning it on would move the selection at once.
    ui.script.press(1, KeyId::DownArrow);
    ui.runThrough(2);
    ui.focus->setNavigationEnabled(true);
    ui.frames(2);
    EXPECT_EQ(ui.selectedName(), "TL");
}

TEST(MenuFocusStart, FirstSelectedAppliesOnlyWhenNothingChoseAControl) {
    UiTestWorld a;
    Button& one = a.button("One", {0, 0});
    a.button("Two", {200, 0});
    // Has to be set before the start, which is when it is applied.
    a.focus->firstSelected = &one.object();
    a.start();
    EXPECT_EQ(a.selectedName(), "One");

    UiTestWorld b;
    Button& three = b.button("Three", {0, 0});
    b.focus->firstSelected = &three.object();
    // Selected before the start, Four must not be replaced by the first choice, Three.
    b.focus->setSelected(&b.button("Four", {200, 0}).object());
    b.start();
    EXPECT_EQ(b.selectedName(), "Four");
}

}  // namespace
}  // namespace skid::test
