#pragma once
// The advertising service, owned by the application and outliving scenes. Locally it shows AdPage,
// the game's own advertisement; placements become ready a short time after initialise() and again
// after each ad. Nothing is ever called back from inside show(): every listener call and result
// callback is delivered by update(), which the app calls once per frame on the main thread, after
// the input devices have the frame's events. While isShowing() the app keeps input from the scene.
// The scripted mode replaces timers and the page with readiness and results a test sets.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdListener.hpp"
#include "platform/ads/AdPage.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/CanvasMapping.hpp"

namespace skid {

class InputDevices;
class Renderer;
class UiPainter;

class AdService {
  public:
    static constexpr std::string_view kDefaultPlacement = "video";
    static constexpr std::string_view kRewardedPlacement = "rewardedVideo";

    using ResultCallback = std::function<void(ShowResult)>;

    struct Timing {
        float readyDelay = 1.0f;   // from initialise() to the first readiness
        float reloadDelay = 1.0f;  // from the end of an ad to the next readiness
        float length = 5.0f;       // the page's countdown
        float skipAfter = 2.0f;    // the skip control comes alive after this
    };

    AdService();
    ~AdService();
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    // The page reads skips from these; without devices it can only run to its end.
    void setInput(InputDevices* input) { input_ = input; }
    // The page draws into the renderer's canvas, and pointers are measured in its screen.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    // The window size pointers are measured in without a renderer (1280x720 until set).
    void setScreenSize(int width, int height);
    void setTiming(const Timing& timing) { timing_ = timing; }
    // What the pages advertise, shown in turn; empty keeps the built-in pages.
    void setPages(std::vector<AdContent> pages);

    // The first call starts the service; later calls change nothing.
    void initialise(std::string gameId, bool testMode);
    bool isInitialised() const { return initialised_; }
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }

    // Adding a listener twice keeps one registration. A listener that is also a scene component and
    // is destroyed without removing itself is dropped, never called.
    void addListener(AdListener& listener);
    void removeListener(AdListener& listener);

    bool isReady() const { return isReady(kDefaultPlacement); }
    bool isReady(std::string_view placementId) const;

    // Not ready, unknown, or while another ad shows: the show fails (error and Failed at the next
    // update). The result goes to every listener and, when given, to `callback` as well.
    void show() { show(kDefaultPlacement); }
    void show(std::string_view placementId) { show(placementId, nullptr); }
    void show(std::string_view placementId, ResultCallback callback);
    bool isShowing() const { return showing_.has_value(); }

    void update(float dt);
    // The page over everything else, while an ad shows: call after the scene's UI, before the
    // renderer ends the frame.
    void render() const;
    void draw(UiPainter& painter) const;

    // Scripted mode: placements are ready only when scriptReady() says so, and a show ends at the
    // next update with scriptResult()'s result (Finished until set), without a page.
    void setScripted(bool on) { scripted_ = on; }
    void scriptReady(std::string_view placementId, bool ready);
    void scriptResult(ShowResult result) { scriptedResult_ = result; }

  private:
    struct Placement {
        std::string id;
        bool ready = false;
        bool scriptedReady = false;
    };
    struct Entry {
        AdListener* listener = nullptr;
        std::shared_ptr<Anchor> anchor;  // set when the listener is a Trackable
        bool alive() const { return !anchor || anchor->target; }
    };
    struct Event {
        enum Kind { Ready, Error, Start, Finish } kind = Ready;
        std::string placement;
        std::string message;
        ShowResult result = ShowResult::Failed;
        ResultCallback callback;
    };
    struct Showing {
        std::string placement;
        ResultCallback callback;
        std::unique_ptr<AdPage> page;  // none in scripted mode
        bool started = false;
    };

    Placement* find(std::string_view id);
    const Placement* find(std::string_view id) const;
    void fail(std::string placement, std::string message, ResultCallback callback);
    void finish(ShowResult result);
    void becomeReady();
    void deliver(const Event& e);
    bool registered(const AdListener* l) const;
    CanvasMapping mapping() const;

    InputDevices* input_ = nullptr;
    Renderer* renderer_ = nullptr;
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    Timing timing_;
    std::vector<AdContent> pages_;
    std::size_t nextPage_ = 0;
    bool initialised_ = false;
    std::string gameId_;
    bool testMode_ = false;
    std::vector<Placement> placements_;
    std::optional<float> untilReady_;
    std::vector<Entry> listeners_;
    std::deque<Event> events_;
    std::optional<Showing> showing_;
    bool scripted_ = false;
    ShowResult scriptedResult_ = ShowResult::Finished;
};

}  // namespace skid
