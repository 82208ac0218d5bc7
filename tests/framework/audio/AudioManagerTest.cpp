// The sound manager: saved volumes and switches, music and effects on the player's speakers, random and
// indexed picks, the theme voice that never overlaps itself, and keys or rows that cannot be used.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/framework/audio/SoundFixture.h"

namespace soundtest {
namespace {

// ---- saved volumes and switches ----

TEST_F(SoundTest, TheSavedVolumesReachTheMixerOnTheFirstFrame) {
    // The settings go into GameData before MakeAudio, so the manager has to find them by itself at
    // its start. The three volumes differ, so a value sent to the wrong mixer parameter shows up
    // below.
    GameData* data = Launch();
    data->SetMasterVolume(0.5f);
    data->SetMusicVolume(0.0f);
    data->SetSoundFXVolume(0.25f);
    data->SetSoundFX(false);  // the switches are not read: their volumes were saved with them
    MakeAudio();
    EXPECT_FLOAT_EQ(Db("Master"), 0.0f) << "nothing is applied before the first frame";
    Engine::Frame();
    // The mixer parameters are in decibels, 20 * log10(volume): 0.5 gives -6.0206 and 0.25 gives
    // -12.0412. Zero has no logarithm, so a volume of 0 arrives as the floor of -80.
    EXPECT_NEAR(Db("Master"), -6.0206f, 1e-3);
    EXPECT_FLOAT_EQ(Db("Music"), -80.0f);
    EXPECT_NEAR(Db("SoundFX"), -12.0412f, 1e-3);
}

// The rows share one saved state and run in order, so the row that restores a sound comes after
// the one that silences it: SetMusic(true) must lift a stored volume of 0 back to 1, which a call
// that did nothing could not do. Keep that order when adding rows.
TEST_F(SoundTest, TheSwitchesStoreTheirSettingAndVolumeAndApplyIt) {
    struct Case {
        const char* what;
        std::function<void(AudioManager*)> act;
        const char* parameter;
        float decibels;
        // Runs twice per row, on the live settings and on those read back after a relaunch, so it
        // must look at nothing but the GameData it is handed.
        std::function<bool(GameData*)> stored;
    };
    const std::vector<Case> cases{
        {"SetMusic(false)", [](AudioManager* a) { a->SetMusic(false); }, "Music", -80.0f,
         [](GameData* d) { return !d->Music() && d->MusicVolume() == 0.0f; }},
        {"SetMusic(true)", [](AudioManager* a) { a->SetMusic(true); }, "Music", 0.0f,
         [](GameData* d) { return d->Music() && d->MusicVolume() == 1.0f; }},
        {"SetSFX(false)", [](AudioManager* a) { a->SetSFX(false); }, "SoundFX", -80.0f,
         [](GameData* d) { return !d->SoundFX() && d->SoundFXVolume() == 0.0f; }},
        {"SetSFX(true)", [](AudioManager* a) { a->SetSFX(true); }, "SoundFX", 0.0f,
         [](GameData* d) { return d->SoundFX() && d->SoundFXVolume() == 1.0f; }},
        {"Mute(true)", [](AudioManager* a) { a->Mute(true); }, "Master", -80.0f,
         [](GameData* d) { return d->MuteAll() && d->MasterVolume() == 0.0f; }},
        {"Mute(false)", [](AudioManager* a) { a->Mute(false); }, "Master", 0.0f,
         [](GameData* d) { return !d->MuteAll() && d->MasterVolume() == 1.0f; }},
        {"SetMasterVolume(0.5)", [](AudioManager* a) { a->SetMasterVolume(0.5f); }, "Master", -6.0206f,
         [](GameData* d) { return d->MasterVolume() == 0.5f; }},
        {"SetMusicVolume(0.25)", [](AudioManager* a) { a->SetMusicVolume(0.25f); }, "Music", -12.0412f,
         [](GameData* d) { return d->MusicVolume() == 0.25f; }},
        {"SetSFXVolume(0.1)", [](AudioManager* a) { a->SetSFXVolume(0.1f); }, "SoundFX", -20.0f,
         [](GameData* d) { return d->SoundFXVolume() == 0.1f; }},
    };
    AudioManager* audio = StartAudio();
    for (const Case& c : cases) {
        c.act(audio);
        // No frame runs between the act and this check, so the call itself must move the mixer. As
        // an example, 0.1 becomes 20 * log10(0.1) = -20.
        EXPECT_NEAR(Db(c.parameter), c.decibels, 1e-3) << c.what;
        EXPECT_TRUE(c.stored(GameData::Instance())) << c.what;
        // Saved at once: the next launch reads the same values.
        GameData* again = Relaunch();
        EXPECT_TRUE(c.stored(again)) << c.what << " after a relaunch";
        // From here on the row, and the next one, use the manager of the new launch. The frame
        // after it is needed because saved volumes are applied on a manager's first frame.
        audio = MakeAudio();
        Engine::Frame();
        EXPECT_NEAR(Db(c.parameter), c.decibels, 1e-3) << c.what << " applied at the next start";
    }
}

TEST_F(SoundTest, ChangingAVolumeAppliesItWithoutSavingIt) {
    AudioManager* audio = StartAudio();
    audio->ChangeMasterVolume(0.5f);
    audio->ChangeMusicVolume(0.0f);
    audio->ChangeSFXVolume(0.25f);
    // The mixer follows within the calls, with no frame in between, just as with the Set calls;
    // the difference lies in GameData, which still holds 1 for each volume below.
    EXPECT_NEAR(Db("Master"), -6.0206f, 1e-3);
    EXPECT_FLOAT_EQ(Db("Music"), -80.0f);
    EXPECT_NEAR(Db("SoundFX"), -12.0412f, 1e-3);
    GameData* data = GameData::Instance();
    EXPECT_EQ(data->MasterVolume(), 1.0f);
    EXPECT_EQ(data->MusicVolume(), 1.0f);
    EXPECT_EQ(data->SoundFXVolume(), 1.0f);
}

TEST_F(SoundTest, AVolumeThatIsNotANumberIsNeitherSavedNorApplied) {
    AudioManager* audio = StartAudio();
    // A valid 0.5 goes in first, so that a kept value can be told from the default of 1. The
    // equality check below would also catch a stored NaN, since NaN equals nothing, itself
    // included.
    audio->SetMusicVolume(0.5f);
    audio->SetMusicVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(GameData::Instance()->MusicVolume(), 0.5f);
    EXPECT_NEAR(Db("Music"), -6.0206f, 1e-3);
    EXPECT_EQ(log.Count(LogLevel::Error, "SetMusicVolume: the volume is not a number"), 1);
}

TEST_F(SoundTest, FadeMovesTheMusicOnlyWhileMusicIsOn) {
    AudioManager* audio = StartAudio();
    // Setting the switch on GameData directly changes the setting but not the mixer, so the music
    // group still stands at 0 dB and any movement could come from the fade alone.
    GameData::Instance()->SetMusic(false);
    audio->Fade(0.0f, 0.5f);
    // The fade would take 0.5 s, or 30 frames at 60 frames a second; 60 frames leave no doubt that
    // it is not merely late.
    Engine::Frames(60);
    EXPECT_FLOAT_EQ(Db("Music"), 0.0f);

    GameData::Instance()->SetMusic(true);
    audio->Fade(0.5f, 0.5f);
    // Frame 15 of 30 is the middle of the fade. The band from -5 to -1 dB is wide on purpose: a
    // volume of 0.75 would be about -2.5 dB and half of the decibel range about -3, and both pass.
    // The test asks for a gradual change, not for a certain curve.
    Engine::Frames(15);
    EXPECT_LT(Db("Music"), -1.0f);
    EXPECT_GT(Db("Music"), -5.0f);
    // 15 + 20 = 35 frames, past the end at 30, so the music must now rest at the target of 0.5.
    Engine::Frames(20);
    EXPECT_NEAR(Db("Music"), -6.0206f, 1e-3);
}

// ---- music and effects ----

TEST_F(SoundTest, MusicPlaysOnTheMusicSpeakerAndANewTrackReplacesItAtOnce) {
    AudioManager* audio = StartAudio();
    audio->PlayMusic(eMusicName::BG_Home, true);
    AudioSource* music = Player()->musicSpeaker.get();
    ASSERT_NE(music, nullptr);
    ASSERT_EQ(AudioSystem::Get().played().size(), 1u);
    // Taken as a copy, because the second PlayMusic adds a record to the list and a reference into
    // it might not survive that.
    const PlayRecord first = AudioSystem::Get().played().back();
    EXPECT_EQ(first.clip, "T/Home");
    EXPECT_EQ(first.group, "Music");
    EXPECT_FALSE(first.oneShot);
    EXPECT_TRUE(music->loop());
    EXPECT_TRUE(audio->IsSameMusicClip(AudioClipRegistry::Find("T/Home")));

    Engine::Frames(90);  // 1.5 s: the 1 s track has looped
    EXPECT_TRUE(music->isPlaying());

    audio->PlayMusic(eMusicName::BG_Gameplay, false);
    // One voice right after the call, with no frame run, means that the old track was cut off
    // rather than left to finish under the new one.
    EXPECT_EQ(music->voiceCount(), 1);
    EXPECT_EQ(music->clip()->name(), "T/Game");
    EXPECT_FALSE(music->loop());
    // T/Game lasts 2 s, which is 120 frames; one more carries the speaker past its end.
    Engine::Frames(121);
    EXPECT_FALSE(music->isPlaying()) << "a track started without looping ends";
}

TEST_F(SoundTest, TheMusicControlsActOnTheMusicSpeakerOnly) {
    AudioManager* audio = StartAudio();
    audio->PlayMusic(eMusicName::BG_Gameplay, true);
    // Both speakers must be busy before the controls are tried. No frame runs in this test, so the
    // short click cannot end by itself, and a speaker that falls silent was silenced by the call
    // just made.
    audio->Shot(eSoundName::ButtonClick, 1.0f);
    AudioSource* music = Player()->musicSpeaker.get();
    AudioSource* sound = Player()->soundSpeaker.get();

    audio->PauseMusic();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(sound->isPlaying());
    audio->ResumeMusic();
    EXPECT_TRUE(music->isPlaying());
    audio->ChangePitch(1.5f);
    EXPECT_FLOAT_EQ(music->pitch(), 1.5f);
    EXPECT_FLOAT_EQ(sound->pitch(), 1.0f);
    // The reverse direction: the effects stop while the resumed music goes on.
    audio->StopSFX();
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_TRUE(music->isPlaying());
    audio->StopMusic();
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(SoundTest, ShotsOverlapOnTheEffectsSpeakerAtTheirVolume) {
    AudioManager* audio = StartAudio();
    audio->Shot(eSoundName::ButtonClick, 1.0f);
    audio->Shot(eSoundName::ButtonClick, 0.5f);
    audio->Shot(AudioClipRegistry::Find("T/Drop2"), 1.0f);
    AudioSource* sound = Player()->soundSpeaker.get();
    // The three shots are fired without a frame between them, so all of them still sound. Unlike
    // PlayMusic, a new shot does not cut off the earlier ones.
    EXPECT_EQ(sound->voiceCount(), 3);
    const auto& played = AudioSystem::Get().played();
    ASSERT_EQ(played.size(), 3u);
    for (const PlayRecord& r : played) {
        EXPECT_TRUE(r.oneShot);
        EXPECT_EQ(r.group, "SoundFX");
        EXPECT_EQ(r.source, "SoundSpeaker");
    }
    // The volume belongs to the single shot: the second was asked for at 0.5 and is recorded so,
    // although the shots around it used 1.
    EXPECT_FLOAT_EQ(played[1].volume, 0.5f);
    EXPECT_EQ(played[2].clip, "T/Drop2");
}

TEST_F(SoundTest, ARandomShotPicksAmongTheKeysClipsOnly) {
    AudioManager* audio = StartAudio();
    std::map<std::string, int> counts;
    for (int i = 0; i < 90; ++i) {
        // An even pick gives each of the three clips about 30 of the 90 shots, so the limit of
        // more than 10 below leaves ample room for chance.
        audio->Shot(eSoundName::FruitDrop, 1.0f);
        counts[AudioSystem::Get().played().back().clip]++;
    }
    // The size is checked before the loop below, because reading counts[name] would insert a
    // missing name and so hide that fewer clips were heard.
    EXPECT_EQ(counts.size(), 3u);
    for (const char* name : {"T/Drop0", "T/Drop1", "T/Drop2"})
        EXPECT_GT(counts[name], 10) << name;
}

TEST_F(SoundTest, AnIndexedShotPlaysThatClipAndAnIndexOutOfRangePlaysNothing) {
    AudioManager* audio = StartAudio();
    audio->ShotWithIndex(eSoundName::FruitDrop, 2, 1.0f);
    audio->ShotWithIndex(eSoundName::FruitDrop, 0, 1.0f);
    EXPECT_EQ(Played(), (std::vector<std::string>{"T/Drop2", "T/Drop0"}));

    // With three clips the valid indices are 0 to 2, so 3 is the first one past the end. Here -1
    // is an error as well, while GetAudioClip takes it as a request for a random clip.
    audio->ShotWithIndex(eSoundName::FruitDrop, 3, 1.0f);
    audio->ShotWithIndex(eSoundName::FruitDrop, -1, 1.0f);
    EXPECT_EQ(AudioSystem::Get().played().size(), 2u);
    EXPECT_EQ(
        log.Count(LogLevel::Error,
                  "AudioManager: the clip index 3 of FruitDrop is out of range (3 clips); nothing is played"),
        1);
    // Count finds messages by a part of their text: this piece leaves out the "AudioManager:"
    // start that the check above spells out.
    EXPECT_EQ(log.Count(LogLevel::Error, "the clip index -1 of FruitDrop is out of range"), 1);
}

TEST_F(SoundTest, ClipsAndLengthsByKeyAndIndex) {
    AudioManager* audio = StartAudio();
    EXPECT_EQ(audio->GetAudioClip(eSoundName::FruitDrop, 1)->name(), "T/Drop1");
    EXPECT_NEAR(audio->LengthOfAudioClip(eSoundName::FruitDrop, 2), 0.3f, 1e-4);
    EXPECT_NEAR(audio->LengthOfAudioClip(eMusicName::BG_Gameplay, 0), 2.0f, 1e-4);
    std::set<std::string> random;
    // Index -1 picks at random. If the picks are even, 40 of them miss one of the three clips with
    // a chance of about 3 * (2/3)^40, less than one in a million.
    for (int i = 0; i < 40; ++i)
        random.insert(audio->GetAudioClip(eSoundName::FruitDrop, -1)->name());
    EXPECT_EQ(random, (std::set<std::string>{"T/Drop0", "T/Drop1", "T/Drop2"}));

    // Cleared so that the count of 3 covers exactly the three lookups below. LengthOfAudioClip
    // reports a bad index like GetAudioClip does and answers with a length of 0.
    log.Clear();
    EXPECT_EQ(audio->GetAudioClip(eSoundName::FruitDrop, 7), nullptr);
    EXPECT_EQ(audio->GetAudioClip(eMusicName::BG_Home, 1), nullptr);
    EXPECT_FLOAT_EQ(audio->LengthOfAudioClip(eSoundName::FruitDrop, 3), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "is out of range"), 3);
}

TEST_F(SoundTest, AKeyWithAnEmptyListIsSilentWithoutAnError) {
    AudioManager* audio = StartAudio();
    // A key that is listed with no clips is a valid choice of silence, unlike a key listed
    // nowhere, which is logged as an error. Even the random index -1 then has nothing to pick and
    // gives null.
    audio->Shot(eSoundName::SuccessReward, 1.0f);
    EXPECT_EQ(audio->GetAudioClip(eSoundName::SuccessReward, -1), nullptr);
    EXPECT_TRUE(AudioSystem::Get().played().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// ---- the theme voice ----

class VoiceTest : public SoundTest {
protected:
    AudioManager* audio = nullptr;
    AudioSource* voice = nullptr;
    int mostVoices = 0;
    void SetUp() override {
        SoundTest::SetUp();
        audio = StartAudio();
        voice = Player()->soundSpeakerFizz.get();
        ASSERT_NE(voice, nullptr);
    }
    /// Runs frames, noting the most voices the voice speaker ever had at once.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Engine::Frame();
            // Sampled after each frame, because an overlap could come and go between two checks of
            // a test and would not show in the count at the end.
            mostVoices = std::max(mostVoices, voice->voiceCount());
        }
    }
};

TEST_F(VoiceTest, RequestsWhileAVoicePlaysWaitAndOnlyTheHighestIsHeardAfterIt) {
    // The speaker is free, so the first request plays within the call; the later ones find it busy
    // and only join the waiting list.
    audio->ShotFizzMorph(1, 1.0f);
    EXPECT_EQ(Played(), (std::vector<std::string>{"T/A1"}));
    Run(5);
    audio->ShotFizzMorph(3, 1.0f);
    audio->ShotFizzMorph(5, 1.0f);
    audio->ShotFizzMorph(4, 1.0f);
    // The list keeps the order of arrival. The highest is chosen when the voice ends, so 5 wins
    // here though 4 came last.
    EXPECT_EQ(audio->listSoundWait, (std::vector<int32_t>{3, 5, 4}));
    EXPECT_EQ(voice->voiceCount(), 1);

    Run(40);  // the first voice ends after 30 frames
    EXPECT_EQ(Played(), (std::vector<std::string>{"T/A1", "T/A5"}));
    EXPECT_TRUE(audio->listSoundWait.empty());
    EXPECT_EQ(AudioSystem::Get().played().back().source, "SoundSpeakerFizz");

    // Long enough for T/A5 to end as well. Had 3 or 4 been kept, one of them would be heard now.
    Run(60);
    EXPECT_EQ(Played().size(), 2u) << "the lower requests were dropped";
    EXPECT_EQ(mostVoices, 1) << "a voice never overlaps itself";
}

TEST_F(VoiceTest, AQueuedZeroAloneIsDroppedAndAFreeVoicePlaysAtOnce) {
    audio->ShotFizzMorph(2, 1.0f);
    // The voice is busy, so 0 is queued. When T/A2 ends, the highest waiting index is this 0,
    // which counts as nothing to play; the list is emptied all the same.
    audio->ShotFizzMorph(0, 1.0f);
    Run(45);
    EXPECT_EQ(Played(), (std::vector<std::string>{"T/A2"}));
    EXPECT_TRUE(audio->listSoundWait.empty());
    audio->ShotFizzMorph(0, 0.5f);  // nothing plays now: index 0 is heard when free
    EXPECT_EQ(Played(), (std::vector<std::string>{"T/A2", "T/A0"}));
    EXPECT_FLOAT_EQ(AudioSystem::Get().played().back().volume, 0.5f);
}

TEST_F(VoiceTest, EachThemeHasItsOwnVoicesAndLaterThemesHaveNone) {
    GameData::Instance()->SetThemeSelected(1);
    audio->ShotFizzMorph(3, 1.0f);
    EXPECT_EQ(Played(), (std::vector<std::string>{"T/B3"}));
    // The voice must be free before the loop. While it was busy, a request could be silent simply
    // because it was waiting, and the check would prove less.
    Run(40);
    for (int theme : {2, 3, -1}) {
        GameData::Instance()->SetThemeSelected(theme);
        audio->ShotFizzMorph(3, 1.0f);
    }
    EXPECT_EQ(Played().size(), 1u);
    // Themes without voices leave nothing behind in the queue either, so no old request can sound
    // once a theme with voices is selected again.
    EXPECT_TRUE(audio->listSoundWait.empty());
}

TEST_F(VoiceTest, AVoiceIndexOutOfRangeLogsAndGivesNone) {
    // CharacterTheme1 has six clips, indices 0 to 5. The speaker is free, so both requests are
    // checked and refused at once instead of being queued.
    audio->ShotFizzMorph(6, 1.0f);
    audio->ShotFizzMorph(-2, 1.0f);
    EXPECT_TRUE(AudioSystem::Get().played().empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "the clip index 6 of CharacterTheme1 is out of range (6 clips)"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "the clip index -2 of CharacterTheme1 is out of range"), 1);
    // A queued index past the list is refused the same way when its turn comes.
    audio->ShotFizzMorph(1, 1.0f);
    // The range is not checked on entering the queue: 9 waits like any other index and is refused
    // only when T/A1 ends, which the 45 frames cover.
    audio->ShotFizzMorph(9, 1.0f);
    Run(45);
    EXPECT_EQ(Played(), (std::vector<std::string>{"T/A1"}));
    EXPECT_EQ(log.Count(LogLevel::Error, "the clip index 9 of CharacterTheme1 is out of range"), 1);
    // A refused index must not leave the speaker marked as busy, or each later request would wait
    // for a voice that never started.
    audio->ShotFizzMorph(2, 1.0f);
    EXPECT_EQ(Played().back(), "T/A2") << "the voice is free again";
}

// ---- where the clips come from ----

TEST_F(SoundTest, AKeyListedNowhereCannotBePlayed) {
    AudioManager* audio = StartAudio();
    audio->PlayMusic(eMusicName::BG_Ingame, true);
    audio->Shot(eSoundName::Lose, 1.0f);
    EXPECT_TRUE(AudioSystem::Get().played().empty());
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "AudioManager: the music key BG_Ingame is listed neither in the audio "
                        "asset nor in \"AudioTable\"; it cannot be played"),
              1);
    EXPECT_EQ(log.Count(LogLevel::Error, "the sound key Lose is listed neither"), 1);
    // A failed lookup must not leave an entry behind, since an empty list means intended silence
    // and would hide the error.
    EXPECT_FALSE(audio->SoundTracks.contains(eSoundName::Lose));
}

TEST_F(SoundTest, ARowNamingAMissingClipIsLoggedAndSkippedAndAnUnreadableRowSpoilsOnlyItself) {
    // One row per kind of damage. The first Lose row is dropped whole although T/Click exists, so
    // the second row serves the key. FruitMerge has only a bad row and ends up listed nowhere. The
    // first ButtonClick row gives a string where a list belongs, and the next one takes over. The
    // only music row has a number as its key.
    WriteTable(R"({
      "musicTracksSerializers": [{"key": 7}],
      "soundTracksSerializers": [
        {"key": "Lose", "track": {"resourcePaths": ["T/Click", "T/NoSuchClip"]}},
        {"key": "Lose", "track": {"resourcePaths": ["T/Drop1"]}},
        {"key": "FruitMerge", "track": {"resourcePaths": ["T/Gone"]}},
        {"key": "ButtonClick", "track": {"resourcePaths": "T/Click"}},
        {"key": "ButtonClick", "track": {"resourcePaths": ["T/Click"]}}
      ]})");
    AudioManager* audio = StartAudio();
    audio->Shot(eSoundName::Lose, 1.0f);
    audio->Shot(eSoundName::FruitMerge, 1.0f);
    audio->Shot(eSoundName::ButtonClick, 1.0f);
    audio->PlayMusic(eMusicName::BG_Home, true);
    EXPECT_EQ(Played(), (std::vector<std::string>{"T/Drop1", "T/Click"}));
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "AudioManager: the row of Lose in \"AudioTable\" names the missing clip "
                        "'T/NoSuchClip'; the row is skipped"),
              1);
    EXPECT_EQ(log.Count(LogLevel::Error, "names the missing clip 'T/Gone'"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "the sound key FruitMerge is listed neither"), 1);
    // At least once rather than exactly once: three sound keys are looked up in this table. The
    // music row below is met by a single lookup, so its count is exact.
    EXPECT_GE(log.Count(LogLevel::Error, "soundTracksSerializers[3] cannot be read"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "musicTracksSerializers[0] cannot be read"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "the music key BG_Home is listed neither"), 1);
}

TEST_F(SoundTest, AMissingOrDamagedTableLeavesEveryKeyUnplayable) {
    // The first text does not parse at all; the second is valid JSON, but an array instead of an
    // object with the two lists.
    for (const char* text : {"{not json", "[]"}) {
        WriteTable(text);
        AudioManager* audio = StartAudio();
        audio->Shot(eSoundName::ButtonClick, 1.0f);
        EXPECT_TRUE(AudioSystem::Get().played().empty()) << text;
        EXPECT_EQ(log.Count(LogLevel::Error, "the sound key ButtonClick is listed neither"), 1) << text;
        // Each text needs its own count of one error and its own manager, so the log is emptied
        // and the engine started afresh between them.
        log.Clear();
        Engine::Shutdown();
        Engine::Init({});
    }
}

TEST_F(SoundTest, TheAudioAssetComesFirstAndTheFirstUsableRowOfAKeyWins) {
    AudioClipPtr home2 = Clip("T/Home2", 1.0f);
    AudioAsset asset;
    // The first row holds a null clip and is skipped, the second is the first usable one, and the
    // third is good but comes too late, so T/Game must not be heard.
    asset.musicAsset = {{eMusicName::BG_Home, {nullptr}},
                        {eMusicName::BG_Home, {home2}},
                        {eMusicName::BG_Home, {AudioClipRegistry::Find("T/Game")}}};
    asset.soundAsset = {{eSoundName::Lose, {AudioClipRegistry::Find("T/Drop2")}}};
    Launch();
    AudioManager* audio = MakeAudio(asset);
    // No key has been asked for and no frame has run, so the rows of the asset are sorted out
    // while the manager is being made. Three rows for one key leave a single entry.
    EXPECT_EQ(audio->MusicTracks.size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "AudioManager: the audio asset row of BG_Home has no clip at index 0; "
                        "the row is skipped"),
              1);
    audio->PlayMusic(eMusicName::BG_Home, true);
    audio->Shot(eSoundName::Lose, 1.0f);       // not in the table: the asset serves it
    audio->Shot(eSoundName::FruitDrop, 1.0f);  // not in the asset: the table serves it
    const std::vector<std::string> played = Played();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0], "T/Home2");
    EXPECT_EQ(played[1], "T/Drop2");
    // FruitDrop picks at random, so only the start of the name is fixed; rfind with position 0
    // gives 0 exactly when the name begins with "T/Drop".
    EXPECT_EQ(played[2].rfind("T/Drop", 0), 0u);
}

TEST_F(SoundTest, AClipListIsLoadedOncePerKey) {
    AudioManager* audio = StartAudio();
    audio->Shot(eSoundName::ButtonClick, 1.0f);
    // The first shot has already loaded the list. With the table emptied, the second can only be
    // served from what the manager kept.
    WriteTable(R"({"soundTracksSerializers": []})");  // later reads would find nothing
    audio->Shot(eSoundName::ButtonClick, 1.0f);
    EXPECT_EQ(Played(), (std::vector<std::string>{"T/Click", "T/Click"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// ---- the player ----

TEST_F(SoundTest, AMissingPlayerIsMadeWithItsSpeakersAndTheSoundIsHeard) {
    Launch();
    // Made by hand instead of through MakeAudio, so that no player exists when the manager's first
    // frame looks for one.
    AudioManager* audio = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    Engine::Frame();
    EXPECT_EQ(log.Count(LogLevel::Error, "Loomkit.Audio.Scripts.AudioPlayeris nothing"), 1);
    AudioPlayer* player = Player();
    ASSERT_NE(player, nullptr);
    // An assertion rather than an expectation, because the speakers are dereferenced right below.
    ASSERT_TRUE(player->mixerAudioManager && player->musicSpeaker && player->soundSpeaker &&
                player->soundSpeakerFizz);
    EXPECT_EQ(player->musicSpeaker->outputAudioMixerGroup()->name(), "Music");
    EXPECT_EQ(player->soundSpeaker->outputAudioMixerGroup()->name(), "SoundFX");
    EXPECT_EQ(player->soundSpeakerFizz->outputAudioMixerGroup()->name(), "SoundFX");

    audio->Shot(eSoundName::ButtonClick, 1.0f);
    audio->PlayMusic(eMusicName::BG_Home, true);
    audio->SetSFX(false);
    EXPECT_EQ(Played(), (std::vector<std::string>{"T/Click", "T/Home"}));
    EXPECT_FLOAT_EQ(Db("SoundFX"), -80.0f);
    // The gain must be exactly 0. By the formula -80 dB would still be 0.0001, so the floor counts
    // as complete silence.
    EXPECT_FLOAT_EQ(player->soundSpeaker->GainFor(1.0f), 0.0f) << "the speaker feeds the muted group";
}

TEST_F(SoundTest, APlayerKeepsTheSpeakersItsSceneSetAndBuildsOnlyTheRest) {
    Launch();
    AudioSource* own = GameObject::Create("OwnMusic")->AddComponent<AudioSource>();
    AudioPlayer* player = nullptr;
    {
        BuildScope scene;
        player = GameObject::Create("AudioPlayer")->AddComponent<AudioPlayer>();
        // Set before the scope closes, so the player already has its music speaker when it fills
        // in the parts that are missing.
        player->musicSpeaker = own;
    }
    EXPECT_EQ(player->musicSpeaker.get(), own);
    EXPECT_TRUE(player->soundSpeaker && player->soundSpeakerFizz && player->mixerAudioManager);
    AudioManager* audio = MakeAudio();
    audio->PlayMusic(eMusicName::BG_Home, true);
    // The source name in a play record is that of its game object, which shows that the manager
    // uses the given speaker and not a second one.
    EXPECT_EQ(AudioSystem::Get().played().back().source, "OwnMusic");
}

TEST_F(SoundTest, ASpeakerThatIsGoneIsReportedNotFatal) {
    AudioManager* audio = StartAudio();
    Object::Destroy(Player()->soundSpeaker->gameObject());
    // The frame lets the destruction take effect before the manager reaches for the speaker.
    Engine::Frame();
    audio->Shot(eSoundName::ButtonClick, 1.0f);
    audio->StopSFX();
    EXPECT_TRUE(AudioSystem::Get().played().empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "AudioManager: Shot: the AudioPlayer has no sound speaker"), 1);
    // The manager is not told about the new speaker. It asks the player again on the next shot, so
    // rebuilding the part there is enough.
    Player()->BuildMissingParts();
    audio->Shot(eSoundName::ButtonClick, 1.0f);
    EXPECT_EQ(Played(), (std::vector<std::string>{"T/Click"}));
}

}  // namespace
}  // namespace soundtest
