/*
 * Checks coroutine sequences that a component starts by name or from a ready-made object, and
 * messages sent to components by name. Blinker supplies the sequences and records their progress
 * in a log and counters. A sequence runs inside startSequence up to its first co_await; after that
 * it advances only as the world runs frames. The tests therefore count that first run apart from
 * the later ones, then stop sequences by name, by handle, all at once or through the destruction
 * of their object.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.hpp"
#include "support/TestWorld.hpp"

namespace skid::test {
namespace {

class Blinker : public Component {
    SKID_COMPONENT(Blinker)

    Blinker() {
        // Registration is what makes a name usable in startSequence or sendMessage. I_Frames and
        // I_StopsItself are not registered, so tests call them and pass the result along with a
        // name.
        registerSequence("I_Blink", &Blinker::I_Blink);
        registerSequence("I_Tick", &Blinker::I_Tick);
        registerMessage("Shoot", &Blinker::Shoot);
        registerMessage("SetCount", &Blinker::SetCount);
    }

    std::vector<std::string> log;
    int ticks = 0;
    int shots = 0;
    int count = 0;

    TimedSequence I_Blink() {
        log.push_back("on");
        co_await seconds(1.0f);
        log.push_back("off");
        co_await nextFrame();
        log.push_back("done");
    }
    // Never ends by itself. Each instance adds one tick when started and one for each frame it is
    // resumed in, which makes ticks a count of runs.
    TimedSequence I_Tick() {
        for (;;) {
            ++ticks;
            co_await nextFrame();
        }
    }
    // The coroutine keeps only the pointer, so the vector must outlive the sequence.
    TimedSequence I_Frames(std::vector<std::string>* out) {
        out->push_back("begin");
        co_await endOfFrame();
        out->push_back("end-of-frame");
        co_await nextFrame();
        out->push_back("next");
    }
    TimedSequence I_StopsItself() {
        log.push_back("before");
        // Works only if the sequence was started under the name "self". The call returns and the
        // body runs on to the co_await, but it is not resumed from there.
        stopSequence("self");
        co_await nextFrame();
        log.push_back("after");
    }
    void Shoot() { ++shots; }
    void SetCount(int n) { count = n; }
};

class TimedSequenceTest : public ::testing::Test {
  protected:
    Blinker& addBlinker(const char* name = "B") {
        auto& b = world.scene().createObject(name).addComponent<Blinker>();
        return b;
    }
    TestWorld world;
};

TEST_F(TimedSequenceTest, StartRunsSynchronouslyToTheFirstWaitThenWaitsGameTime) {
    Blinker& b = addBlinker();
    world.start();
    const double started = world.context().time.time;
    b.startSequence("I_Blink");
    EXPECT_EQ(b.log, (std::vector<std::string>{"on"}));
    world.runSeconds(0.95);
    EXPECT_EQ(b.log.size(), 1u);
    // Steps frame by frame so that the clock is read in the very frame that logs "off"; the next
    // check then shows the wait ended at 1 s, not a frame later.
    while (b.log.size() == 1)
        world.runFrame();
    EXPECT_NEAR(world.context().time.time - started, 1.0, 1e-6) << "resumes in the first frame at 1 s";
    EXPECT_EQ(b.log, (std::vector<std::string>{"on", "off"}));
    world.runFrame();
    EXPECT_EQ(b.log.back(), "done");
    EXPECT_EQ(b.runningSequences(), 0);
}

TEST_F(TimedSequenceTest, WaitsResumeInTheirPhases) {
    Blinker& b = addBlinker();
    std::vector<std::string> out;
    world.start();
    // The end-of-frame wait finishes within the first frame run, and the next-frame wait that
    // follows it finishes in the second.
    b.startSequence(b.I_Frames(&out), "frames");
    EXPECT_EQ(out, (std::vector<std::string>{"begin"}));
    world.runFrame();
    EXPECT_EQ(out, (std::vector<std::string>{"begin", "end-of-frame"}));
    world.runFrame();
    EXPECT_EQ(out.back(), "next");
}

TEST_F(TimedSequenceTest, StopByNameStopsEveryInstanceAndOnlyThatName) {
    Blinker& b = addBlinker();
    world.start();
    b.startSequence("I_Tick");
    b.startSequence("I_Tick");
    b.startSequence("I_Blink");
    // One tick from each of the two instances, made inside startSequence before a frame has run.
    EXPECT_EQ(b.ticks, 2);
    EXPECT_EQ(b.runningSequences("I_Tick"), 2);
    b.stopSequence("I_Tick");
    world.runFrames(3);
    EXPECT_EQ(b.ticks, 2);
    EXPECT_EQ(b.runningSequences("I_Tick"), 0);
    EXPECT_EQ(b.runningSequences("I_Blink"), 1);
}

TEST_F(TimedSequenceTest, StopByHandleAndStopAll) {
    Blinker& b = addBlinker();
    world.start();
    SequenceHandle first = b.startSequence("I_Tick");
    b.startSequence("I_Tick");
    b.stopSequence(first);
    world.runFrame();
    // Two ticks from the starts and one from the instance that was not stopped.
    EXPECT_EQ(b.ticks, 3);
    EXPECT_FALSE(world.scene().sequences().isRunning(first));
    b.stopAllSequences();
    world.runFrame();
    EXPECT_EQ(b.ticks, 3);
    EXPECT_EQ(world.scene().sequences().totalRunning(), 0);
}

TEST_F(TimedSequenceTest, ASequenceMayStopItselfAndRunsNoLaterStep) {
    Blinker& b = addBlinker();
    world.start();
    b.startSequence(b.I_StopsItself(), "self");
    world.runFrames(2);
    EXPECT_EQ(b.log, (std::vector<std::string>{"before"}));
    EXPECT_EQ(b.runningSequences(), 0);
}

TEST_F(TimedSequenceTest, DestroyingTheObjectStopsItsSequencesButDeactivationDoesNot) {
    Blinker& b = addBlinker();
    world.start();
    b.startSequence("I_Tick");
    b.object().setActive(false);
    world.runFrame();
    // One tick at the start and one in the frame run while inactive.
    EXPECT_EQ(b.ticks, 2) << "an inactive object's sequences keep running";
    b.object().setActive(true);
    world.scene().destroy(b.object());
    world.runFrames(3);
    // I_Tick loops forever, so only the removal of its object can have brought the count to zero.
    EXPECT_EQ(world.scene().sequences().totalRunning(), 0);
}

TEST_F(TimedSequenceTest, UnknownSequenceNameLogsAndReturnsAnEmptyHandle) {
    Blinker& b = addBlinker();
    world.start();
    // Has to exist before the call whose message it is to catch.
    Log::Capture capture;
    EXPECT_FALSE(b.startSequence("NoSuchThing"));
    EXPECT_TRUE(capture.contains("NoSuchThing"));
}

TEST_F(TimedSequenceTest, MessagesReachLiveComponentsOnTheObjectAndBelow) {
    Blinker& car = addBlinker("Car");
    auto& mount = world.scene().createObject("Mount", &car.object()).addComponent<Blinker>();
    auto& hiddenMount = world.scene().createObject("Hidden", &car.object()).addComponent<Blinker>();
    hiddenMount.object().setActive(false);
    Blinker& other = addBlinker("Other");
    world.start();
    // Reaches the car and the mount below it. The hidden mount is inactive, and Other is not below
    // the car.
    world.scene().sendMessageDownwards(car.object(), "Shoot");
    world.scene().sendMessageDownwards(car.object(), "NoReceiver");
    world.scene().sendMessage(mount.object(), "SetCount", 7);
    EXPECT_EQ(car.shots, 1);
    EXPECT_EQ(mount.shots, 1);
    EXPECT_EQ(hiddenMount.shots, 0);
    EXPECT_EQ(other.shots, 0);
    EXPECT_EQ(mount.count, 7);
    // true arrives as 1. The count stood at 7, so the change shows that the call was made.
    world.scene().sendMessage(mount.object(), "SetCount",
                              true);  // a toggle's state reaching an int operation
    EXPECT_EQ(mount.count, 1);
    world.scene().sendMessage(mount.object(), "SetCount", std::string("9"));  // no such conversion: ignored
    EXPECT_EQ(mount.count, 1);
}

}  // namespace
}  // namespace skid::test
