/*
 * Checks that Toggle and Slider change value from code, pointer and keyboard, and that they notify
 * just when the value really changes. Each fixture binds the control's change event to the
 * recorder with the argument kind "Value", which passes the new value on, so the recorded calls
 * show both how often the event fired and with what.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Toggle.hpp"

namespace skid::test {
namespace {

class ToggleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneObject& o = ui.widget("Mute", {100, 100}, {40, 40});
        toggle = &o.addComponent<Toggle>();
        check = &ui.scene().createObject("Check", &o);
        toggle->graphic = check;
        ui.bind(toggle->onValueChanged, "Count", "Value");
        // Starting the scene applies the toggle's initial off state to the checkmark object, which
        // the first test relies on.
        ui.start();
    }
    UiTestWorld ui;
    Toggle* toggle = nullptr;
    SceneObject* check = nullptr;
};

TEST_F(ToggleTest, ChangesFromCodeFireWithTheNewStateButTheSameStateDoesNot) {
    EXPECT_FALSE(check->activeSelf()) << "the checkmark follows the initial state";
    toggle->setIsOn(true);
    toggle->setIsOn(true);
    toggle->setIsOn(false);
    EXPECT_EQ(ui.calls(), (std::vector<std::string>{"Count:1", "Count:0"}));
    toggle->setIsOnWithoutNotify(true);
    // The silent setter adds no third call but still updates the checkmark.
    EXPECT_EQ(ui.calls().size(), 2u);
    EXPECT_TRUE(check->activeSelf());
}

TEST_F(ToggleTest, ClickAndSubmitFlipIt) {
    ui.clickAt(1, {110, 110});
    ui.runThrough(2);
    EXPECT_TRUE(toggle->isOn());
    // The click uses frames 1 and 2, so the key comes in frame 3.
    ui.script.tap(3, KeyId::Return);  // the click selected it
    ui.runThrough(4);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(ui.calls(), (std::vector<std::string>{"Count:1", "Count:0"}));
}

TEST_F(ToggleTest, NotInteractableIgnoresTheUserButNotCode) {
    toggle->interactable = false;
    ui.clickAt(1, {110, 110});
    ui.runThrough(2);
    EXPECT_FALSE(toggle->isOn());
    toggle->setIsOn(true);
    EXPECT_EQ(ui.calls(), std::vector<std::string>{"Count:1"});
}

class SliderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        slider = &ui.widget("Volume", {100, 100}, {200, 20}).addComponent<Slider>();
        ui.bind(slider->onValueChanged, "Volume", "Value");
        ui.start();
    }
    UiTestWorld ui;
    Slider* slider = nullptr;
};

TEST_F(SliderTest, SetValueClampsAndFiresOnlyOnAChange) {
    slider->setValue(0.5f);
    slider->setValue(0.5f);
    slider->setValue(3);
    slider->setValue(1);
    // Four calls give two events: the repeated 0.5 changes nothing, 3 is clamped to 1, and the 1
    // after it is then no change either.
    EXPECT_EQ(ui.calls(), (std::vector<std::string>{"Volume:0.500000", "Volume:1.000000"}));
    slider->setValueWithoutNotify(0.2f);
    EXPECT_EQ(ui.calls().size(), 2u);
    EXPECT_FLOAT_EQ(slider->value(), 0.2f);
}

TEST_F(SliderTest, ValueWrittenOutsideTheRangeReadsClamped) {
    slider->minValue = 10;
    slider->maxValue = 20;
    // The limits are plain fields, so moving them leaves the stored value below the new minimum;
    // reading it gives 10.
    EXPECT_FLOAT_EQ(slider->value(), 10);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0);
    slider->setNormalizedValue(0.25f);
    // A quarter of the way from 10 to 20 is 12.5.
    EXPECT_FLOAT_EQ(slider->value(), 12.5f);
}

TEST_F(SliderTest, PointerPressAndDragSetTheValueFromTheXPosition) {
    const Vec2 a = UiTestWorld::window({150, 110}), b = UiTestWorld::window({250, 110}),
               past = UiTestWorld::window({900, 110});
    // The slider spans x from 100 to 300, so 150 gives 50 / 200 = 0.25 and 250 gives 0.75. The
    // moves in frames 2 and 3 need no new press, and 900 lies far beyond the right end.
    ui.script.moveMouse(1, a.x, a.y)
        .press(1, KeyId::Mouse0)
        .moveMouse(2, b.x, b.y)
        .moveMouse(3, past.x, past.y)
        .release(4, KeyId::Mouse0);
    ui.runThrough(1);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    ui.runThrough(2);
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    ui.runThrough(4);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "dragging past the end stops at the maximum";
}

TEST_F(SliderTest, LeftAndRightStepTheFocusedSliderInsteadOfMovingFocus) {
    // A neighbour to the right gives the focus somewhere to go, so staying on Volume means that
    // the slider used the arrow keys itself.
    ui.button("Neighbour", {400, 100});
    ui.focus->setSelected(&slider->object());
    ui.script.tap(1, KeyId::RightArrow).tap(3, KeyId::RightArrow).tap(5, KeyId::LeftArrow);
    ui.runThrough(6);
    EXPECT_EQ(ui.selectedName(), "Volume");
    // Two steps right and one left leave one step of 0.1; the tolerance allows for float rounding
    // in the sums.
    EXPECT_NEAR(slider->value(), 0.1f, 1e-6);
}

}  // namespace
}  // namespace skid::test
