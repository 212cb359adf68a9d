/*
 * Runs a particle effect on the CPU: play() seeds the generator and emits the burst, then
 * onFrame() passes the frame time to simulate(), which ages, moves, removes and emits particles in
 * that order. settings() resolves the preset or custom values afresh at the start and at each
 * step, so field changes act on a running effect. playing_ and paused_ together hold the play
 * state, while emitting_ is independent and survives stop(). The RenderSystem holds a pointer to
 * the effect from onEnabled() until onDisabled().
 */
#include "platform/render/ParticleEffect.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/math/MathUtil.hpp"
#include "platform/render/RenderSystem.hpp"

namespace skid {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool presetSettings(std::string_view name, ParticleSettings& s) {
    const std::string n = lower(name);
    // Fields a preset leaves out, such as maxParticles, take the defaults. A failed lookup
    // overwrites s too.
    s = ParticleSettings{};
    if (n == "dust") {
        s.emissionRate = 30, s.lifetime = 0.8f, s.speed = 0.8f, s.spread = 60;
        s.startSize = 0.15f, s.endSize = 0.55f;
        s.startColor = {0.62f, 0.55f, 0.42f, 0.5f}, s.endColor = {0.62f, 0.55f, 0.42f, 0};
        s.gravity = -0.02f, s.drag = 1.5f;
    } else if (n == "sparks") {
        s.emissionRate = 60, s.lifetime = 0.35f, s.speed = 4, s.spread = 50;
        s.startSize = 0.07f, s.endSize = 0.02f;
        s.startColor = {1, 0.85f, 0.4f, 1}, s.endColor = {1, 0.3f, 0.05f, 0};
        s.gravity = 1, s.drag = 0.5f, s.additive = true;
    } else if (n == "smoke" || n == "smokecloud") {
        s.emissionRate = 12, s.lifetime = 2, s.speed = 0.6f, s.spread = 25;
        s.startSize = 0.4f, s.endSize = 1.6f;
        s.startColor = {0.35f, 0.35f, 0.35f, 0.6f}, s.endColor = {0.5f, 0.5f, 0.5f, 0};
        s.gravity = -0.05f, s.drag = 0.8f;
    } else if (n == "muzzleflash") {
        s.loop = false, s.duration = 0.08f, s.emissionRate = 0, s.burst = 6, s.lifetime = 0.08f;
        s.speed = 3, s.spread = 15, s.emitForward = true;
        s.startSize = 0.35f, s.endSize = 0.1f;
        s.startColor = {1, 0.9f, 0.5f, 1}, s.endColor = {1, 0.5f, 0.1f, 0};
        s.additive = true;
    } else if (n == "explosion") {
        s.loop = false, s.duration = 0.2f, s.emissionRate = 0, s.burst = 40, s.lifetime = 0.7f;
        s.speed = 5, s.spread = 180, s.emitRadius = 0.2f;
        s.startSize = 0.5f, s.endSize = 1.4f;
        s.startColor = {1, 0.75f, 0.3f, 1}, s.endColor = {0.3f, 0.25f, 0.2f, 0};
        s.gravity = 0.2f, s.drag = 2.5f, s.additive = true;
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool ParticleEffect::isPreset(std::string_view name) {
    ParticleSettings s;
    return presetSettings(name, s);
}

void ParticleEffect::describe(Fields& f) {
    f("preset", preset)("scale", scale)("playOnStart", playOnStart)("destroyWhenDone", destroyWhenDone)(
        "worldSpace", worldSpace)("seed", seed)("loop", custom.loop)("duration", custom.duration)(
        "emissionRate", custom.emissionRate)("burst", custom.burst)("lifetime", custom.lifetime)(
        "speed", custom.speed)("spread", custom.spread)("emitForward", custom.emitForward)(
        "emitRadius", custom.emitRadius)("startSize", custom.startSize)("endSize", custom.endSize)(
        "startColor", custom.startColor)("endColor", custom.endColor)("gravity", custom.gravity)(
        "drag", custom.drag)("additive", custom.additive)("maxParticles", custom.maxParticles);
}

void ParticleEffect::onEnabled() {
    scene().system<RenderSystem>().add(this);
}

void ParticleEffect::onDisabled() {
    if (auto* s = scene().findSystem<RenderSystem>())
        s->remove(this);
}

void ParticleEffect::onStart() {
    if (playOnStart)
        play();
}

void ParticleEffect::onFrame() {
    simulate(context().time.frameTime);
}

ParticleSettings ParticleEffect::settings() const {
    ParticleSettings s;
    if (preset.empty() || !presetSettings(preset, s)) {
        if (!preset.empty() && !warned_) {
            warned_ = true;
            Log::warning("ParticleEffect on '" + object().name() + "': unknown preset '" + preset +
                         "', using its own settings");
        }
        // Custom values are returned as they are; scale applies to presets alone.
        return custom;
    }
    s.startSize *= scale;
    s.endSize *= scale;
    s.speed *= scale;
    s.emitRadius *= scale;
    return s;
}

void ParticleEffect::play() {
    // Covers a running effect as well as a paused one: neither restarts, and the burst is not
    // repeated.
    if (playing_) {
        paused_ = false;
        return;
    }
    playing_ = true;
    paused_ = false;
    time_ = 0;
    emitDebt_ = 0;
    particles_.clear();
    // Reseeding on each fresh start makes a replay repeat its random sequence. The added 1 turns
    // seed 0 into state 1, since xorshift cannot leave state 0.
    rng_ = static_cast<std::uint32_t>(seed) * 2654435761u + 1u;
    const ParticleSettings s = settings();
    emit(s.burst, s);
}

void ParticleEffect::pause() {
    if (playing_)
        paused_ = true;
}

void ParticleEffect::togglePause() {
    paused_ = playing_ && !paused_;
}

void ParticleEffect::setEmitting(bool on) {
    emitting_ = on;
    // A paused effect still has playing_ set, so it stays paused here.
    if (on && !playing_)
        play();
}

void ParticleEffect::stop() {
    playing_ = false;
    paused_ = false;
    particles_.clear();
}

float ParticleEffect::random01() {
    // xorshift32: small, fast and the same on every machine.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1); converting all 32 bits
    // could round up to 1.
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void ParticleEffect::emit(int count, const ParticleSettings& s) {
    const Transform& t = transform();
    // With worldSpace off, origin and axis ignore the transform, and the particles stay in the
    // object's own space.
    const Quat rot = worldSpace ? t.rotation() : Quat::identity();
    const Vec3 origin = worldSpace ? t.position() : Vec3{};
    const Vec3 axis = rot * (s.emitForward ? Vec3::forward() : Vec3::up());
    Vec3 side = cross(axis, Vec3::right());
    // An axis along the right vector makes the first cross product vanish, and normalizing it
    // would give no usable direction.
    if (side.sqrMagnitude() < 1e-6f)
        side = cross(axis, Vec3::forward());
    side = side.normalized();
    const Vec3 other = cross(axis, side);
    const float cosMax = std::cos(std::clamp(s.spread, 0.0f, 180.0f) * kPi / 180.0f);
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < s.maxParticles; ++i) {
        // Picking the cosine evenly spreads directions evenly over the cone's cap instead of
        // crowding them at the axis. A spread of 60 gives cosMax 0.5, so cosT runs from 1 down
        // towards 0.5; 180 gives -1, the whole sphere.
        const float cosT = 1 - random01() * (1 - cosMax);
        const float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
        const float phi = random01() * 2 * kPi;
        const Vec3 dir = axis * cosT + side * (sinT * std::cos(phi)) + other * (sinT * std::sin(phi));
        Particle p;
        // Each particle starts on the line it will fly along. The five random01() calls per
        // particle run in a fixed order; adding or moving one changes what a given seed produces.
        p.position = origin + dir * (s.emitRadius * random01());
        p.velocity = dir * (s.speed * (0.7f + 0.6f * random01()));
        // Lifetimes vary from 0.8 to 1.2 times the setting; the floor keeps them above zero.
        p.lifetime = std::max(0.01f, s.lifetime * (0.8f + 0.4f * random01()));
        particles_.push_back(p);
    }
}

void ParticleEffect::simulate(float dt) {
    if (!isPlaying() || dt <= 0)
        return;
    const ParticleSettings s = settings();
    const Vec3 gravity = Vec3{0, -9.81f, 0} * s.gravity;
    // Clamped so that a long step stops a particle rather than reversing it: drag 2.5 over 0.5 s
    // would give -0.25.
    const float keep = std::max(0.0f, 1 - s.drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
    }
    // Removing the dead before emitting frees their places under maxParticles. New particles come
    // last, so they first move on the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    time_ += dt;
    const bool emitting = emitting_ && (s.loop || time_ <= s.duration);
    if (emitting) {
        // The fraction of a particle is carried over: a rate of 30 with steps of 0.05 s adds 1.5,
        // so one is emitted and 0.5 kept, and the next step emits two. Particles refused by the
        // cap are not owed later.
        emitDebt_ += s.emissionRate * dt;
        const int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        emit(n, s);
    } else if (particles_.empty()) {
        // Reached once emission is over, or switched off, and the last particle has died; a
        // looping effect can therefore end through setEmitting(false).
        playing_ = false;
        if (destroyWhenDone && object().scene())
            scene().destroy(object());
    }
}

}  // namespace skid
