// The listener's volume over everything that plays, its limits and its reset with a new engine run.
#include <cmath>
#include <limits>

#include "platform/audio/AudioListener.h"
#include "tests/platform/audio/AudioFixture.h"

namespace {

using AudioListenerTest = AudioTest;

// The record of a play keeps the listener volume of the moment it started, while Voices() reports
// gains under the present volume. The music starts at 1 and the volume drops to 0 afterwards, so
// its record still says 1 although its live gain is 0.
TEST_F(AudioListenerTest, TheVolumeScalesEveryVoiceAndIsRecordedWithEachStart) {
    AudioSource* music = MakeSource("Music");
    music->SetClip(Clip("Theme", 2.0f));
    music->SetVolume(0.5f);
    music->Play();
    AudioListener::SetVolume(0.0f);
    AudioSource* effects = MakeSource("Effects");
    effects->PlayOneShot(Clip("Pop", 0.5f), 0.8f);

    // Both voices fall silent but keep running: the playing music too, not only new starts.
    auto voices = AudioSystem::Get().Voices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[0].gain, 0.0f);
    EXPECT_EQ(voices[1].gain, 0.0f);
    EXPECT_TRUE(music->isPlaying());
    ASSERT_EQ(AudioSystem::Get().played().size(), 2u);
    EXPECT_FLOAT_EQ(AudioSystem::Get().played()[0].listenerVolume, 1.0f);
    EXPECT_FLOAT_EQ(AudioSystem::Get().played()[1].listenerVolume, 0.0f);
    EXPECT_EQ(AudioSystem::Get().played()[1].gain, 0.0f);

    AudioListener::SetVolume(1.0f);
    // The local list is a copy taken earlier, so it has to be fetched again to show the new
    // volume. The sources' own factors were never touched and come back: 0.5 × 1 and 0.8 × 1.
    voices = AudioSystem::Get().Voices();
    EXPECT_FLOAT_EQ(voices[0].gain, 0.5f);
    EXPECT_FLOAT_EQ(voices[1].gain, 0.8f);
}

TEST_F(AudioListenerTest, OutOfRangeVolumesAreClampedAndNonFiniteOnesRefused) {
    AudioListener::SetVolume(1.5f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::SetVolume(-0.5f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    // A value between the limits, so that a refused NaN or infinity can be told from one clamped
    // to 0 or 1.
    AudioListener::SetVolume(0.25f);
    AudioListener::SetVolume(std::numeric_limits<float>::quiet_NaN());
    AudioListener::SetVolume(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
    EXPECT_EQ(log.Count(LogLevel::Error, "AudioListener.volume: refused a non-finite value"), 2);
}

TEST_F(AudioListenerTest, ANewEngineRunStartsAtFullVolume) {
    AudioListener::SetVolume(0.0f);
    // Nothing else sets the volume back to 1 here, so the reset has to come from Init itself.
    Engine::Init({});
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    AudioSource* source = MakeSource();
    source->PlayOneShot(Clip("Pop", 0.5f));
    EXPECT_FLOAT_EQ(AudioSystem::Get().Voices()[0].gain, 1.0f);
}

}  // namespace
