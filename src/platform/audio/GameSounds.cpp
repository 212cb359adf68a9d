/*
 * Describes the game's sounds as data: every recipe is a stack of tone and noise layers with its
 * own pitch, timing and envelope, and no samples are computed here. The recipe() helper fills in
 * the common fields and a seed derived from the name. Short effects list their layers directly,
 * while the menu tune is written as notes in beats that addPart() converts to seconds and hertz.
 * Times in the layers are seconds from the start of the clip.
 */
#include "platform/audio/GameSounds.hpp"

#include <cmath>
#include <span>

namespace skid {
namespace {

constexpr SynthLayer::Kind kNoise = SynthLayer::Kind::Noise;

SynthRecipe recipe(const char* name, float length, bool loop, float peak, std::vector<SynthLayer> layers,
                   int rate = 44100) {
    SynthRecipe r;
    r.name = name;
    r.rate = rate;
    r.length = length;
    r.loop = loop;
    r.peak = peak;
    r.seed = 2166136261u;  // FNV-1a of the name: every clip gets its own noise, the same every run
    // Renaming a clip therefore also changes its noise. The cast keeps a byte above 127 from being
    // sign-extended where char is signed, which would give another seed on such platforms.
    for (const char* c = name; *c; ++c)
        r.seed = (r.seed ^ static_cast<unsigned char>(*c)) * 16777619u;
    r.layers = std::move(layers);
    return r;
}

// Engine harmonics fall off like a buzzy exhaust note; the detuned copy and the firing-rate wobble
// give the roughness, and pitch changes at run time move all of it together.
const std::vector<float> kEngine = {1.0f, 0.7f, 0.5f, 0.35f, 0.25f, 0.15f, 0.1f};
// Odd harmonics at about 1/n, the series of a square wave: 1/3 is 0.33, 1/5 is 0.2 and 1/7 is
// 0.14, with the even ones left at zero.
const std::vector<float> kSquarish = {1.0f, 0.0f, 0.33f, 0.0f, 0.2f, 0.0f, 0.14f};

// Start and length are counted in beats, so the tempo is applied in one place, addPart().
struct Note {
    float beat;
    float beats;
    int midi;
};

// The timbre and envelope shared by all notes of one part; attack and decay are in seconds and do
// not follow the tempo.
struct Instrument {
    std::vector<float> partials;
    float amp;
    float attack;
    float decay;
};

// Equal temperament around A4, note 69 at 440 Hz: 57 gives 220 Hz and 72 gives about 523 Hz.
// Dividing by 12.0f matters, as an integer division would collapse the semitones within an octave.
float midiHz(int midi) {
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

// Adds one layer per note. At 0.5 seconds a beat, the note {3, 1, 72} becomes a 523 Hz layer that
// starts at 1.5 s and lasts 0.5 s.
void addPart(SynthRecipe& r, const Instrument& inst, std::span<const Note> notes, float secondsPerBeat) {
    for (const Note& n : notes) {
        r.layers.push_back({.amp = inst.amp,
                            .from = midiHz(n.midi),
                            .start = n.beat * secondsPerBeat,
                            .length = n.beats * secondsPerBeat,
                            .attack = inst.attack,
                            .decay = inst.decay,
                            .partials = inst.partials});
    }
}

}  // namespace

SynthRecipe GameSounds::menuMusic() {
    // Sixteen beats of 0.5 s make a loop of exactly 8 s; a change of tempo moves the notes and the
    // loop length together. The 22050 rate halves the samples needed compared with the default.
    constexpr float kSecondsPerBeat = 0.5f;  // 120 beats a minute, four bars of four
    SynthRecipe r = recipe("menu_music", 16 * kSecondsPerBeat, true, 0.7f, {}, 22050);

    // C, A minor, F, G: root on the beat, octave on the off-beat.
    const int roots[4] = {48, 45, 41, 43};
    // The voicings stay close together instead of jumping with the root: C to A minor keeps 60 and
    // 64, and F is 57, 60, 65 with its root on top.
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {55, 59, 62}};
    std::vector<Note> bass, stabs;
    for (int bar = 0; bar < 4; ++bar) {
        for (int beat = 0; beat < 4; ++beat) {
            const float at = static_cast<float>(bar * 4 + beat);
            // In the A minor bar this gives 45, 57, 45, 57 on beats 4 to 7. A length of 0.9 leaves
            // a gap of 0.05 s before the next bass note.
            bass.push_back({at, 0.9f, roots[bar] + (beat % 2) * 12});
            // Each stab falls halfway between two bass notes and ends at 0.9 of the beat, so it is
            // over before the next one.
            for (int note : chords[bar])
                stabs.push_back({at + 0.5f, 0.4f, note});
        }
    }
    // The notes follow each other without gaps through all 16 beats; the last starts at 15 and
    // lasts 1, ending right on the loop point. Edits should keep every start plus length within
    // 16.
    const std::vector<Note> melody = {
        {0, 0.5f, 76},     {0.5f, 0.5f, 79},  {1, 0.5f, 84},     {1.5f, 0.5f, 79},  {2, 0.5f, 76},
        {2.5f, 0.5f, 74},  {3, 1, 72},        {4, 0.5f, 72},     {4.5f, 0.5f, 76},  {5, 0.5f, 81},
        {5.5f, 0.5f, 76},  {6, 0.5f, 72},     {6.5f, 0.5f, 71},  {7, 1, 69},        {8, 0.5f, 69},
        {8.5f, 0.5f, 72},  {9, 0.5f, 77},     {9.5f, 0.5f, 81},  {10, 0.5f, 79},    {10.5f, 0.5f, 77},
        {11, 0.5f, 76},    {11.5f, 0.5f, 74}, {12, 0.5f, 74},    {12.5f, 0.5f, 79}, {13, 0.5f, 83},
        {13.5f, 0.5f, 79}, {14, 0.5f, 77},    {14.5f, 0.5f, 74}, {15, 1, 71},
    };
    // The levels allow for how many notes sound together: three stab notes at 0.14 add up to 0.42,
    // below the single bass note at 0.5 but above the melody's 0.3.
    addPart(r, {{1.0f, 0.5f, 0.25f, 0.1f}, 0.5f, 0.005f, 0.25f}, bass, kSecondsPerBeat);
    addPart(r, {{1.0f, 0.3f, 0.15f}, 0.14f, 0.004f, 0.08f}, stabs, kSecondsPerBeat);
    addPart(r, {kSquarish, 0.3f, 0.006f, 0.2f}, melody, kSecondsPerBeat);
    // A noise tick every 0.25 s. The last begins at 7.75 s and is over by 7.81 s, inside the loop.
    for (int eighth = 0; eighth < 32; ++eighth) {
        const float at = eighth * 0.5f * kSecondsPerBeat;
        r.layers.push_back({.kind = kNoise,
                            .amp = 0.05f,
                            .from = 9000,
                            .start = at,
                            .length = 0.06f,
                            .attack = 0.001f,
                            .decay = 0.012f,
                            .highpass = 5000});
        // Every fourth eighth is every second beat, so a drum-like drop from 120 to 45 Hz lands
        // once a second, on the first and third beat of each bar.
        if (eighth % 4 == 0) {
            r.layers.push_back({.amp = 0.45f,
                                .from = 120,
                                .to = 45,
                                .start = at,
                                .length = 0.18f,
                                .attack = 0.002f,
                                .decay = 0.06f});
        }
    }
    // In total 133 layers: 16 bass, 48 stab, 29 melody, 32 tick and 8 drum.
    return r;
}

// The engine's two tones, 110 and 112 Hz, beat against each other twice a second and complete 55
// and 56 whole cycles in the half-second loop, so both meet the loop point in phase. Changing
// either frequency or the length should keep those counts whole.
std::vector<SynthRecipe> GameSounds::recipes() {
    std::vector<SynthRecipe> out;
    // 110 Hz at pitch 1: a buzzy little engine from idle (pitch 0.5) to flat out (about 1.4).
    out.push_back(recipe(
        "engine", 0.5f, true, 0.8f,
        {{.from = 110, .partials = kEngine, .wobbleRate = 55, .wobbleDepth = 0.35f},
         {.amp = 0.4f, .from = 112, .partials = kEngine},
         {.kind = kNoise, .amp = 0.12f, .from = 600, .highpass = 60, .wobbleRate = 55, .wobbleDepth = 0.6f}},
        22050));
    // Loops too, so its rates fit one second exactly: 880 tone cycles and 14 and 6 wobbles. It
    // sets no attack or decay, as it has to sustain.
    out.push_back(recipe(
        "skid", 1.0f, true, 0.7f,
        {{.kind = kNoise, .from = 3200, .highpass = 700, .wobbleRate = 14, .wobbleDepth = 0.3f},
         {.amp = 0.12f, .from = 880, .partials = {1.0f, 0.3f}, .wobbleRate = 6, .wobbleDepth = 0.5f}}));
    // A falling thump carries the weight; the noise on top decays in less than half the time and
    // gives only the contact.
    out.push_back(recipe(
        "impact", 0.45f, false, 0.9f,
        {{.from = 130, .to = 45, .length = 0.4f, .attack = 0.002f, .decay = 0.09f, .partials = {1.0f, 0.4f}},
         {.kind = kNoise,
          .amp = 0.6f,
          .from = 2500,
          .to = 400,
          .length = 0.25f,
          .attack = 0.001f,
          .decay = 0.04f}}));
    out.push_back(
        recipe("beep", 0.22f, false, 0.6f,
               {{.from = 880, .length = 0.2f, .attack = 0.004f, .decay = 0.4f, .partials = kSquarish}}));
    // Starts an octave above the countdown beep, 1760 against 880 Hz, with the beep's own pitch
    // kept underneath so that the two sound related.
    out.push_back(
        recipe("go", 0.75f, false, 0.65f,
               {{.from = 1760, .length = 0.72f, .attack = 0.004f, .decay = 0.6f, .partials = kSquarish},
                {.amp = 0.4f, .from = 880, .length = 0.72f, .attack = 0.004f, .decay = 0.6f}}));
    // The noise sweeps up while the low tone sinks. Both layers end before the clip's full second,
    // at 0.95 and 0.9 s.
    out.push_back(recipe("rocket", 1.0f, false, 0.8f,
                         {{.kind = kNoise,
                           .from = 700,
                           .to = 3500,
                           .length = 0.95f,
                           .attack = 0.06f,
                           .decay = 0.45f,
                           .highpass = 150},
                          {.amp = 0.35f,
                           .from = 75,
                           .to = 55,
                           .length = 0.9f,
                           .attack = 0.03f,
                           .decay = 0.4f,
                           .partials = {1.0f, 0.5f, 0.3f}}}));
    // Built like the impact but lower and duller, with noise from 600 Hz where the impact uses
    // 2500.
    out.push_back(recipe(
        "grenade", 0.5f, false, 0.85f,
        {{.from = 95, .to = 38, .length = 0.45f, .attack = 0.002f, .decay = 0.12f, .partials = {1.0f, 0.3f}},
         {.kind = kNoise,
          .amp = 0.5f,
          .from = 600,
          .to = 200,
          .length = 0.3f,
          .attack = 0.001f,
          .decay = 0.06f}}));
    // The attack of 0.0005 s is about 22 samples at 44100, which keeps the onset sharp.
    out.push_back(recipe("gun", 0.16f, false, 0.8f,
                         {{.kind = kNoise,
                           .from = 7000,
                           .to = 1500,
                           .length = 0.15f,
                           .attack = 0.0005f,
                           .decay = 0.018f,
                           .highpass = 400},
                          {.amp = 0.5f,
                           .from = 320,
                           .to = 110,
                           .length = 0.1f,
                           .attack = 0.0005f,
                           .decay = 0.025f,
                           .partials = {1.0f, 0.5f}}}));
    // Three layers with different lives: a low rumble, the main blast, and a bright crack that is
    // gone after 0.2 s.
    out.push_back(recipe("explosion", 1.6f, false, 0.9f,
                         {{.from = 62,
                           .to = 28,
                           .length = 1.5f,
                           .attack = 0.004f,
                           .decay = 0.45f,
                           .partials = {1.0f, 0.5f, 0.2f}},
                          {.kind = kNoise,
                           .amp = 0.9f,
                           .from = 1400,
                           .to = 180,
                           .length = 1.55f,
                           .attack = 0.002f,
                           .decay = 0.5f},
                          {.kind = kNoise,
                           .amp = 0.4f,
                           .from = 5000,
                           .length = 0.2f,
                           .attack = 0.001f,
                           .decay = 0.05f,
                           .highpass = 800}}));
    // The noise attack takes 0.45 of its 0.88 s, so the sound swells for about half its length,
    // unlike the struck effects above.
    out.push_back(recipe("respawn", 0.9f, false, 0.7f,
                         {{.kind = kNoise,
                           .from = 300,
                           .to = 4500,
                           .length = 0.88f,
                           .attack = 0.45f,
                           .decay = 0.15f,
                           .highpass = 120},
                          {.amp = 0.3f,
                           .from = 300,
                           .to = 1200,
                           .length = 0.85f,
                           .attack = 0.4f,
                           .decay = 0.2f,
                           .partials = {1.0f, 0.25f}}}));
    out.push_back(recipe(
        "click", 0.05f, false, 0.6f,
        {{.from = 2000, .to = 1400, .length = 0.04f, .attack = 0.0005f, .decay = 0.007f},
         {.kind = kNoise, .amp = 0.4f, .from = 8000, .length = 0.01f, .attack = 0.0002f, .decay = 0.002f}}));
    // At 8 s this is by far the longest clip; the next is the 1.6 s explosion.
    out.push_back(menuMusic());
    return out;
}

}  // namespace skid
