// Haptics: strengths to pulses behind the player's setting, both branches of the phone's API level, the
// desktop (editor) path where nothing reaches a vibrator, and requests the phone would refuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/data/GameData.h"
#include "framework/haptics/Vibration.h"
#include "framework/haptics/VibrationManager.h"
#include "platform/device/SystemInfo.h"
#include "platform/device/Vibrator.h"
#include "platform/storage/PlayerPrefs.h"
#include "tests/framework/data/GameDataFixture.h"

namespace {

using Loomkit::Vibration::HapticType;
using Loomkit::Vibration::ImpactFeedbackStyle;
using Loomkit::Vibration::NotificationFeedbackStyle;
using Loomkit::Vibration::Vibration;
using Loomkit::Vibration::VibrationManager;
using Kind = VibratorCall::Kind;

// The level is read from the digits after "API-". The two samples lie on either side of 26, where
// one-shot effects take over from plain vibrate calls.
constexpr const char* kApi33 = "Android OS 13 / API-33 (TP1A.220624.014/G991BXXU5CVLL)";
constexpr const char* kApi25 = "Android OS 7.1.2 / API-25 (N2G48C/4104010)";

// The vibrator, the system description and the bridge are static, so they are reset both before
// and after a test. Calls recorded by the fake vibrator service are what the tests inspect.
class HapticsTest : public gdtest::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        Vibrator::Service().Reset();
        SystemInfo::Reset();
        Vibration::Reset();
    }
    void TearDown() override {
        GameDataTest::TearDown();
        Vibrator::Service().Reset();
        SystemInfo::Reset();
        Vibration::Reset();
    }
    /// The game data and a started haptics manager on a phone described by `os`.
    VibrationManager* StartOn(const char* os) {
        // The description must be set before the frame below, in which the manager starts and sets
        // up the bridge for that level.
        SystemInfo::SetOperatingSystem(os);
        Launch();
        auto* manager = GameObject::Create("VibrationManager")->AddComponent<VibrationManager>();
        Engine::Frame();
        // Drops whatever the start itself recorded, so a test counts just its own requests.
        Vibrator::Service().ClearCalls();
        return manager;
    }
    /// Starts the engine again on the editor path (the desktop's own platform).
    void RestartAsEditor() {
        // The platform is chosen when the engine starts, so it takes a full restart. Call this
        // before creating objects or setting the system description.
        Engine::Shutdown();
        EngineConfig config;
        config.editor = true;
        Engine::Init(config);
        PlayerPrefs::Reload();
        // Clearing the flag along with reloading the preferences lets the following Launch load
        // the data afresh in the new engine.
        gdtest::GameData::allDataLoaded = false;
    }
    static const std::vector<VibratorCall>& Calls() { return Vibrator::Service().calls(); }
};

struct PulseCase {
    HapticType type;
    long long milliseconds;
};
// The expected pulse lengths, shared by the tests of both API branches and the editor path.
const PulseCase kPulses[] = {{HapticType::Sort, 50}, {HapticType::Medium, 100}, {HapticType::Hard, 150}};

TEST_F(HapticsTest, FromLevel26EachStrengthIsAOneShotEffectAtTheDefaultAmplitude) {
    VibrationManager* haptics = StartOn(kApi33);
    for (const PulseCase& c : kPulses) {
        // Clearing per strength makes index 0 the call of this strength; the size check then
        // guards the access.
        Vibrator::Service().ClearCalls();
        haptics->Vibrate(c.type);
        ASSERT_EQ(Calls().size(), 1u) << EnumName(c.type);
        EXPECT_EQ(Calls()[0].kind, Kind::VibrateEffect);
        // The effect is optional, so its presence is asserted before it is dereferenced.
        ASSERT_TRUE(Calls()[0].effect);
        EXPECT_EQ(*Calls()[0].effect, VibrationEffect::CreateOneShot(c.milliseconds, -1)) << EnumName(c.type);
    }
}

TEST_F(HapticsTest, BelowLevel26EachStrengthIsAPlainVibrateOfItsMilliseconds) {
    VibrationManager* haptics = StartOn(kApi25);
    for (const PulseCase& c : kPulses) {
        Vibrator::Service().ClearCalls();
        haptics->Vibrate(c.type);
        ASSERT_EQ(Calls().size(), 1u) << EnumName(c.type);
        EXPECT_EQ(Calls()[0].kind, Kind::Vibrate);
        EXPECT_EQ(Calls()[0].milliseconds, c.milliseconds);
    }
}

TEST_F(HapticsTest, NothingReachesThePhoneForNoneOrWithTheSettingOff) {
    VibrationManager* haptics = StartOn(kApi33);
    haptics->Vibrate(HapticType::None);
    EXPECT_TRUE(Calls().empty());
    gdtest::GameData::Instance()->SetVibrate(false);
    // Goes through the whole enum, so a strength added later is covered by the setting check too.
    for (HapticType type : EnumValues<HapticType>())
        haptics->Vibrate(type);
    EXPECT_TRUE(Calls().empty());
    // Switching back on shows that the setting held the pulses back, not a broken bridge.
    gdtest::GameData::Instance()->SetVibrate(true);
    haptics->Vibrate(HapticType::Sort);
    EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(HapticsTest, APulseBeforeTheBridgeIsReadyIsSkipped) {
    SystemInfo::SetOperatingSystem(kApi33);
    Launch();
    auto* haptics = GameObject::Create("VibrationManager")->AddComponent<VibrationManager>();
    // Adding the component does not start it; that happens in the next frame, so this request
    // finds the bridge uninitialised and is dropped, not queued.
    haptics->Vibrate(HapticType::Hard);  // the manager has not started: no vibrator yet
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(Vibration::initialized());
    Engine::Frame();
    EXPECT_TRUE(Vibration::initialized());
    haptics->Vibrate(HapticType::Hard);
    EXPECT_EQ(Vibrator::Service().Count(Kind::VibrateEffect), 1);
}

TEST_F(HapticsTest, PatternsCancelAndTheDeviceQuestionsGoThroughTheBridge) {
    for (const char* os : {kApi33, kApi25}) {
        // Init takes effect once until a reset, so without this the second pass would keep the
        // setup of level 33.
        Vibration::Reset();
        SystemInfo::SetOperatingSystem(os);
        Vibration::Init();
        Vibrator::Service().ClearCalls();
        Vibration::VibrateNope();
        Vibration::CancelAndroid();
        EXPECT_TRUE(Vibration::HasVibrator());
        Vibration::Vibrate();
        // The four entries follow the order of the calls above, and the has-vibrator question is
        // recorded like any other. The checks below rely on these positions.
        ASSERT_EQ(Calls().size(), 4u) << os;
        // Compares pointers, not text, which works because the loop takes its values from these
        // same constants.
        if (os == kApi33) {
            ASSERT_TRUE(Calls()[0].effect);
            // The pattern alternates off and on times: no wait, 50 ms on, 50 off, 50 on. A repeat
            // of -1 plays it once.
            EXPECT_EQ(*Calls()[0].effect, VibrationEffect::CreateWaveform({0, 50, 50, 50}, -1));
        } else {
            EXPECT_EQ(Calls()[0].kind, Kind::VibratePattern);
            EXPECT_EQ(Calls()[0].pattern, (std::vector<long long>{0, 50, 50, 50}));
            EXPECT_EQ(Calls()[0].repeat, -1);
        }
        EXPECT_EQ(Calls()[1].kind, Kind::Cancel);
        EXPECT_EQ(Calls()[2].kind, Kind::HasVibrator);
        EXPECT_EQ(Calls()[3].kind, Kind::HandheldVibrate);
    }
    Vibrator::Service().SetHasVibrator(false);
    EXPECT_FALSE(Vibration::HasVibrator());
}

TEST_F(HapticsTest, TheApiLevelIsReadFromTheSystemDescription) {
    struct Case {
        const char* os;
        int level;
        bool warns;
    };
    // At most two characters after the marker are read, so "351" gives 35 and "9 " gives 9. With
    // no marker, or no leading digit after it, the level is 0 and a warning is logged.
    const Case cases[] = {
        {kApi33, 33, false},
        {kApi25, 25, false},
        {"Android OS 2.3 / API-9 (GRJ22)", 9, false},
        {"Android OS 15 / API-351", 35, false},  // two characters at most
        {"Android OS ?", 0, true},
        {"API-", 0, true},
        {"API-x5", 0, true},
    };
    for (const Case& c : cases) {
        // The log is emptied per case so that an earlier warning is not counted again.
        log.Clear();
        SystemInfo::SetOperatingSystem(c.os);
        EXPECT_EQ(Vibration::AndroidVersion(), c.level) << c.os;
        EXPECT_EQ(log.Count(LogLevel::Warning, "no API level"), c.warns ? 1 : 0) << c.os;
    }
}

// An unreadable level counts as 0, which is below 26, so the request still produces a pulse
// through the older call.
TEST_F(HapticsTest, AnUnreadableLevelTakesThePlainBranch) {
    SystemInfo::SetOperatingSystem("Android OS (custom build)");
    Vibration::Init();
    Vibration::VibratePop();
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].kind, Kind::Vibrate);
    EXPECT_EQ(Calls()[0].milliseconds, 100);
}

TEST_F(HapticsTest, RequestsThePhoneRefusesAreLoggedAndSkipped) {
    SystemInfo::SetOperatingSystem(kApi33);
    Vibration::Init();
    Vibration::VibrateAndroid(0);       // no one-shot of 0 ms
    Vibration::VibrateAndroid({}, -1);  // no empty waveform
    SystemInfo::SetOperatingSystem(kApi25);
    // The pattern has indexes 0 and 1, so 5 is out of range. The level was lowered to 25 just
    // before, so a refusal is also met with the older description.
    Vibration::VibrateAndroid({0, 50}, 5);  // repeat index past the pattern
    EXPECT_TRUE(Calls().empty());
    // One logged exception per request: the refusals are caught inside the bridge and do not reach
    // the caller.
    EXPECT_EQ(log.Count(LogLevel::Exception), 3);
}

TEST_F(HapticsTest, OnTheEditorPathNothingReachesAVibrator) {
    // Comes first because the restart discards the engine that the fixture started.
    RestartAsEditor();
    SystemInfo::SetOperatingSystem(kApi33);
    Launch();
    auto* haptics = GameObject::Create("VibrationManager")->AddComponent<VibrationManager>();
    Engine::Frame();
    // The bridge counts as initialised here too; the calls below are dropped because of the
    // platform, not for lack of a start.
    EXPECT_TRUE(Vibration::initialized());
    for (const PulseCase& c : kPulses)
        haptics->Vibrate(c.type);
    Vibration::VibrateNope();
    Vibration::VibrateAndroid(200);
    Vibration::VibrateAndroid({0, 50}, -1);
    Vibration::CancelAndroid();
    Vibration::Vibrate();
    Vibration::VibrateIOS(ImpactFeedbackStyle::Heavy);
    Vibration::VibrateIOS(NotificationFeedbackStyle::Success);
    Vibration::VibrateIOS_SelectionChanged();
    EXPECT_FALSE(Vibration::HasVibrator());
    // The description names level 33, yet the editor path reports 0.
    EXPECT_EQ(Vibration::AndroidVersion(), 0);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Exception), 0);
}

// The first Init at level 25 decides the setup. Raising the level and calling Init again changes
// nothing without a reset, so the pulse still goes out as a plain vibrate.
TEST_F(HapticsTest, InitRunsOncePerRun) {
    SystemInfo::SetOperatingSystem(kApi25);
    Vibration::Init();
    SystemInfo::SetOperatingSystem(kApi33);
    Vibration::Init();  // already done: the effect factory was not taken at level 25
    Vibration::VibrateNormal();
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].kind, Kind::Vibrate);
}

}  // namespace
