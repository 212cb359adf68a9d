/*
 * Decides when ads are ready, shows one at a time and reports what happens to listeners and to the
 * caller's callback. Calls such as show and finish only change state and queue events; update
 * advances the timers and the page, then delivers the queue, so no listener is called from inside
 * show. In timed mode a delay makes the placements ready and a page runs to its end. In scripted
 * mode readiness and the result are set from outside and no page is made. Nothing can be shown
 * before initialise.
 */
#include "platform/ads/AdService.hpp"

#include <algorithm>

#include "platform/engine/Log.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/ui/RendererPainter.hpp"

namespace skid {
namespace {

std::vector<AdContent> builtInPages() {
    return {
        {"Skidline: every track is waiting",
         "Unlock a new circuit and race it in Arcade or Time Trial",
         {0.85f, 0.35f, 0.1f, 1}},
        {"Take the heavy car out",
         "More weight, more grip: push through the hairpins",
         {0.15f, 0.35f, 0.8f, 1}},
        {"Beat your best lap", "Time Trial keeps the record of every track", {0.2f, 0.6f, 0.3f, 1}},
    };
}

}  // namespace

AdService::AdService() : pages_(builtInPages()) {
    placements_.push_back({std::string(kDefaultPlacement)});
    placements_.push_back({std::string(kRewardedPlacement)});
}

AdService::~AdService() = default;

void AdService::setScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

// An empty list brings the built-in pages back, so pages_ is never left empty; show divides by its
// size.
void AdService::setPages(std::vector<AdContent> pages) {
    pages_ = pages.empty() ? builtInPages() : std::move(pages);
    nextPage_ = 0;
}

void AdService::initialise(std::string gameId, bool testMode) {
    // Menu scenes initialise again each time they open.
    if (initialised_)
        return;
    initialised_ = true;
    gameId_ = std::move(gameId);
    testMode_ = testMode;
    Log::debug("ads: initialised for game \"" + gameId_ + "\"" + (testMode_ ? " in test mode" : ""));
    // Scripted placements are announced without a delay, while timed ones wait for update to count
    // readyDelay down. Either way listeners hear of it from update.
    if (scripted_)
        becomeReady();
    else
        untilReady_ = timing_.readyDelay;
}

AdService::Placement* AdService::find(std::string_view id) {
    for (auto& p : placements_) {
        if (p.id == id)
            return &p;
    }
    return nullptr;
}

const AdService::Placement* AdService::find(std::string_view id) const {
    return const_cast<AdService*>(this)->find(id);
}

// The alive() test matters when a new listener is created at the address of a destroyed one: by
// address alone it would pass for registered and never be added.
bool AdService::registered(const AdListener* l) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [l](const Entry& e) { return e.listener == l && e.alive(); });
}

void AdService::addListener(AdListener& listener) {
    if (registered(&listener))
        return;
    Entry e;
    e.listener = &listener;
    // Only a Trackable listener brings an anchor. The others depend on calling removeListener
    // before they are destroyed.
    if (auto* t = dynamic_cast<Trackable*>(&listener))
        e.anchor = t->anchor();
    listeners_.push_back(std::move(e));
}

void AdService::removeListener(AdListener& listener) {
    std::erase_if(listeners_, [&](const Entry& e) { return e.listener == &listener; });
}

// False for every placement while an ad is showing, whatever their own flags say.
bool AdService::isReady(std::string_view placementId) const {
    const Placement* p = find(placementId);
    if (!p || !initialised_ || showing_)
        return false;
    return scripted_ ? p->scriptedReady : p->ready;
}

void AdService::scriptReady(std::string_view placementId, bool ready) {
    Placement* p = find(placementId);
    if (!p) {
        placements_.push_back({std::string(placementId)});
        p = &placements_.back();
    }
    // Compares readiness before and after, so only a real change to ready is announced. Repeating
    // `true` queues nothing, nor does a call made before initialise or during an ad, though the
    // flag is kept.
    const bool was = isReady(placementId);
    p->scriptedReady = ready;
    if (ready && !was && isReady(placementId))
        events_.push_back({Event::Ready, p->id, {}, ShowResult::Failed, nullptr});
}

// A failed show still ends in a Finish event, so the caller's callback receives Failed from a
// later delivery and never from within show. The callback travels on Finish because deliver runs
// it only for that kind.
void AdService::fail(std::string placement, std::string message, ResultCallback callback) {
    Log::warning(message);
    events_.push_back({Event::Error, placement, message, ShowResult::Failed, nullptr});
    events_.push_back({Event::Finish, std::move(placement), {}, ShowResult::Failed, std::move(callback)});
}

void AdService::show(std::string_view placementId, ResultCallback callback) {
    const std::string id(placementId);
    // isReady would be false in each of the first three cases too; they are tested separately so
    // that the message names the actual cause.
    if (!initialised_)
        return fail(id, "ads: show '" + id + "' before the service was initialised", std::move(callback));
    if (showing_)
        return fail(id, "ads: show '" + id + "' while '" + showing_->placement + "' is showing",
                    std::move(callback));
    if (!find(id))
        return fail(id, "ads: no placement named '" + id + "'", std::move(callback));
    if (!isReady(id))
        return fail(id, "ads: placement '" + id + "' is not ready", std::move(callback));
    Showing s;
    s.placement = id;
    s.callback = std::move(callback);
    if (!scripted_) {
        // Takes the pages in turn: with three pages the picks run 0, 1, 2, 0.
        const AdContent& content = pages_[nextPage_++ % pages_.size()];
        s.page = std::make_unique<AdPage>(content, timing_.length, timing_.skipAfter, testMode_);
    }
    showing_ = std::move(s);
    // The placements share one supply, so showing any of them empties all until the reload delay
    // has passed.
    for (auto& p : placements_)
        p.ready = false;
    untilReady_.reset();
    events_.push_back({Event::Start, id, {}, ShowResult::Failed, nullptr});
}

void AdService::finish(ShowResult result) {
    // Moved out before the reset, which would otherwise destroy the placement name and callback
    // needed for the event. The caller must make sure an ad is showing.
    Showing s = std::move(*showing_);
    showing_.reset();
    events_.push_back({Event::Finish, s.placement, {}, result, std::move(s.callback)});
    // Scripted mode needs no reload: show leaves scriptedReady alone, so the same placement can be
    // shown again at once.
    if (!scripted_)
        untilReady_ = timing_.reloadDelay;
}

void AdService::becomeReady() {
    for (auto& p : placements_) {
        p.ready = true;
        if (!scripted_ || p.scriptedReady)
            events_.push_back({Event::Ready, p.id, {}, ShowResult::Failed, nullptr});
    }
}

// Timers and the page come before delivery, so whatever they queue goes out in the same call. A
// scripted ad shown since the last update therefore delivers Start and then Finish together, in
// that order.
void AdService::update(float dt) {
    std::erase_if(listeners_, [](const Entry& e) { return !e.alive(); });
    if (untilReady_ && !showing_) {
        *untilReady_ -= dt;
        // The slack keeps frame times that add up to the delay from missing it by a rounding.
        if (*untilReady_ <= 1e-4f) {
            untilReady_.reset();
            becomeReady();
        }
    }
    if (showing_) {
        if (!showing_->page) {
            finish(scriptedResult_);
        } else if (auto r = showing_->page->update(dt, input_, mapping())) {
            finish(*r);
        }
    }
    // Only what was queued before this point: a listener that shows another ad hears of it next frame.
    for (std::size_t n = events_.size(); n > 0 && !events_.empty(); --n) {
        // Taken off the queue before delivery, because a callback or listener may call show and
        // push new events onto it.
        Event e = std::move(events_.front());
        events_.pop_front();
        deliver(e);
    }
}

void AdService::deliver(const Event& e) {
    // The one who asked for the ad gets the result before the listeners do.
    if (e.kind == Event::Finish && e.callback)
        e.callback(e.result);
    // Works on a copy, since a listener may add or remove entries while it is being called. One
    // added now is not in the copy and first hears the next event.
    const std::vector<Entry> snapshot = listeners_;
    for (const Entry& entry : snapshot) {
        // A listener removed (or destroyed) by an earlier one in this delivery hears nothing more.
        if (!entry.alive() || !registered(entry.listener))
            continue;
        AdListener& l = *entry.listener;
        switch (e.kind) {
            case Event::Ready:
                l.OnAdsReady(e.placement);
                break;
            case Event::Error:
                l.OnAdsDidError(e.message);
                break;
            case Event::Start:
                l.OnAdsDidStart(e.placement);
                break;
            case Event::Finish:
                l.OnAdsDidFinish(e.placement, e.result);
                break;
        }
    }
}

// The renderer's size takes precedence and the size from setScreenSize serves when there is none,
// so clicks can be mapped without a renderer.
CanvasMapping AdService::mapping() const {
    if (renderer_)
        return CanvasMapping(renderer_->screenWidth(), renderer_->screenHeight());
    return CanvasMapping(screenWidth_, screenHeight_);
}

void AdService::render() const {
    if (renderer_ && showing_) {
        RendererPainter painter(*renderer_, nullptr);
        draw(painter);
    }
}

void AdService::draw(UiPainter& painter) const {
    // A scripted ad has no page and draws nothing.
    if (showing_ && showing_->page)
        showing_->page->draw(painter);
}

}  // namespace skid
