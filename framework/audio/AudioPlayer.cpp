/*
 * Supplies the mixer front and speakers that sound is played through, keeping parts already set
 * and building the rest on the player's object or its children.
 */
#include "framework/audio/AudioPlayer.h"

#include "platform/engine/GameObject.h"

namespace Loomkit::Audio::Scripts {

AudioPlayer* AudioPlayer::Existing() {
    AudioPlayer* player = instance.get();
    // A player already marked for destruction counts as none.
    return player && !player->IsPendingDestroy() ? player : nullptr;
}

void AudioPlayer::OnAwakeInstance() {
    BuildMissingParts();
}

AudioSource* AudioPlayer::MakeSpeaker(const char* name, const char* group) {
    GameObject* speaker = GameObject::Create(name, transform());
    auto* source = speaker->AddComponent<AudioSource>();
    MixerAudioManager* mixer = mixerAudioManager.get();
    // Without a mixer the speaker is still returned, only not routed to a group.
    if (mixer && mixer->masterMixer) source->SetOutputAudioMixerGroup(mixer->masterMixer->FindGroup(group));
    return source;
}

void AudioPlayer::BuildMissingParts() {
    // Must come before the speakers, since MakeSpeaker reads this mixer to find their groups.
    if (!mixerAudioManager) {
        MixerAudioManager* mixer = gameObject()->GetComponent<MixerAudioManager>();
        mixerAudioManager = mixer ? mixer : gameObject()->AddComponent<MixerAudioManager>();
    }
    if (!musicSpeaker) musicSpeaker = MakeSpeaker("MusicSpeaker", "Music");
    if (!soundSpeaker) soundSpeaker = MakeSpeaker("SoundSpeaker", "SoundFX");
    if (!soundSpeakerFizz) soundSpeakerFizz = MakeSpeaker("SoundSpeakerFizz", "SoundFX");
}

}  // namespace Loomkit::Audio::Scripts
