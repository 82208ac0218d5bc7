// A sound source: plays its clip (once or looping) and any number of one-shots on top, through a mixer
// group, on the engine's unscaled clock. It keeps playing at time scale 0; the app's pause holds it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Component.h"

class AudioSource : public Component {
    ORCHARD_TYPE(AudioSource, "UnityEngine.AudioSource")
public:
    /// The highest pitch a source takes.
    static constexpr float MaxPitch = 3.0f;

    /// A silent source at volume 1, pitch 1, flat 2D, feeding no group; it joins the audio system.
    AudioSource();
    /// Leaves the audio system; its voices stop at once.
    ~AudioSource() override;

    /// The clip Play starts (may be null).
    const AudioClipPtr& clip() const { return _clip; }
    /// Assigns the clip Play starts. A different clip stops the one playing now (one-shots go on).
    void SetClip(AudioClipPtr clip);

    /// Starts the clip from its beginning (restarting it when it plays). Without a clip it does nothing; on
    /// a disabled source or an inactive object it logs a warning and does nothing.
    void Play();
    /// Plays `clip` once on top of whatever plays, at volume x `volumeScale` (negative counts as 0). Any
    /// number overlap. A null clip logs an error; a disabled source logs a warning; both do nothing.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
    /// Holds every voice where it is (isPlaying turns false); nothing when nothing plays.
    void Pause();
    /// Lets every held voice go on.
    void UnPause();
    /// Stops the clip and every one-shot.
    void Stop();

    /// True while the clip or any one-shot sounds and is not held by Pause (muted voices count).
    bool isPlaying() const;
    /// True while a voice is held by Pause.
    bool isPaused() const;
    /// The position of the clip in seconds (0 when it is not playing).
    float time() const;
    /// Moves the playing (or held) clip to `seconds`, clamped into the clip; nothing when it is not playing.
    /// A non-finite value logs an error.
    void SetTime(float seconds);

    bool loop() const { return _loop; }
    /// Whether the clip starts again at its end; takes effect on the playing clip too.
    void SetLoop(bool loop) { _loop = loop; }
    float pitch() const { return _pitch; }
    /// The playback speed of every voice, clamped to 0..MaxPitch (0 holds the position); non-finite is
    /// refused.
    void SetPitch(float pitch);
    bool mute() const { return _mute; }
    /// Silences the source; its voices keep running.
    void SetMute(bool mute) { _mute = mute; }
    float volume() const { return _volume; }
    /// The source's volume, clamped to 0..1; non-finite is refused with an error.
    void SetVolume(float volume);
    float spatialBlend() const { return _spatialBlend; }
    /// 0 = flat 2D, 1 = fully positioned; clamped to 0..1 (kept and recorded: the game's camera is 2D).
    void SetSpatialBlend(float blend);
    /// The mixer group this source feeds (null: straight to the output, no mixer gain).
    const AudioMixerGroupPtr& outputAudioMixerGroup() const { return _group; }
    void SetOutputAudioMixerGroup(AudioMixerGroupPtr group) { _group = std::move(group); }

    /// The linear gain of a voice at `volumeScale` now: 0 when muted, else volume x scale x group gain.
    float GainFor(float volumeScale) const;
    /// How many voices run (the clip and one-shots, held ones included).
    int voiceCount() const { return int(_oneShots.size()) + (_main.clip ? 1 : 0); }

protected:
    void OnDisable() override;

private:
    friend class AudioSystem;
    struct Voice {
        uint64_t id = 0;
        AudioClipPtr clip;  // null: no voice
        double time = 0.0;
        float volumeScale = 1.0f;
        long long startFrame = 0;
        bool paused = false;
    };
    bool CanPlay(const char* call) const;
    void Record(const AudioClip& clip, float volumeScale, bool oneShot) const;
    /// Moves every running voice on by `seconds` of audio time; voices started in frame `frame` wait.
    void Advance(double seconds, long long frame);
    void AppendVoices(std::vector<VoiceState>& out) const;

    AudioClipPtr _clip;
    AudioMixerGroupPtr _group;
    Voice _main;
    std::vector<Voice> _oneShots;
    float _volume = 1.0f, _pitch = 1.0f, _spatialBlend = 0.0f;
    bool _loop = false, _mute = false;
};
