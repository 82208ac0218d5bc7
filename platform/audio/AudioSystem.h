// The audio system: advances every source on the engine's unscaled clock once per frame (after Update and
// routines), hands the sounding voices to its backend and records every start so tests can assert on it.
//
// Backends: the device backend plays through SDL_mixer; the silent backend (headless runs, no
// audio device, and every test) makes no sound. Playback state is the same with both.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"

class AudioSource;

/// One start of a clip (Play or PlayOneShot), as it was asked.
struct PlayRecord {
    std::string clip;     ///< the clip's name
    std::string source;   ///< the name of the source's object
    std::string group;    ///< the mixer group the source feeds ("" when none)
    float volume = 1.0f;  ///< the source's volume x the one-shot's scale
    float gain = 1.0f;    ///< the linear gain at the start (mute and mixer groups included)
    float pitch = 1.0f;
    float spatialBlend = 0.0f;
    bool loop = false;  ///< the source's loop flag at the start (one-shots never loop)
    bool oneShot = false;
    bool mute = false;
    float listenerVolume = 1.0f;  ///< the listener's volume at the start (already part of `gain`)
    long long frame = 0;  ///< Time::frameCount() at the start
    double time = 0.0;    ///< Time::unscaledTimeAsDouble() at the start
};

class AudioSystem {
public:
    /// The most records kept; older ones are dropped first.
    static constexpr size_t MaxRecords = 10000;

    /// The one audio system of the program (never destroyed).
    static AudioSystem& Get();

    /// Picks the backend for this run: headless runs are silent; otherwise it opens the default audio
    /// device (through `driver` when one is named), falling back to silent. Logs one info line saying which.
    void Start(bool headless, std::string_view driver = {});
    /// Closes the audio device (if open) and goes back to the silent backend.
    void Shutdown();
    AudioBackendKind backendKind() const;
    std::string backendName() const;

    /// Every clip start since the last ClearPlayed, oldest first.
    const std::deque<PlayRecord>& played() const { return _played; }
    /// How many of the kept starts were of the clip named `clip`.
    int CountPlayed(std::string_view clip) const;
    void ClearPlayed() { _played.clear(); }

    /// The voices sounding now (held ones included), with their gains as of now.
    std::vector<VoiceState> Voices() const;

    /// Makes sure the frame step is registered with the running engine (Engine::Init drops every system;
    /// every source calls this, so nothing else needs to).
    void EnsureAttached();

    /// The listener's volume (AudioListener): 1 at the start of each engine run.
    float listenerVolume() const;
    /// Sets the listener's volume, clamped to 0..1; a non-finite value is refused with an error log.
    void SetListenerVolume(float volume);

    /// A fresh voice id.
    static uint64_t NewVoiceId();

private:
    friend class AudioSource;
    AudioSystem();
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    void Record(PlayRecord record);
    void FrameStep();

    std::vector<AudioSource*> _sources;  // every live source, in creation order
    std::unique_ptr<AudioBackend> _backend;
    std::deque<PlayRecord> _played;
    std::weak_ptr<void> _attached;  // expires when the engine drops the frame step
    bool _paused = false;
    float _listenerVolume = 1.0f;  // of the engine run the frame step is attached to
};
