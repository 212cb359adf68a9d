/*
 * Plays a list of timed input events into an InputDevices and checks what a game would read on
 * given frames. A frame is one beginFrame(kDt) followed by one step(), in that order, because
 * step() feeds the events due into the frame that beginFrame has just opened. Two tests share one
 * script: the first checks chosen frames, the second compares the text traces of two separate
 * runs. The last two use short scripts of their own for events that share a frame and for one that
 * comes late.
 */
#include "platform/devices/ScriptedInput.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/engine/Log.hpp"

namespace skid {
namespace {

constexpr float kDt = 1.0f / 60.0f;

void script(ScriptedInput& s) {
    s.connectGamepad(0, 1, "Scripted Pad")
        .tap(2, KeyId::H, 3)
        .press(4, KeyId::RightArrow)
        .axis(5, "Joystick1Axis6", 1.0f)
        .tap(6, KeyId::Joystick1Button16)
        .release(9, KeyId::RightArrow)
        .click(7, 640, 360)
        .touchDown(8, 42, 100, 600)
        .touchMove(9, 42, 120, 610)
        .touchUp(10, 42, 120, 610)
        .scroll(10, -1);
}

// One line per frame of everything a game could read.
std::string trace(InputDevices& in, ScriptedInput& s, int frames) {
    std::ostringstream out;
    for (int f = 0; f < frames; ++f) {
        in.beginFrame(kDt);
        s.step();
        out << f << ' ' << keyName(in.lowestKeyDown()) << ' ' << keyName(in.lowestKeyHeld()) << ' '
            << in.axis("Horizontal") << ' ' << in.axisRaw("Joystick1Axis6") << ' '
            << in.axis("Mouse ScrollWheel") << ' ' << in.buttonDown("Submit") << ' ' << in.pointers().size();
        for (const auto& p : in.pointers())
            out << " p" << p.id << ':' << p.x << ',' << p.y << p.pressed << p.released;
        out << '\n';
    }
    return out.str();
}

TEST(ScriptedInput, FeedsEachEventAtItsFrame) {
    InputDevices in;
    ScriptedInput s(in);
    script(s);
    // Runs frames up to and including the given one. s.frame() is the next frame to feed, so at(4)
    // after at(2) runs frames 3 and 4. Calls must ascend, since an earlier number runs nothing.
    auto at = [&](int frame) {
        while (s.frame() <= frame) {
            in.beginFrame(kDt);
            s.step();
        }
    };
    at(0);
    EXPECT_EQ(in.connectedGamepads(), std::vector<std::string>{"Scripted Pad"});
    at(1);
    EXPECT_FALSE(in.keyHeld(KeyId::H));
    at(2);
    EXPECT_TRUE(in.keyDown(KeyId::H));
    at(4);
    // tap(2, H, 3) releases at 2 + 3 = 5, so frame 4 still reads held.
    EXPECT_TRUE(in.keyHeld(KeyId::H));
    at(5);
    EXPECT_TRUE(in.keyUp(KeyId::H));
    EXPECT_EQ(in.axisRaw("Joystick1Axis6"), 1.0f);
    at(6);
    EXPECT_TRUE(in.buttonDown("Submit"));
    at(7);
    EXPECT_TRUE(in.keyUp(KeyId::Joystick1Button16));
    EXPECT_TRUE(in.keyDown(KeyId::Mouse0));
    EXPECT_EQ(in.mousePosition(), Vec2(640, 360));
    // A tenth of the 640 pixels the pointer jumped.
    EXPECT_FLOAT_EQ(in.axisRaw("Mouse X"), 64.0f);
    at(8);
    EXPECT_FALSE(s.finished());
    EXPECT_TRUE(in.keyUp(KeyId::Mouse0));
    ASSERT_EQ(in.pointers().size(), 2u);
    EXPECT_TRUE(in.pointers()[1].pressed);
    at(10);
    EXPECT_TRUE(in.pointers()[1].released);
    EXPECT_FLOAT_EQ(in.axis("Mouse ScrollWheel"), -0.1f);
    EXPECT_TRUE(s.finished());
    at(11);
    // The finger still reads as released in frame 10 and leaves the list one frame later; the
    // mouse stays.
    EXPECT_EQ(in.pointers().size(), 1u);
}

TEST(ScriptedInput, SameScriptSameFrames) {
    InputDevices a, b;
    ScriptedInput sa(a), sb(b);
    script(sa);
    script(sb);
    std::string first = trace(a, sa, 14);
    EXPECT_EQ(first, trace(b, sb, 14));
    // Frame 2 with H as the lowest key down and held; without this, two equally empty traces would
    // pass.
    EXPECT_NE(first.find("2 H H"), std::string::npos) << first;
}

TEST(ScriptedInput, EventsOfOneFrameKeepTheirOrder) {
    InputDevices in;
    ScriptedInput s(in);
    // B is released before it is pressed, so that release must not end the later press.
    s.press(0, KeyId::A).release(0, KeyId::A).release(0, KeyId::B).press(0, KeyId::B);
    in.beginFrame(kDt);
    s.step();
    EXPECT_TRUE(in.keyDown(KeyId::A) && in.keyUp(KeyId::A)) << "a tap: it still reads held this frame";
    EXPECT_TRUE(in.keyDown(KeyId::B) && !in.keyUp(KeyId::B) && in.keyHeld(KeyId::B));
    in.beginFrame(kDt);
    s.step();
    EXPECT_FALSE(in.keyHeld(KeyId::A));
    EXPECT_TRUE(in.keyHeld(KeyId::B));
}

TEST(ScriptedInput, AnEventForAPastFrameIsFedAtTheNextStep) {
    InputDevices in;
    ScriptedInput s(in);
    for (int i = 0; i < 3; ++i) {
        in.beginFrame(kDt);
        s.step();
    }
    Log::Capture log;
    s.press(1, KeyId::P);
    in.beginFrame(kDt);
    s.step();
    EXPECT_TRUE(in.keyDown(KeyId::P));
    EXPECT_TRUE(log.contains("frame 1"));
}

}  // namespace
}  // namespace skid
