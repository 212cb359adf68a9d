/*
 * Passes a component's requests on to its object's scene, which runs the sequences and tracks
 * liveness, and dispatches named messages to registered handlers. Sequence calls do nothing
 * without a scene, whereas the plain accessors need an attached object.
 */
#include "platform/engine/Component.hpp"

#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"

namespace skid {

Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}
Scene& Component::scene() const {
    return *object_->scene();
}
EngineContext& Component::context() const {
    return object_->scene()->context();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on)
        return;
    // Stored before the scene is told, so updateLive sees the new state. Without a scene only the
    // flag changes.
    enabled_ = on;
    if (Scene* s = object_ ? object_->scene() : nullptr)
        s->updateLive(*this);
}

SequenceHandle Component::startSequence(std::string_view registeredName) {
    // The first registration of a name wins, and make() builds a fresh sequence for each start.
    for (const auto& s : sequences_) {
        if (s.name == registeredName)
            return startSequence(s.make(), registeredName);
    }
    Log::warning(std::string(typeName()) + " has no sequence named '" + std::string(registeredName) + "'");
    return {};
}

SequenceHandle Component::startSequence(TimedSequence seq, std::string_view name) {
    if (!object_ || !object_->scene())
        return {};
    return object_->scene()->sequences().start(*this, std::move(seq), name);
}

void Component::stopSequence(std::string_view name) {
    if (object_ && object_->scene())
        object_->scene()->sequences().stopByName(*this, name);
}

void Component::stopSequence(SequenceHandle handle) {
    if (object_ && object_->scene())
        object_->scene()->sequences().stop(handle);
}

void Component::stopAllSequences() {
    if (object_ && object_->scene())
        object_->scene()->sequences().stopAll(*this);
}

int Component::runningSequences(std::string_view name) const {
    return object_ && object_->scene() ? object_->scene()->sequences().count(*this, name) : 0;
}

bool Component::receiveMessage(std::string_view name, const MessageArg& arg) {
    bool handled = false;
    // Every handler of that name runs, unlike sequences. One taking a float skips a string
    // argument, yet the result is still true.
    for (const auto& m : messages_) {
        if (m.name == name) {
            m.run(arg);
            handled = true;
        }
    }
    return handled;
}

}  // namespace skid
