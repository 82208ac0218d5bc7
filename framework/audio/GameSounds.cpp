#include "framework/audio/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSynth.h"

namespace Loomkit::Audio::Scripts {

namespace {

using Samples = std::vector<float>;

// The frequency of a note `semitones` above A4 (440 Hz).
float Note(int semitones) {
    return float(440.0 * std::pow(2.0, semitones / 12.0));
}

// Semitones from A4 of a few notes the tunes use.
constexpr int G4 = -2, A4 = 0, B4 = 2, C5 = 3, D5 = 5, E5 = 7, G5 = 10, A5 = 12, C6 = 15;
constexpr int C3 = -21, E3 = -17, F3 = -16, G3 = -14, A3 = -12;

// A rest in a tune.
constexpr int kRest = -99;

constexpr Envelope kPluck{0.004f, 0.06f, 0.35f, 0.05f};
constexpr Envelope kClick{0.001f, 0.02f, 0.0f, 0.01f};

Samples Tune(const std::vector<std::pair<int, float>>& notes, Waveform wave, const Envelope& envelope,
             float amplitude) {
    std::vector<::Note> melody;
    for (const auto& [semitones, seconds] : notes)
        melody.push_back({semitones == kRest ? 0.0f : Note(semitones), seconds});
    return AudioSynth::Melody(melody, wave, envelope, amplitude);
}

using Notes = std::vector<std::pair<int, float>>;

// A looping track: a melody over a bass line, both ending in silence at the seam.
struct TrackNotes {
    Notes melody, bass;
    Waveform lead = Waveform::Sine;
};

Samples Track(const TrackNotes& track) {
    Samples out = Tune(track.melody, track.lead, kPluck, 0.28f);
    AudioSynth::MixInto(out, Tune(track.bass, Waveform::Triangle, {0.01f, 0.1f, 0.6f, 0.08f}, 0.22f), 0.0f);
    return out;
}

// The samples a tune of these notes has, known without making it: each note (or rest) is its own run
// of samples, as the synthesizer rounds them.
long long TuneSamples(const Notes& notes) {
    long long count = 0;
    for (const auto& note : notes)
        if (std::isfinite(note.second) && note.second > 0.0f)
            count += std::llround(double(note.second) * AudioClip::DefaultFrequency);
    return count;
}

// The samples of a track: the longer of its two lines.
long long TrackSamples(const TrackNotes& track) {
    return std::max(TuneSamples(track.melody), TuneSamples(track.bass));
}

// clang-format off
TrackNotes Home() {
    const float q = 0.25f;
    return {{{C5, q}, {E5, q}, {G5, q}, {E5, q}, {D5, q}, {C5, q}, {A4, q}, {kRest, q},
             {G4, q}, {A4, q}, {C5, q}, {D5, q}, {E5, q}, {D5, q}, {C5, 2 * q}},
            {{C3, 4 * q}, {A3, 4 * q}, {F3, 4 * q}, {G3, 4 * q}}, Waveform::Sine};
}

TrackNotes Gameplay() {
    const float e = 0.2f;
    return {{{E5, e}, {G5, e}, {A5, e}, {G5, e}, {E5, e}, {D5, e}, {C5, e}, {D5, e},
             {E5, e}, {E5, e}, {D5, e}, {C5, e}, {D5, 2 * e}, {kRest, 2 * e},
             {C5, e}, {D5, e}, {E5, e}, {G5, e}, {A5, e}, {G5, e}, {E5, e}, {C6, e},
             {A5, e}, {G5, e}, {E5, e}, {D5, e}, {C5, 2 * e}, {kRest, 2 * e}},
            {{C3, 8 * e}, {A3, 8 * e}, {F3, 8 * e}, {G3, 4 * e}, {E3, 4 * e}}, Waveform::Triangle};
}
// clang-format on

Samples ButtonClick() {
    Samples out = AudioSynth::Tone(1400.0f, 0.05f, Waveform::Square, kClick, 0.25f);
    AudioSynth::MixInto(out, AudioSynth::Noise(0.02f, kClick, 0.15f, 7), 0.0f);
    return out;
}

Samples CollectCoin() {
    return Tune({{B4 + 12, 0.07f}, {E5 + 12, 0.2f}}, Waveform::Square, {0.002f, 0.05f, 0.4f, 0.06f}, 0.2f);
}

Samples Lose() {
    Samples out =
        AudioSynth::Sweep(440.0f, 110.0f, 0.9f, Waveform::Triangle, {0.01f, 0.2f, 0.7f, 0.2f}, 0.4f);
    AudioSynth::MixInto(
        out, AudioSynth::Sweep(330.0f, 82.0f, 0.9f, Waveform::Sine, {0.01f, 0.2f, 0.7f, 0.2f}, 0.2f), 0.0f);
    return out;
}

Samples SuccessReward() {
    return Tune({{C5, 0.08f}, {E5, 0.08f}, {G5, 0.08f}, {C6, 0.3f}}, Waveform::Triangle, kPluck, 0.35f);
}

Samples MergeHighFruit() {
    Samples out =
        AudioSynth::Sweep(300.0f, 1200.0f, 0.35f, Waveform::Sine, {0.005f, 0.1f, 0.6f, 0.1f}, 0.35f);
    AudioSynth::MixInto(out, AudioSynth::Tone(Note(C6 + 12), 0.25f, Waveform::Sine, kPluck, 0.15f), 0.2f);
    return out;
}

Samples DailyReward() {
    Samples out =
        Tune({{G4, 0.1f}, {C5, 0.1f}, {E5, 0.1f}, {G5, 0.1f}, {C6, 0.5f}}, Waveform::Sine, kPluck, 0.3f);
    AudioSynth::MixInto(out, AudioSynth::Tone(Note(E5), 0.5f, Waveform::Triangle, kPluck, 0.15f), 0.4f);
    AudioSynth::MixInto(out, AudioSynth::Tone(Note(G5), 0.5f, Waveform::Triangle, kPluck, 0.15f), 0.4f);
    return out;
}

// A soft thump: a falling low sine and a short burst of noise.
Samples FruitDrop(float pitch, uint32_t seed) {
    Samples out = AudioSynth::Sweep(180.0f * pitch, 60.0f * pitch, 0.14f, Waveform::Sine,
                                    {0.002f, 0.05f, 0.3f, 0.05f}, 0.5f);
    AudioSynth::MixInto(out, AudioSynth::Noise(0.03f, kClick, 0.12f, seed), 0.0f);
    return out;
}

// A bubbly pop: a rising sine and a click.
Samples FruitMerge(float pitch, uint32_t seed) {
    Samples out = AudioSynth::Sweep(420.0f * pitch, 950.0f * pitch, 0.12f, Waveform::Sine,
                                    {0.002f, 0.04f, 0.5f, 0.04f}, 0.45f);
    AudioSynth::MixInto(out, AudioSynth::Noise(0.015f, kClick, 0.1f, seed), 0.0f);
    return out;
}

// A syllable per fruit: bigger fruits speak lower. Theme 1 chirps up and down, theme 2 hums down.
Samples Voice(int theme, int fruit) {
    const float base = Note(C5 + 12 - fruit * 2);
    const Envelope env{0.01f, 0.05f, 0.7f, 0.08f};
    if (theme == 0) {
        Samples out = AudioSynth::Sweep(base, base * 1.5f, 0.14f, Waveform::Triangle, env, 0.4f);
        AudioSynth::Append(out,
                           AudioSynth::Sweep(base * 1.5f, base * 0.9f, 0.22f, Waveform::Triangle, env, 0.4f));
        return out;
    }
    Samples out = AudioSynth::Sweep(base * 1.2f, base * 0.8f, 0.32f, Waveform::Square, env, 0.18f);
    AudioSynth::MixInto(out, AudioSynth::Tone(base * 0.6f, 0.3f, Waveform::Sine, env, 0.2f), 0.02f);
    return out;
}

std::string Two(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// One clip of the game: its name, what makes it, and its sample count when known without making it.
struct Entry {
    std::string name;
    std::function<Samples()> make;
    long long samples = -1;
};

Entry Music(std::string name, TrackNotes (*notes)()) {
    return {std::move(name), [notes] { return Track(notes()); }, TrackSamples(notes())};
}

// Every clip by name with the function that makes it. The music tracks know their length up front, so a
// silent run (which needs only lengths) never makes them.
std::vector<Entry> Catalogue() {
    std::vector<Entry> clips{
        Music("Audio/Music/BG_Home", Home),
        Music("Audio/Music/BG_Gameplay", Gameplay),
        {"Audio/Sound/ButtonClick", ButtonClick},
        {"Audio/Sound/CollectCoin", CollectCoin},
        {"Audio/Sound/Lose", Lose},
        {"Audio/Sound/SuccessReward", SuccessReward},
        {"Audio/Sound/MergeHighFruit", MergeHighFruit},
        {"Audio/Sound/DailyReward", DailyReward},
        {"Audio/Sound/FruitDrop1", [] { return FruitDrop(1.0f, 11); }},
        {"Audio/Sound/FruitDrop2", [] { return FruitDrop(0.85f, 12); }},
        {"Audio/Sound/FruitDrop3", [] { return FruitDrop(1.15f, 13); }},
        {"Audio/Sound/FruitMerge1", [] { return FruitMerge(1.0f, 21); }},
        {"Audio/Sound/FruitMerge2", [] { return FruitMerge(1.2f, 22); }},
    };
    for (int theme = 0; theme < 2; ++theme)
        for (int fruit = 1; fruit <= VoicesPerTheme; ++fruit)
            clips.push_back({"Audio/Voice/Theme" + std::to_string(theme + 1) + "/Fruit" + Two(fruit),
                             [theme, fruit] { return Voice(theme, fruit - 1); }});
    return clips;
}

}  // namespace

std::vector<std::string> GameSoundNames() {
    std::vector<std::string> names;
    for (const Entry& entry : Catalogue())
        names.push_back(entry.name);
    return names;
}

int RegisterGameSounds() {
    int registered = 0;
    for (Entry& entry : Catalogue()) {
        if (AudioClipRegistry::Has(entry.name)) continue;
        AudioClipPtr clip = entry.samples >= 0
                                ? AudioClip::CreateLazy(entry.name, std::move(entry.make),
                                                        AudioClip::DefaultFrequency, entry.samples)
                                : AudioClip::CreateLazy(entry.name, std::move(entry.make));
        if (clip) {
            AudioClipRegistry::Register(std::move(clip));
            ++registered;
        }
    }
    return registered;
}

}  // namespace Loomkit::Audio::Scripts
