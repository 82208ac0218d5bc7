// An object that carries its own sound source (a looping machine, a character): plays the manager's clips
// on that source, follows the game's pause and mute events, and fades its volume. Every operation first
// checks that a source is assigned (error "AudioSource is Null"); the play operations also need it active
// and enabled (error "AudioSource is Disable"); after an error the operation does nothing.
#pragma once

#include <functional>

#include "core/events/Listener.h"
#include "framework/audio/AudioKeys.h"
#include "platform/anim/Tween.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"

namespace Loomkit::Audio::Scripts {

class AudioObjectController : public MonoBehaviour {
    ORCHARD_TYPE(AudioObjectController, "Loomkit.Audio.Scripts.AudioObjectController")

public:
    /// The source played through; when unset at the first frame, the source of this object is taken.
    Ref<::AudioSource> audioSource;

    /// The assigned source (may be none).
    ::AudioSource* AudioSource() const { return audioSource.get(); }
    /// Assigns the source.
    void SetAudioSource(::AudioSource* source) { audioSource = source; }

    /// Puts the sound key's clip (`index` < 0: a random one) on the source at `volume` and starts it.
    void ShotAudioClip(eSoundName name, int index, float volume);
    /// The same with a music key.
    void ShotAudioClip(eMusicName name, int index, float volume);
    /// The same with a given clip (a null clip plays nothing).
    void ShotAudioClip(const AudioClipPtr& clip, float volume);
    /// Plays the sound key's clip once on top, at the source's own volume, keeping the assigned clip.
    void ShotAudioClipNoAdd(eSoundName name, int index);
    /// The same with a music key.
    void ShotAudioClipNoAdd(eMusicName name, int index);
    /// The same with a given clip.
    void ShotAudioClipNoAdd(const AudioClipPtr& clip);
    /// Takes the clip off the source.
    void ClearAudioClip();
    /// Stops the source.
    void StopAudioClip();
    /// Starts the source's clip.
    void Play();
    /// Holds the source.
    void Pause();
    /// Lets the held source go on.
    void UnPause();

    /// Whether the source is muted (false without a source).
    bool Mute() const;
    void SetMute(bool value);
    /// Whether the source sounds (false without a source).
    bool IsPlaying() const;
    /// Whether the source loops (false without a source).
    bool Loop() const;
    void SetLoop(bool value);
    /// The source's volume (0 without a source).
    float Volume() const;
    void SetVolume(float value);
    /// The source's spatial blend (0 without a source).
    float SpatialBlend() const;
    /// Sets the spatial blend, clamped to 0..1.
    void SetSpatialBlend(float value);

    /// Stops the source's tweens and tweens its volume to `volume` (clamped to 0..1) over `fadeSpeed`
    /// seconds, linear, then runs `callback` (may be empty).
    Tween FadeVolume(float volume, float fadeSpeed, std::function<void()> callback = {});
    /// The length in seconds of the sound key's clip (0 when there is none).
    float LengthOfClip(eSoundName name, int index) const;
    /// The length in seconds of the music key's clip (0 when there is none).
    float LengthOfClip(eMusicName name, int index) const;

protected:
    /// Listens to the pause and mute events, then takes this object's source when none is assigned.
    void Start() override;
    /// Stops listening.
    void OnDestroy() override;

private:
    using EventArgs = ::Loomkit::Assistants::DesignPattern::EventArgs;
    void OnPauseGame(Component* sender, const EventArgs& args);
    void OnContinueGame(Component* sender, const EventArgs& args);
    void OnMute(Component* sender, const EventArgs& args);
    void OnUnmute(Component* sender, const EventArgs& args);
    /// The source, or nullptr after logging "AudioSource is Null".
    ::AudioSource* Source() const;
    /// The source when it can play, or nullptr after logging why not.
    ::AudioSource* PlayableSource() const;
    static void PlayClip(::AudioSource* source, const AudioClipPtr& clip, float volume);
    static void PlayOnTop(::AudioSource* source, const AudioClipPtr& clip);

    bool _listening = false;
};

}  // namespace Loomkit::Audio::Scripts
