/*
 * Drives the ad service frame by frame with a fake clock and fake input, and checks what
 * listeners, show callbacks and the drawn page get. A fixture owns the input and the service; its
 * frame helper feeds input and then updates, and it is that update which delivers the events a
 * show has queued. The timed tests lean on the same clock: placements are ready within a second of
 * initialise, a page runs five seconds and can be skipped from two, and another second brings
 * readiness back. A last test replaces the clock with scripted readiness and results.
 */
#include "platform/ads/AdService.hpp"

#include <gtest/gtest.h>

#include "platform/devices/InputDevices.hpp"
#include "platform/engine/Log.hpp"
#include "platform/render/Renderer.hpp"
#include "support/RecordingPainter.hpp"
#include "support/TestWorld.hpp"

namespace skid::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Turns callbacks into text lines that begin with the listener's name, so one vector comparison
// checks kind, placement, result and order together.
class Journal : public AdListener {
  public:
    explicit Journal(std::string name = "L") : name_(std::move(name)) {}
    std::vector<std::string> lines;
    void OnAdsReady(const std::string& p) override { lines.push_back(name_ + " ready " + p); }
    // The message is dropped, so expected lines do not depend on its wording; the tests that care
    // look for it in the log.
    void OnAdsDidError(const std::string&) override { lines.push_back(name_ + " error"); }
    void OnAdsDidStart(const std::string& p) override { lines.push_back(name_ + " start " + p); }
    void OnAdsDidFinish(const std::string& p, ShowResult r) override {
        lines.push_back(name_ + " finish " + p + " " + std::string(showResultName(r)));
    }
    bool heard(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

  private:
    std::string name_;
};

// The input is declared before the service that holds its address, so it is destroyed after it.
class AdServiceTest : public ::testing::Test {
  protected:
    AdServiceTest() { ads.setInput(&input); }
    // One app frame: this frame's input, then the service.
    void frame(const std::function<void(InputDevices&)>& feed = {}) {
        // The order matters: beginFrame opens the frame, feed then sets its input, and the update
        // last sees both.
        input.beginFrame(kDt);
        if (feed)
            feed(input);
        ads.update(kDt);
    }
    void runSeconds(float s) {
        // Adding a half rounds to the nearest frame, so a product just under a whole number loses
        // none: 0.5 s gives 30 frames and 5.1 s gives 306.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i)
            frame();
    }
    // Leaves both placements ready. Tests that add their listener after this call have no ready
    // lines in the journal.
    void becomeReady() {
        ads.initialise("1234567", true);
        runSeconds(1.0f);
    }
    InputDevices input;
    AdService ads;
    Journal journal;
};

TEST_F(AdServiceTest, PlacementsBecomeReadyShortlyAfterInitialiseAndRepeatedCallsChangeNothing) {
    ads.addListener(journal);
    EXPECT_FALSE(ads.isReady());
    ads.initialise("1234567", true);
    runSeconds(0.5f);
    // Made halfway through the wait. Nothing was ready at 0.5 s, so if this call restarted the
    // wait, the placements would still be unready at 1 s.
    ads.initialise("other", false);
    EXPECT_EQ(ads.gameId(), "1234567");
    EXPECT_FALSE(ads.isReady(AdService::kRewardedPlacement));
    runSeconds(0.5f);
    EXPECT_TRUE(ads.isReady());
    EXPECT_TRUE(ads.isReady("rewardedVideo"));
    EXPECT_FALSE(ads.isReady("bannerTop"));
    // Comparing the whole vector also proves that each placement is announced once, in this order.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"L ready video", "L ready rewardedVideo"}));
}

// A caller may still be in the middle of its own work when it calls show, so even failures known
// at once have to wait for the next update.
TEST_F(AdServiceTest, NothingIsCalledBackFromInsideShow) {
    becomeReady();
    ads.addListener(journal);
    int callbacks = 0;
    ads.show("rewardedVideo", [&](ShowResult) { ++callbacks; });
    ads.show("rewardedVideo", [&](ShowResult) { ++callbacks; });  // fails: one is showing already
    ads.show("nowhere", [&](ShowResult) { ++callbacks; });
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(journal.lines.empty());
    frame();
    // The two are the second show and the unknown placement; the first show's callback is still
    // waiting for its page to end.
    EXPECT_EQ(callbacks, 2) << "both failures arrive at the next update";
    EXPECT_TRUE(journal.heard("L start rewardedVideo"));
}

// One way for a page to end. The time band is narrow enough to tell a skip at the press from one
// that came early or from the page running out.
struct ResultCase {
    const char* name;
    std::function<void(InputDevices&, float t)> input;  // called every frame with the page's time
    ShowResult expected;
    float atLeast, atMost;  // seconds from show to the result
};

TEST_F(AdServiceTest, PageEndsFinishedSkippedOrByTheClock) {
    // The y axis is turned over in a height of 720, and the 10 moves the point inside the
    // rectangle's corner: a rectangle at y 20 would give 690.
    const Vec2 skip{AdPage::kSkipRect.x + 10, 720 - (AdPage::kSkipRect.y + 10)};  // window pixels
    // Skipping opens at 2 s. In the Submit case Return is down from the first frame to 1 s, which
    // must count for nothing, and the new press after 2.5 s ends the page.
    const ResultCase cases[] = {
        {"watched to the end", [](InputDevices&, float) {}, ShowResult::Finished, 4.99f, 5.01f},
        {"Escape after 3 s", [](InputDevices& in, float t) { in.setKey(KeyId::Escape, t >= 3 && t < 3.1f); },
         ShowResult::Skipped, 3.0f, 3.05f},
        {"Submit held down early does not skip, a press later does",
         [](InputDevices& in, float t) { in.setKey(KeyId::Return, t < 1 || (t > 2.5f && t < 2.6f)); },
         ShowResult::Skipped, 2.5f, 2.55f},
        {"a click on the skip control before 2 s does nothing",
         [skip](InputDevices& in, float t) {
             // The pointer rests on the control from the first frame, so it is the time of the
             // click alone that makes it useless.
             in.moveMouse(skip.x, skip.y, 0, 0);
             in.setKey(KeyId::Mouse0, t > 1 && t < 1.1f);
         },
         ShowResult::Finished, 4.99f, 5.01f},
        {"a touch on the skip control after 2 s skips",
         [skip](InputDevices& in, float t) {
             // The window of 0.02 s is longer than a frame of about 0.0167 s, so at least one
             // frame falls inside it.
             if (t > 2.2f && t < 2.22f)
                 in.touchDown(1, skip.x, skip.y);
         },
         ShowResult::Skipped, 2.2f, 2.25f},
    };
    becomeReady();
    // The cases share one service, so each has to leave it ready and with no key down for the
    // next.
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<ShowResult> result;
        float t = 0;
        ads.show(AdService::kDefaultPlacement, [&](ShowResult r) { result = r; });
        // The 10 s limit, twice a full page, ends the loop if no result ever comes; the assertion
        // below then reports it.
        while (!result && t < 10) {
            // Time moves before the update, so t is the page's age once that update is done.
            t += kDt;
            frame([&](InputDevices& in) { c.input(in, t); });
        }
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, c.expected);
        EXPECT_GE(t, c.atLeast);
        EXPECT_LE(t, c.atMost);
        // The loop stops on the frame of the result, when Escape or Return may still be down.
        input.releaseKeys();
        runSeconds(1.0f);
        ASSERT_TRUE(ads.isReady()) << "ready again after the reload delay";
    }
}

TEST_F(AdServiceTest, ShowWhenNotReadyFailsWithAnErrorToListenersAndTheCallback) {
    ads.addListener(journal);
    std::optional<ShowResult> result;
    Log::Capture log;
    ads.show("rewardedVideo", [&](ShowResult r) { result = r; });
    frame();
    EXPECT_EQ(result, ShowResult::Failed);
    // There is an error and a finish but no start, since no page was opened.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"L error", "L finish rewardedVideo Failed"}));
    EXPECT_TRUE(log.contains("before the service was initialised"));

    ads.initialise("1", false);
    // One frame is far shorter than the wait for readiness, so the next show fails for a different
    // reason and logs a different message.
    frame();
    ads.show("rewardedVideo");
    frame();
    EXPECT_TRUE(log.contains("'rewardedVideo' is not ready"));
}

TEST_F(AdServiceTest, EveryListenerHearsEveryFinishAndACallbackShowHearsTwice) {
    Journal other("M");
    becomeReady();
    ads.addListener(journal);
    ads.addListener(other);
    // If it were stored twice, this journal would hold four finish lines instead of two.
    ads.addListener(journal);  // a second registration is the same one
    std::vector<std::string> callback;
    ads.show("rewardedVideo", [&](ShowResult r) { callback.push_back(std::string(showResultName(r))); });
    runSeconds(5.1f);
    runSeconds(1.0f);
    // No callback here: the earlier one belonged to its own show and must not hear this finish.
    ads.show();
    runSeconds(5.1f);
    EXPECT_EQ(callback, std::vector<std::string>{"Finished"});
    for (Journal* j : {&journal, &other}) {
        std::vector<std::string> finishes;
        for (const auto& l : j->lines) {
            // Cuts the name and the space, so that \"L finish\" and \"M finish\" compare alike.
            if (l.find("finish") != std::string::npos)
                finishes.push_back(l.substr(2));
        }
        EXPECT_EQ(finishes,
                  (std::vector<std::string>{"finish rewardedVideo Finished", "finish video Finished"}));
    }
}

TEST_F(AdServiceTest, RemovedListenersHearNothingEvenWhenRemovedDuringADelivery) {
    Journal second("M");
    // Removes another listener from inside a delivery. It keeps the default name, which is why its
    // own lines start with L.
    struct Remover : Journal {
        AdService* ads = nullptr;
        AdListener* victim = nullptr;
        void OnAdsDidStart(const std::string& p) override {
            Journal::OnAdsDidStart(p);
            ads->removeListener(*victim);
        }
    } remover;
    remover.ads = &ads;
    remover.victim = &second;
    becomeReady();
    ads.addListener(journal);
    ads.addListener(remover);
    // Added after the remover, so the start event reaches the remover first and this one is gone
    // before its turn.
    ads.addListener(second);
    ads.removeListener(journal);
    ads.show();
    runSeconds(5.1f);
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_TRUE(second.lines.empty());
    EXPECT_TRUE(remover.heard("L finish video Finished"));
}

// Counts every kind of callback in one number, and lives and dies with its scene object.
class ListenerComponent : public Component, public AdListener {
    SKID_COMPONENT(ListenerComponent)
    int heard = 0;
    void OnAdsReady(const std::string&) override { ++heard; }
    void OnAdsDidError(const std::string&) override { ++heard; }
    void OnAdsDidStart(const std::string&) override { ++heard; }
    void OnAdsDidFinish(const std::string&, ShowResult) override { ++heard; }
};

TEST_F(AdServiceTest, ListenerDestroyedWithItsSceneIsNeverCalled) {
    becomeReady();
    {
        // The world ends with this block while the ad is still showing, and nobody calls
        // removeListener for the component.
        TestWorld world;
        auto& l = world.scene().createObject("DisplayHistory").addComponent<ListenerComponent>();
        world.start();
        ads.addListener(l);
        ads.show();
        frame();
        // The one call is the start; the ready events came before it was added.
        EXPECT_EQ(l.heard, 1);
    }
    runSeconds(5.1f);  // would call into the freed component
    // A live listener shows that the service still finishes its page and reloads after losing the
    // destroyed one.
    ads.addListener(journal);
    runSeconds(1.0f);
    EXPECT_TRUE(journal.heard("L ready video"));
}

TEST_F(AdServiceTest, PageShowsTheCountdownAndTheSkipControlComingAlive) {
    becomeReady();
    ads.setPages({{"Harbour Loop is open", "Race it now", {0.2f, 0.4f, 0.9f, 1}}});
    ads.show();
    RecordingPainter p;
    ads.draw(p);
    EXPECT_TRUE(p.anyText("Harbour Loop is open"));
    EXPECT_NE(p.find("5"), nullptr);
    EXPECT_TRUE(p.anyText("Skip in 2"));
    EXPECT_TRUE(p.anyText("Test ad"));
    runSeconds(2.0f);
    // Without this, the checks below could be met by text left from the earlier draw.
    p.calls.clear();
    ads.draw(p);
    EXPECT_NE(p.find("3"), nullptr);
    EXPECT_TRUE(p.anyText("Skip >"));
    // Together with the first 2 s this makes 5.1 s, just past the end of the page.
    runSeconds(3.1f);
    p.calls.clear();
    ads.draw(p);
    EXPECT_TRUE(p.calls.empty()) << "nothing once the ad is over";
}

// The canvas's vertices are the evidence: none while ready but idle, some as soon as show has been
// called, with no update between.
TEST_F(AdServiceTest, RenderDrawsThePageIntoTheRenderersCanvasOnlyWhileShowing) {
    Renderer renderer;
    ads.setRenderer(&renderer);
    becomeReady();
    ads.render();
    EXPECT_TRUE(renderer.canvas().vertices().empty());
    ads.show();
    ads.render();
    EXPECT_FALSE(renderer.canvas().vertices().empty());
}

TEST_F(AdServiceTest, NotReadyWhileShowingUntilTheReloadDelayHasPassed) {
    becomeReady();
    ads.addListener(journal);
    ads.show();
    frame();
    EXPECT_TRUE(ads.isShowing());
    // One page at a time: showing the default placement makes the other one unready too.
    EXPECT_FALSE(ads.isReady("rewardedVideo"));
    // With the frame above this is 301 frames, so the page has just ended and the reload wait is
    // still running.
    runSeconds(5.0f);
    EXPECT_FALSE(ads.isShowing());
    EXPECT_FALSE(ads.isReady());
    runSeconds(1.0f);
    EXPECT_TRUE(ads.isReady());
    EXPECT_EQ(journal.lines.back(), "L ready rewardedVideo");
}

TEST(AdServiceScripted, ReadinessAndResultsAreTheTestsAndArriveAtTheNextUpdate) {
    AdService ads;
    Journal journal;
    ads.setScripted(true);
    ads.addListener(journal);
    // Set after the listener was added, so its ready line is recorded, and before initialise,
    // which must not put the usual wait in its place.
    ads.scriptReady("rewardedVideo", true);
    ads.initialise("id", true);
    EXPECT_TRUE(ads.isReady("rewardedVideo"));
    EXPECT_FALSE(ads.isReady());
    ads.scriptResult(ShowResult::Skipped);
    std::optional<ShowResult> result;
    ads.show("rewardedVideo", [&](ShowResult r) { result = r; });
    EXPECT_FALSE(result);
    // A step of zero seconds is enough, which shows that scripted results do not depend on the
    // page's clock.
    ads.update(0);
    EXPECT_EQ(result, ShowResult::Skipped);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"L ready rewardedVideo", "L start rewardedVideo",
                                                       "L finish rewardedVideo Skipped"}));
    // The default placement was never scripted ready, so this show fails.
    ads.show();
    ads.update(0);
    EXPECT_EQ(journal.lines.back(), "L finish video Failed");
}

}  // namespace
}  // namespace skid::test
