// Choosing the backend, the record of what played, and the device backend's mixing of voices.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/audio/SdlAudioBackend.h"
#include "platform/audio/VoiceMixer.h"
#include "platform/engine/Application.h"
#include "tests/platform/audio/AudioFixture.h"

namespace {

// Tests here may open a real SDL backend through Start(), so each one ends with a shutdown, even
// if it failed halfway.
class AudioBackendTest : public AudioTest {
protected:
    void TearDown() override {
        // The backend closes before the base class clears the clip registry and ends the engine
        // run, so no open device is left playing while these go away.
        AudioSystem::Get().Shutdown();
        AudioTest::TearDown();
    }
};

TEST_F(AudioBackendTest, TestsAndHeadlessRunsAreSilentWithOneInfoLine) {
    // The backend is silent even before Start is called, and getting there logs nothing: the list
    // below holds just the line from Start(true).
    EXPECT_EQ(AudioSystem::Get().backendKind(), AudioBackendKind::Silent);
    AudioSystem::Get().Start(true);
    EXPECT_EQ(AudioSystem::Get().backendKind(), AudioBackendKind::Silent);
    EXPECT_EQ(log.Lines(LogLevel::Info), std::vector<std::string>{"Audio: headless run, sound is silent"});
}

TEST_F(AudioBackendTest, WithoutAnAudioDeviceTheRunFallsBackToSilence) {
    // A driver name that SDL does not know makes opening the device fail, whatever hardware the
    // machine has.
    AudioSystem::Get().Start(false, "no-such-driver");
    EXPECT_EQ(AudioSystem::Get().backendKind(), AudioBackendKind::Silent);
    ASSERT_EQ(log.Lines(LogLevel::Info).size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Info, "Audio: no audio device ("), 1);
    // A missing device is reported as information and not as an error, so a machine without sound
    // still has a clean error log.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Playback goes on exactly as with a device.
    AudioSource* source = MakeSource();
    source->PlayOneShot(Clip("Pop", 0.5f));
    Engine::Frames(30);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioBackendTest, TheDeviceBackendTakesTheSameVoicesAndClosesOnShutdown) {
    AudioSystem::Get().Start(false, "dummy");  // SDL's driver that consumes sound without hardware
    if (AudioSystem::Get().backendKind() != AudioBackendKind::Device)
        GTEST_SKIP() << "SDL has no dummy audio driver here";
    EXPECT_EQ(AudioSystem::Get().backendName(), "dummy");
    AudioSource* source = MakeSource();
    source->SetClip(Clip("Theme", 0.5f));
    source->SetLoop(true);
    source->Play();
    Engine::Frames(3);
    // The steps from here take a looping voice through the app's pause, its return and the loss of
    // its source while a device is open. The voice list must come out empty as it does with the
    // silent backend.
    Application::SendToBackground();
    Engine::Frame();
    Application::BringToForeground();
    Object::Destroy(source->gameObject());
    Engine::Frame();
    EXPECT_TRUE(AudioSystem::Get().Voices().empty());
    AudioSystem::Get().Shutdown();
    EXPECT_EQ(AudioSystem::Get().backendKind(), AudioBackendKind::Silent);
    // SDL_WasInit returns the flags of the subsystems that are running, so 0 means that Shutdown
    // also closed SDL's audio subsystem and not just the device.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// SDL's "disk" driver writes what the mixer outputs to a file: the voices reach it through SDL_mixer.
TEST_F(AudioBackendTest, TheDeviceBackendMixesTheVoicesIntoTheDevicesOutput) {
    std::string path = (std::filesystem::temp_directory_path() / "orchard-audio-XXXXXX").string();
    // mkstemp writes the final name over the X characters, so it needs the string's own writable
    // buffer. It also creates the file, which keeps the name unique; the descriptor is closed
    // because the driver opens the file by name.
    const int fd = ::mkstemp(path.data());
    ASSERT_GE(fd, 0);
    ::close(fd);
    ::setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    // The environment variable has to be set before this call, since the driver looks it up when
    // it opens the device.
    AudioSystem::Get().Start(false, "disk");
    // Kept in a flag instead of skipping here: GTEST_SKIP leaves the test at once, and the
    // variable and the temporary file must be cleaned up first.
    const bool opened = AudioSystem::Get().backendKind() == AudioBackendKind::Device;
    std::vector<float> output;
    if (opened) {
        AudioSource* source = MakeSource();
        // All samples are 0.5, so the peak of the output shows the gain directly, wherever in the
        // loop the device happens to read.
        source->SetClip(AudioClip::Create("Hum", std::vector<float>(4410, 0.5f)));
        source->SetLoop(true);
        source->Play();
        // The driver writes in real time on its own thread: wait (bounded) until sound has come out.
        auto loud = [&] {
            std::ifstream in(path, std::ios::binary);
            std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The file holds raw floats. The integer division drops an incomplete one at the end:
            // 10 bytes give 2 floats and the last 2 bytes are ignored.
            output.assign(bytes.size() / sizeof(float), 0.0f);
            if (!output.empty()) std::memcpy(output.data(), bytes.data(), output.size() * sizeof(float));
            // 0.4 lies well above silence and below the expected 0.5, so small deviations do not
            // keep the loop waiting.
            return std::any_of(output.begin(), output.end(), [](float v) { return v > 0.4f; });
        };
        // At most 300 rounds with a pause of 10 ms, so about 3 s of waiting before the checks
        // below fail on their own.
        for (int i = 0; i < 300 && !loud(); ++i) {
            Engine::Frame();
            SDL_Delay(10);
        }
        AudioSystem::Get().Shutdown();
        loud();  // read again once the driver has closed the file: a read while it writes can end mid-sample
    }
    ::unsetenv("SDL_DISKAUDIOFILE");
    // With an error code remove() does not throw, so a file that cannot be deleted does not fail
    // the test.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    if (!opened) GTEST_SKIP() << "SDL has no disk audio driver here";
    ASSERT_FALSE(output.empty()) << "the device wrote nothing";
    float peak = 0.0f;
    // The peak is taken over the whole output: a voice mixed in twice would show up as 1.0, and a
    // lost one as 0.
    for (float v : output) peak = std::max(peak, std::fabs(v));
    EXPECT_NEAR(peak, 0.5f, 0.01f) << "the clip at full gain, nothing more";
    EXPECT_EQ(log.Count(LogLevel::Info, "Audio: playing through the 'disk' driver"), 1);
}

TEST_F(AudioBackendTest, TheRecordKeepsTheNewestStartsUpToItsLimit) {
    AudioSource* source = MakeSource();
    auto pop = Clip("Pop", 0.01f), last = Clip("Last", 0.01f);
    for (size_t i = 0; i < AudioSystem::MaxRecords; ++i) {
        source->PlayOneShot(pop);
        // Stopping at once keeps a single voice alive at a time while the records pile up.
        source->Stop();
    }
    source->PlayOneShot(last);
    const auto& played = AudioSystem::Get().played();
    EXPECT_EQ(played.size(), AudioSystem::MaxRecords);
    EXPECT_EQ(played.back().clip, "Last");
    // MaxRecords plays of Pop and one of Last are one more than fits, so the oldest Pop has been
    // dropped.
    EXPECT_EQ(AudioSystem::Get().CountPlayed("Pop"), int(AudioSystem::MaxRecords) - 1);
    AudioSystem::Get().ClearPlayed();
    EXPECT_TRUE(AudioSystem::Get().played().empty());
}

TEST_F(AudioBackendTest, ARecordSaysWhatPlayedWhereAndHow) {
    AudioSource* source = MakeSource("Voice");
    source->SetOutputAudioMixerGroup(AudioMixer::Shared()->FindGroup("SoundFX"));
    source->SetVolume(0.5f);
    source->SetPitch(1.5f);
    source->SetSpatialBlend(1.0f);
    source->SetLoop(true);
    source->SetClip(Clip("Hello", 1.0f));
    // Moves the clock off 0 first, so the record's frame 5 and time 5/60 s cannot be mere
    // defaults.
    Engine::Frames(5);
    source->Play();
    source->PlayOneShot(Clip("Pop", 1.0f), 0.5f);
    const auto& played = AudioSystem::Get().played();
    ASSERT_EQ(played.size(), 2u);
    const PlayRecord& r = played[0];
    EXPECT_EQ(r.clip, "Hello");
    EXPECT_EQ(r.source, "Voice");
    EXPECT_EQ(r.group, "SoundFX");
    EXPECT_FLOAT_EQ(r.volume, 0.5f);
    // The source volume 0.5 times a SoundFX group and a listener both at 1. Volume and gain are
    // equal here just because nothing else turns the sound down.
    EXPECT_FLOAT_EQ(r.gain, 0.5f);
    EXPECT_FLOAT_EQ(r.pitch, 1.5f);
    EXPECT_FLOAT_EQ(r.spatialBlend, 1.0f);
    EXPECT_TRUE(r.loop);
    EXPECT_FALSE(r.oneShot);
    EXPECT_EQ(r.frame, 5);
    EXPECT_NEAR(r.time, 5.0 / 60.0, 1e-5);
    EXPECT_TRUE(played[1].oneShot);
    EXPECT_FALSE(played[1].loop) << "one-shots never loop";
    // A one-shot's recorded volume already includes its scale: 0.5 × 0.5 = 0.25.
    EXPECT_FLOAT_EQ(played[1].volume, 0.25f);
}

// ---- mixing ----

MixVoice ConstantVoice(float value, int samples, int rate, float gain = 1.0f) {
    // With one value in all samples, the expected output is value × gain at any position. When the
    // clip's rate equals the device's, each output frame uses up one sample.
    MixVoice v;
    v.id = 1;
    v.clip = AudioClip::Create("Constant", std::vector<float>(size_t(samples), value), rate);
    v.gain = gain;
    return v;
}

TEST(VoiceMixer, AddsVoicesWithTheirGainsToEveryChannelAndClamps) {
    std::vector<MixVoice> voices{ConstantVoice(0.5f, 100, 100, 0.5f), ConstantVoice(0.25f, 100, 100)};
    std::vector<float> out(8, 0.0f);
    // Four frames of two channels fill the eight floats, each with 0.5 × 0.5 + 0.25 × 1 = 0.5. The
    // position counts frames and not floats, so it ends at 4 and not 8.
    MixVoices(voices, out.data(), 4, 2, 100);
    for (float s : out)
        EXPECT_FLOAT_EQ(s, 0.5f);
    EXPECT_DOUBLE_EQ(voices[0].position, 4.0);

    std::vector<MixVoice> loud{ConstantVoice(1.0f, 10, 100), ConstantVoice(1.0f, 10, 100)};
    std::vector<float> one(2, 0.0f);
    // The two full voices add up to 2.0, which is held at 1.0.
    MixVoices(loud, one.data(), 2, 1, 100);
    EXPECT_EQ(one, (std::vector<float>{1.0f, 1.0f}));
}

TEST(VoiceMixer, AVoiceEndsAtItsLastSampleUnlessItLoops) {
    std::vector<MixVoice> voices{ConstantVoice(0.5f, 3, 100)};
    std::vector<float> out(5, 0.0f);
    MixVoices(voices, out.data(), 5, 1, 100);
    EXPECT_EQ(out, (std::vector<float>{0.5f, 0.5f, 0.5f, 0.0f, 0.0f}));
    EXPECT_TRUE(voices[0].finished);

    voices = {ConstantVoice(0.5f, 3, 100)};
    voices[0].loop = true;
    // The buffer still holds the first mix, so it is zeroed before it is used again.
    std::fill(out.begin(), out.end(), 0.0f);
    MixVoices(voices, out.data(), 5, 1, 100);
    EXPECT_EQ(out, std::vector<float>(5, 0.5f));
    EXPECT_FALSE(voices[0].finished);
    // Five frames over three samples read 0, 1, 2, 0, 1, and the next one to read is 2.
    EXPECT_DOUBLE_EQ(voices[0].position, 2.0);
}

// Each output frame moves the voice by clip rate / device rate × pitch samples. At 100 / 200 that
// is 0.5, so four frames reach 2.0 and the third frame reads at 2 × 0.5 = 1, the value 0.1. At 200
// / 100 × 0.5 the two factors cancel out to a step of 1.
TEST(VoiceMixer, ReadsAtTheClipsRateTimesPitchWithInterpolation) {
    struct Case {
        int clipRate, deviceRate;
        float pitch;
        double position;  // after 4 frames
        float third;      // the third output sample of the ramp 0, 0.1, 0.2...
    };
    for (Case c :
         {Case{100, 100, 1.0f, 4.0, 0.2f}, Case{100, 200, 1.0f, 2.0, 0.1f}, Case{100, 100, 2.0f, 8.0, 0.4f},
          Case{200, 100, 0.5f, 4.0, 0.2f}, Case{100, 100, 0.0f, 0.0, 0.0f}}) {
        SCOPED_TRACE(c.deviceRate);
        MixVoice v;
        // The ramp's value is a tenth of the position, so the third sample tells where the voice
        // was read. Ten samples are enough for the fastest case, which gets to 8 without ending.
        v.clip = AudioClip::Create("Ramp", {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f},
                                   c.clipRate);
        v.pitch = c.pitch;
        std::vector<MixVoice> voices{v};
        std::vector<float> out(4, 0.0f);
        MixVoices(voices, out.data(), 4, 1, c.deviceRate);
        EXPECT_DOUBLE_EQ(voices[0].position, c.position);
        EXPECT_NEAR(out[2], c.third, 1e-6);
    }
}

TEST(VoiceMixer, HeldAndFinishedVoicesAndBadBuffersMixNothing) {
    std::vector<MixVoice> voices{ConstantVoice(0.5f, 10, 100), ConstantVoice(0.5f, 10, 100)};
    voices[0].paused = true;
    voices[1].finished = true;
    std::vector<float> out(4, 0.0f);
    MixVoices(voices, out.data(), 4, 1, 100);
    EXPECT_EQ(out, std::vector<float>(4, 0.0f));
    EXPECT_DOUBLE_EQ(voices[0].position, 0.0);
    // The voice can run again from here, so a position that stays at 0 is due to the arguments and
    // no longer to the pause.
    voices[0].paused = false;
    MixVoices(voices, nullptr, 4, 1, 100);
    MixVoices(voices, out.data(), 4, 0, 100);
    MixVoices(voices, out.data(), 4, 1, 0);
    // A null buffer, no channels, a rate of 0 and a negative frame count each return without
    // moving any voice.
    MixVoices(voices, out.data(), -1, 1, 100);
    EXPECT_DOUBLE_EQ(voices[0].position, 0.0);
}

}  // namespace
