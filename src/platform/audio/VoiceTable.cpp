/*
 * Keeps voices in reusable slots and tells the backend about each change of state. An id is
 * checked against its slot's generation on every call, so a stale one finds nothing. Stopping and
 * reaching the clip's end both go through finish, which may release the voice, so its reference
 * must not be used afterwards.
 */
#include "platform/audio/VoiceTable.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.hpp"

namespace skid {
namespace {

void halt(AudioBackend& backend, VoiceId id, Voice& v) {
    if (v.state == VoiceState::Stopped)
        return;
    v.state = VoiceState::Stopped;
    backend.voiceStopped(id);
}

}  // namespace

// Reuses the most recently freed slot before growing the list. The generation goes up each time:
// if slot 3 was released at generation 1, its next voice is {3, 2} and the old {3, 1} no longer
// matches.
VoiceId VoiceTable::create() {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.voice = Voice{};
    s.live = true;
    // Generation 0 means "no voice", so skip it when the counter wraps.
    if (++s.generation == 0)
        s.generation = 1;
    ++live_;
    return {slot, s.generation};
}

void VoiceTable::release(VoiceId id) {
    if (!find(id))
        return;
    Slot& s = slots_[id.slot];
    // The backend hears of the release while the id still resolves and the voice still holds its
    // data.
    backend_.voiceReleased(id);
    s.live = false;
    s.voice = Voice{};
    free_.push_back(id.slot);
    --live_;
}

void VoiceTable::releaseAll() {
    forEach([this](VoiceId id, Voice&) { release(id); });
}

Voice* VoiceTable::find(VoiceId id) {
    if (id.slot >= slots_.size())
        return nullptr;
    Slot& s = slots_[id.slot];
    return s.live && s.generation == id.generation ? &s.voice : nullptr;
}

const Voice* VoiceTable::find(VoiceId id) const {
    return const_cast<VoiceTable*>(this)->find(id);
}

void VoiceTable::setClip(VoiceId id, std::shared_ptr<const AudioClip> clip) {
    Voice* v = find(id);
    if (!v || v->clip == clip)
        return;
    // Uses halt rather than finish, so a one-shot given a new clip is stopped but not freed.
    halt(backend_, id, *v);
    v->cursor = 0;
    v->clip = std::move(clip);
}

bool VoiceTable::play(VoiceId id) {
    Voice* v = find(id);
    if (!v)
        return false;
    v->cursor = 0;
    if (!v->clip) {
        halt(backend_, id, *v);
        return false;
    }
    // A voice that is already playing restarts: the backend gets another voiceStarted with no
    // voiceStopped before it.
    v->state = VoiceState::Playing;
    backend_.voiceStarted(id, *v);
    return true;
}

void VoiceTable::pause(VoiceId id) {
    Voice* v = find(id);
    if (!v || v->state != VoiceState::Playing)
        return;
    v->state = VoiceState::Paused;
    backend_.voicePaused(id);
}

void VoiceTable::resume(VoiceId id) {
    Voice* v = find(id);
    if (!v || v->state != VoiceState::Paused)
        return;
    v->state = VoiceState::Playing;
    backend_.voiceResumed(id);
}

void VoiceTable::stop(VoiceId id) {
    if (Voice* v = find(id))
        finish(id, *v);
}

void VoiceTable::advance(double seconds) {
    if (!(seconds > 0))
        return;
    forEach([&](VoiceId id, Voice& v) {
        if (v.state != VoiceState::Playing)
            return;
        v.cursor += seconds * std::max(0.0f, v.params.pitch);
        // The clip is set here, because play refuses a voice without one and setClip halts the
        // voice before swapping.
        const double length = v.clip->duration();
        if (v.cursor < length)
            return;
        // The overshoot carries into the next round: in a 2 s loop, a cursor of 1.9 advanced by
        // 0.2 s at pitch 1.5 reaches 2.2 and wraps to 0.2.
        if (v.params.loop)
            v.cursor = std::fmod(v.cursor, length);
        else
            finish(id, v);
    });
}

void VoiceTable::finish(VoiceId id, Voice& voice) {
    halt(backend_, id, voice);
    voice.cursor = 0;
    if (voice.releaseWhenDone)
        release(id);
}

}  // namespace skid
