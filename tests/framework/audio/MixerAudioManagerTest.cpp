// The volumes on the mixer: linear settings to decibels, the read-back remap, and fades over game time.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/audio/MixerAudioManager.h"
#include "tests/framework/audio/SoundFixture.h"

namespace soundtest {
namespace {

// Drives a MixerAudioManager on its own object and reads the outcome from the shared mixer's
// parameters. The base fixture resets that mixer before each test, so the parameters start at 0
// dB. Setting a volume converts it to decibels at once, while a fade moves the decibels only as
// Engine::Frames advances the game time. Reading back uses a separate linear mapping, so a value
// set and read again may differ.
class MixerTest : public SoundTest {
protected:
    MixerAudioManager* mixer = nullptr;
    void SetUp() override {
        SoundTest::SetUp();
        mixer = GameObject::Create("Mixer")->AddComponent<MixerAudioManager>();
    }
};

// A setting and its expected decibels, 20 * log10(linear): 0.5 gives -6.0206 and 0.1 gives -20.
// Settings above 1 count as 1, and those at or below 0 give -80.
struct DecibelCase {
    float linear;
    float decibels;
};

TEST_F(MixerTest, LinearVolumesBecomeDecibelsOnEveryParameter) {
    const DecibelCase cases[] = {
        {1.0f, 0.0f}, {0.0f, -80.0f},  {0.5f, -6.0206f},  {0.25f, -12.0412f},  {0.1f, -20.0f},
        {1.5f, 0.0f}, {-0.3f, -80.0f}, {0.0001f, -80.0f}, {0.00001f, -100.0f},  // above 0, so not raised to
                                                                                // the floor
    };
    for (const DecibelCase& c : cases) {
        mixer->ChangeMasterVolume(c.linear);
        mixer->ChangeMusicVolume(c.linear);
        mixer->ChangeSFXVolume(c.linear);
        EXPECT_NEAR(Db("Master"), c.decibels, 1e-3) << "linear " << c.linear;
        EXPECT_NEAR(Db("Music"), c.decibels, 1e-3) << "linear " << c.linear;
        EXPECT_NEAR(Db("SoundFX"), c.decibels, 1e-3) << "linear " << c.linear;
        EXPECT_NEAR(MixerAudioManager::LinearToDecibels(c.linear), c.decibels, 1e-3);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(MixerTest, EachChangeSetsOnlyItsOwnParameter) {
    mixer->ChangeMusicVolume(0.5f);
    EXPECT_NEAR(Db("Music"), -6.0206f, 1e-3);
    // Still at the 0 dB the reset left, as nothing has set it.
    EXPECT_FLOAT_EQ(Db("Master"), 0.0f);
    EXPECT_FLOAT_EQ(Db("SoundFX"), 0.0f);
    mixer->ChangeSFXVolume(0.0f);
    EXPECT_FLOAT_EQ(Db("SoundFX"), -80.0f);
    EXPECT_NEAR(Db("Music"), -6.0206f, 1e-3);
}

TEST_F(MixerTest, AVolumeThatIsNotANumberIsRefusedAndTheParameterKept) {
    mixer->ChangeMusicVolume(0.5f);
    mixer->ChangeMusicVolume(std::numeric_limits<float>::quiet_NaN());
    // Infinity is refused like NaN instead of being capped to full volume as 1.5 is, hence two
    // errors in the log.
    mixer->ChangeMasterVolume(std::numeric_limits<float>::infinity());
    EXPECT_NEAR(Db("Music"), -6.0206f, 1e-3);
    EXPECT_FLOAT_EQ(Db("Master"), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "the volume is not a number"), 2);
}

TEST_F(MixerTest, RenamedOrMissingParametersAndMixersAreLoggedNotFatal) {
    mixer->musicMixerGroupName = "NoSuchParameter";
    mixer->ChangeMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(Db("Music"), 0.0f);
    // A fade whose parameter the mixer does not know reports false.
    EXPECT_FALSE(mixer->FadeMusicVolume(0.0f, 1.0f));
    mixer->masterMixer = nullptr;
    mixer->ChangeMasterVolume(0.5f);
    // Without a mixer the reading is 0, the same value a channel at -80 dB gives.
    EXPECT_FLOAT_EQ(mixer->GetSoundFXVolumn(), 0.0f);
    EXPECT_GE(log.Count(LogLevel::Error, "no mixer is set"), 2);
}

TEST_F(MixerTest, ReadingBackMapsTheDecibelRangeLinearlyAndLogsTheDecibels) {
    // The mapping is (dB + 80) / 80, so -40 dB gives 40 / 80 = 0.5.
    EXPECT_FLOAT_EQ(MixerAudioManager::Remap(-80.0f), 0.0f);
    EXPECT_FLOAT_EQ(MixerAudioManager::Remap(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(MixerAudioManager::Remap(-40.0f), 0.5f);

    mixer->ChangeMusicVolume(0.5f);
    mixer->ChangeSFXVolume(0.0f);
    // Not the inverse of the setting: 0.5 comes back as about 0.925.
    EXPECT_NEAR(mixer->GetMusicVolumn(), (80.0f - 6.0206f) / 80.0f, 1e-4);
    EXPECT_FLOAT_EQ(mixer->GetSoundFXVolumn(), 0.0f);
    // The effects volume was read last, so its decibels are the newest info line.
    EXPECT_EQ(log.Lines(LogLevel::Info).back(), "-80");
    EXPECT_TRUE(log.Contains("-6.0206"));
}

TEST_F(MixerTest, FadesRunLinearlyInDecibelsOverGameTimeThenCallBack) {
    int called = 0;
    mixer->FadeMusicVolume(0.0f, 1.0f, [&] { ++called; });
    mixer->FadeMasterVolume(0.5f, 0.5f);
    Engine::Frames(30);  // half a second
    // Halfway from 0 to -80 dB. One frame moves the value by 80 / 60, about 1.3 dB, so the
    // tolerance allows for roughly two frames.
    EXPECT_NEAR(Db("Music"), -40.0f, 3.0f);
    EXPECT_EQ(called, 0);
    // 62 frames in total, two more than the one-second fade needs.
    Engine::Frames(32);
    EXPECT_FLOAT_EQ(Db("Music"), -80.0f);
    EXPECT_NEAR(Db("Master"), -6.0206f, 1e-3);
    EXPECT_EQ(called, 1);
    Engine::Frames(10);
    EXPECT_EQ(called, 1);
}

TEST_F(MixerTest, AFadeDiesWithItsMixerComponentWithoutCallingBack) {
    int called = 0;
    mixer->FadeMusicVolume(0.0f, 1.0f, [&] { ++called; });
    Engine::Frames(10);
    Object::Destroy(mixer);
    // With the ten frames before, this is 1.5 seconds, well past the fade's end had it lived on.
    // The level checked below shows that it stopped on the way.
    Engine::Frames(80);
    EXPECT_EQ(called, 0);
    EXPECT_GT(Db("Music"), -80.0f);
}

}  // namespace
}  // namespace soundtest
