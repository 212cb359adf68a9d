/*
 * Drives scripted mouse and touch input through a running scene and checks which control a press
 * selects, when its action runs and what pointer triggers hear. Widgets are laid out in canvas
 * units, input is scheduled by frame number, and the frames that carry it are then run. A click
 * takes two frames, the press in the one given and the release in the next, which explains the
 * frame numbers used here. Recorded operations pile up within a test, so a later expectation
 * includes earlier clicks.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.hpp"
#include "platform/ui/PanelGroup.hpp"
#include "platform/ui/PointerTrigger.hpp"
#include "platform/ui/Text.hpp"

namespace skid::test {
namespace {

TEST(Pointer, ClickSelectsTheControlAndRunsItsAction) {
    UiTestWorld ui;
    ui.button("Play", {100, 100});
    ui.button("Quit", {100, 200});
    ui.start();
    ui.clickAt(1, {150, 120});
    ui.runThrough(1);
    EXPECT_EQ(ui.selectedName(), "Play") << "selected on the press";
    EXPECT_TRUE(ui.calls().empty()) << "the action waits for the release";
    ui.runThrough(2);
    EXPECT_EQ(ui.calls(), std::vector<std::string>{"Say:Play"});
}

TEST(Pointer, HitsOnALabelReachTheButtonAndTheTopmostControlWins) {
    UiTestWorld ui;
    ui.button("Under", {100, 100}, {200, 100});
    Button& over = ui.button("Over", {150, 120}, {100, 40});
    // The label is a child of Over and as large as it, so the first click lands on text that has
    // no action of its own.
    SceneObject& label = ui.widget("Label", {0, 0}, {100, 40}, &over.object());
    label.addComponent<Text>().text = "Over";
    ui.start();
    ui.clickAt(1, {160, 130});  // inside both; Over comes later in scene order
    ui.clickAt(3, {120, 110});  // Under only
    ui.runThrough(4);
    EXPECT_EQ(ui.calls(), (std::vector<std::string>{"Say:Over", "Say:Under"}));
}

TEST(Pointer, ReleaseAwayFromThePressedControlClicksNothing) {
    UiTestWorld ui;
    ui.button("A", {100, 100});
    ui.button("B", {400, 100});
    ui.start();
    const Vec2 a = UiTestWorld::window({120, 110}), b = UiTestWorld::window({420, 110});
    // The press in frame 1 is over A and the release in frame 3 is over B. A click needs both on
    // one control, so neither action runs, while A keeps the selection it got from the press.
    ui.script.moveMouse(1, a.x, a.y).press(1, KeyId::Mouse0).moveMouse(2, b.x, b.y).release(3, KeyId::Mouse0);
    ui.runThrough(4);
    EXPECT_TRUE(ui.calls().empty());
    EXPECT_EQ(ui.selectedName(), "A");
}

TEST(Pointer, PressOnNothingOrOnAnUnusableControlClearsTheSelection) {
    UiTestWorld ui;
    Button& a = ui.button("A", {100, 100});
    Button& off = ui.button("Off", {400, 100});
    off.interactable = false;
    ui.start();
    // The first point is empty canvas, the second lies inside Off, which spans 400 to 500 by 100
    // to 140.
    for (Vec2 at : {Vec2{700, 500}, Vec2{420, 110}}) {
        // Selecting A again in each round makes sure that "none" comes from this press and not
        // from the round before.
        ui.focus->setSelected(&a.object());
        ui.clickAt(ui.script.frame(), at);
        ui.frames(2);
        EXPECT_EQ(ui.selectedName(), "none");
    }
    EXPECT_TRUE(ui.calls().empty());
}

// The callbacks capture this, so the log must stay at the same address for as long as the triggers
// can fire. The name is captured by value.
struct TriggerLog {
    std::vector<std::string> lines;
    void attach(PointerTrigger& t) {
        const std::string name = t.object().name();
        t.addPointerDown([this, name](const PointerEvent& e) {
            lines.push_back(name + " down " + std::to_string(e.pointerId));
        });
        t.addPointerUp([this, name](const PointerEvent& e) {
            lines.push_back(name + " up " + std::to_string(e.pointerId));
        });
    }
};

TEST(Pointer, TwoFingersPressAndReleaseTwoTriggersIndependently) {
    UiTestWorld ui;
    SceneObject& steer = ui.widget("Steer", {50, 50}, {150, 150});
    SceneObject& gas = ui.widget("Gas", {1000, 50}, {150, 150});
    TriggerLog log;
    log.attach(steer.addComponent<PointerTrigger>());
    log.attach(gas.addComponent<PointerTrigger>());
    ui.start();
    const Vec2 s = UiTestWorld::window({100, 100}), g = UiTestWorld::window({1050, 100});
    const Vec2 away = UiTestWorld::window({640, 600});
    // Fingers 7 and 9 are reported as pointers 1 and 2, so the ids in the log follow the order of
    // contact and not the device's finger numbers.
    ui.script.touchDown(1, 7, s.x, s.y)
        .touchDown(1, 9, g.x, g.y)
        .touchUp(3, 7, s.x, s.y)
        .touchMove(4, 9, away.x, away.y)  // slides off the button...
        .touchUp(5, 9, away.x, away.y);   // ...and is lifted elsewhere
    ui.runThrough(1);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Steer down 1", "Gas down 2"}));
    ui.runThrough(5);
    // Gas hears the release although its finger was lifted at (640, 600): the up goes to the
    // trigger that took the press.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Steer down 1", "Gas down 2", "Steer up 1", "Gas up 2"}));
}

TEST(Pointer, TapWithinOneFrameGivesDownThenUp) {
    UiTestWorld ui;
    SceneObject& pad = ui.widget("Pad", {50, 50}, {150, 150});
    TriggerLog log;
    log.attach(pad.addComponent<PointerTrigger>());
    ui.start();
    const Vec2 p = UiTestWorld::window({100, 100});
    // Both events fall in frame 1, so looking just at whether the finger is down at the end of the
    // frame would miss the tap.
    ui.script.touchDown(1, 3, p.x, p.y).touchUp(1, 3, p.x, p.y);
    ui.runThrough(2);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Pad down 1", "Pad up 1"}));
}

TEST(Pointer, MouseReachesTriggersAndButtonsOnTheSameObject) {
    UiTestWorld ui;
    Button& b = ui.button("Fire", {100, 100});
    TriggerLog log;
    log.attach(b.object().addComponent<PointerTrigger>());
    ui.start();
    ui.clickAt(1, {120, 110});
    ui.runThrough(2);
    // The mouse reports as pointer 0; the touches in the tests above start at 1.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Fire down 0", "Fire up 0"}));
    EXPECT_EQ(ui.calls(), std::vector<std::string>{"Say:Fire"});
}

// A button inside a page with a PanelGroup, with a trigger on the same object, so one click shows
// whether the group gates both. The scene is already running when a test changes the flags.
class PanelGroupPointer : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneObject& pageObject = ui.scene().createObject("Page");
        page = &pageObject.addComponent<PanelGroup>();
        inner = &ui.button("Inner", {100, 100}, {100, 40}, &pageObject);
        log.attach(inner->object().addComponent<PointerTrigger>());
        ui.start();
    }
    void clickInner() {
        // Scheduling at the script's current frame lets a test click repeatedly; the two frames
        // run next cover the press and the release.
        ui.clickAt(ui.script.frame(), {120, 110});
        ui.frames(2);
    }
    UiTestWorld ui;
    PanelGroup* page = nullptr;
    Button* inner = nullptr;
    TriggerLog log;
};

TEST_F(PanelGroupPointer, NotInteractableGatesClicksTriggersAndSelection) {
    page->interactable = false;
    clickInner();
    EXPECT_TRUE(ui.calls().empty());
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(ui.selectedName(), "none");

    page->interactable = true;
    clickInner();
    EXPECT_EQ(ui.calls(), std::vector<std::string>{"Say:Inner"});
}

TEST_F(PanelGroupPointer, NestedGroupGatesToo) {
    SceneObject& outer = ui.scene().createObject("Outer");
    outer.addComponent<PanelGroup>().interactable = false;
    // The page's own group stays as it was, so the block can come just from the new parent, which
    // is attached after the scene has started.
    page->object().setParent(&outer);
    clickInner();
    EXPECT_TRUE(ui.calls().empty());
}

TEST_F(PanelGroupPointer, ShownPageAboveBlocksUnlessItLetsThePointerThrough) {
    // Cover is created after Page, so it comes later in scene order and lies on top. Its backdrop
    // fills the whole 1280x720 canvas, Inner included.
    SceneObject& cover = ui.scene().createObject("Cover");
    auto& coverGroup = cover.addComponent<PanelGroup>();
    coverGroup.opacity = 0;  // invisible, yet it still catches the pointer
    ui.widget("Backdrop", {0, 0}, {1280, 720}, &cover).addComponent<Picture>();
    clickInner();
    EXPECT_TRUE(ui.calls().empty());

    coverGroup.blocksPointer = false;
    clickInner();
    EXPECT_EQ(ui.calls(), std::vector<std::string>{"Say:Inner"});

    cover.setActive(false);
    // Blocking is switched back on so that being inactive is the one thing that lets the third
    // click through.
    coverGroup.blocksPointer = true;
    clickInner();
    EXPECT_EQ(ui.calls().size(), 2u) << "an inactive page catches nothing";
}

// Reads the selection and the mouse press in its onFrame, as the remapping screen does.
class SelectionReader : public Component {
    SKID_COMPONENT(SelectionReader)
    MenuFocus* focus = nullptr;
    std::vector<std::string> seen;
    void onFrame() override {
        // The mouse button counts as down here just in the frame of the press, so one click adds
        // one entry, "none" if the selection came too late.
        if (context().input->keyDown(KeyId::Mouse0))
            seen.push_back(focus->selected() ? focus->selected()->name() : "none");
    }
};

TEST(Pointer, SelectionFromAClickIsVisibleToOnFrameOfTheSameFrame) {
    UiTestWorld ui;
    // The reader's object comes before the button's: the selection can only come from a pass that ran
    // before every onFrame.
    auto& reader = ui.scene().createObject("Reader").addComponent<SelectionReader>();
    reader.focus = ui.focus;
    ui.button("Btn_Left_J1", {100, 100});
    ui.start();
    ui.clickAt(1, {120, 110});
    ui.runThrough(1);
    EXPECT_EQ(reader.seen, std::vector<std::string>{"Btn_Left_J1"});
}

}  // namespace
}  // namespace skid::test
