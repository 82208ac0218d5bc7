/*
 * Computes sound samples as plain float vectors, with no state kept between calls. Tone, Sweep and
 * Noise each turn a length into a sample count, then pass a generator to Shape, which multiplies
 * every sample by the amplitude and the envelope level. Melody joins tones and silences end to
 * end, and MixInto lays one buffer over another at a given time. Unusable arguments are logged and
 * yield an empty vector, or leave the target of MixInto as it was.
 */
#include "platform/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"

namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559;

bool ValidRate(int rate, const char* what) {
    if (rate >= 1 && rate <= AudioClip::MaxFrequency) return true;
    Debug::LogError(std::string("AudioSynth.") + what + ": invalid sample rate " + std::to_string(rate));
    return false;
}

/// The sample count of `seconds`, or -1 (logged) when the length is not usable.
long long SampleCount(float seconds, int rate, const char* what) {
    if (!ValidRate(rate, what)) return -1;
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Debug::LogError(std::string("AudioSynth.") + what + ": invalid length " + std::to_string(seconds));
        return -1;
    }
    if (seconds > AudioSynth::MaxSeconds) {
        Debug::LogWarning(std::string("AudioSynth.") + what + ": a length of " + std::to_string(seconds) +
                          " s is cut to " + std::to_string(AudioSynth::MaxSeconds) + " s");
        seconds = AudioSynth::MaxSeconds;
    }
    // Rounds to the nearest sample: 0.5 s at a rate of 44100 gives 22050. A very short length can
    // round to 0, which is a valid count and differs from the -1 of an error.
    return std::llround(double(seconds) * rate);
}

bool ValidFrequency(float hz, const char* what) {
    if (std::isfinite(hz) && hz >= 0.0f) return true;
    Debug::LogError(std::string("AudioSynth.") + what + ": invalid frequency " + std::to_string(hz));
    return false;
}

// A non-finite amplitude becomes 0, so the sound keeps its length but is silent.
float CleanAmplitude(float amplitude) {
    return std::isfinite(amplitude) ? std::clamp(amplitude, 0.0f, 1.0f) : 0.0f;
}

float NonNegative(float v) {
    return std::isfinite(v) && v > 0.0f ? v : 0.0f;
}

/// An envelope made ready for one sound's length: the same arithmetic as AudioSynth::EnvelopeLevel with
/// the checks and the shortening done once instead of at every sample.
class PreparedEnvelope {
public:
    PreparedEnvelope(const Envelope& envelope, double length) : _length(length) {
        _attack = NonNegative(envelope.attack);
        _decay = NonNegative(envelope.decay);
        _release = NonNegative(envelope.release);
        _sustain = std::isfinite(envelope.sustain) ? std::clamp(envelope.sustain, 0.0f, 1.0f) : 1.0;
        const double total = _attack + _decay + _release;
        // Attack 0.1, decay 0.1 and release 0.2 in a 0.2 s sound total 0.4, so k is 0.5 and they
        // become 0.05, 0.05 and 0.1. After this the release never begins before the decay has
        // ended.
        if (total > length) {
            const double k = length / total;
            _attack *= k;
            _decay *= k;
            _release *= k;
        }
    }
    // With attack 0.1, decay 0.1 and sustain 0.5, t = 0.15 gives 1 - 0.5 x 0.05 / 0.1 = 0.75. A
    // stage of zero length is never entered, so its division by zero can't happen.
    float Level(double t) const {
        if (!(_length > 0.0) || t < 0.0 || t > _length) return 0.0f;
        double level;
        if (t < _attack)
            level = t / _attack;
        else if (t < _attack + _decay)
            level = 1.0 - (1.0 - _sustain) * (t - _attack) / _decay;
        else
            level = _sustain;
        const double left = _length - t;
        // The release scales whatever level was reached: at sustain 0.5 with 0.05 s left of a 0.1
        // s release, the level is 0.25.
        if (_release > 0.0 && left < _release) level *= left / _release;
        return float(std::clamp(level, 0.0, 1.0));
    }

private:
    double _length, _attack, _decay, _release, _sustain;
};

/// Fills `count` samples with generator(i) shaped by the envelope.
template <class Generator>
std::vector<float> Shape(long long count, int rate, const Envelope& envelope, float amplitude,
                         Generator&& generator) {
    std::vector<float> out;
    if (count <= 0) return out;
    out.resize(size_t(count));
    // Taken from the rounded sample count, not the requested seconds, so the release ends where
    // the buffer does.
    const double length = double(count) / rate;
    const PreparedEnvelope shape(envelope, length);
    // The generator must be called once per sample and in rising order, because those of Sweep and
    // Noise carry state from one call to the next.
    for (long long i = 0; i < count; ++i) {
        double t = double(i) / rate;
        out[size_t(i)] = float(generator(i) * amplitude * shape.Level(t));
    }
    return out;
}

}  // namespace

float AudioSynth::EnvelopeLevel(const Envelope& envelope, double t, double length) {
    return PreparedEnvelope(envelope, length).Level(t);
}

float AudioSynth::WaveValue(Waveform wave, double phase) {
    // Keeps the fractional part, so phases outside one period wrap, negative ones too: 2.25
    // becomes 0.25 and -0.25 becomes 0.75.
    phase -= std::floor(phase);
    switch (wave) {
        case Waveform::Sine:
            return float(std::sin(kTwoPi * phase));
        case Waveform::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Waveform::Triangle:
            // Rises from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, then falls back the same
            // way.
            return float(1.0 - 4.0 * std::fabs(phase - 0.5));
        case Waveform::Saw:
            return float(2.0 * phase - 1.0);
    }
    return 0.0f;
}

std::vector<float> AudioSynth::Tone(float frequency, float seconds, Waveform wave, const Envelope& envelope,
                                    float amplitude, int rate) {
    long long count = SampleCount(seconds, rate, "Tone");
    if (count < 0 || !ValidFrequency(frequency, "Tone")) return {};
    // The step is in periods per sample. Multiplying it by the index, and not adding it up, keeps
    // rounding errors from building in long tones.
    const double step = double(frequency) / rate;
    return Shape(count, rate, envelope, CleanAmplitude(amplitude),
                 [&](long long i) { return WaveValue(wave, double(i) * step); });
}

std::vector<float> AudioSynth::Sweep(float fromHz, float toHz, float seconds, Waveform wave,
                                     const Envelope& envelope, float amplitude, int rate) {
    long long count = SampleCount(seconds, rate, "Sweep");
    if (count < 0 || !ValidFrequency(fromHz, "Sweep") || !ValidFrequency(toHz, "Sweep")) return {};
    // The phase is summed sample by sample because the frequency changes; multiplying the current
    // frequency by the elapsed time would give the wrong pitch during a glide.
    double phase = 0.0;
    return Shape(count, rate, envelope, CleanAmplitude(amplitude), [&](long long i) {
        float v = WaveValue(wave, phase);
        // With 4 samples from 100 to 200 Hz the steps use 100, 125, 150 and 175 Hz; the target is
        // approached but not reached.
        double hz = fromHz + (double(toHz) - fromHz) * (double(i) / double(count));
        phase += hz / rate;
        // Wrapping each time keeps the phase small, so it loses no precision over a long sweep.
        phase -= std::floor(phase);
        return v;
    });
}

std::vector<float> AudioSynth::Noise(float seconds, const Envelope& envelope, float amplitude, uint32_t seed,
                                     int rate) {
    long long count = SampleCount(seconds, rate, "Noise");
    if (count < 0) return {};
    uint32_t state = seed != 0 ? seed : 0x9E3779B9u;  // xorshift needs a non-zero state
    return Shape(count, rate, envelope, CleanAmplitude(amplitude), [&](long long) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the state, which runs from 1 to 4294967295, onto -1..1. Seed 1 gives the state
        // 270369 first, a sample of about -0.9999 before amplitude and envelope.
        return float(double(state) / 2147483647.5 - 1.0);
    });
}

std::vector<float> AudioSynth::Silence(float seconds, int rate) {
    long long count = SampleCount(seconds, rate, "Silence");
    if (count <= 0) return {};
    return std::vector<float>(size_t(count), 0.0f);
}

std::vector<float> AudioSynth::Melody(const std::vector<Note>& notes, Waveform wave, const Envelope& envelope,
                                      float amplitude, int rate) {
    std::vector<float> out;
    if (!ValidRate(rate, "Melody")) return out;
    double total = 0.0;
    for (const Note& n : notes) {
        if (std::isfinite(n.seconds) && n.seconds > 0.0f) total += n.seconds;
        // The check runs before the note is added, so a note that crosses the limit is dropped
        // whole: after 400 s, a 300 s note makes 700 and the result stays at 400 s.
        if (total > MaxSeconds) {
            Debug::LogWarning("AudioSynth.Melody: the notes after " + std::to_string(MaxSeconds) +
                              " s are left out");
            break;
        }
        // A rest needs Silence because a tone at 0 Hz would hold the waveform's value at phase 0,
        // which for a saw is -1.
        Append(out, n.frequency == 0.0f ? Silence(n.seconds, rate)
                                        : Tone(n.frequency, n.seconds, wave, envelope, amplitude, rate));
    }
    return out;
}

void AudioSynth::MixInto(std::vector<float>& target, const std::vector<float>& part, float atSeconds,
                         float gain, int rate) {
    long long start = SampleCount(atSeconds, rate, "MixInto");
    if (start < 0 || part.empty()) return;
    // Checked before the target grows, so a refused gain leaves it unchanged.
    if (!std::isfinite(gain)) {
        Debug::LogError("AudioSynth.MixInto: invalid gain");
        return;
    }
    // At a rate of 1000, a 200-sample part placed at 1.5 s starts at index 1500 and needs 1700
    // samples; a gap before it is filled with silence.
    size_t end = size_t(start) + part.size();
    if (target.size() < end) target.resize(end, 0.0f);
    for (size_t i = 0; i < part.size(); ++i) {
        float& s = target[size_t(start) + i];
        // Each call clamps its own sum, so the order of mixing can matter: 0.8 + 0.5 - 0.5 ends at
        // 0.5, while 0.8 - 0.5 + 0.5 ends at 0.8.
        s = std::clamp(s + part[i] * gain, -1.0f, 1.0f);
    }
}

void AudioSynth::Append(std::vector<float>& target, const std::vector<float>& part) {
    target.insert(target.end(), part.begin(), part.end());
}
