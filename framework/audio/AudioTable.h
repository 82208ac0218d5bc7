// Where the sound manager takes its clips from: the table "AudioTable" (assets/AudioTable.json), read
// lazily per key, and the optional audio asset a scene sets on the manager. A clip is named by the name it
// is registered under in AudioClipRegistry (RegisterGameSounds registers every clip the shipped table
// names).
//
//   {"musicTracksSerializers": [{"key": "BG_Home", "track": {"resourcePaths": ["Audio/Music/BG_Home"]}}],
//    "soundTracksSerializers": [{"key": "FruitDrop", "track": {"resourcePaths": ["Audio/Sound/FruitDrop1"]},
//                                "isFrequently": true}]}
#pragma once

#include <string>
#include <vector>

#include "framework/audio/AudioKeys.h"
#include "platform/audio/AudioClip.h"
#include "platform/storage/Json.h"

namespace Loomkit::Audio::Scripts {

/// The clips of one key by their registered names, in clip-index order.
struct TrackAudio {
    std::vector<std::string> resourcePaths;
};

/// One music row of the table: a key by its enumeration name and its clips.
struct SerializerMusic {
    std::string key;
    TrackAudio track;
};

/// One sound row of the table. `isFrequently` is carried for the tools; playback does not read it.
struct SerializerSound {
    std::string key;
    TrackAudio track;
    bool isFrequently = false;
};

/// The table "AudioTable": the first usable row of a key is the one used.
struct AudioTable {
    /// The name the table is loaded by.
    static constexpr const char* ResourceName = "AudioTable";
    std::vector<SerializerMusic> musicTracksSerializers;
    std::vector<SerializerSound> soundTracksSerializers;
};

/// One music row of the audio asset: a key and its clips in index order.
struct MusicAssetItem {
    eMusicName key = eMusicName::None;
    std::vector<AudioClipPtr> listAudio;
};

/// One sound row of the audio asset.
struct SoundAssetItem {
    eSoundName key = eSoundName::None;
    std::vector<AudioClipPtr> listAudio;
};

/// The optional audio asset of the manager (set in code by a scene): the first row of a key wins.
struct AudioAsset {
    std::vector<MusicAssetItem> musicAsset;
    std::vector<SoundAssetItem> soundAsset;
};

ORCHARD_JSON_RECORD(TrackAudio, resourcePaths)
ORCHARD_JSON_RECORD(SerializerMusic, key, track)
ORCHARD_JSON_RECORD(SerializerSound, key, track, isFrequently)
ORCHARD_JSON_RECORD(AudioTable, musicTracksSerializers, soundTracksSerializers)

}  // namespace Loomkit::Audio::Scripts
