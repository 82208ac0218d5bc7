// Sound synthesis for the game's clips: tones, sweeps, noise and melodies shaped by an envelope.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"

/// The shape of one period of a tone.
enum class Waveform { Sine, Square, Triangle, Saw };

/// An attack-decay-sustain-release envelope, in seconds (sustain is a level in 0..1). Negative or
/// non-finite values count as 0; when attack, decay and release together outlast the sound they are
/// shortened in proportion.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.02f;
};

/// One note of a melody: a frequency in hertz (0 is a rest) held for `seconds`.
struct Note {
    float frequency = 0.0f;
    float seconds = 0.0f;
};

/// Makes sample data (mono, -1..1). Every call checks its arguments: a non-finite or negative length,
/// frequency or sample rate logs an error and gives no samples; a length above MaxSeconds is cut to it with
/// a warning; the amplitude is clamped to 0..1.
class AudioSynth {
public:
    /// The longest sound one call makes.
    static constexpr float MaxSeconds = 600.0f;

    /// A steady tone of `frequency` hertz.
    static std::vector<float> Tone(float frequency, float seconds, Waveform wave = Waveform::Sine,
                                   const Envelope& envelope = {}, float amplitude = 0.5f,
                                   int rate = AudioClip::DefaultFrequency);
    /// A tone whose frequency glides linearly from `fromHz` to `toHz`.
    static std::vector<float> Sweep(float fromHz, float toHz, float seconds, Waveform wave = Waveform::Sine,
                                    const Envelope& envelope = {}, float amplitude = 0.5f,
                                    int rate = AudioClip::DefaultFrequency);
    /// White noise from a seeded generator (the same seed gives the same samples).
    static std::vector<float> Noise(float seconds, const Envelope& envelope = {}, float amplitude = 0.5f,
                                    uint32_t seed = 1, int rate = AudioClip::DefaultFrequency);
    /// Silence.
    static std::vector<float> Silence(float seconds, int rate = AudioClip::DefaultFrequency);
    /// Notes one after another, each shaped by the envelope; rests are silence.
    static std::vector<float> Melody(const std::vector<Note>& notes, Waveform wave = Waveform::Sine,
                                     const Envelope& envelope = {}, float amplitude = 0.5f,
                                     int rate = AudioClip::DefaultFrequency);
    /// Adds `part` times `gain` into `target` starting at `atSeconds`, growing `target` as needed; the sum is
    /// clamped to -1..1.
    static void MixInto(std::vector<float>& target, const std::vector<float>& part, float atSeconds,
                        float gain = 1.0f, int rate = AudioClip::DefaultFrequency);
    /// Appends `part` to `target`.
    static void Append(std::vector<float>& target, const std::vector<float>& part);

    /// The envelope's level at `t` seconds into a sound of `length` seconds (0..1).
    static float EnvelopeLevel(const Envelope& envelope, double t, double length);
    /// One period's value of a waveform at phase `phase` (0..1): sine starts at 0, the others at -1.
    static float WaveValue(Waveform wave, double phase);
};
