// The game's volumes on the audio mixer: linear settings (0..1) become decibels on the mixer's exposed
// parameters "Master", "Music" and "SoundFX", set at once or faded over time.
//
//   mixer->ChangeMusicVolume(0.5f);                       // "Music" = 20 * log10(0.5) = -6.02 dB
//   mixer->FadeMusicVolume(0.0f, 1.0f, [] { ... });       // to -80 dB over one second, then the callback
#pragma once

#include <functional>
#include <string>

#include "platform/anim/Tween.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/TypeName.h"

namespace Loomkit::Audio::Scripts {

class MixerAudioManager : public MonoBehaviour {
    ORCHARD_TYPE(MixerAudioManager, "Loomkit.Audio.Scripts.MixerAudioManager")

public:
    /// The quietest linear volume: 0 and below are raised to it, so a muted group sits at -80 dB.
    static constexpr float MinLinearVolume = 0.0001f;

    /// The mixer whose parameters are set (the shared standard mixer unless a scene sets another).
    AudioMixerPtr masterMixer = AudioMixer::Shared();
    /// The names of the three exposed volume parameters.
    std::string masterMixerGroupName = "Master";
    std::string musicMixerGroupName = "Music";
    std::string soundFXMixerGroupName = "SoundFX";

    /// A linear volume in decibels: at or below 0 counts as 0.0001 (-80 dB), at or above 1 as 1 (0 dB),
    /// values between give 20 * log10(value) (so 0.00001 gives -100 dB). Not finite: -80 dB.
    static float LinearToDecibels(float value);

    /// Sets "Master" to the value in decibels. A value that is not a number logs an error and changes
    /// nothing; so does a missing mixer or parameter (logged by the mixer).
    void ChangeMasterVolume(float value);
    /// Sets "Music" the same way.
    void ChangeMusicVolume(float value);
    /// Sets "SoundFX" the same way.
    void ChangeSFXVolume(float value);
    /// Tweens "Master" from where it is to the value's decibels over `duration` seconds of game time,
    /// linear, then runs `callback` (may be empty). The tween dies with this component.
    Tween FadeMasterVolume(float value, float duration, std::function<void()> callback = {});
    /// Tweens "Music" the same way.
    Tween FadeMusicVolume(float value, float duration, std::function<void()> callback = {});
    /// Reads "Music" in decibels, logs it and gives Remap of it (0 when it cannot be read).
    float GetMusicVolumn();
    /// Reads "SoundFX" in decibels, logs it and gives Remap of it (0 when it cannot be read).
    float GetSoundFXVolumn();
    /// (value + 80) / 80: the -80..0 dB range laid linearly onto 0..1 (not the inverse of the setting).
    static float Remap(float value);

private:
    void Change(const std::string& parameter, float value, const char* call);
    Tween Fade(const std::string& parameter, float value, float duration, std::function<void()> callback,
               const char* call);
    float Read(const std::string& parameter);
};

}  // namespace Loomkit::Audio::Scripts
