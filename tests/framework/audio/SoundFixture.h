// Test helpers of the music and sound manager: clips of known lengths, a temporary assets folder holding
// the table "AudioTable", the game data on a fresh data folder, and the scene's audio objects built the way
// a scene builder does.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/utils/RandomUlts.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/AudioPlayer.h"
#include "framework/audio/MixerAudioManager.h"
#include "platform/anim/Tween.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Build.h"
#include "platform/storage/Resources.h"
#include "tests/framework/data/GameDataFixture.h"

namespace soundtest {

namespace fs = std::filesystem;
using namespace Loomkit::Audio::Scripts;
using gdtest::GameDataTest;
using LoomkitSample::GameDataScripts::Scripts::GameData;

/// The table every test starts from. FruitDrop has three clips of different lengths; each theme has six
/// voices of half a second; SuccessReward lists no clip; BG_Ingame is not listed.
inline constexpr const char* kTable = R"({
  "musicTracksSerializers": [
    {"key": "BG_Home", "track": {"resourcePaths": ["T/Home"]}},
    {"key": "BG_Gameplay", "track": {"resourcePaths": ["T/Game"]}}
  ],
  "soundTracksSerializers": [
    {"key": "ButtonClick", "track": {"resourcePaths": ["T/Click"]}, "isFrequently": true},
    {"key": "FruitDrop", "track": {"resourcePaths": ["T/Drop0", "T/Drop1", "T/Drop2"]}},
    {"key": "SuccessReward", "track": {"resourcePaths": []}},
    {"key": "CharacterTheme1", "track": {"resourcePaths": ["T/A0", "T/A1", "T/A2", "T/A3", "T/A4", "T/A5"]}},
    {"key": "CharacterTheme2", "track": {"resourcePaths": ["T/B0", "T/B1", "T/B2", "T/B3", "T/B4", "T/B5"]}}
  ]
})";

/// The seconds of each test clip.
inline constexpr float kVoiceSeconds = 0.5f;

class SoundTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        AudioSystem::Get().ClearPlayed();
        AudioClipRegistry::Clear();
        AudioMixer::ResetShared();
        RandomUlts::Reseed(20240601u);
        _previousAssets = Resources::Root();
        std::string pattern = (fs::temp_directory_path() / "orchard-sound-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _assets = pattern;
        Resources::SetRoot(_assets);
        WriteTable(kTable);
        Clip("T/Home", 1.0f);
        Clip("T/Game", 2.0f);
        Clip("T/Click", 0.1f);
        for (int i = 0; i < 3; ++i)
            Clip("T/Drop" + std::to_string(i), 0.1f * float(i + 1));
        for (int i = 0; i < 6; ++i) {
            Clip("T/A" + std::to_string(i), kVoiceSeconds);
            Clip("T/B" + std::to_string(i), kVoiceSeconds);
        }
    }
    void TearDown() override {
        GameDataTest::TearDown();
        AudioSystem::Get().ClearPlayed();
        AudioClipRegistry::Clear();
        Resources::SetRoot(_previousAssets);
        std::error_code ignored;
        fs::remove_all(_assets, ignored);
    }

    /// Registers a tone clip of `seconds`.
    static AudioClipPtr Clip(const std::string& name, float seconds) {
        AudioClipPtr clip = AudioClip::Create(name, AudioSynth::Tone(440.0f, seconds));
        AudioClipRegistry::Register(clip);
        return clip;
    }
    /// Writes the table "AudioTable" of the temporary assets folder.
    void WriteTable(const std::string& text) const {
        std::ofstream out(_assets / "AudioTable.json", std::ios::trunc);
        out << text;
    }

    /// Builds the player (with its parts made by its creation hook) and the manager, as a scene does:
    /// the optional audio asset is set before the manager's creation hook runs.
    AudioManager* MakeAudio(std::optional<AudioAsset> asset = std::nullopt) {
        AudioManager* manager = nullptr;
        {
            BuildScope scene;
            GameObject::Create("AudioPlayer")->AddComponent<AudioPlayer>();
            manager = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
            manager->Serializers = std::move(asset);
        }
        return manager;
    }
    /// The data model, the audio objects, and the first frame (the saved volumes applied).
    AudioManager* StartAudio() {
        Launch();
        AudioManager* manager = MakeAudio();
        Engine::Frame();
        return manager;
    }

    static AudioPlayer* Player() { return AudioPlayer::Existing(); }
    /// An exposed parameter of the shared mixer in decibels (NaN when unknown).
    static float Db(const char* parameter) {
        float value = std::numeric_limits<float>::quiet_NaN();
        AudioMixer::Shared()->GetFloat(parameter, value);
        return value;
    }
    /// The names of the clips started since the last clear, in order.
    static std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (const PlayRecord& r : AudioSystem::Get().played())
            names.push_back(r.clip);
        return names;
    }

    fs::path _assets;
    fs::path _previousAssets;
};

}  // namespace soundtest
