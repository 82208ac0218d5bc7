// What a player hears, read from the silent backend's record of every clip start: the home screen's music,
// a click on play, the gameplay music, drops and merges with the merged fruit's voice, and the saved sound
// and music switches muting their groups.
#include <algorithm>
#include <string>
#include <vector>

#include "framework/audio/AudioManager.h"
#include "framework/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "tests/game/ui/UiFixture.h"

namespace UiTesting {
namespace {

using Loomkit::Audio::Scripts::AudioManager;
using Loomkit::Audio::Scripts::AudioPlayer;

constexpr const char* kHomeMusic = "Audio/Music/BG_Home";
constexpr const char* kGameMusic = "Audio/Music/BG_Gameplay";
constexpr const char* kClick = "Audio/Sound/ButtonClick";

class GameSoundTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        AudioSystem::Get().ClearPlayed();
    }

    /// The kept starts whose clip name begins with `prefix`.
    static std::vector<PlayRecord> Starts(const std::string& prefix) {
        std::vector<PlayRecord> out;
        for (const PlayRecord& r : AudioSystem::Get().played())
            if (r.clip.rfind(prefix, 0) == 0) out.push_back(r);
        return out;
    }
    static int Count(const std::string& prefix) { return int(Starts(prefix).size()); }

    static AudioSource* MusicSpeaker() {
        AudioPlayer* player = AudioPlayer::Existing();
        return player ? player->musicSpeaker.get() : nullptr;
    }
    /// The gain the mixer gives now to the voices of the clips whose name begins with `prefix` (-1: none
    /// sounds).
    static float GainNow(const std::string& prefix) {
        float gain = -1.0f;
        for (const VoiceState& v : AudioSystem::Get().Voices())
            if (v.clip->name().rfind(prefix, 0) == 0) gain = std::max(gain, v.gain);
        return gain;
    }

    HomeMenuBase* Home() const { return Open<HomeMenuBase>(eUIName::HomeMenuBase); }
};

TEST_F(GameSoundTest, AScriptedGameSoundsItsMusicClicksDropsAndMerges) {
    Launch();
    RunSeconds(0.2f);
    // Home: its track loops on the music speaker, through the music group.
    ASSERT_EQ(Count(kHomeMusic), 1) << "the home screen's music";
    const PlayRecord home = Starts(kHomeMusic).front();
    EXPECT_EQ(home.source, "MusicSpeaker");
    EXPECT_EQ(home.group, "Music");
    EXPECT_FALSE(home.oneShot);
    ASSERT_NE(MusicSpeaker(), nullptr);
    EXPECT_TRUE(MusicSpeaker()->loop());
    EXPECT_GT(GainNow(kHomeMusic), 0.9f) << "audible at the default volumes";

    // Play: the press clicks; the HUD replaces the home track with its own.
    ASSERT_NE(Home(), nullptr);
    Click(Home()->_playBtn.get());
    RunUntil([&] { return IsOpen(eUIName::GameplayMenuBase); }, 30);
    ASSERT_TRUE(IsOpen(eUIName::GameplayMenuBase));
    ASSERT_EQ(Count(kClick), 1) << "the play button's press";
    EXPECT_EQ(Starts(kClick).front().source, "SoundSpeaker");
    EXPECT_EQ(Starts(kClick).front().group, "SoundFX");
    ASSERT_EQ(Count(kGameMusic), 1) << "the gameplay music";
    EXPECT_TRUE(MusicSpeaker()->loop());
    EXPECT_EQ(MusicSpeaker()->clip()->name(), kGameMusic);
    EXPECT_LT(GainNow(kHomeMusic), 0.0f) << "one track at a time";
    EXPECT_GT(GainNow(kGameMusic), 0.9f);

    // In the empty box two touching cherries merge: one pop at once, and half a second later the new fruit's voice.
    Rest(1, -2.9f);
    Rest(1, -2.9f + 2 * LoomkitSample::Art::FruitRadius(1) - 0.02f);
    RunSeconds(1.0f);
    EXPECT_EQ(Count("Audio/Sound/FruitMerge"), 1) << "one merge, one pop";
    ASSERT_EQ(Count("Audio/Voice/Theme1/Fruit02"), 1) << "theme 0 voices the new fruit";
    EXPECT_EQ(Starts("Audio/Voice/Theme1/Fruit02").back().source, "SoundSpeakerFizz");

    // Drops onto a pile: a fruit thumps at its first touch of another fruit.
    const int drops = 6;
    for (int i = 0; i < drops; ++i) {
        DropAt(0.0f);
        RunSeconds(1.0f);
    }
    EXPECT_GE(Count("Audio/Sound/FruitDrop"), drops - 1) << "the first lands on the floor, the rest on fruits";
    for (const PlayRecord& r : Starts("Audio/Sound/FruitDrop")) {
        EXPECT_TRUE(r.oneShot);
        EXPECT_EQ(r.source, "SoundSpeaker");
        EXPECT_GT(r.gain, 0.9f);
    }

    EXPECT_EQ(log.Count(LogLevel::Error, "AudioManager"), 0);
}

TEST_F(GameSoundTest, TheSavedSwitchesMuteTheirGroupsAtTheNextLaunch) {
    Launch();
    AudioManager* audio = AudioManager::Existing();
    ASSERT_NE(audio, nullptr) << "the game scene has a sound manager";
    audio->SetMusic(false);  // what the settings popup's switches call
    audio->SetSFX(false);
    Engine::Frame();
    EXPECT_EQ(GainNow(kHomeMusic), 0.0f) << "the music switch takes effect at once";

    Relaunch();
    AudioSystem::Get().ClearPlayed();
    RunSeconds(0.2f);
    EXPECT_FALSE(data->Music());
    EXPECT_EQ(GainNow(kHomeMusic), 0.0f) << "the music stays off at the next launch";
    Click(Home()->_playBtn.get());
    RunUntil([&] { return IsOpen(eUIName::GameplayMenuBase); }, 30);
    ASSERT_EQ(Count(kClick), 1) << "the click still starts, silently";
    EXPECT_EQ(Starts(kClick).front().gain, 0.0f);
    EXPECT_EQ(GainNow(kGameMusic), 0.0f);

    // Sound back on: the effects group is heard again, the music stays off.
    AudioManager::Existing()->SetSFX(true);
    AudioSystem::Get().ClearPlayed();
    for (int i = 0; i < 3; ++i) {
        DropAt(0.0f);
        RunSeconds(1.0f);
    }
    const std::vector<PlayRecord> thumps = Starts("Audio/Sound/FruitDrop");
    ASSERT_FALSE(thumps.empty());
    for (const PlayRecord& r : thumps)
        EXPECT_GT(r.gain, 0.9f);
    EXPECT_EQ(GainNow(kGameMusic), 0.0f);
    EXPECT_TRUE(data->SoundFX());
}

}  // namespace
}  // namespace UiTesting
