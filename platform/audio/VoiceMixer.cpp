/*
 * Sums voices into an interleaved float buffer, resampling each from its clip's rate to the
 * device's. A voice resumes at its stored position and writes back where it stopped, so
 * consecutive blocks join up. Clamping waits until all voices are added, so they mix at full range
 * first.
 */
#include "platform/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

void MixVoices(std::vector<MixVoice>& voices, float* out, int frames, int channels, int deviceRate) {
    if (!out || frames <= 0 || channels <= 0 || deviceRate <= 0) return;
    const size_t total = size_t(frames) * size_t(channels);
    for (MixVoice& v : voices) {
        if (v.paused || v.finished || !v.clip) continue;
        const std::vector<float>& data = v.clip->data();
        const size_t count = data.size();
        if (count == 0) {
            v.finished = true;
            continue;
        }
        // A 22050 Hz clip on a 44100 Hz device at pitch 1 moves 0.5 samples per frame; at pitch 0
        // the position stands still.
        const double step = double(v.clip->frequency()) / deviceRate * std::clamp(double(v.pitch), 0.0, 3.0);
        const float gain = std::isfinite(v.gain) ? std::max(v.gain, 0.0f) : 0.0f;
        double pos = std::isfinite(v.position) ? std::max(v.position, 0.0) : 0.0;
        for (int f = 0; f < frames; ++f) {
            if (pos >= double(count)) {
                if (!v.loop) {
                    v.finished = true;
                    break;
                }
                // Keeps the overshoot: position 102.5 in a clip of 100 samples goes on at 2.5.
                pos = std::fmod(pos, double(count));
            }
            size_t i = size_t(pos);
            if (i >= count) i = count - 1;
            double frac = pos - double(i);
            // The last sample blends into the first when looping, otherwise into itself, so the
            // read stays inside the clip.
            size_t j = i + 1 < count ? i + 1 : (v.loop ? 0 : i);
            float sample = float(data[i] * (1.0 - frac) + data[j] * frac) * gain;
            float* frame = out + size_t(f) * size_t(channels);
            for (int c = 0; c < channels; ++c)
                frame[c] += sample;
            pos += step;
        }
        v.position = pos;
    }
    for (size_t k = 0; k < total; ++k)
        out[k] = std::isfinite(out[k]) ? std::clamp(out[k], -1.0f, 1.0f) : 0.0f;
}
