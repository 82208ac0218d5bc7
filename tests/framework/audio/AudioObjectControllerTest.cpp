// Objects with their own sound source: playing the manager's clips on it, following the pause and mute
// events, fading its volume, the errors of a missing or disabled source, and the enable-time sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "framework/audio/AudioObjectController.h"
#include "framework/audio/SetAudioEnable.h"
#include "tests/framework/audio/SoundFixture.h"

namespace soundtest {
namespace {

using Loomkit::Assistants::DesignPattern::EventDispatcher;
using Loomkit::Assistants::DesignPattern::EventID;

// Starts the manager and puts a source and a controller on one object. The controller is not
// handed the source, so these tests also depend on it finding the component beside it. The
// object's name, Machine, is what the play records show as their source.
class ControllerTest : public SoundTest {
protected:
    AudioSource* source = nullptr;
    AudioObjectController* control = nullptr;
    void SetUp() override {
        SoundTest::SetUp();
        StartAudio();
        GameObject* machine = GameObject::Create("Machine");
        source = machine->AddComponent<AudioSource>();
        control = machine->AddComponent<AudioObjectController>();
        Engine::Frame();  // the controller's first frame: it takes its object's source
    }
};

TEST_F(ControllerTest, TheFirstFrameTakesTheObjectsOwnSource) {
    EXPECT_EQ(control->AudioSource(), source);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ControllerTest, ShotAudioClipPutsTheClipOnTheSourceAtTheVolume) {
    control->ShotAudioClip(eSoundName::FruitDrop, 1, 0.4f);
    EXPECT_EQ(source->clip()->name(), "T/Drop1");
    EXPECT_FLOAT_EQ(source->volume(), 0.4f);
    EXPECT_TRUE(control->IsPlaying());
    control->ShotAudioClip(eMusicName::BG_Home, 0, 0.8f);
    EXPECT_EQ(source->clip()->name(), "T/Home");
    // The music took the place of the drop sound on the source. No frame has run, so the first
    // clip did not just end.
    EXPECT_EQ(source->voiceCount(), 1);
    control->ShotAudioClip(AudioClipRegistry::Find("T/Click"), 1.0f);
    EXPECT_EQ(Played(), (std::vector<std::string>{"T/Drop1", "T/Home", "T/Click"}));
    for (const PlayRecord& r : AudioSystem::Get().played())
        EXPECT_EQ(r.source, "Machine");
    // A key index out of range gives no clip and changes nothing.
    control->ShotAudioClip(eSoundName::FruitDrop, 5, 0.1f);
    // The lookup comes before any change to the source: the clip and the volume of 1 from the last
    // good call remain, and the 0.1 is not applied.
    EXPECT_EQ(source->clip()->name(), "T/Click");
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
}

TEST_F(ControllerTest, ShotAudioClipNoAddPlaysOnTopAndKeepsTheAssignedClip) {
    // Sets both the clip and the volume that the calls below must leave alone. They name no
    // volume, so they are heard at this 0.5.
    control->ShotAudioClip(eMusicName::BG_Gameplay, 0, 0.5f);
    control->ShotAudioClipNoAdd(eSoundName::ButtonClick, -1);
    control->ShotAudioClipNoAdd(eMusicName::BG_Home, 0);
    control->ShotAudioClipNoAdd(AudioClipRegistry::Find("T/Drop0"));
    EXPECT_EQ(source->clip()->name(), "T/Game");
    // The assigned track plus three one-shots, all started without a frame between them.
    EXPECT_EQ(source->voiceCount(), 4);
    const auto& played = AudioSystem::Get().played();
    ASSERT_EQ(played.size(), 4u);
    EXPECT_TRUE(played[1].oneShot);
    EXPECT_FLOAT_EQ(played[1].volume, 0.5f) << "one-shots play at the source's own volume";
}

TEST_F(ControllerTest, TheSourceOperationsAndProperties) {
    control->ShotAudioClip(eMusicName::BG_Home, 0, 1.0f);
    control->Pause();
    EXPECT_FALSE(control->IsPlaying());
    control->UnPause();
    EXPECT_TRUE(control->IsPlaying());
    control->StopAudioClip();
    EXPECT_FALSE(control->IsPlaying());
    // Stopping keeps the clip assigned, so Play can start it again without naming it.
    // ClearAudioClip below takes the clip away too.
    control->Play();
    EXPECT_TRUE(control->IsPlaying());
    control->ClearAudioClip();
    EXPECT_EQ(source->clip(), nullptr);
    EXPECT_FALSE(control->IsPlaying());

    control->SetLoop(true);
    EXPECT_TRUE(control->Loop());
    control->SetMute(true);
    EXPECT_TRUE(control->Mute());
    control->SetVolume(0.3f);
    EXPECT_FLOAT_EQ(control->Volume(), 0.3f);
    // Values are clamped to the range 0 to 1: 2 becomes 1 and -1 becomes 0.
    for (auto [given, kept] :
         std::vector<std::pair<float, float>>{{0.4f, 0.4f}, {2.0f, 1.0f}, {-1.0f, 0.0f}}) {
        control->SetSpatialBlend(given);
        EXPECT_FLOAT_EQ(control->SpatialBlend(), kept) << given;
    }
    EXPECT_NEAR(control->LengthOfClip(eSoundName::FruitDrop, 2), 0.3f, 1e-4);
    EXPECT_NEAR(control->LengthOfClip(eMusicName::BG_Gameplay, 0), 2.0f, 1e-4);
    // BG_Ingame is listed nowhere, so there is no clip to measure and the length is 0.
    EXPECT_FLOAT_EQ(control->LengthOfClip(eMusicName::BG_Ingame, 0), 0.0f);
}

TEST_F(ControllerTest, ThePauseAndMuteEventsReachTheSourceUntilTheControllerIsDestroyed) {
    control->ShotAudioClip(eMusicName::BG_Gameplay, 0, 1.0f);
    EventDispatcher::PostEvent(EventID::PauseGame);
    EXPECT_FALSE(source->isPlaying());
    // Tells a pause from a stop, since isPlaying is false after both.
    EXPECT_TRUE(source->isPaused());
    EventDispatcher::PostEvent(EventID::ContinueGame);
    EXPECT_TRUE(source->isPlaying());
    EventDispatcher::PostEvent(EventID::Mute);
    EXPECT_TRUE(source->mute());
    EventDispatcher::PostEvent(EventID::Unmute);
    EXPECT_FALSE(source->mute());

    // One listener per event, as the fixture makes a single controller. A listener left after the
    // destruction would be called for an object that no longer exists.
    for (EventID id : {EventID::PauseGame, EventID::ContinueGame, EventID::Mute, EventID::Unmute})
        EXPECT_EQ(EventDispatcher::ListenerCount(id), 1);
    Object::Destroy(control);
    Engine::Frame();
    for (EventID id : {EventID::PauseGame, EventID::ContinueGame, EventID::Mute, EventID::Unmute})
        EXPECT_EQ(EventDispatcher::ListenerCount(id), 0);
    EventDispatcher::PostEvent(EventID::PauseGame);
    // Only the controller was destroyed, not the source. Its 2 s track has run for a single frame,
    // so it still plays, and the pause event no longer reaches it.
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(ControllerTest, FadeVolumeTweensLinearlyToAClampedVolumeAndReplacesAnEarlierFade) {
    source->SetVolume(0.2f);
    int first = 0, second = 0;
    control->FadeVolume(0.0f, 1.0f, [&] { ++first; });
    // Ten of 60 frames take the volume from 0.2 to about 0.167, and the second fade sets out from
    // there.
    Engine::Frames(10);
    control->FadeVolume(1.5f, 0.5f, [&] { ++second; });  // stops the first, heads for 1
    // Halfway through its 30 frames the second fade is near (0.167 + 1) / 2, about 0.58, well
    // inside the limits below.
    Engine::Frames(15);
    EXPECT_GT(source->volume(), 0.3f);
    EXPECT_LT(source->volume(), 0.9f);
    Engine::Frames(20);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // The first fade would have ended at frame 60, and only 45 have passed so far. These 60 go
    // beyond that point, so a callback that was merely delayed would show.
    Engine::Frames(60);
    EXPECT_EQ(first, 0);
}

// Built on SoundTest, because ControllerTest puts a source on its object.
TEST_F(SoundTest, AControllerWithoutASourceLogsAndDoesNothing) {
    StartAudio();
    AudioObjectController* control = GameObject::Create("Bare")->AddComponent<AudioObjectController>();
    Engine::Frame();
    EXPECT_EQ(log.Count(LogLevel::Error, "AudioSource is Null"), 1);
    // Drops the error of the first frame, so that the count below belongs to the calls alone.
    log.Clear();
    control->ShotAudioClip(eSoundName::ButtonClick, 0, 1.0f);
    control->ShotAudioClipNoAdd(eSoundName::ButtonClick, 0);
    control->Play();
    control->Pause();
    control->SetMute(true);
    EXPECT_FALSE(control->IsPlaying());
    EXPECT_FALSE(control->FadeVolume(1.0f, 1.0f));
    EventDispatcher::PostEvent(EventID::PauseGame);
    EXPECT_TRUE(AudioSystem::Get().played().empty());
    // Seven direct calls, IsPlaying and FadeVolume among them, and the pause event make eight
    // errors. The total on the next line shows that nothing else was logged.
    EXPECT_EQ(log.Count(LogLevel::Error, "AudioSource is Null"), 8);
    EXPECT_EQ(log.Count(LogLevel::Error), 8);
}

TEST_F(ControllerTest, ADisabledSourceRefusesToPlayButKeepsItsOtherOperations) {
    source->SetEnabled(false);
    control->ShotAudioClip(eSoundName::ButtonClick, 0, 0.5f);
    control->ShotAudioClipNoAdd(eSoundName::ButtonClick, 0);
    control->Play();
    EXPECT_EQ(log.Count(LogLevel::Error, "AudioSource is Disable"), 3);
    EXPECT_TRUE(AudioSystem::Get().played().empty());
    // The refusal comes before the volume is set, so the 0.5 of the refused shot leaves no trace.
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    control->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);

    source->SetEnabled(true);
    // The component is enabled again, but its object is inactive, which counts as disabled in the
    // same way.
    source->gameObject()->SetActive(false);
    control->ShotAudioClip(eSoundName::ButtonClick, 0, 0.5f);
    EXPECT_EQ(log.Count(LogLevel::Error, "AudioSource is Disable"), 4);
}

// ---- the enable-time sound ----

class EnableSoundTest : public SoundTest {
protected:
    AudioSource* source = nullptr;
    AudioObjectController* control = nullptr;
    /// A machine whose controller was given its source and whose sound plays at each enable.
    SetAudioEnable* MakeMachine(eSoundName sound, bool loop, bool withController = true) {
        GameObject* machine = GameObject::Create("Machine");
        // Inactive while it is put together, so the enable step runs only when a test activates
        // the object, with all the fields in place.
        machine->SetActive(false);
        source = machine->AddComponent<AudioSource>();
        control = machine->AddComponent<AudioObjectController>();
        // Handed over directly, because the sound plays during activation, before a frame in which
        // the controller could take the source itself.
        control->audioSource = source;
        auto* enable = machine->AddComponent<SetAudioEnable>();
        // Without this link the controller component is still on the object, so the test can show
        // that SetAudioEnable does not go looking for it.
        if (withController) enable->audioControl = control;
        enable->soundName = sound;
        enable->loop = loop;
        enable->spatialBlendStart = 0.25f;
        return enable;
    }
};

TEST_F(EnableSoundTest, ALoopingSoundStartsOnTheSourceEachTimeTheObjectIsEnabled) {
    StartAudio();
    MakeMachine(eSoundName::FruitDrop, true);
    source->gameObject()->SetActive(true);
    // No frame has run: the sound starts inside SetActive.
    ASSERT_EQ(AudioSystem::Get().played().size(), 1u);
    const PlayRecord r = AudioSystem::Get().played().back();
    EXPECT_FALSE(r.oneShot);
    EXPECT_TRUE(r.loop);
    EXPECT_FLOAT_EQ(r.volume, 1.0f);
    EXPECT_FLOAT_EQ(r.spatialBlend, 0.25f);
    EXPECT_EQ(r.clip.rfind("T/Drop", 0), 0u);
    // One second, while T/Drop2 for example lasts 0.3 s, so only the loop can keep it playing.
    Engine::Frames(60);
    EXPECT_TRUE(source->isPlaying());

    source->gameObject()->SetActive(false);
    source->gameObject()->SetActive(true);
    EXPECT_EQ(AudioSystem::Get().played().size(), 2u);
}

TEST_F(EnableSoundTest, AOnceSoundPlaysOnTopOfTheSource) {
    StartAudio();
    MakeMachine(eSoundName::ButtonClick, false);
    source->SetVolume(0.6f);
    source->gameObject()->SetActive(true);
    ASSERT_EQ(Played(), (std::vector<std::string>{"T/Click"}));
    const PlayRecord r = AudioSystem::Get().played().back();
    EXPECT_TRUE(r.oneShot);
    EXPECT_FLOAT_EQ(r.volume, 0.6f);
    EXPECT_FALSE(source->loop());
    // A one-shot leaves the source's own clip slot as it was, here empty.
    EXPECT_EQ(source->clip(), nullptr);
}

TEST_F(EnableSoundTest, WithoutAControllerTheEnableLogsAndTouchesNothing) {
    StartAudio();
    SetAudioEnable* enable = MakeMachine(eSoundName::ButtonClick, true, false);
    source->SetSpatialBlend(0.9f);
    source->gameObject()->SetActive(true);
    EXPECT_EQ(log.Count(LogLevel::Error, "SetAudioEnable: no AudioObjectController is set on 'Machine'"), 1);
    // The 0.9 differs from the start value of 0.25 set by MakeMachine, so it shows that the
    // missing controller is noticed before any setting is applied.
    EXPECT_FLOAT_EQ(source->spatialBlend(), 0.9f);
    EXPECT_TRUE(AudioSystem::Get().played().empty());
    (void)enable;
}

}  // namespace
}  // namespace soundtest
