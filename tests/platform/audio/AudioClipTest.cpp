// Clips (made at once or lazily on first use), the registry by name, and the synthesizer that makes the
// game's sounds.
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

#include "tests/platform/audio/AudioFixture.h"

namespace {

using AudioClipTest = AudioTest;

// Counts sign changes between neighbouring samples. Zero counts as positive, so -0.1, 0, 0.2 is
// one crossing and 0.1, 0, 0.2 is none. The pair that straddles `from` is left out, and a `to`
// past the end is cut to the size.
int ZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to && i < s.size(); ++i)
        if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++n;
    return n;
}

// Returns the largest absolute sample, or 0 for an empty sound.
float Peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float v : s)
        p = std::max(p, std::fabs(v));
    return p;
}

TEST_F(AudioClipTest, TheRegistryFindsClipsByNameAndReportsMissingOnes) {
    AudioClipRegistry::Register(Clip("Audio/Pop", 0.1f));
    AudioClipRegistry::Register(Clip("Audio/Click", 0.2f));
    ASSERT_TRUE(AudioClipRegistry::Find("Audio/Pop"));
    EXPECT_NEAR(AudioClipRegistry::Find("Audio/Click")->length(), 0.2f, 1e-6);
    // The names come back sorted, not in the order of registration.
    EXPECT_EQ(AudioClipRegistry::Names(), (std::vector<std::string>{"Audio/Click", "Audio/Pop"}));
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());

    EXPECT_FALSE(AudioClipRegistry::Has("Audio/Missing"));
    EXPECT_EQ(AudioClipRegistry::Find("Audio/Missing"), nullptr);
    // Comparing the whole list shows that Find logged exactly one line and that Has, asked about
    // the same name, logged none.
    EXPECT_EQ(log.Lines(LogLevel::Error),
              std::vector<std::string>{"AudioClipRegistry: no clip named 'Audio/Missing'"});

    // Registering a name again replaces the clip and only warns, so the later length is found.
    AudioClipRegistry::Register(Clip("Audio/Pop", 0.3f));
    EXPECT_NEAR(AudioClipRegistry::Find("Audio/Pop")->length(), 0.3f, 1e-6);
    EXPECT_EQ(log.Count(LogLevel::Warning, "clip 'Audio/Pop' registered again"), 1);
    // A null clip and one with an empty name are both refused with an error, which leaves the
    // count of names at 2.
    AudioClipRegistry::Register(nullptr);
    AudioClipRegistry::Register(Clip("", 0.1f));
    EXPECT_EQ(log.Count(LogLevel::Error, "was not registered"), 2);
    EXPECT_EQ(AudioClipRegistry::Names().size(), 2u);
}

TEST_F(AudioClipTest, ASourceKeepsItsClipAfterTheRegistryForgetsIt) {
    AudioClipRegistry::Register(Clip("Audio/Theme", 0.5f));
    AudioSource* source = MakeSource();
    source->SetClip(AudioClipRegistry::Find("Audio/Theme"));
    source->Play();
    AudioClipRegistry::Clear();
    // Ten frames are about 0.17 s of a 0.5 s clip, so the source must still be playing, on a clip
    // that only its own reference and not the registry keeps in use.
    Engine::Frames(10);
    ASSERT_TRUE(source->clip());
    EXPECT_EQ(source->clip()->name(), "Audio/Theme");
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioClipTest, AClipsLengthIsItsSampleCountOverItsRateAndItsSamplesAreCleaned) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Five samples at 10 per second last 0.5 s. Values beyond 1 or -1 are clamped and NaN becomes
    // 0.
    auto clip = AudioClip::Create("Raw", {0.5f, 2.0f, -3.0f, nan, -0.25f}, 10);
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->samples(), 5);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->data(), (std::vector<float>{0.5f, 1.0f, -1.0f, 0.0f, -0.25f}));
    // No samples make a valid clip of length 0, whereas a bad sample rate makes no clip at all.
    EXPECT_FLOAT_EQ(AudioClip::Create("Empty", {})->length(), 0.0f);
    for (int rate : {0, -44100, AudioClip::MaxFrequency + 1})
        EXPECT_EQ(AudioClip::Create("Bad", {0.0f}, rate), nullptr) << rate;
    EXPECT_EQ(log.Count(LogLevel::Error, "invalid sample rate"), 3);
}

TEST_F(AudioClipTest, ALazyClipIsMadeOnceWhenASourceFirstPlaysIt) {
    int made = 0;
    // The maker counts its calls, so the test can tell exactly when the samples are made.
    AudioClipRegistry::Register(AudioClip::CreateLazy("Lazy", [&made] {
        ++made;
        return std::vector<float>{0.5f, 2.0f, std::numeric_limits<float>::infinity(), -0.25f};
    }, 40));
    AudioClipPtr clip = AudioClipRegistry::Find("Lazy");
    ASSERT_TRUE(clip);
    EXPECT_EQ(made, 0) << "registering and finding make nothing";
    EXPECT_FALSE(clip->isReady());
    AudioSource* source = MakeSource();
    source->SetClip(clip);
    source->Play();
    Engine::Frame();
    EXPECT_EQ(made, 1) << "made when its length was first needed";
    EXPECT_TRUE(clip->isReady());
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    // Infinity becomes 0 like NaN and is not clamped to 1. Four samples at 40 per second give the
    // length of 0.1 s.
    EXPECT_EQ(clip->data(), (std::vector<float>{0.5f, 1.0f, 0.0f, -0.25f})) << "cleaned as Create cleans";
    source->Play();
    Engine::Frames(3);
    EXPECT_EQ(made, 1) << "never made again";

    EXPECT_EQ(AudioClip::CreateLazy("NoMaker", nullptr), nullptr);
    EXPECT_EQ(AudioClip::CreateLazy("BadRate", [] { return std::vector<float>{}; }, 0), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(AudioClipTest, ALazyClipOfAKnownLengthPlaysSilentlyWithoutBeingMade) {
    int made = 0;
    // Builds a maker that returns `count` samples. The inner lambda outlives the call that creates
    // it, so it copies `count` and refers only to `made`, which belongs to the test.
    auto maker = [&made](size_t count) {
        return [&made, count] {
            ++made;
            return std::vector<float>(count, 0.5f);
        };
    };
    // The last argument promises 4 samples. At 40 per second that gives 0.1 s without running the
    // maker, so length, sample count and the end of playback are known in advance.
    AudioClipPtr exact = AudioClip::CreateLazy("Exact", maker(4), 40, 4);
    ASSERT_TRUE(exact);
    AudioSource* source = MakeSource();
    source->SetClip(exact);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Engine::Frames(12);  // 0.2 s: past its end
    EXPECT_FALSE(source->isPlaying()) << "it ended on its promised length";
    EXPECT_FLOAT_EQ(exact->length(), 0.1f);
    EXPECT_EQ(exact->samples(), 4);
    EXPECT_EQ(made, 0) << "the silent backend needs no samples";
    // Reading the data is what finally runs the maker.
    EXPECT_EQ(exact->data(), std::vector<float>(4, 0.5f));
    EXPECT_EQ(made, 1);

    // A maker that gives another count is fitted to the promise, so the length told before stays true.
    EXPECT_EQ(AudioClip::CreateLazy("Short", maker(2), 40, 4)->data(),
              (std::vector<float>{0.5f, 0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(AudioClip::CreateLazy("Long", maker(6), 40, 4)->data(), std::vector<float>(4, 0.5f));
    EXPECT_EQ(AudioClip::CreateLazy("Negative", maker(1), 40, -2), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "negative sample count"), 1);
}

TEST_F(AudioClipTest, ALazyClipReadOnTwoThreadsAtOnceIsMadeOnce) {
    std::atomic<int> made{0};
    AudioClipPtr clip = AudioClip::CreateLazy("Shared", [&made] {
        ++made;
        return AudioSynth::Tone(440.0f, 0.5f);
    });
    // Each thread writes its own slot, and the slots are compared only after the join, so the test
    // itself has no data race.
    const std::vector<float>* seen[2] = {nullptr, nullptr};
    std::thread other([&] { seen[0] = &clip->data(); });
    seen[1] = &clip->data();
    other.join();
    EXPECT_EQ(made.load(), 1);
    // Equal addresses mean that both threads were given the same stored samples, not two equal
    // copies.
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(clip->samples(), 22050);
}

TEST_F(AudioClipTest, ToneHasItsFrequencyLengthAndAmplitude) {
    // No attack, decay or release and a sustain of 1 leave the wave unshaped, so its peak is the
    // amplitude itself.
    Envelope flat{0.0f, 0.0f, 1.0f, 0.0f};
    for (Waveform wave : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
        SCOPED_TRACE(int(wave));
        auto s = AudioSynth::Tone(100.0f, 1.0f, wave, flat, 0.4f);
        ASSERT_EQ(s.size(), 44100u);
        int crossings = ZeroCrossings(s, 0, s.size());
        // Sine, square and triangle cross twice a period; the saw's jump and its ramp each cross once.
        EXPECT_NEAR(crossings, 200, 2);
        EXPECT_NEAR(Peak(s), 0.4f, 1e-3);
    }
}

TEST_F(AudioClipTest, TheEnvelopeShapesTheSoundFromSilenceBackToSilence) {
    // The fields are attack, decay, sustain level and release: up to 1 by 0.1 s, down to 0.5 by
    // 0.2 s, held until 0.8 s, then out by 1.0 s.
    Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
    struct Case {
        double t, level;
    };
    // At 0.15 s the decay is half way from 1 to 0.5, which is 0.75; at 0.9 s the release is half
    // way from 0.5 to 0. Times before the start or after the end are silent.
    for (Case c : {Case{0.0, 0.0}, Case{0.05, 0.5}, Case{0.1, 1.0}, Case{0.15, 0.75}, Case{0.2, 0.5},
                   Case{0.5, 0.5}, Case{0.9, 0.25}, Case{1.0, 0.0}, Case{-0.1, 0.0}, Case{1.5, 0.0}})
        EXPECT_NEAR(AudioSynth::EnvelopeLevel(e, c.t, 1.0), c.level, 1e-5) << c.t;
    // Attack, decay and release longer than the sound shrink in proportion: a 0.2 s sound of this
    // envelope peaks at 0.05 s and fades out over its last 0.1 s.
    EXPECT_NEAR(AudioSynth::EnvelopeLevel(e, 0.05, 0.2), 1.0, 1e-5);
    // The three times add up to 0.4 s, twice the sound's length, so each is halved. The release
    // then runs from 0.1 to 0.2 s, and at its middle 0.5 has fallen to 0.25.
    EXPECT_NEAR(AudioSynth::EnvelopeLevel(e, 0.15, 0.2), 0.25, 1e-5);
    // A negative attack and a NaN decay count as 0 and the sustain is clamped to 1, which leaves a
    // constant level of 1.
    Envelope broken{-1.0f, std::numeric_limits<float>::quiet_NaN(), 2.0f, 0.0f};
    EXPECT_NEAR(AudioSynth::EnvelopeLevel(broken, 0.5, 1.0), 1.0, 1e-6);
    // A square wave has no quiet part of its own, so silence at its ends can come only from the
    // envelope. The last sample lies one step before the end and is therefore only close to zero.
    auto tone = AudioSynth::Tone(440.0f, 0.5f, Waveform::Square, e, 1.0f);
    EXPECT_EQ(tone.front(), 0.0f);
    EXPECT_NEAR(tone.back(), 0.0f, 1e-3);
}

TEST_F(AudioClipTest, ARisingSweepCrossesZeroFasterAtItsEnd) {
    Envelope flat{0.0f, 0.0f, 1.0f, 0.0f};
    auto s = AudioSynth::Sweep(100.0f, 300.0f, 1.0f, Waveform::Sine, flat, 0.5f);
    ASSERT_EQ(s.size(), 44100u);
    // 100 to 150 Hz over the first quarter (about 62 periods), 250 to 300 Hz over the last (about 137).
    EXPECT_NEAR(ZeroCrossings(s, 0, 11025), 2 * 31, 3);
    // Here the average is 275 Hz, or about 69 periods.
    EXPECT_NEAR(ZeroCrossings(s, 33075, 44100), 2 * 69, 3);
}

TEST_F(AudioClipTest, NoiseIsRepeatableForASeedAndStaysWithinItsAmplitude) {
    auto a = AudioSynth::Noise(0.1f, {}, 0.3f, 7), b = AudioSynth::Noise(0.1f, {}, 0.3f, 7);
    auto c = AudioSynth::Noise(0.1f, {}, 0.3f, 8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_LE(Peak(a), 0.3f);
    // The lower bound keeps near silence from passing as noise within its amplitude.
    EXPECT_GT(Peak(a), 0.2f);
    EXPECT_FALSE(AudioSynth::Noise(0.1f, {}, 0.3f, 0).empty()) << "seed 0 still makes noise";
    EXPECT_GT(Peak(AudioSynth::Noise(0.1f, {}, 0.3f, 0)), 0.0f);
}

TEST_F(AudioClipTest, BadArgumentsGiveNoSamplesAndALogLine) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(AudioSynth::Tone(440.0f, -1.0f).empty());
    EXPECT_TRUE(AudioSynth::Tone(nan, 1.0f).empty());
    EXPECT_TRUE(AudioSynth::Tone(-5.0f, 1.0f).empty());
    EXPECT_TRUE(AudioSynth::Sweep(100.0f, nan, 1.0f).empty());
    EXPECT_TRUE(AudioSynth::Noise(nan).empty());
    EXPECT_TRUE(AudioSynth::Silence(1.0f, 0).empty());
    // Each of the six calls above logs one error.
    EXPECT_EQ(log.Count(LogLevel::Error), 6);
    EXPECT_EQ(AudioSynth::Tone(440.0f, 0.1f, Waveform::Sine, {}, 7.0f).size(), 4410u);
    EXPECT_LE(Peak(AudioSynth::Tone(440.0f, 0.1f, Waveform::Sine, {}, 7.0f)), 1.0f) << "amplitude clamped";
    // At a rate of 1 a sample is a second, so the size shows the cut length directly and the
    // longest sound allowed stays small in memory.
    EXPECT_EQ(AudioSynth::Silence(AudioSynth::MaxSeconds + 100.0f, 1).size(), size_t(AudioSynth::MaxSeconds));
    EXPECT_EQ(log.Count(LogLevel::Warning, "is cut to"), 1);
}

TEST_F(AudioClipTest, MelodiesPlayNotesInTurnAndMixIntoGrowsTheTarget) {
    // A note with frequency 0 is a rest. The lengths add up to 1 s, with the notes starting at
    // samples 0, 11025 and 22050.
    auto melody = AudioSynth::Melody({{440.0f, 0.25f}, {0.0f, 0.25f}, {660.0f, 0.5f}});
    ASSERT_EQ(melody.size(), 44100u);
    EXPECT_GT(Peak(std::vector<float>(melody.begin(), melody.begin() + 11025)), 0.3f);
    EXPECT_EQ(Peak(std::vector<float>(melody.begin() + 11025, melody.begin() + 22050)), 0.0f);
    // 660 Hz over half a second is 330 periods, so 660 crossings.
    EXPECT_NEAR(ZeroCrossings(melody, 22050, 44100), 660, 3);

    std::vector<float> target(4, 0.5f);
    // Mixing starts 2 s in, which at a rate of 1 is index 2. The sums are 0.5 + 0.25 = 0.75 and
    // 0.5 + 0.75 = 1.25, clamped to 1, and the third sample adds a new element to the target.
    AudioSynth::MixInto(target, {0.25f, 0.75f, 0.5f}, 2.0f, 1.0f, 1);
    EXPECT_EQ(target, (std::vector<float>{0.5f, 0.5f, 0.75f, 1.0f, 0.5f}));
    // A negative gain inverts the source: 0.5 - 2 = -1.5, clamped to -1.
    AudioSynth::MixInto(target, {1.0f}, 0.0f, -2.0f, 1);
    EXPECT_EQ(target[0], -1.0f);
}

}  // namespace
