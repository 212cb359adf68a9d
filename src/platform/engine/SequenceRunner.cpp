/*
 * Drives coroutines step by step for the components that own them. start() takes over the
 * coroutine frame and runs it to its first wait, where await_suspend() leaves the wait's kind,
 * phase and end time in the promise. Each resume pass advances phase_, resumes the entries whose
 * wait is due and then drops the finished ones. Stopping destroys a suspended frame at once but
 * only marks one that is executing, and resume() completes that stop when the step returns.
 */
#include "platform/engine/SequenceRunner.hpp"

#include <algorithm>
#include <exception>

#include "platform/engine/Log.hpp"

namespace skid {
namespace {
// Game time is summed from frame times; this keeps a wait of exactly N frames from slipping a frame.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// Logs the error and returns, so the coroutine goes on to its final suspend point, done() becomes
// true and resume() finishes it like a normal end; the exception does not reach the runner's
// caller.
void TimedSequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("A timed sequence stopped on an error: ") + e.what());
    } catch (...) {
        Log::error("A timed sequence stopped on an unknown error");
    }
}

TimedSequence& TimedSequence::operator=(TimedSequence&& o) noexcept {
    if (this != &o) {
        if (handle_)
            handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

TimedSequence::~TimedSequence() {
    if (handle_)
        handle_.destroy();
}

void WaitAwaiter::await_suspend(TimedSequence::Handle h) const {
    auto& p = h.promise();
    p.wait.kind = kind;
    // The stamp lets a pass tell older waits from those begun during it: a next-frame wait begun
    // in phase 1 is due when resumeDue() makes the phase 2, while one begun in phase 2 has to sit
    // that pass out.
    p.wait.phase = p.runner ? p.runner->phase() : 0;
    p.wait.until = (p.runner ? p.runner->now() : 0) + seconds;
}

SequenceRunner::~SequenceRunner() {
    // Entries hold bare coroutine handles, which free nothing when dropped, so the frames must be
    // destroyed here.
    stopEverything();
}

SequenceHandle SequenceRunner::start(Component& owner, TimedSequence seq, std::string_view name) {
    TimedSequence::Handle h = seq.release();
    if (!h)
        return {};
    h.promise().runner = this;
    entries_.push_back(std::make_unique<Entry>(Entry{nextId_++, &owner, std::string(name), h}));
    Entry& e = *entries_.back();
    SequenceHandle handle{e.id};
    // The sequence may end inside this call; the handle returned is still non-empty, but
    // isRunning() gives false for it.
    resume(e);
    return handle;
}

void SequenceRunner::resume(Entry& e) {
    e.executing = true;
    e.handle.promise().wait.kind = SequenceWait::Kind::Running;
    e.handle.resume();
    e.executing = false;
    if (e.stopped || e.handle.done())
        finish(e);
}

void SequenceRunner::finish(Entry& e) {
    if (e.handle)
        e.handle.destroy();
    e.handle = {};
    e.stopped = true;
}

template <class Pred>
void SequenceRunner::resumeWhere(Pred due) {
    // Index loop: sequences started by a resumed step are appended and wait for a later phase.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // Entries are held by pointer, so this reference survives entries_ growing while the step
        // runs.
        Entry& e = *entries_[i];
        if (e.stopped || e.executing || !e.handle)
            continue;
        if (due(e.handle.promise().wait))
            resume(e);
    }
    collect();
}

void SequenceRunner::resumeDue() {
    const std::uint64_t current = ++phase_;
    const double now = time_;
    resumeWhere([&](const SequenceWait& w) {
        if (w.phase >= current)
            return false;
        if (w.kind == SequenceWait::Kind::NextFrame)
            return true;
        return w.kind == SequenceWait::Kind::Seconds && now + kTimeEpsilon >= w.until;
    });
}

void SequenceRunner::resumeEndOfFrame() {
    const std::uint64_t current = ++phase_;
    resumeWhere(
        [&](const SequenceWait& w) { return w.kind == SequenceWait::Kind::EndOfFrame && w.phase < current; });
}

template <class Pred>
void SequenceRunner::stopWhere(Pred match) {
    for (auto& e : entries_) {
        if (!e->stopped && match(*e)) {
            e->stopped = true;
            // A sequence that stops itself is finished by resume() once it suspends.
            if (!e->executing)
                finish(*e);
        }
    }
}

void SequenceRunner::stop(SequenceHandle h) {
    // Ids start at 1, so an empty handle matches no entry.
    stopWhere([&](const Entry& e) { return e.id == h.id; });
}

void SequenceRunner::stopByName(const Component& owner, std::string_view name) {
    stopWhere([&](const Entry& e) { return e.owner == &owner && e.name == name; });
}

void SequenceRunner::stopAll(const Component& owner) {
    stopWhere([&](const Entry& e) { return e.owner == &owner; });
}

void SequenceRunner::stopEverything() {
    stopWhere([](const Entry&) { return true; });
}

void SequenceRunner::collect() {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->executing; });
}

bool SequenceRunner::isRunning(SequenceHandle h) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->id == h.id && !e->stopped; });
}

int SequenceRunner::count(const Component& owner, std::string_view name) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) {
        // An empty name counts the owner's sequences whatever their name.
        return e->owner == &owner && !e->stopped && (name.empty() || e->name == name);
    }));
}

int SequenceRunner::totalRunning() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

}  // namespace skid
