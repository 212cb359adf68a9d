#pragma once
// A routine that runs in steps separated by waits, as a C++20 coroutine owned by a component:
//   TimedSequence Countdown::I_Run() { co_await seconds(1); ...; co_await nextFrame(); }
// It is started through its component (by a registered name or by handle) and resumed by the scene.
#include <coroutine>
#include <cstdint>

namespace skid {

class SequenceRunner;

struct SequenceWait {
    enum class Kind { Running, NextFrame, Seconds, EndOfFrame };
    Kind kind = Kind::Running;
    double until = 0;         // game time, for Seconds
    std::uint64_t phase = 0;  // the sequence phase in which the wait began
};

class TimedSequence {
  public:
    struct promise_type {
        SequenceRunner* runner = nullptr;
        SequenceWait wait;

        TimedSequence get_return_object() {
            return TimedSequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    TimedSequence() = default;
    explicit TimedSequence(Handle h) : handle_(h) {}
    TimedSequence(TimedSequence&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    TimedSequence& operator=(TimedSequence&& o) noexcept;
    TimedSequence(const TimedSequence&) = delete;
    TimedSequence& operator=(const TimedSequence&) = delete;
    ~TimedSequence();

    // Hands the coroutine frame over to its runner.
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

  private:
    Handle handle_;
};

// Awaitables. Each records its wait in the promise; the runner decides when to resume.
struct WaitAwaiter {
    SequenceWait::Kind kind;
    float seconds = 0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedSequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes at the next sequence phase (after the onFrame hooks; when started from a physics step,
// that may be later in the same rendered frame).
inline WaitAwaiter nextFrame() {
    return {SequenceWait::Kind::NextFrame};
}
// Resumes in the first frame at which `s` seconds of game time have passed (at least one phase later).
inline WaitAwaiter seconds(float s) {
    return {SequenceWait::Kind::Seconds, s};
}
// Resumes after the late-frame hooks and rendering of the current frame.
inline WaitAwaiter endOfFrame() {
    return {SequenceWait::Kind::EndOfFrame};
}

// Identifies one running instance; stays safe to use after the instance ended.
struct SequenceHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

}  // namespace skid
