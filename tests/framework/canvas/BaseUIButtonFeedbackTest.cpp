// Press feedback reached through the pointer: a tap on a button with a scaler plays the click sound and
// the light haptic pulse (when the player's settings allow them) and shrinks the button while held.
#include <string>
#include <vector>

#include "framework/canvas/ButtonScaler.h"
#include "framework/haptics/Vibration.h"
#include "framework/haptics/VibrationManager.h"
#include "platform/device/SystemInfo.h"
#include "platform/device/Vibrator.h"
#include "platform/engine/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIObject.h"
#include "tests/framework/audio/SoundFixture.h"

namespace {

using Loomkit::Audio::Scripts::AudioManager;
using Loomkit::UI::Scripts::ItemUI::ButtonScaler;
using Loomkit::Vibration::Vibration;
using Loomkit::Vibration::VibrationManager;
using LoomkitSample::GameDataScripts::Scripts::GameData;

// Sends pointer events through a real canvas and checks what a press does to sound, haptics and
// the button's scale. SetUp builds the game data, the managers, the event system and one button,
// runs a frame to start them, then empties the play and vibrator logs so that counts begin at
// zero. Press feeds an event and runs the frame that handles it. The vibrator, system info and
// vibration state outlive a test's objects, so they are reset both before and after.
class BaseUIButtonFeedbackTest : public soundtest::SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        Vibrator::Service().Reset();
        SystemInfo::Reset();
        Vibration::Reset();
        data = Launch();
        // MakeAudio is used instead of StartAudio so that the first frame waits until the haptics,
        // event system and button exist too.
        audio = MakeAudio();
        GameObject::Create("VibrationManager")->AddComponent<VibrationManager>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        GameObject* canvas = UIObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<GraphicRaycaster>();
        RectTransform* rect = UIObject::CreateRect("Play", canvas->transform());
        rect->SetSizeDelta({300, 120});
        // The raycaster looks for graphics, so without an image the pointer would find nothing to
        // press.
        rect->gameObject()->AddComponent<Image>();
        rect->gameObject()->AddComponent<Button>();
        scaler = rect->gameObject()->AddComponent<ButtonScaler>();
        Engine::Frame();
        AudioSystem::Get().ClearPlayed();
        Vibrator::Service().ClearCalls();
    }
    void TearDown() override {
        SoundTest::TearDown();
        Vibrator::Service().Reset();
        SystemInfo::Reset();
        Vibration::Reset();
    }
    // Used for the release as well. The move comes first so that the pointer is already over the
    // button when it goes down or up.
    static void Press(Input::PointerEvent kind) {
        Input::FeedPointer(Input::PointerEvent::Move, {540, 960});
        Input::FeedPointer(kind, {540, 960});
        Engine::Frame();
    }
    static int Pulses() { return int(Vibrator::Service().calls().size()); }

    GameData* data = nullptr;
    AudioManager* audio = nullptr;
    ButtonScaler* scaler = nullptr;
};

TEST_F(BaseUIButtonFeedbackTest, ATapSoundsBuzzesAndShrinksTheButtonWhileHeld) {
    Press(Input::PointerEvent::Down);
    EXPECT_EQ(Played(), (std::vector<std::string>{"T/Click"}));
    EXPECT_EQ(Pulses(), 1);
    // Five frames with the one in Press, about 0.08 s, which outlasts the 0.05 s shrink.
    Engine::Frames(4);
    EXPECT_EQ(scaler->transform()->localScale(), scaler->endScale);
    Press(Input::PointerEvent::Up);
    Engine::Frames(8);
    EXPECT_EQ(scaler->transform()->localScale(), scaler->startScale);
    // Both logs still hold the press, so a total of one means that the release added neither a
    // sound nor a pulse.
    EXPECT_EQ(Played().size(), 1u) << "the release makes no sound";
    EXPECT_EQ(Pulses(), 1);
}

TEST_F(BaseUIButtonFeedbackTest, EachSwitchAndSettingSilencesItsOwnPart) {
    // The switches to set and the sounds, pulses and shrinking one press must then give. The pulse
    // hangs on the scale effect as well as on the setting, but not on the audio switch.
    struct Case {
        const char* name;
        bool useAudio, useScaleEffect, vibrateSetting;
        int sounds, pulses;
        bool shrinks;
    };
    const std::vector<Case> cases{
        {"no audio", false, true, true, 0, 1, true},
        {"no scale effect: no pulse either", true, false, true, 1, 0, false},
        {"haptics off in the settings", true, true, false, 1, 0, true},
    };
    for (const Case& c : cases) {
        // Scaler and data are shared by the cases, so each case sets all three switches, including
        // those it leaves on.
        scaler->useAudio = c.useAudio;
        scaler->useScaleEffect = c.useScaleEffect;
        data->SetVibrate(c.vibrateSetting);
        AudioSystem::Get().ClearPlayed();
        Vibrator::Service().ClearCalls();
        Press(Input::PointerEvent::Down);
        Engine::Frames(4);
        EXPECT_EQ(int(Played().size()), c.sounds) << c.name;
        EXPECT_EQ(Pulses(), c.pulses) << c.name;
        EXPECT_EQ(scaler->transform()->localScale() == scaler->endScale, c.shrinks) << c.name;
        // Brings the button back to its rest scale before the next case. Otherwise the shrink of
        // the first case would still show in the second, which expects none.
        Press(Input::PointerEvent::Up);
        Engine::Frames(8);
    }
}

TEST_F(BaseUIButtonFeedbackTest, WithoutAnAudioManagerThePressIsSilentAndFine) {
    Object::Destroy(audio->gameObject());
    // Destroying is deferred; flushing carries it out now, so the press really meets a scene
    // without the manager. The log is then cleared of anything the teardown wrote.
    Engine::FlushDestroys();
    log.Clear();
    Press(Input::PointerEvent::Down);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(Pulses(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
