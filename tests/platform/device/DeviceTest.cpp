// The device bridges: the vibrator service and its effects, the operating system's description, links.
#include "platform/device/SystemInfo.h"
#include "platform/device/UrlLauncher.h"
#include "platform/device/Vibrator.h"
#include "platform/engine/Application.h"
#include "tests/support/EngineTest.h"

namespace {

// The vibrator service, the system description and the link launcher are reached through static
// functions and keep their state between tests. They are therefore reset on both sides: before, so
// that a test starts from known values, and after, so that it leaves no calls, fixed texts or
// browser setting to others.
class DeviceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Vibrator::Service().Reset();
        SystemInfo::Reset();
        UrlLauncher::Reset();
    }
    void TearDown() override {
        Vibrator::Service().Reset();
        SystemInfo::Reset();
        UrlLauncher::Reset();
        EngineTest::TearDown();
    }
};

using Kind = VibratorCall::Kind;

TEST_F(DeviceTest, TheVibratorRecordsEveryCallInOrderWithItsArguments) {
    Vibrator& vibrator = Vibrator::Service();
    // Runs a few frames first, so the recorded frame number 3 differs from a default of 0.
    Engine::Frames(3);
    vibrator.Vibrate(100);
    vibrator.Vibrate(VibrationEffect::CreateOneShot(50, VibrationEffect::DefaultAmplitude));
    vibrator.Vibrate(VibrationEffect::CreateWaveform({0, 50, 50, 50}, -1));
    // A bare list of timings with a repeat index picks the pattern overload, which is recorded as
    // its own kind and not as an effect.
    vibrator.Vibrate({0, 50, 50, 50}, 1);
    vibrator.Cancel();
    // Asking for the vibrator is itself a recorded call, so it takes a place in the list and
    // counts toward the seven.
    EXPECT_TRUE(vibrator.HasVibrator());
    // The Handheld call goes into the same record as those made on the service.
    Handheld::Vibrate();

    const auto& calls = vibrator.calls();
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].kind, Kind::Vibrate);
    EXPECT_EQ(calls[0].milliseconds, 100);
    EXPECT_EQ(calls[0].frame, 3);
    ASSERT_EQ(calls[1].kind, Kind::VibrateEffect);
    ASSERT_TRUE(calls[1].effect);
    EXPECT_EQ(calls[1].effect->kind, VibrationEffect::Kind::OneShot);
    EXPECT_EQ(calls[1].effect->milliseconds, 50);
    // The default amplitude is stored as -1 and not replaced by an actual strength.
    EXPECT_EQ(calls[1].effect->amplitude, -1);
    ASSERT_TRUE(calls[2].effect);
    EXPECT_EQ(calls[2].effect->kind, VibrationEffect::Kind::Waveform);
    EXPECT_EQ(calls[2].effect->timings, (std::vector<long long>{0, 50, 50, 50}));
    EXPECT_EQ(calls[2].effect->repeat, -1);
    EXPECT_EQ(calls[3].kind, Kind::VibratePattern);
    EXPECT_EQ(calls[3].pattern, (std::vector<long long>{0, 50, 50, 50}));
    EXPECT_EQ(calls[3].repeat, 1);
    EXPECT_EQ(calls[4].kind, Kind::Cancel);
    EXPECT_EQ(calls[5].kind, Kind::HasVibrator);
    EXPECT_EQ(calls[6].kind, Kind::HandheldVibrate);
    // The one-shot and the waveform count as the same kind of call; just the effect inside tells
    // them apart.
    EXPECT_EQ(vibrator.Count(Kind::VibrateEffect), 2);

    vibrator.ClearCalls();
    EXPECT_TRUE(vibrator.calls().empty());
}

TEST_F(DeviceTest, ADeviceWithoutAVibratorSaysSoUntilReset) {
    Vibrator& vibrator = Vibrator::Service();
    vibrator.SetHasVibrator(false);
    EXPECT_FALSE(vibrator.HasVibrator());
    EXPECT_EQ(vibrator.Count(Kind::HasVibrator), 1);
    // Reset goes further than ClearCalls: it empties the record and also makes the device have a
    // vibrator again.
    vibrator.Reset();
    EXPECT_TRUE(vibrator.calls().empty());
    EXPECT_TRUE(vibrator.HasVibrator());
}

TEST_F(DeviceTest, EffectsRefuseWhatThePhoneRefuses) {
    // A one-shot needs a duration above 0 and an amplitude from 1 to 255, or -1 for the default.
    // An amplitude of 0 is refused, although it lies between two accepted values.
    struct OneShot {
        long long ms;
        int amplitude;
        bool ok;
    };
    for (OneShot c : {OneShot{100, -1, true}, OneShot{1, 1, true}, OneShot{150, 255, true},
                      OneShot{0, -1, false}, OneShot{-5, -1, false}, OneShot{100, 0, false},
                      OneShot{100, 256, false}, OneShot{100, -2, false}}) {
        if (c.ok)
            EXPECT_NO_THROW(VibrationEffect::CreateOneShot(c.ms, c.amplitude)) << c.ms << "/" << c.amplitude;
        else
            EXPECT_THROW(VibrationEffect::CreateOneShot(c.ms, c.amplitude), std::invalid_argument)
                << c.ms << "/" << c.amplitude;
    }
    // The repeat value is an index into the timings, or -1 for no repeat. With two timings, 1 is
    // the last valid index, so 2 is refused, and so is -2. The timings must not be empty, negative
    // or all zero.
    struct Waveform {
        std::vector<long long> timings;
        int repeat;
        bool ok;
    };
    const Waveform waves[] = {
        {{0, 50, 50, 50}, -1, true}, {{0, 50}, 1, true},  {{}, -1, false},      {{0, 0}, -1, false},
        {{0, -50}, -1, false},       {{0, 50}, 2, false}, {{0, 50}, -2, false},
    };
    for (const Waveform& w : waves) {
        if (w.ok)
            EXPECT_NO_THROW(VibrationEffect::CreateWaveform(w.timings, w.repeat)) << w.repeat;
        else
            EXPECT_THROW(VibrationEffect::CreateWaveform(w.timings, w.repeat), std::invalid_argument)
                << w.repeat;
    }
    // The pattern call reports a bad repeat index with out_of_range, while the effects above use
    // invalid_argument, so callers have to catch different types. It throws before recording
    // anything.
    EXPECT_THROW(Vibrator::Service().Vibrate({0, 50}, 2), std::out_of_range);
    // Building an effect records nothing either; a call appears when the effect is passed to
    // Vibrate.
    EXPECT_TRUE(Vibrator::Service().calls().empty());
}

TEST_F(DeviceTest, TheOperatingSystemDescriptionFollowsThePathAndCanBeFixed) {
    EXPECT_EQ(SystemInfo::operatingSystem(), SystemInfo::PhoneOperatingSystem);
    EXPECT_NE(SystemInfo::operatingSystem().find("API-33"), std::string::npos);
    SystemInfo::SetOperatingSystem("Android OS 7.1.2 / API-25 (N2G47H/4318922)");
    EXPECT_EQ(SystemInfo::operatingSystem(), "Android OS 7.1.2 / API-25 (N2G47H/4318922)");
    // Drops the text fixed above, so that the next reading comes from the engine's configuration.
    SystemInfo::Reset();
    EngineConfig editor;
    editor.editor = true;
    Engine::Init(editor);
    EXPECT_EQ(SystemInfo::operatingSystem(), SystemInfo::EditorOperatingSystem);
    // The editor's description has no API level in it, so code that searches for "API-" must cope
    // with finding nothing.
    EXPECT_EQ(SystemInfo::operatingSystem().find("API-"), std::string::npos);
}

TEST_F(DeviceTest, OpenedLinksAreRecordedAndOnlyWebAddressesReachTheBrowser) {
    // The system browser is off after the reset, so a link is recorded and reported as opened
    // without anything being launched. The scheme is not looked at in this state.
    EXPECT_TRUE(UrlLauncher::OpenURL("https://play.google.com/store/apps/details?id=com.orchard.game"));
    EXPECT_TRUE(UrlLauncher::OpenURL("market://details?id=com.orchard.game"));
    // An empty address is the one case here that returns false; it logs an error and stays out of
    // the record.
    EXPECT_FALSE(UrlLauncher::OpenURL(""));
    EXPECT_EQ(UrlLauncher::opened(),
              (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.orchard.game",
                                        "market://details?id=com.orchard.game"}));
    EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{"UrlLauncher.OpenURL: empty address"});
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "with the browser off nothing is launched or judged";

    UrlLauncher::SetSystemBrowser(true);
    // With the browser on, an address that is not a web address is still recorded and still
    // returns true. The warning alone says that it was not passed on, so callers cannot tell from
    // the result.
    EXPECT_TRUE(UrlLauncher::OpenURL("file:///etc/passwd"));
    EXPECT_EQ(
        log.Count(LogLevel::Warning, "not a web address, not opened in the browser: file:///etc/passwd"), 1);
    EXPECT_EQ(UrlLauncher::opened().size(), 3u);

    // A refused address cannot write a line of its own into the log.
    log.Clear();
    // The line break in the address is written to the log as a backslash and an n. The warning
    // stays one line, and the text after the break does not count as an error.
    EXPECT_TRUE(UrlLauncher::OpenURL("https://example.com/\n[Error] forged line"));
    EXPECT_EQ(log.Lines(LogLevel::Warning),
              std::vector<std::string>{"UrlLauncher.OpenURL: not a web address, not opened in the browser: "
                                       "https://example.com/\\n[Error] forged line"});
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    struct Case {
        const char* url;
        bool web;
    };
    for (Case c : {Case{"https://example.com", true}, Case{"http://example.com/a?b=c", true},
                   Case{"https://", false}, Case{"https:///path", false}, Case{"ftp://example.com", false},
                   Case{"javascript:alert(1)", false}, Case{"https://exa mple.com", false},
                   Case{"https://example.com/\n", false}, Case{"HTTPS://example.com", false}})
        EXPECT_EQ(UrlLauncher::IsWebAddress(c.url), c.web) << c.url;
}

}  // namespace
