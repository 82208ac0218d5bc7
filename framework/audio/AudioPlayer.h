// The sound hardware of a scene: the mixer front and the three speakers the sound manager plays through.
// A scene may set its own parts before the creation hook runs (inside a build scope); every part left
// unset is built then, so a player made on demand can sound at once:
//   "MusicSpeaker" feeds the mixer group "Music", "SoundSpeaker" and "SoundSpeakerFizz" feed "SoundFX",
//   and a MixerAudioManager on the player's own object drives the shared mixer.
#pragma once

#include "core/singletons/SingletonBehaviour.h"
#include "framework/audio/MixerAudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"

namespace Loomkit::Audio::Scripts {

class AudioPlayer : public SingletonBehaviour<AudioPlayer> {
    ORCHARD_TYPE(AudioPlayer, "Loomkit.Audio.Scripts.AudioPlayer")

public:
    /// The mixer front the volumes go through.
    Ref<MixerAudioManager> mixerAudioManager;
    /// The music source (one looping track at a time).
    Ref<AudioSource> musicSpeaker;
    /// The effects source (one-shots overlap).
    Ref<AudioSource> soundSpeaker;
    /// The voice source of the fruit themes (one voice at a time).
    Ref<AudioSource> soundSpeakerFizz;

    /// The live player, or nullptr; never searches or creates one.
    static AudioPlayer* Existing();
    /// Builds every part that is unset or gone (the creation hook does it once; call it again after a
    /// part was destroyed).
    void BuildMissingParts();

protected:
    /// Builds the parts the scene did not set.
    void OnAwakeInstance() override;

private:
    AudioSource* MakeSpeaker(const char* name, const char* group);
};

}  // namespace Loomkit::Audio::Scripts
