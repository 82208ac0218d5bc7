// Sources on the engine's clock: one-shots, single plays and loops, pause, stop, the app's pause, disabling.
#include <limits>

#include "platform/engine/Application.h"
#include "tests/platform/audio/AudioFixture.h"

namespace {

using AudioSourceTest = AudioTest;
// The time one Engine::Frame adds. A 0.5 s clip at pitch 1 lasts 30 of them, which is why these
// tests look for a voice still playing after 29 frames and gone after the 30th.
constexpr float kFrame = 1.0f / 60.0f;

/// Starts a one-shot from inside a frame (its first Update).
class ShotOnStart : public MonoBehaviour {
public:
    // The clip for the single shot. Update clears it after playing, so later frames start nothing.
    AudioClipPtr clip;
    void Update() override {
        if (!clip) return;
        // The source is looked up on the component's own object, so this component has to be added
        // to the object that carries the AudioSource.
        GetComponent<AudioSource>()->PlayOneShot(clip);
        clip = nullptr;
    }
};

TEST_F(AudioSourceTest, OneShotsOverlapAndIsPlayingCoversEachOfThem) {
    AudioSource* source = MakeSource();
    auto a = Clip("A", 0.5f), b = Clip("B", 0.5f);
    source->PlayOneShot(a, 1.0f);
    source->PlayOneShot(a, 0.5f);  // two in the same frame both sound
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->voiceCount(), 2);
    Engine::Frames(15);
    source->PlayOneShot(b);
    EXPECT_EQ(source->voiceCount(), 3);
    Engine::Frames(15);  // both A voices have run 0.5 s
    EXPECT_EQ(source->voiceCount(), 1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(source->clip()) << "a one-shot does not replace the source's clip";
    // B started 15 frames after the A voices. After 15 + 15 + 14 = 44 frames it has run 29 of its
    // 30, so the next frame ends it.
    Engine::Frames(14);
    EXPECT_TRUE(source->isPlaying());
    Engine::Frame();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->voiceCount(), 0);

    const auto& played = AudioSystem::Get().played();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].clip, "A");
    EXPECT_TRUE(played[0].oneShot);
    EXPECT_FLOAT_EQ(played[1].volume, 0.5f);
    // Both shots were started with no frame between them, so their records share a frame number;
    // B's lies 15 later.
    EXPECT_EQ(played[0].frame, played[1].frame);
    EXPECT_EQ(played[2].clip, "B");
    EXPECT_EQ(played[2].frame, played[0].frame + 15);
    EXPECT_NEAR(played[2].time, 15 * kFrame, 1e-4);
    EXPECT_EQ(played[2].source, "Speaker");
}

TEST_F(AudioSourceTest, AVoiceStartedDuringAFrameRunsItsFullLengthFromTheNextFrame) {
    AudioSource* source = MakeSource();
    // The clip is handed over before the first frame, so the shot starts inside that frame's
    // Update and not from the test body.
    source->gameObject()->AddComponent<ShotOnStart>()->clip = Clip("Pop", 0.5f);
    Engine::Frame();  // started in this frame's Update: the frame's step lies before it
    ASSERT_TRUE(source->isPlaying());
    // The frame counter has already moved to 1 when the first Update runs.
    EXPECT_EQ(AudioSystem::Get().played()[0].frame, 1);
    // The starting frame adds nothing to the voice's time. It has run 29 frames here, and ends on
    // the 31st frame of the run rather than the 30th.
    Engine::Frames(29);
    EXPECT_TRUE(source->isPlaying());
    Engine::Frame();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OnePlayEndsAfterTheClipLengthEvenWithTheGameClockStopped) {
    AudioSource* source = MakeSource();
    source->SetClip(Clip("Jingle", 0.5f));
    Time::SetTimeScale(0.0f);  // audio runs on unscaled time
    source->Play();
    Engine::Frames(29);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 29 * kFrame, 1e-4);
    Engine::Frame();
    EXPECT_FALSE(source->isPlaying());
    // Once the clip's voice has ended, time() goes back to 0 instead of staying at the clip's
    // length.
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    EXPECT_TRUE(source->clip()) << "the clip stays assigned after it ends";
}

TEST_F(AudioSourceTest, ALoopWrapsUntilLoopingIsTurnedOffThenEndsAtTheClipsEnd) {
    AudioSource* source = MakeSource();
    source->SetClip(Clip("Music", 0.5f));
    source->SetLoop(true);
    source->Play();
    Engine::Frames(40);
    EXPECT_TRUE(source->isPlaying());
    // 40 frames are 0.667 s; one wrap takes off the clip's 0.5 s and leaves 0.167 s.
    EXPECT_NEAR(source->time(), 40 * kFrame - 0.5f, 1e-4);
    Engine::Frames(200);
    EXPECT_TRUE(source->isPlaying());
    source->SetLoop(false);  // now at 240 frames = 4 s, the clip's start: 30 more frames to its end
    Engine::Frames(29);
    EXPECT_TRUE(source->isPlaying());
    Engine::Frame();
    EXPECT_FALSE(source->isPlaying());
    // Wrapping is not a new start, so eight rounds leave one record. Its loop flag stays as it was
    // at the start, although looping has been turned off since.
    ASSERT_EQ(AudioSystem::Get().played().size(), 1u);
    EXPECT_TRUE(AudioSystem::Get().played()[0].loop);
}

TEST_F(AudioSourceTest, PauseHoldsEveryVoiceUnPauseResumesAndStopEndsThemAll) {
    AudioSource* source = MakeSource();
    source->SetClip(Clip("Track", 0.5f));
    source->Play();
    // The clip and the one-shot start together and have the same length, so pause, resume and end
    // can be checked on both at once.
    source->PlayOneShot(Clip("Pop", 0.5f));
    Engine::Frames(10);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    // 100 frames are more than three times the clip's length, so a voice that was not held would
    // be long gone.
    Engine::Frames(100);
    EXPECT_NEAR(source->time(), 10 * kFrame, 1e-4);
    EXPECT_EQ(source->voiceCount(), 2);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // The 10 frames before the pause and these 19 make 29, one short of the end.
    Engine::Frames(19);
    EXPECT_TRUE(source->isPlaying());
    Engine::Frame();
    EXPECT_FALSE(source->isPlaying()) << "held frames do not count toward the clip's length";

    source->Play();
    source->PlayOneShot(Clip("Pop", 0.5f));
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->voiceCount(), 0);
    source->Pause();  // nothing plays: nothing to hold
    // The paused state needs a voice to hold: after Stop there is none, so Pause leaves the source
    // unpaused.
    EXPECT_FALSE(source->isPaused());
}

TEST_F(AudioSourceTest, TheAppInTheBackgroundHoldsPlayback) {
    AudioSource* source = MakeSource();
    source->SetClip(Clip("Track", 0.5f));
    source->Play();
    Engine::Frames(10);
    Application::SendToBackground();
    // 50 frames exceed the clip's 30, so playback must have stood still for the source to be
    // playing afterwards.
    Engine::Frames(50);
    EXPECT_NEAR(source->time(), 10 * kFrame, 1e-4);
    // Being held by the app is separate from Pause(), which would make isPlaying() false.
    EXPECT_TRUE(source->isPlaying()) << "the source itself is not paused";
    Application::BringToForeground();
    // With the 10 frames from before the switch this makes the full 30.
    Engine::Frames(20);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheClipAndAssigningAnotherClipStopsIt) {
    AudioSource* source = MakeSource();
    source->SetClip(Clip("Track", 0.5f));
    source->Play();
    Engine::Frames(20);
    // Play on a running clip begins again at 0 instead of adding a second voice or going on. Had
    // it gone on from frame 20, it would have ended 10 frames later and not lasted the 29 below.
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    Engine::Frames(29);
    EXPECT_TRUE(source->isPlaying());
    source->PlayOneShot(Clip("Pop", 0.5f));
    source->SetClip(source->clip());  // the same clip: nothing changes
    EXPECT_NEAR(source->time(), 29 * kFrame, 1e-4);
    // A different clip ends the voice of the old one but does not start itself. Of the two voices,
    // just the one-shot is left.
    source->SetClip(Clip("Other", 0.5f));
    EXPECT_EQ(source->voiceCount(), 1) << "the one-shot goes on";
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    // The restart counts as a play of its own, hence two for Track.
    EXPECT_EQ(AudioSystem::Get().CountPlayed("Track"), 2);

    source->SetClip(nullptr);
    source->Play();  // no clip: nothing to start
    // Two starts of Track and one Pop. Assigning Other and calling Play without a clip added no
    // record.
    EXPECT_EQ(AudioSystem::Get().played().size(), 3u);
}

TEST_F(AudioSourceTest, DisablingTheSourceOrItsObjectStopsItAndADisabledSourceDoesNotPlay) {
    AudioSource* source = MakeSource();
    source->SetClip(Clip("Track", 0.5f));
    source->Play();
    source->PlayOneShot(Clip("Pop", 0.5f));
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->voiceCount(), 0);
    // Both refused calls log a warning and leave no record, so the count below stays at the two
    // plays from before the source was disabled.
    source->Play();
    source->PlayOneShot(Clip("Pop", 0.5f));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning, "can not play a disabled audio source ('Speaker')"), 2);
    EXPECT_EQ(AudioSystem::Get().played().size(), 2u);

    source->SetEnabled(true);
    source->Play();
    // Switching off the object stops its source at once, with no frame needed in between.
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ADestroyedSourceLeavesNoVoiceBehind) {
    AudioSource* source = MakeSource();
    source->SetClip(Clip("Track", 0.5f));
    // A looping voice does not end by itself, so its disappearance can be put down to the
    // destruction of its source.
    source->SetLoop(true);
    source->Play();
    ASSERT_EQ(AudioSystem::Get().Voices().size(), 1u);
    Object::Destroy(source->gameObject());
    // The destruction is given a frame to take effect. From then on the source pointer must not be
    // used, so the check asks AudioSystem instead.
    Engine::Frame();
    EXPECT_TRUE(AudioSystem::Get().Voices().empty());
}

TEST_F(AudioSourceTest, MutedVoicesRunSilentlyAndCountAsPlaying) {
    AudioSource* source = MakeSource();
    source->SetMute(true);
    source->PlayOneShot(Clip("Pop", 0.5f));
    EXPECT_TRUE(source->isPlaying());
    auto voices = AudioSystem::Get().Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].gain, 0.0f);
    EXPECT_TRUE(AudioSystem::Get().played()[0].mute);
    // Mute is kept apart from the volume: taking it off brings the running voice back to gain 1
    // without a new start.
    source->SetMute(false);
    EXPECT_FLOAT_EQ(AudioSystem::Get().Voices()[0].gain, 1.0f);
    // The voice ends after its normal 30 frames, counted from its muted start.
    Engine::Frames(30);
    EXPECT_FALSE(source->isPlaying());
}

// The number of frames is 30 / pitch for a 0.5 s clip: 15 at pitch 2, 60 at 0.5, 10 at 3. At pitch
// 0 the voice never moves, so it keeps playing without reaching its end.
TEST_F(AudioSourceTest, PitchSetsThePaceOfEveryVoice) {
    struct Case {
        float pitch;
        int framesToEnd;  // -1: never ends
    };
    for (Case c : {Case{2.0f, 15}, Case{0.5f, 60}, Case{3.0f, 10}, Case{0.0f, -1}}) {
        SCOPED_TRACE(c.pitch);
        // Each case gets a new source, so isPlaying() cannot be answered by a voice from another
        // case.
        AudioSource* source = MakeSource();
        source->SetPitch(c.pitch);
        source->PlayOneShot(Clip("Pop", 0.5f));
        if (c.framesToEnd < 0) {
            Engine::Frames(300);
            EXPECT_TRUE(source->isPlaying());
            continue;
        }
        Engine::Frames(c.framesToEnd - 1);
        EXPECT_TRUE(source->isPlaying());
        Engine::Frame();
        EXPECT_FALSE(source->isPlaying());
    }
}

TEST_F(AudioSourceTest, SettersClampAndRefuseNonFiniteValues) {
    AudioSource* source = MakeSource();
    struct Case {
        // Pointers to the setter and getter let one table run through volume, pitch and spatial
        // blend.
        void (AudioSource::*set)(float);
        float (AudioSource::*get)() const;
        float in, out;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The rows run in order on the same source, and the NaN rows rely on that: they expect what
    // the row before left behind, 0.25 for the volume and 0 for pitch and blend. Moving a row
    // changes these results.
    const Case cases[] = {
        {&AudioSource::SetVolume, &AudioSource::volume, 1.5f, 1.0f},
        {&AudioSource::SetVolume, &AudioSource::volume, -0.5f, 0.0f},
        {&AudioSource::SetVolume, &AudioSource::volume, 0.25f, 0.25f},
        {&AudioSource::SetVolume, &AudioSource::volume, nan, 0.25f},
        {&AudioSource::SetPitch, &AudioSource::pitch, 5.0f, 3.0f},
        {&AudioSource::SetPitch, &AudioSource::pitch, -1.0f, 0.0f},
        {&AudioSource::SetPitch, &AudioSource::pitch, nan, 0.0f},
        {&AudioSource::SetSpatialBlend, &AudioSource::spatialBlend, 2.0f, 1.0f},
        {&AudioSource::SetSpatialBlend, &AudioSource::spatialBlend, -2.0f, 0.0f},
        {&AudioSource::SetSpatialBlend, &AudioSource::spatialBlend, nan, 0.0f},
    };
    for (const Case& c : cases) {
        (source->*c.set)(c.in);
        EXPECT_FLOAT_EQ((source->*c.get)(), c.out) << c.in;
    }
    // One error for each of the three NaN rows; clamped values are accepted without this message.
    EXPECT_EQ(log.Count(LogLevel::Error, "refused a non-finite"), 3);
}

TEST_F(AudioSourceTest, SetTimeMovesThePlayingClipWithinItsLength) {
    AudioSource* source = MakeSource();
    source->SetTime(0.2f);  // nothing plays: nothing moves
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    source->SetClip(Clip("Track", 0.5f));
    source->Play();
    // 0.25 s is 15 frames into the clip and leaves 15, so it still plays after 14 and ends with
    // one more.
    source->SetTime(0.25f);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    Engine::Frames(14);
    EXPECT_TRUE(source->isPlaying());
    Engine::Frame();
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->SetTime(9.0f);
    // A time past the end is held at the clip's length, not wrapped or refused. The voice stays
    // until the next frame finds it at its end.
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    Engine::Frame();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, BadOneShotsLogAndPlayNothing) {
    AudioSource* source = MakeSource();
    source->PlayOneShot(nullptr);
    source->PlayOneShot(Clip("Pop", 0.5f), std::numeric_limits<float>::infinity());
    EXPECT_EQ(log.Count(LogLevel::Error, "AudioSource.PlayOneShot: called with a null clip ('Speaker')"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "non-finite volume scale"), 1);
    source->PlayOneShot(Clip("Pop", 0.5f), -2.0f);  // a negative scale is silence, not an error
    // Of the three calls, the one with the negative scale is the sole one to leave a record. Its
    // volume is held at 0, and its voice runs like any other.
    EXPECT_EQ(AudioSystem::Get().played().size(), 1u);
    EXPECT_EQ(AudioSystem::Get().played()[0].volume, 0.0f);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, ANewEngineRunStillAdvancesSources) {
    Engine::Init({});  // drops every system the last run registered
    AudioSource* source = MakeSource();
    source->PlayOneShot(Clip("Pop", 0.5f));
    // The voice can end only if something moves audio forward in the new run, so this fails if the
    // audio step is not registered again.
    Engine::Frames(30);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, AZeroLengthClipEndsAtTheNextFrameEvenLooping) {
    AudioSource* source = MakeSource();
    // No samples means a length of 0, the one length at which a loop has nothing to wrap round.
    source->SetClip(AudioClip::Create("Empty", {}));
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(source->clip());
    // Even an empty clip counts as playing until the next frame's step. The check after that frame
    // covers both the looping voice and the one-shot.
    EXPECT_TRUE(source->isPlaying());
    Engine::Frame();
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
