/*
 * Turns music and sound keys into clips and plays them on the AudioPlayer's three speakers, while
 * volume changes go to its mixer. A key's clips come from the two track maps, which are filled
 * from the audio asset on awake and topped up from the JSON table the first time a key missing
 * there is asked for. Playing therefore runs in a fixed order: update the map, find the key, pick
 * a clip, then use a speaker. The volume setters store a value in GameData before applying it, and
 * the start step applies the stored values again. Fruit voices have a speaker of their own and a
 * waiting list, which a routine empties when the current voice ends.
 */
#include "framework/audio/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "core/utils/RandomUlts.h"
#include "framework/audio/AudioPlayer.h"
#include "framework/audio/MixerAudioManager.h"
#include "framework/data/GameData.h"
#include "platform/engine/Log.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/Resources.h"

namespace Loomkit::Audio::Scripts {

using LoomkitSample::GameDataScripts::Scripts::GameData;

namespace {

void AudioError(const std::string& text) {
    Debug::LogError("AudioManager: " + text);
}

const std::string kTableName = std::string("\"") + AudioTable::ResourceName + "\"";

// The clips a row names, in order; none (logged) when one of them is not registered.
std::optional<std::vector<AudioClipPtr>> ResolveClips(const std::string& keyName,
                                                      const std::vector<std::string>& paths) {
    // An empty path list gives an empty but present result, so the row counts as usable and its
    // key is later treated as known but silent.
    std::vector<AudioClipPtr> clips;
    clips.reserve(paths.size());
    for (const std::string& path : paths) {
        if (!AudioClipRegistry::Has(path)) {
            AudioError("the row of " + keyName + " in " + kTableName + " names the missing clip '" + path +
                       "'; the row is skipped");
            // One missing clip rejects the whole row. Dropping only that clip would shift the ones
            // after it, and callers pick voices by index.
            return std::nullopt;
        }
        clips.push_back(AudioClipRegistry::Find(path));
    }
    return clips;
}

// The clips of the first usable row of `keyName` in the table's list `listName`. Rows that cannot be read
// or that name a missing clip are logged and skipped, so one bad row spoils only itself.
template <class Row>
std::optional<std::vector<AudioClipPtr>> LoadFromTable(const char* listName, const std::string& keyName) {
    // The table is asked for on every call. Callers keep a successful result in their map, so a
    // known key comes here once, while an unlisted key searches again and logs again on each
    // request.
    std::optional<Json> table = Resources::LoadJson(AudioTable::ResourceName);
    if (!table) return std::nullopt;  // a missing or damaged table logs its own error
    auto list = table->find(listName);
    if (list == table->end()) return std::nullopt;
    if (!list->is_array()) {
        AudioError(kTableName + ": " + listName + " is not a list");
        return std::nullopt;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        Row row;
        std::string error;
        // The row is read before its key is compared, so an unreadable row is logged whichever key
        // is being looked up.
        if (!TryFromJson((*list)[i], row, error)) {
            AudioError(kTableName + ": " + listName + "[" + std::to_string(i) + "] cannot be read (" + error +
                       "); the row is skipped");
            continue;
        }
        if (row.key != keyName) continue;
        // A matching row with a missing clip does not end the search; a later row with the same
        // key can still supply the clips.
        if (auto clips = ResolveClips(keyName, row.track.resourcePaths)) return clips;
    }
    return std::nullopt;
}

// Fills `tracks` from the asset's rows: the first usable row of a key wins; a row with a null clip is
// logged and skipped.
template <class Key, class Item>
void FillFromAsset(std::map<Key, std::vector<AudioClipPtr>>& tracks, const std::vector<Item>& rows) {
    for (const Item& row : rows) {
        // The check comes before the null search, so later rows of a key that is already filled
        // are passed over without a log line. A rejected row leaves its key free: if the first of
        // two rows for a key has a null clip, the second is used, and if none is usable the table
        // is tried at play time.
        if (tracks.contains(row.key)) continue;
        const auto missing = std::find(row.listAudio.begin(), row.listAudio.end(), nullptr);
        if (missing != row.listAudio.end()) {
            AudioError("the audio asset row of " + EnumName(row.key) + " has no clip at index " +
                       std::to_string(missing - row.listAudio.begin()) + "; the row is skipped");
            continue;
        }
        tracks[row.key] = row.listAudio;
    }
}

AudioClipPtr PickRandom(const std::vector<AudioClipPtr>& clips) {
    if (clips.empty()) return nullptr;  // an empty list: nothing is heard
    // The bounds are the first and last index, so three clips ask for 0 to 2. The empty check
    // above must stay first, since no clips would ask for 0 to -1.
    return clips[size_t(RandomUlts::Range(0, int(clips.size()) - 1))];
}

template <class Key>
AudioClipPtr PickAt(const std::vector<AudioClipPtr>& clips, int index, Key key) {
    // With 11 clips, indices 0 to 10 pass, while 11 and -1 are logged and give null.
    if (index < 0 || size_t(index) >= clips.size()) {
        AudioError("the clip index " + std::to_string(index) + " of " + EnumName(key) + " is out of range (" +
                   std::to_string(clips.size()) + " clips); nothing is played");
        return nullptr;
    }
    return clips[size_t(index)];
}

// The pointer leads into the map itself. Adding other keys keeps it valid, but clearing the map in
// OnAwakeInstance does not, so use it at once and do not store it.
template <class Key>
const std::vector<AudioClipPtr>* Find(const std::map<Key, std::vector<AudioClipPtr>>& tracks, Key key) {
    auto it = tracks.find(key);
    return it == tracks.end() ? nullptr : &it->second;
}

// Rejects infinities as well as NaN. Setters call it before touching GameData, so a bad value
// never reaches the stored settings, from where the next start would apply it again.
bool Finite(float value, const char* call) {
    if (std::isfinite(value)) return true;
    AudioError(std::string(call) + ": the volume is not a number; nothing is saved or applied");
    return false;
}

}  // namespace


void AudioManager::OnAwakeInstance() {
    MusicTracks.clear();
    SoundTracks.clear();
    // Without an asset both maps stay empty and every key is resolved through the table when first
    // used.
    if (!Serializers) return;
    FillFromAsset(MusicTracks, Serializers->musicAsset);
    FillFromAsset(SoundTracks, Serializers->soundAsset);
}

void AudioManager::Start() {
    GameData* data = GameData::Instance();
    // Start goes through the Change methods rather than the Set methods, so the stored volumes
    // reach the mixer without being written back.
    if (!data) return;
    // The switches Music and SoundFX are not read: switching them also saved the matching volume.
    ChangeMasterVolume(data->MasterVolume());
    ChangeMusicVolume(data->MusicVolume());
    ChangeSFXVolume(data->SoundFXVolume());
}

// `call` serves only the log line, naming the operation that found no mixer. Callers must handle
// null, which means there is nothing to apply the value to.
MixerAudioManager* AudioManager::Mixer(const char* call) {
    AudioPlayer* player = AudioPlayer::Instance();
    if (!player) return nullptr;  // the world is shutting down (logged by the accessor)
    MixerAudioManager* mixer = player->mixerAudioManager.get();
    if (!mixer) AudioError(std::string(call) + ": the AudioPlayer has no MixerAudioManager");
    return mixer;
}

// `which` is 0 for music, 1 for sounds and 2 for voices. It also indexes `kNames`, so a new
// speaker needs both a name there and a branch in the choice below.
AudioSource* AudioManager::Speaker(int which, const char* call) {
    static constexpr const char* kNames[] = {"music speaker", "sound speaker", "voice speaker"};
    AudioPlayer* player = AudioPlayer::Instance();
    if (!player) return nullptr;
    AudioSource* source = which == 0   ? player->musicSpeaker.get()
                          : which == 1 ? player->soundSpeaker.get()
                                       : player->soundSpeakerFizz.get();
    if (!source) AudioError(std::string(call) + ": the AudioPlayer has no " + kNames[which]);
    return source;
}

// Makes sure the key has an entry if one can be found. It reports failure only through the log, so
// callers look the key up again with Find afterwards.
void AudioManager::UpdateMusic(eMusicName key) {
    if (MusicTracks.contains(key)) return;
    const std::string name = EnumName(key);
    if (auto clips = LoadFromTable<SerializerMusic>("musicTracksSerializers", name)) {
        MusicTracks[key] = std::move(*clips);
        return;
    }
    AudioError("the music key " + name + " is listed neither in the audio asset nor in " + kTableName +
               "; it cannot be played");
}

void AudioManager::UpdateSound(eSoundName key) {
    if (SoundTracks.contains(key)) return;
    const std::string name = EnumName(key);
    if (auto clips = LoadFromTable<SerializerSound>("soundTracksSerializers", name)) {
        SoundTracks[key] = std::move(*clips);
        return;
    }
    AudioError("the sound key " + name + " is listed neither in the audio asset nor in " + kTableName +
               "; it cannot be played");
}

void AudioManager::PlayMusic(eMusicName filename, bool loop) {
    UpdateMusic(filename);
    const auto* clips = Find(MusicTracks, filename);
    // Every early return comes before the speaker is touched, so an unknown key or an empty clip
    // list leaves the current music playing.
    if (!clips) return;
    AudioClipPtr clip = PickRandom(*clips);
    if (!clip) return;
    AudioSource* music = Speaker(0, "PlayMusic");
    if (!music) return;
    music->SetClip(clip);
    music->Play();
    music->SetLoop(loop);
}

void AudioManager::PauseMusic() {
    if (AudioSource* music = Speaker(0, "PauseMusic")) music->Pause();
}

void AudioManager::StopMusic() {
    if (AudioSource* music = Speaker(0, "StopMusic")) music->Stop();
}

void AudioManager::ResumeMusic() {
    if (AudioSource* music = Speaker(0, "ResumeMusic")) music->UnPause();
}

void AudioManager::ChangePitch(float pitch) {
    if (AudioSource* music = Speaker(0, "ChangePitch")) music->SetPitch(pitch);
}

void AudioManager::StopSFX() {
    // Stops only the sound speaker; a fruit voice on its own speaker keeps playing.
    if (AudioSource* sound = Speaker(1, "StopSFX")) sound->Stop();
}

bool AudioManager::IsSameMusicClip(const AudioClipPtr& clip) {
    AudioSource* music = Speaker(0, "IsSameMusicClip");
    // Compares the clip handles, not the audio they hold. A missing speaker gives false.
    return music && music->clip() == clip;
}

// Picks one of the key's clips at random, so a key with several clips varies from call to call.
// ShotWithIndex is the way to ask for a particular one.
void AudioManager::Shot(eSoundName filename, float volume) {
    UpdateSound(filename);
    const auto* clips = Find(SoundTracks, filename);
    if (!clips) return;
    if (AudioClipPtr clip = PickRandom(*clips)) Shot(clip, volume);
}

void AudioManager::Shot(const AudioClipPtr& clip, float volume) {
    if (AudioSource* sound = Speaker(1, "Shot")) sound->PlayOneShot(clip, volume);
}

void AudioManager::ShotWithIndex(eSoundName filename, int index, float volume) {
    UpdateSound(filename);
    const auto* clips = Find(SoundTracks, filename);
    if (!clips) return;
    if (AudioClipPtr clip = PickAt(*clips, index, filename)) Shot(clip, volume);
}

void AudioManager::ShotFizzMorph(int index, float volume) {
    GameData* data = GameData::Instance();
    if (!data) return;
    const int32_t theme = data->ThemeSelected();
    if (theme > 1 || theme < 0) return;  // only themes 0 and 1 have voices
    const eSoundName key = theme == 0 ? eSoundName::CharacterTheme1 : eSoundName::CharacterTheme2;
    AudioSource* voice = Speaker(2, "ShotFizzMorph");
    if (!voice) return;
    // A voice is never laid over another on this speaker. A request made meanwhile is stored as a
    // bare index: its volume is not kept, and the index is checked against the clips only if it is
    // replayed.
    if (voice->isPlaying()) {
        listSoundWait.push_back(index);
        return;
    }
    UpdateSound(key);
    const auto* clips = Find(SoundTracks, key);
    if (!clips) return;
    AudioClipPtr clip = PickAt(*clips, index, key);
    if (!clip) return;
    voice->PlayOneShot(clip, volume);
    // The routine is started only when the speaker really plays, since it exists to wait for the
    // end of that voice and then serve the waiting list.
    if (voice->isPlaying()) StartRoutine(WaitNextSoundFizz(voice));
}

// The handle is taken by value because the routine outlives the call that started it. A handle
// that yields null ends the wait too, so the routine cannot hang on a speaker that is gone.
Routine AudioManager::WaitNextSoundFizz(Ref<AudioSource> voice) {
    // A named awaiter: g++ 12 may destroy a temporary of a co_await expression twice, and the predicate
    // holds a handle whose count must stay right.
    WaitUntil voiceEnded([voice] {
        AudioSource* source = voice.get();
        return !source || !source->isPlaying();
    });
    co_await voiceEnded;
    // Only the highest voice asked for meanwhile is heard; index 0 alone plays nothing.
    int32_t highest = 0;
    // If 3, 5 and 2 were asked for during a voice, 5 is played next and the others are dropped.
    for (int32_t waiting : listSoundWait)
        highest = std::max(highest, waiting);
    // The list is emptied before the replay, because ShotFizzMorph may add to it again. The replay
    // also reads the theme afresh, so a theme changed during the wait decides which voices are
    // used.
    listSoundWait.clear();
    if (highest > 0) ShotFizzMorph(highest, 1.0f);
}

AudioClipPtr AudioManager::GetAudioClip(eMusicName s, int index) {
    UpdateMusic(s);
    const auto* clips = Find(MusicTracks, s);
    if (!clips) return nullptr;
    // A negative index asks for a random clip; zero and above ask for that exact position.
    return index < 0 ? PickRandom(*clips) : PickAt(*clips, index, s);
}

AudioClipPtr AudioManager::GetAudioClip(eSoundName s, int index) {
    UpdateSound(s);
    const auto* clips = Find(SoundTracks, s);
    if (!clips) return nullptr;
    return index < 0 ? PickRandom(*clips) : PickAt(*clips, index, s);
}

float AudioManager::LengthOfAudioClip(eMusicName s, int index) {
    // With a negative index the length belongs to a clip drawn for this call alone, so for a key
    // with several clips it may differ from the one a later play draws. Pass an index to measure a
    // certain clip.
    AudioClipPtr clip = GetAudioClip(s, index);
    return clip ? clip->length() : 0.0f;
}

float AudioManager::LengthOfAudioClip(eSoundName s, int index) {
    AudioClipPtr clip = GetAudioClip(s, index);
    return clip ? clip->length() : 0.0f;
}

void AudioManager::Mute(bool value) {
    GameData* data = GameData::Instance();
    if (!data) return;
    data->SetMuteAll(value);
    // Muting also stores a master volume of 0 and unmuting stores 1, replacing whatever level was
    // stored before.
    SetMasterVolume(value ? 0.0f : 1.0f);
}

void AudioManager::SetMasterVolume(float value) {
    if (!Finite(value, "SetMasterVolume")) return;
    GameData* data = GameData::Instance();
    if (!data) return;
    // Storing comes first, so the value is kept even when no mixer is there to apply it; Start
    // then reads it back.
    data->SetMasterVolume(value);
    ChangeMasterVolume(value);
}

void AudioManager::SetMusic(bool value) {
    GameData* data = GameData::Instance();
    if (!data) return;
    data->SetMusic(value);
    // The switch and the volume are stored together, which is why Start can rely on the volume
    // alone.
    SetMusicVolume(value ? 1.0f : 0.0f);
}

void AudioManager::SetMusicVolume(float value) {
    if (!Finite(value, "SetMusicVolume")) return;
    GameData* data = GameData::Instance();
    if (!data) return;
    data->SetMusicVolume(value);
    ChangeMusicVolume(value);
}

void AudioManager::SetSFX(bool value) {
    GameData* data = GameData::Instance();
    if (!data) return;
    data->SetSoundFX(value);
    SetSFXVolume(value ? 1.0f : 0.0f);
}

void AudioManager::SetSFXVolume(float value) {
    if (!Finite(value, "SetSFXVolume")) return;
    GameData* data = GameData::Instance();
    if (!data) return;
    data->SetSoundFXVolume(value);
    ChangeSFXVolume(value);
}

void AudioManager::ChangeMasterVolume(float value) {
    if (MixerAudioManager* mixer = Mixer("ChangeMasterVolume")) mixer->ChangeMasterVolume(value);
}

void AudioManager::ChangeMusicVolume(float value) {
    if (MixerAudioManager* mixer = Mixer("ChangeMusicVolume")) mixer->ChangeMusicVolume(value);
}

void AudioManager::ChangeSFXVolume(float value) {
    if (MixerAudioManager* mixer = Mixer("ChangeSFXVolume")) mixer->ChangeSFXVolume(value);
}

void AudioManager::Fade(float volume, float duration) {
    GameData* data = GameData::Instance();
    // With the music switch off the fade is skipped; otherwise fading to a level above 0 would
    // make the music heard again. The target volume is not stored, so the next start returns to
    // the saved one.
    if (!data || !data->Music()) return;
    if (MixerAudioManager* mixer = Mixer("Fade")) mixer->FadeMusicVolume(volume, duration);
}

}  // namespace Loomkit::Audio::Scripts
