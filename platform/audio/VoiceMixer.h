// Mixing voices into an output buffer: the sound-producing half of the device backend, kept free of any
// device so it can be checked sample by sample.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"

/// A voice as the mixer plays it: its own position in clip samples, advanced as it is mixed.
struct MixVoice {
    uint64_t id = 0;
    AudioClipPtr clip;
    double position = 0.0;  ///< in samples of the clip
    float pitch = 1.0f;
    float gain = 1.0f;
    bool loop = false;
    bool paused = false;
    bool finished = false;  ///< reached the end (not looping); it stays silent until it is dropped
};

/// Adds every voice that is not paused or finished into `out` (`frames` frames of `channels` interleaved
/// floats at `deviceRate`, not cleared first), reading clips with linear interpolation at
/// clip rate / device rate x pitch samples per frame, then clamps `out` to -1..1. Invalid sizes or rates mix
/// nothing.
void MixVoices(std::vector<MixVoice>& voices, float* out, int frames, int channels, int deviceRate);
