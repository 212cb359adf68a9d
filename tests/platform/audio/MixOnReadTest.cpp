#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/AudioTestClips.hpp"
#include "platform/audio/SilentBackend.hpp"

namespace skid::test {
namespace {

// An output that hears every mix the device sends it, as a speaker would.
class RecordingBackend final : public AudioBackend {
  public:
    explicit RecordingBackend(std::map<std::pair<std::uint32_t, std::uint32_t>, VoiceMix>& heard)
        : heard_(heard) {}
    std::string_view name() const override { return "recording"; }
    bool isSilent() const override { return true; }
    void voiceMixed(VoiceId id, const Voice& voice) override { heard_[{id.slot, id.generation}] = voice.mix; }

  private:
    std::map<std::pair<std::uint32_t, std::uint32_t>, VoiceMix>& heard_;
};

std::unique_ptr<AudioDevice> withClip(std::unique_ptr<AudioBackend> backend) {
    auto d = std::make_unique<AudioDevice>(std::move(backend), false);
    d->clips().add(testClip("one", 1.0));
    return d;
}

VoiceParams positional(float blend, float volume = 1) {
    VoiceParams p;
    p.spatialBlend = blend;
    p.volume = volume;
    p.minDistance = 1;
    p.maxDistance = 50;
    return p;
}

// The silent output ignores mixes, so its device works a mix out only when it is read. Whatever is
// read must be what a device that mixes every change would have sent its output by then, including
// a listener that moved after the voice was last mixed.
TEST(MixOnReadTest, ASilentDeviceReadsTheMixAnOutputWouldHaveHeard) {
    std::map<std::pair<std::uint32_t, std::uint32_t>, VoiceMix> heard;
    auto eager = withClip(std::make_unique<RecordingBackend>(heard));
    auto lazy = withClip(std::make_unique<SilentBackend>());
    ASSERT_TRUE(eager->backend().usesMix());
    ASSERT_FALSE(lazy->backend().usesMix());

    std::vector<VoiceId> ids;
    const auto both = [&](auto&& step) {
        step(*eager);
        step(*lazy);
    };
    const auto expectSameMixes = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(eager->voiceCount(), lazy->voiceCount());
        for (VoiceId id : ids) {
            const Voice* e = eager->voice(id);
            const Voice* l = lazy->voice(id);
            ASSERT_EQ(e == nullptr, l == nullptr);
            if (!e)
                continue;
            EXPECT_EQ(heard.at({id.slot, id.generation}), e->mix);
            EXPECT_EQ(l->mix, e->mix);
        }
    };

    both([&](AudioDevice& d) {
        ids.push_back(d.createVoice(positional(1), {4, 0, 0}));
        ids.push_back(d.createVoice(positional(0.5f), {0, 0, -3}));
    });
    ids.resize(2);
    // The listener moves before anyone reads: until the next update, the voices keep what they were
    // mixed with when created.
    both([](AudioDevice& d) { d.setListener({2, 0, 0}, Quat::euler(0, 90, 0)); });
    expectSameMixes("listener moved, no update yet");
    const VoiceMix atStart = lazy->voice(ids[0])->mix;

    both([](AudioDevice& d) { d.update(1.0f / 60.0f); });
    expectSameMixes("updated");
    EXPECT_NE(lazy->voice(ids[0])->mix, atStart);

    both([&](AudioDevice& d) {
        d.setVoiceParams(ids[0], positional(1, 0.5f), {0, 0, 8});
        ids.push_back(d.playOneShot("one", positional(1), {1, 1, 1}, 0.5f));
    });
    ids.resize(3);
    expectSameMixes("params changed, one-shot playing");

    // Read in between, then changed again: the second read must not keep the first one's mix.
    both([&](AudioDevice& d) {
        d.setListener({-5, 0, 0}, Quat::identity());
        d.setVoiceParams(ids[1], positional(0.25f, 0.7f), {3, 0, 3});
    });
    expectSameMixes("second listener, one voice moved");
    both([](AudioDevice& d) { d.update(0.5f); });
    expectSameMixes("updated again");
}

}  // namespace
}  // namespace skid::test
