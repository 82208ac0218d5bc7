// What the audio system hands a backend: the voices sounding now. A backend turns them into sound (the
// device backend) or nothing at all (the silent one).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

enum class AudioBackendKind { Silent, Device };

/// One voice of a source as the backend sees it: a clip at a position, with its gain after the source's
/// volume, mute and mixer groups.
struct VoiceState {
    uint64_t id = 0;     ///< new for every start (and every seek), so a backend knows to restart it
    AudioClipPtr clip;   ///< never null
    double time = 0.0;   ///< position in seconds on the engine's audio clock
    float pitch = 1.0f;  ///< playback speed (0..3)
    float gain = 1.0f;   ///< linear gain: volume x one-shot scale x group gains, 0 when muted
    bool loop = false;
    bool paused = false;
    bool oneShot = false;
    int sourceId = 0;  ///< the instance id of the source playing it
};

/// The output side of the audio system. Called on the main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual AudioBackendKind kind() const = 0;
    /// A short name for logs ("silent", or the device driver's name).
    virtual std::string name() const = 0;
    /// Receives every voice sounding now: voices not listed stop, new ids start at their time.
    virtual void Sync(const std::vector<VoiceState>& voices) = 0;
    /// Holds or releases all output (the app's pause).
    virtual void SetPaused(bool paused) = 0;
};
