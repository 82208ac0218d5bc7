// The mixer: decibels to gain, exposed parameters, groups, and the gain each source gets through them.
#include <cmath>
#include <limits>

#include "tests/platform/audio/AudioFixture.h"

namespace {

using AudioMixerTest = AudioTest;

// The gain is 10^(dB / 20): -20 dB gives 10^-1 = 0.1 and -6.0206 dB gives 0.5. At -80 dB and below
// it is exactly 0, and above 20 dB it stays at 10. Positive infinity gives 0 like NaN, not the
// upper limit of 10.
TEST(DecibelsToLinear, MapsTheVolumeRangeOntoGains) {
    struct Case {
        float decibels, gain, tolerance;
    };
    // The tolerance shrinks along with the gain. At -79.9 dB the gain is about 1e-4, so a
    // tolerance of 1e-4 would almost let a plain 0 pass; the zero tolerances demand an exact 0.
    const Case cases[] = {
        {0.0f, 1.0f, 1e-6f},
        {-6.0206f, 0.5f, 1e-4f},
        {-6.0f, 0.501187f, 1e-5f},
        {-20.0f, 0.1f, 1e-6f},
        {-40.0f, 0.01f, 1e-7f},
        {-79.9f, 1.0116e-4f, 1e-7f},
        {-80.0f, 0.0f, 0.0f},
        {-100.0f, 0.0f, 0.0f},
        {6.0206f, 2.0f, 1e-4f},
        {20.0f, 10.0f, 1e-5f},
        {35.0f, 10.0f, 1e-5f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f},
        {std::numeric_limits<float>::infinity(), 0.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(DecibelsToLinear(c.decibels), c.gain, c.tolerance) << c.decibels << " dB";
}

TEST_F(AudioMixerTest, TheStandardMixerExposesMasterMusicAndSoundFxInDecibels) {
    AudioMixerPtr mixer = AudioMixer::CreateStandard();
    EXPECT_EQ(mixer->ParameterNames(), (std::vector<std::string>{"Master", "Music", "SoundFX"}));
    for (const char* name : {"Master", "Music", "SoundFX"}) {
        // Starts away from the expected 0, so the 0 read back must have been written by GetFloat.
        float value = 5.0f;
        ASSERT_TRUE(mixer->GetFloat(name, value)) << name;
        EXPECT_EQ(value, 0.0f);
    }
    ASSERT_TRUE(mixer->SetFloat("Music", -100.0f));  // kept as given, below the silent floor
    float music = 0.0f;
    ASSERT_TRUE(mixer->GetFloat("Music", music));
    EXPECT_EQ(music, -100.0f);
    // The parameter stores -100 but the group turns it into a gain of exactly 0, so stored value
    // and audible result are checked apart.
    EXPECT_EQ(mixer->FindGroup("Music")->LinearGain(), 0.0f);
    EXPECT_EQ(mixer->FindGroup("SoundFX")->parent(), mixer->master());
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
}

TEST_F(AudioMixerTest, UnknownParametersAndNonFiniteValuesAreRefusedWithALogLine) {
    AudioMixerPtr mixer = AudioMixer::CreateStandard();
    float value = 3.0f;
    EXPECT_FALSE(mixer->GetFloat("Voice", value));
    EXPECT_EQ(value, 3.0f) << "the output is left untouched";
    EXPECT_FALSE(mixer->SetFloat("music", -10.0f)) << "names are case-sensitive";
    EXPECT_FALSE(mixer->SetFloat("Music", std::numeric_limits<float>::quiet_NaN()));
    // The variable still holds 3 from the failed read, so the 0 shows that Music kept its old
    // value when NaN was refused.
    ASSERT_TRUE(mixer->GetFloat("Music", value));
    EXPECT_EQ(value, 0.0f);
    // Comparing the whole list also proves that the successful read above added no error and that
    // each refusal wrote one line.
    EXPECT_EQ(
        log.Lines(LogLevel::Error),
        (std::vector<std::string>{"AudioMixer 'MainMixer': no exposed parameter named 'Voice'",
                                  "AudioMixer 'MainMixer': no exposed parameter named 'music'",
                                  "AudioMixer 'MainMixer': parameter 'Music' refused a non-finite value"}));
}

// A voice's gain is source volume × one-shot scale × the group's gain × the gains of its parents.
// The direct source has no group and stays at 1 whatever the mixer does.
TEST_F(AudioMixerTest, ASourceGetsItsVolumeTimesEveryGroupGainUpToTheMaster) {
    AudioMixerPtr mixer = AudioMixer::Shared();
    AudioSource* music = MakeSource("Music Speaker");
    AudioSource* sfx = MakeSource("Sound Speaker");
    AudioSource* direct = MakeSource("Direct");
    music->SetOutputAudioMixerGroup(mixer->FindGroup("Music"));
    sfx->SetOutputAudioMixerGroup(mixer->FindGroup("SoundFX"));
    music->SetVolume(0.5f);
    music->SetClip(Clip("Theme", 1.0f));
    music->SetLoop(true);
    music->Play();
    sfx->PlayOneShot(Clip("Pop", 1.0f), 0.8f);
    direct->PlayOneShot(Clip("Pop", 1.0f));

    struct Step {
        float master, music, soundFx;
        float musicGain, sfxGain;
    };
    // In the second step the master halves both: 0.5 × 0.5 = 0.25 and 0.8 × 0.5 = 0.4. In the
    // fourth, -20 dB on Music gives 0.5 × 0.1 = 0.05, while -6.0206 dB on SoundFX gives 0.4 again
    // without the master.
    const Step steps[] = {
        {0.0f, 0.0f, 0.0f, 0.5f, 0.8f},       {-6.0206f, 0.0f, 0.0f, 0.25f, 0.4f},
        {-6.0206f, -80.0f, 0.0f, 0.0f, 0.4f}, {0.0f, -20.0f, -6.0206f, 0.05f, 0.4f},
        {-80.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(mixer->SetFloat("Master", s.master));
        ASSERT_TRUE(mixer->SetFloat("Music", s.music));
        ASSERT_TRUE(mixer->SetFloat("SoundFX", s.soundFx));
        // Five steps take five frames, 5/60 s, so the one-second one-shots are still running at
        // the last step and the list keeps its three voices.
        Engine::Frame();
        auto voices = AudioSystem::Get().Voices();  // creation order: music, sfx, direct
        ASSERT_EQ(voices.size(), 3u);
        EXPECT_NEAR(voices[0].gain, s.musicGain, 1e-4) << s.master << "/" << s.music;
        EXPECT_NEAR(voices[1].gain, s.sfxGain, 1e-4) << s.master << "/" << s.soundFx;
        EXPECT_FLOAT_EQ(voices[2].gain, 1.0f) << "a source without a group skips the mixer";
    }
    // The records were made at the start, with all parameters at 0 dB. The effect's record
    // therefore still says 0.8 although the last step has silenced its voice.
    const auto& played = AudioSystem::Get().played();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].group, "Music");
    EXPECT_EQ(played[1].group, "SoundFX");
    EXPECT_EQ(played[2].group, "");
    EXPECT_FLOAT_EQ(played[1].gain, 0.8f);
}

TEST_F(AudioMixerTest, GroupsAndParametersAreCheckedWhenTheyAreMade) {
    AudioMixer mixer("Test");
    // A new mixer already holds one group, the master; a group added without a parent name sits
    // below it.
    EXPECT_EQ(mixer.groups().size(), 1u);
    auto ui = mixer.AddGroup("UI");
    ASSERT_TRUE(ui);
    auto clicks = mixer.AddGroup("Clicks", "UI");
    ASSERT_TRUE(clicks);
    EXPECT_FALSE(mixer.AddGroup("UI"));
    EXPECT_FALSE(mixer.AddGroup("Voices", "Nowhere"));
    EXPECT_FALSE(mixer.AddGroup(""));
    EXPECT_TRUE(mixer.ExposeParameter("UIVolume", "UI"));
    // An exposed name can be used once in a mixer, even if the second use points at another group.
    EXPECT_FALSE(mixer.ExposeParameter("UIVolume", "Clicks"));
    EXPECT_FALSE(mixer.ExposeParameter("Other", "Nowhere"));
    EXPECT_FALSE(mixer.ExposeParameter("", "UI"));
    // Three refused groups and three refused parameters, with one error each. A new refusal case
    // above has to raise this count.
    EXPECT_EQ(log.Count(LogLevel::Error), 6);
    ASSERT_TRUE(mixer.SetFloat("UIVolume", -20.0f));
    // Clicks itself stays at gain 1, so its result is 1 × 0.1 from UI × 1 from the master.
    EXPECT_NEAR(clicks->LinearGain(), 0.1f, 1e-6) << "a nested group follows its parent";
}

TEST_F(AudioMixerTest, TheSharedMixerKeepsItsValuesUntilReset) {
    ASSERT_TRUE(AudioMixer::Shared()->SetFloat("Music", -12.0f));
    float value = 0.0f;
    ASSERT_TRUE(AudioMixer::Shared()->GetFloat("Music", value));
    EXPECT_EQ(value, -12.0f);
    // The mixer is fetched again through Shared() after the reset rather than kept in a pointer,
    // and the variable still holds -12, so the 0 must come from the fresh mixer.
    AudioMixer::ResetShared();
    ASSERT_TRUE(AudioMixer::Shared()->GetFloat("Music", value));
    EXPECT_EQ(value, 0.0f);
}

}  // namespace
