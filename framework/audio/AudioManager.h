// The game's music and sound: one background track at a time, sound effects on top of each other, and for
// the first two fruit themes a voice per newly merged fruit that never overlaps itself. Keys map to lists
// of clips taken from the optional audio asset (at creation; the first row of a key wins) or, on the first
// use of a key, from the table "AudioTable". Volumes are the player's saved settings, applied to the mixer
// through the AudioPlayer's MixerAudioManager. Main thread only.
//
//   auto* audio = AudioManager::Instance();
//   audio->PlayMusic(eMusicName::BG_Home, true);
//   audio->Shot(eSoundName::ButtonClick, 1.0f);
//   audio->SetMusic(false);                     // saved, and the music group goes to -80 dB
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/singletons/SingletonBehaviour.h"
#include "framework/audio/AudioKeys.h"
#include "framework/audio/AudioTable.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"

namespace Loomkit::Audio::Scripts {

class MixerAudioManager;

class AudioManager : public SingletonBehaviour<AudioManager> {
    ORCHARD_TYPE(AudioManager, "Loomkit.Audio.Scripts.AudioManager")

public:
    /// The optional audio asset; set it before the creation hook runs (in a scene builder). Unset: every
    /// key comes from the table.
    std::optional<AudioAsset> Serializers;
    /// The clips of each music key that has been loaded, in index order.
    std::map<eMusicName, std::vector<AudioClipPtr>> MusicTracks;
    /// The clips of each sound key that has been loaded, in index order.
    std::map<eSoundName, std::vector<AudioClipPtr>> SoundTracks;
    /// The voice indexes asked for while a voice plays.
    std::vector<int32_t> listSoundWait;


    /// Puts a random clip of the key on the music source, starts it, then sets its looping. Replaces the
    /// running track at once. A key that cannot be loaded logs an error and plays nothing.
    void PlayMusic(eMusicName filename, bool loop);
    /// Holds the music where it is.
    void PauseMusic();
    /// Stops the music.
    void StopMusic();
    /// Lets held music go on.
    void ResumeMusic();
    /// Sets the music source's pitch (clamped by the source).
    void ChangePitch(float pitch);
    /// Stops every sound effect playing.
    void StopSFX();
    /// Whether `clip` is the clip on the music source.
    bool IsSameMusicClip(const AudioClipPtr& clip);

    /// Plays a random clip of the key once on the effects source at `volume`; any number overlap.
    void Shot(eSoundName filename, float volume);
    /// Plays the given clip once on the effects source (a null clip logs an error).
    void Shot(const AudioClipPtr& clip, float volume);
    /// Plays the key's clip at `index` once; an index outside the list logs an error and plays nothing.
    void ShotWithIndex(eSoundName filename, int index, float volume);
    /// The voice of the selected theme for voice `index` (fruit id - 1): nothing for themes above 1; while
    /// a voice plays the index waits, and when it ends only the highest waiting index above 0 is played.
    void ShotFizzMorph(int index, float volume);

    /// The key's clip at `index` (negative: a random one); nullptr when the key cannot be loaded, its list
    /// is empty, or the index is past its end (logged).
    AudioClipPtr GetAudioClip(eMusicName s, int index);
    /// The same for a sound key.
    AudioClipPtr GetAudioClip(eSoundName s, int index);
    /// The length in seconds of GetAudioClip(s, index); 0 when there is none.
    float LengthOfAudioClip(eMusicName s, int index);
    /// The same for a sound key.
    float LengthOfAudioClip(eSoundName s, int index);

    /// Saves MuteAll, then SetMasterVolume(value ? 0 : 1).
    void Mute(bool value);
    /// Saves MasterVolume and applies it to the mixer.
    void SetMasterVolume(float value);
    /// Saves Music, then SetMusicVolume(value ? 1 : 0).
    void SetMusic(bool value);
    /// Saves MusicVolume and applies it to the mixer.
    void SetMusicVolume(float value);
    /// Saves SoundFX, then SetSFXVolume(value ? 1 : 0).
    void SetSFX(bool value);
    /// Saves SoundFXVolume and applies it to the mixer.
    void SetSFXVolume(float value);
    /// Applies a master volume without saving it.
    void ChangeMasterVolume(float value);
    /// Applies a music volume without saving it.
    void ChangeMusicVolume(float value);
    /// Applies an effects volume without saving it.
    void ChangeSFXVolume(float value);
    /// While the music setting is on, fades the music parameter to `volume` over `duration` seconds.
    void Fade(float volume, float duration);

    /// Loads the key's clips from the table when it has none yet (a key listed nowhere logs an error).
    void UpdateMusic(eMusicName key);
    /// The same for a sound key.
    void UpdateSound(eSoundName key);

protected:
    /// Clears both clip maps and fills them from the audio asset, when one is set.
    void OnAwakeInstance() override;
    /// The first frame: applies the saved master, music and effects volumes to the mixer.
    void Start() override;

private:
    Routine WaitNextSoundFizz(Ref<AudioSource> voice);
    static MixerAudioManager* Mixer(const char* call);
    static AudioSource* Speaker(int which, const char* call);
};

}  // namespace Loomkit::Audio::Scripts
