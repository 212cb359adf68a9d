/*
 * Checks how a button's click event carries out its bindings: how arguments are passed, how the
 * receiver is found, what a bad binding does and what cloning keeps. The tests build bindings with
 * bind(), call click() directly without any pointer input, and read the result from a CallRecorder
 * or from captured log lines.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.hpp"
#include "platform/engine/Log.hpp"

namespace skid::test {
namespace {

TEST(UiEvent, EachArgumentKindReachesItsOperation) {
    UiTestWorld ui;
    SceneObject& page = ui.scene().createObject("Page_3");
    Button& b = ui.button("B", {0, 0});
    // button() has already bound Say with the button's name, so the list is emptied to leave just
    // the bindings under test.
    b.onClick.calls.items.clear();
    ui.bind(b.onClick, "Ping");
    ui.bind(b.onClick, "Say", "String").stringArgument = "Arcade";
    ui.bind(b.onClick, "Count", "Int").intArgument = -1;
    ui.bind(b.onClick, "Volume", "Float").floatArgument = 0.25f;
    // Count takes an int, so true arrives as 1.
    ui.bind(b.onClick, "Count", "Bool").boolArgument = true;
    ui.bind(b.onClick, "Page", "Object").objectArgument = &page;
    ui.start();
    b.click();
    EXPECT_EQ(ui.calls(), (std::vector<std::string>{"Ping", "Say:Arcade", "Count:-1", "Volume:0.250000",
                                                    "Count:1", "Page:Page_3"}));
}

TEST(UiEvent, ComponentNameChoosesTheReceiverAndEmptyMeansAll) {
    UiTestWorld ui;
    auto& second = ui.recorder->object().addComponent<CallRecorder>();
    Button& b = ui.button("B", {0, 0});
    b.onClick.calls.items.clear();
    // The receiver object now holds two recorders, and with no component name the one binding
    // calls Ping on both.
    ui.bind(b.onClick, "Ping").component = "";
    ui.start();
    b.click();
    EXPECT_EQ(ui.calls().size(), 1u);
    EXPECT_EQ(second.calls.size(), 1u);
}

TEST(UiEvent, BadBindingsAreLogLinesAndTheOtherCallsStillRun) {
    UiTestWorld ui;
    Button& b = ui.button("Btn_Play", {0, 0});
    b.onClick.calls.items.clear();
    ui.bind(b.onClick, "Missing");
    ui.bind(b.onClick, "Ping").component = "NoSuchType";
    ui.bind(b.onClick, "Ping").target = nullptr;
    ui.bind(b.onClick, "Say", "Colour");
    // The good binding comes last, so its call proves that the four bad ones before it did not
    // stop the list.
    ui.bind(b.onClick, "Ping");
    ui.start();
    Log::Capture log;
    b.click();
    EXPECT_TRUE(log.contains("Receiver: no operation Missing"));
    EXPECT_TRUE(log.contains("Receiver: no component NoSuchType"));
    EXPECT_TRUE(log.contains("Btn_Play: Ping has no target"));
    EXPECT_TRUE(log.contains("unknown argument kind \"Colour\""));
    EXPECT_EQ(ui.calls(), std::vector<std::string>{"Ping"});
}

TEST(UiEvent, TargetDestroyedAfterBindingIsALogLine) {
    UiTestWorld ui;
    Button& b = ui.button("B", {0, 0});
    ui.start();
    ui.scene().destroy(ui.recorder->object());
    // The destroy is carried out during a frame. From then on ui.recorder points at no live
    // component, so the test reads the log and not ui.calls().
    ui.frame();
    Log::Capture log;
    b.click();
    EXPECT_TRUE(log.contains("B: Say has no target object"));
}

TEST(UiEvent, ListenersAddedByCodeRunAfterTheSceneBindings) {
    UiTestWorld ui;
    Button& b = ui.button("B", {0, 0});
    b.onClick.addListener([&](const MessageArg&) { ui.calls().push_back("listener"); });
    ui.start();
    b.click();
    EXPECT_EQ(ui.calls(), (std::vector<std::string>{"Say:B", "listener"}));
}

TEST(UiEvent, CloneCopiesBindingsAndPointsThemIntoTheCopy) {
    UiTestWorld ui;
    SceneObject& row = ui.scene().createObject("Row");
    auto& own = ui.scene().createObject("Handler", &row).addComponent<CallRecorder>();
    Button& b = ui.button("Btn", {0, 0}, {100, 40}, &row);
    ui.bind(b.onClick, "Count", "Int").intArgument = 7;
    // Index 0 is the Say binding made by button(), aimed at the recorder outside Row. Index 1 is
    // Count, now aimed at the handler inside Row.
    b.onClick.calls[1].target = &own.object();
    ui.start();
    SceneObject& copy = ui.scene().instantiate(row);
    copy.findChild("Btn")->getComponent<Button>()->click();
    EXPECT_EQ(ui.calls(), std::vector<std::string>{"Say:Btn"}) << "outside the template: the same target";
    // The copy's Count binding must reach the copy's own Handler, so the original one hears
    // nothing.
    EXPECT_TRUE(own.calls.empty());
    EXPECT_EQ(copy.findChild("Handler")->getComponent<CallRecorder>()->calls,
              std::vector<std::string>{"Count:7"});
}

}  // namespace
}  // namespace skid::test
