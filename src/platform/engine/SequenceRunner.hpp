#pragma once
// Runs a scene's timed sequences: starts them up to their first wait, resumes the due ones at the
// sequence and end-of-frame phases, and stops them by handle, name or owner.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/TimedSequence.hpp"

namespace skid {

class Component;

class SequenceRunner {
  public:
    explicit SequenceRunner(const double& gameTime) : time_(gameTime) {}
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    // Runs `seq` synchronously up to its first wait (or its end) inside this call.
    SequenceHandle start(Component& owner, TimedSequence seq, std::string_view name);

    void resumeDue();
    void resumeEndOfFrame();

    void stop(SequenceHandle h);
    void stopByName(const Component& owner, std::string_view name);
    void stopAll(const Component& owner);
    void stopEverything();

    bool isRunning(SequenceHandle h) const;
    int count(const Component& owner, std::string_view name = {}) const;
    int totalRunning() const;

    double now() const { return time_; }
    std::uint64_t phase() const { return phase_; }

  private:
    struct Entry {
        std::uint64_t id;
        const Component* owner;
        std::string name;
        TimedSequence::Handle handle;
        bool stopped = false;
        bool executing = false;
    };

    void resume(Entry& e);
    void finish(Entry& e);
    void collect();
    template <class Pred>
    void resumeWhere(Pred due);
    template <class Pred>
    void stopWhere(Pred match);

    const double& time_;
    std::uint64_t phase_ = 1;
    std::uint64_t nextId_ = 1;
    std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace skid
