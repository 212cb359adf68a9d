#pragma once
// Simple billboard particles: dust, sparks, smoke clouds, muzzle flashes, explosions, or settings
// of one's own. Advanced by the engine's frame time with a seeded generator, so a run with the same
// frame times gives the same particles. A paused effect keeps its particles and reads not playing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/math/Color.hpp"

namespace skid {

struct ParticleSettings {
    bool loop = true;
    // Seconds of emission for an effect that does not loop.
    float duration = 1;
    float emissionRate = 20;
    // Particles emitted at once when the effect starts.
    int burst = 0;
    float lifetime = 1;
    float speed = 2;
    // Half angle of the emission cone, degrees; 180 sends particles every way.
    float spread = 25;
    // Emit along the object's forward axis rather than its up axis.
    bool emitForward = false;
    float emitRadius = 0;
    float startSize = 0.3f;
    float endSize = 0.6f;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    // Multiples of 9.81 downwards; negative rises.
    float gravity = 0;
    // Fraction of speed lost per second.
    float drag = 0;
    bool additive = false;
    int maxParticles = 200;
};

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
};

class ParticleEffect : public Component {
    SKID_COMPONENT(ParticleEffect)
  public:
    // "Dust", "Sparks", "Smoke", "MuzzleFlash", "Explosion" (any case) replace the settings below;
    // empty uses them.
    std::string preset;
    // Multiplies sizes, speeds and the emission radius (a preset at another scale).
    float scale = 1;
    bool playOnStart = true;
    bool destroyWhenDone = false;
    // Particles live in the world (a trail) or move with the object.
    bool worldSpace = true;
    int seed = 1;
    ParticleSettings custom;

    void describe(Fields& fields) override;
    void onEnabled() override;
    void onDisabled() override;
    void onStart() override;
    void onFrame() override;

    // A paused effect resumes; a stopped one starts afresh.
    void play();
    void pause();
    // Ends emission and clears every particle.
    void stop();
    // A pause switch: a playing effect pauses and a paused one resumes; one that has stopped, or
    // never started, stays as it is.
    void togglePause();
    // Turns emission off and on without touching the particles already out, which live on; turning
    // it on starts a stopped effect.
    void setEmitting(bool on);
    bool emitting() const { return emitting_; }
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    // The preset's settings (scaled) or the custom ones.
    ParticleSettings settings() const;
    // Advances a playing effect; onFrame calls it with the frame time.
    void simulate(float dt);

    // Positions in world space, or in the object's space when worldSpace is off.
    const std::vector<Particle>& particles() const { return particles_; }
    static bool isPreset(std::string_view name);

  private:
    void emit(int count, const ParticleSettings& s);
    float random01();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = true;
    float time_ = 0;
    float emitDebt_ = 0;
    std::uint32_t rng_ = 1;
    mutable bool warned_ = false;
};

}  // namespace skid
