// The synthesized clips against the shipped table "AudioTable": every clip the table names exists and
// sounds, and the keys the game plays can be played with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "framework/audio/GameSounds.h"
#include "platform/storage/Resources.h"
#include "tests/framework/audio/SoundFixture.h"

namespace soundtest {
namespace {

// Fills an emptied clip registry with the game's synthesized clips and checks them against the
// shipped audio table: names, lengths, loudness and the moment their samples are made. SetUp lets
// the base fixture build its temporary folder and tone clips, then drops those clips and points
// Resources back at the real assets. Each test calls RegisterGameSounds itself, and those that
// play something call StartAudio afterwards. Results are read from the clips, the play log of
// AudioSystem and the captured log.
class GameSoundsTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        AudioClipRegistry::Clear();
        // The base SetUp saves this root before it moves to its temporary folder, so the line has
        // to come after that call.
        Resources::SetRoot(_previousAssets);  // the shipped assets
    }
    static AudioTable ShippedTable() {
        AudioTable table;
        // An ASSERT cannot be used in a function that returns a value; after a failed load the
        // caller goes on with whatever the table holds.
        EXPECT_TRUE(Resources::Load(AudioTable::ResourceName, table));
        return table;
    }
    // The largest absolute sample, so samples 0.2 and -0.7 give 0.7, and a clip without samples
    // gives 0.
    static float Peak(const AudioClip& clip) {
        float peak = 0.0f;
        for (float s : clip.data())
            peak = std::max(peak, std::fabs(s));
        return peak;
    }
};

TEST_F(GameSoundsTest, EveryClipTheShippedTableNamesIsMadeAndSounds) {
    const int made = RegisterGameSounds();
    EXPECT_EQ(made, int(GameSoundNames().size()));
    const AudioTable table = ShippedTable();
    std::set<std::string> named;
    for (const auto& row : table.musicTracksSerializers)
        named.insert(row.track.resourcePaths.begin(), row.track.resourcePaths.end());
    for (const auto& row : table.soundTracksSerializers)
        named.insert(row.track.resourcePaths.begin(), row.track.resourcePaths.end());
    // The set counts a clip once even if several rows list it. With the Has checks below, equal
    // sizes rule out both a table name without a clip and a clip no row uses.
    EXPECT_EQ(named.size(), GameSoundNames().size());
    for (const std::string& name : named) {
        // Stops the test here on a missing name, since the clip found next is dereferenced.
        ASSERT_TRUE(AudioClipRegistry::Has(name)) << name;
        AudioClipPtr clip = AudioClipRegistry::Find(name);
        EXPECT_GT(clip->length(), 0.04f) << name;
        EXPECT_GT(Peak(*clip), 0.05f) << name << " is silent";
        EXPECT_LE(Peak(*clip), 1.0f) << name;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(GameSoundsTest, RegisteringSynthesizesNothingAndOnlyAPlayedEffectIsMade) {
    RegisterGameSounds();
    for (const std::string& name : GameSoundNames()) {
        ASSERT_TRUE(AudioClipRegistry::Has(name)) << name;
        EXPECT_FALSE(AudioClipRegistry::Find(name)->isReady()) << name << " was made at registration";
    }
    AudioManager* audio = StartAudio();
    audio->Shot(eSoundName::FruitMerge, 1.0f);
    Engine::Frame();
    for (const std::string& name : GameSoundNames()) {
        // Searching at position 0 only makes rfind a test for the prefix.
        const bool merge = name.rfind("Audio/Sound/FruitMerge", 0) == 0;
        const bool ready = AudioClipRegistry::Find(name)->isReady();
        if (merge) continue;  // the one picked is made; its sibling may wait for its own first play
        EXPECT_FALSE(ready) << name << " was made though nothing played it";
    }
    EXPECT_EQ(AudioSystem::Get().played().size(), 1u);
    EXPECT_TRUE(AudioClipRegistry::Find(AudioSystem::Get().played().back().clip)->isReady());

    // The music knows its length without being made: a silent run plays and loops it for nothing.
    audio->PlayMusic(eMusicName::BG_Home, true);
    EXPECT_GT(audio->LengthOfAudioClip(eMusicName::BG_Home, 0), 3.0f);
    // 300 frames are five seconds at 60 frames a second, so a track shorter than that has wrapped
    // round by now.
    Engine::Frames(60 * 5);
    EXPECT_TRUE(Player()->musicSpeaker->isPlaying()) << "looping past its end";
    EXPECT_EQ(AudioSystem::Get().CountPlayed("Audio/Music/BG_Home"), 1);
    EXPECT_FALSE(AudioClipRegistry::Find("Audio/Music/BG_Home")->isReady());
}

TEST_F(GameSoundsTest, ASecondCallMakesNothingAndKeepsAClipAlreadyRegistered) {
    AudioClipPtr own = Clip("Audio/Sound/ButtonClick", 0.1f);
    // The clip registered by hand is left out of the count, and the pointer comparison below shows
    // that it was not replaced.
    EXPECT_EQ(RegisterGameSounds(), int(GameSoundNames().size()) - 1);
    EXPECT_EQ(RegisterGameSounds(), 0);
    EXPECT_EQ(AudioClipRegistry::Find("Audio/Sound/ButtonClick"), own);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(GameSoundsTest, TheGamesKeysPlayWithTheShippedTableAndClips) {
    RegisterGameSounds();
    AudioManager* audio = StartAudio();
    for (eSoundName key : EnumValues<eSoundName>()) {
        if (key == eSoundName::None) continue;
        EXPECT_NE(audio->GetAudioClip(key, -1), nullptr) << EnumName(key);
    }
    for (eSoundName voices : {eSoundName::CharacterTheme1, eSoundName::CharacterTheme2})
        for (int index = 0; index < VoicesPerTheme; ++index)
            EXPECT_NE(audio->GetAudioClip(voices, index), nullptr) << EnumName(voices) << " " << index;
    // The music loops: long enough to be a tune, ending quietly at the seam.
    for (eMusicName track : {eMusicName::BG_Home, eMusicName::BG_Gameplay}) {
        AudioClipPtr clip = audio->GetAudioClip(track, 0);
        ASSERT_NE(clip, nullptr) << EnumName(track);
        EXPECT_GT(clip->length(), 3.0f);
        // A loop joins the last sample to the first. With both within 0.01 of zero the jump there
        // stays under 0.02, too small for a click.
        EXPECT_LT(std::fabs(clip->data().back()), 0.01f);
        EXPECT_LT(std::fabs(clip->data().front()), 0.01f);
    }
    audio->PlayMusic(eMusicName::BG_Home, true);
    audio->Shot(eSoundName::ButtonClick, 1.0f);
    // The highest voice index of a theme. The player's data is fresh here, and the expected name
    // shows that the first theme is then in use.
    audio->ShotFizzMorph(VoicesPerTheme - 1, 1.0f);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Audio/Music/BG_Home", "Audio/Sound/ButtonClick",
                                                  "Audio/Voice/Theme1/Fruit12"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace soundtest
