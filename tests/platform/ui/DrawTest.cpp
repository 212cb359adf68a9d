/*
 * Checks what the UI asks a painter to draw, in which order and in which colours, by replacing the
 * painter with one that records its calls. A test builds widgets in the world, starts it, and then
 * draws one frame at a time and inspects the recorded calls. Changes made between two draws must
 * appear in the later one, which is how fading, selection, toggling and edits to the object tree
 * are covered.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.hpp"
#include "platform/ui/PanelGroup.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "support/RecordingPainter.hpp"

namespace skid::test {
namespace {

class DrawTest : public ::testing::Test {
  protected:
    // The UI is given a pointer to the fixture's painter, so the calls it makes during a frame can
    // be read back here.
    void SetUp() override { ui.ui().setPainter(&painter); }
    Picture& picture(std::string name, std::string sprite, SceneObject* parent = nullptr) {
        auto& p = ui.widget(std::move(name), {10, 10}, {50, 50}, parent).addComponent<Picture>();
        p.sprite = std::move(sprite);
        return p;
    }
    void draw() {
        // Without clearing, calls from earlier frames would pile up, and a widget that is no
        // longer drawn would still be found.
        painter.calls.clear();
        ui.frame();
    }
    UiTestWorld ui;
    RecordingPainter painter;
};

// Two ways of not drawing are covered: Hidden has an inactive object, Off has an active object
// with a disabled component. Neither may leave a call, so the label's call is at index 2.
TEST_F(DrawTest, ActiveWidgetsDrawInSceneOrderParentsFirst) {
    Picture& back = picture("Back", "bg");
    picture("Front", "fg", &back.object());
    picture("Hidden", "hidden").object().setActive(false);
    Picture& off = picture("Off", "off");
    off.setEnabled(false);
    auto& label = ui.widget("Label", {0, 0}, {300, 40}).addComponent<Text>();
    label.text = "<color=#FF0000FF>1</color>\nAAA";
    label.alignment = "MiddleRight";
    label.fontSize = 30;
    ui.start();
    draw();
    std::vector<std::string> order;
    for (const auto& c : painter.calls)
        order.push_back(c.what);
    // The painter gets the text with its colour markup and line break intact; the UI does not
    // strip or split it.
    EXPECT_EQ(order, (std::vector<std::string>{"bg", "fg", "<color=#FF0000FF>1</color>\nAAA"}));
    const TextStyle& s = painter.calls[2].style;
    EXPECT_EQ(s.align, HAlign::Right);
    EXPECT_EQ(s.verticalAlign, VAlign::Middle);
    EXPECT_FLOAT_EQ(s.size, 30);
}

TEST_F(DrawTest, PanelOpacityFadesAndTintsAboveOneShowAsFull) {
    SceneObject& page = ui.scene().createObject("Page");
    auto& group = page.addComponent<PanelGroup>();
    group.opacity = 0.5f;
    Picture& p = picture("NextBtn", "car", &page);
    // Channels above one are limited to 1, so 200 becomes 1, and the alpha of 1 is multiplied by
    // the group's 0.5 to give 0.5.
    p.color = {200, 200, 200, 1};
    ui.start();
    draw();
    ASSERT_NE(painter.find("car"), nullptr);
    EXPECT_EQ(painter.find("car")->color, (Color{1, 1, 1, 0.5f}));

    // At zero opacity the widget causes no call at all, rather than one with zero alpha.
    group.opacity = 0;
    draw();
    EXPECT_EQ(painter.find("car"), nullptr);
}

TEST_F(DrawTest, ControlStateTintsItsPicture) {
    Button& play = ui.button("Play", {100, 100});
    play.object().getComponent<Picture>()->sprite = "play";
    Button& locked = ui.button("Locked", {300, 100});
    locked.object().getComponent<Picture>()->sprite = "locked";
    locked.interactable = false;
    ui.start();
    draw();
    EXPECT_EQ(painter.find("play")->color, play.normalColor);
    EXPECT_EQ(painter.find("locked")->color, locked.disabledColor);
    // Nothing was selected for the first draw, so Play had its normal colour there; selecting it
    // is the only change before the second draw.
    ui.focus->setSelected(&play.object());
    draw();
    EXPECT_EQ(painter.find("play")->color, play.highlightedColor);
}

TEST_F(DrawTest, SpriteSizeComesFromThePainter) {
    painter.sizes.push_back({"track_2", {512, 256}});
    Picture& p = picture("Background", "track_2");
    ui.start();
    // The size is copied to the widget's rectangle, replacing the 50 by 50 given by the helper. A
    // sprite the painter does not know has no size, shown by the empty optional below.
    ASSERT_TRUE(p.setNativeSize());
    EXPECT_EQ(p.object().getComponent<UiRect>()->size, (Vec2{512, 256}));
    p.sprite = "unknown";
    EXPECT_FALSE(p.spriteSize().has_value());
}

TEST_F(DrawTest, ToggleWithoutACheckmarkDrawsItsOwnBox) {
    auto& t = ui.widget("Sound", {0, 0}, {30, 30}).addComponent<Toggle>();
    ui.start();
    draw();
    // Off gives the box alone; on adds one more call for the mark, although no checkmark widget
    // was set up.
    EXPECT_EQ(painter.calls.size(), 1u);
    t.setIsOn(true);
    draw();
    EXPECT_EQ(painter.calls.size(), 2u) << "box and mark";
}

// The UI keeps the tree's shape between frames; every kind of change must still show in the next one.
TEST_F(DrawTest, ChangesToTheTreeShowInTheNextFrame) {
    SceneObject& holder = ui.scene().createObject("Holder");
    picture("A", "a", &holder);
    // Exists from the start but without widgets, so that the first widget below it appears only
    // after a frame has been drawn.
    SceneObject& empty = ui.scene().createObject("Empty");
    ui.start();
    draw();
    ASSERT_NE(painter.find("a"), nullptr);
    EXPECT_FLOAT_EQ(painter.find("a")->rect.x, 10);

    // Picture A sits at x 10 inside the holder, so moving the holder by 100 puts it at 110, though
    // A itself is untouched.
    holder.transform().setLocalPosition({100, 0, 0});
    Picture& b = picture("B", "b", &empty);
    draw();
    ASSERT_NE(painter.find("a"), nullptr);
    EXPECT_FLOAT_EQ(painter.find("a")->rect.x, 110) << "a moved parent moves its widgets";
    EXPECT_NE(painter.find("b"), nullptr) << "a widget made after the first frame";

    holder.setActive(false);
    // Two changes fall in one frame: A vanishes because its parent went inactive, B because it was
    // moved below that parent.
    b.object().setParent(&holder);
    draw();
    EXPECT_TRUE(painter.calls.empty()) << "deactivated, and moved under the inactive object";

    // The holder is active again before B is destroyed, so B's absence can only come from the
    // destruction, and A's return shows the branch is being drawn.
    holder.setActive(true);
    ui.scene().destroy(b.object());
    draw();
    EXPECT_NE(painter.find("a"), nullptr);
    EXPECT_EQ(painter.find("b"), nullptr) << "destroyed";
}

}  // namespace
}  // namespace skid::test
