// The settings popup of the home screen and the pause popup of a game: each variant's buttons, frame and
// "off" marks; the switches saved and reaching the mixer; the pause holding the box still; restart and
// home behind the interstitial, each once per opening; and the board kept for "continue" on the way home.
#include <algorithm>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "framework/audio/AudioManager.h"
#include "game/config/GameConfig.h"
#include "game/ui/SettingPopup.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Time.h"
#include "platform/vendor/Analytics.h"
#include "platform/vendor/MediationSdk.h"
#include "sdk/facade/CRVManager.h"
#include "tests/game/ui/UiFixture.h"

namespace UiTesting {
namespace {

using LoomkitSample::GamePlay::UI::SettingPopup;

// Checks the settings popup through its effects outside itself: saved switches, mixer levels, the
// game's time scale, analytics records and the calls made to the mediation SDK. The free helpers
// turn those logs into short values to compare, and the fixture opens the popup in either variant
// and gets past the advertisement shown at launch. The analytics and SDK logs keep growing through
// a test, so the tests note the analytics size before acting and read only what follows. Waits for
// advertisements count real time, as the game's own time can stand still.
constexpr const char* kClick = "Audio/Sound/ButtonClick";

/// The value of one parameter of an analytics record as text.
std::string ValueText(const AnalyticsCall& event, const std::string& name) {
    for (const AnalyticsParameter& p : event.parameters) {
        if (p.name != name) continue;
        if (const auto* text = std::get_if<std::string>(&p.value)) return *text;
        if (const auto* number = std::get_if<int64_t>(&p.value)) return std::to_string(*number);
    }
    // Also reached when the parameter exists but holds neither text nor a 64-bit integer.
    return "<missing>";
}

/// The round events sent from record `from` on: "level_start", and "level_end <result>".
std::vector<std::string> RoundEventsFrom(size_t from) {
    std::vector<std::string> out;
    const std::vector<AnalyticsCall> events = Analytics::Events();
    // Records before `from` are skipped, such as the level_start of the game a test began itself.
    // Events of other names are left out, so the result holds only the order of round starts and
    // ends.
    for (size_t i = from; i < events.size(); ++i) {
        if (events[i].name == "level_start") out.push_back("level_start");
        if (events[i].name == "level_end") out.push_back("level_end " + ValueText(events[i], "result"));
    }
    return out;
}

float MixerDecibels(const char* parameter) {
    // A start value far from the 0 and -80 the tests expect, so a failed read cannot pass for a
    // real level.
    float value = 1000;
    EXPECT_TRUE(AudioMixer::Shared()->GetFloat(parameter, value)) << parameter;
    return value;
}

int Clicks() {
    int n = 0;
    // Compares only the beginning of the clip's name, so a clip whose name goes on after kClick
    // counts too.
    for (const PlayRecord& r : AudioSystem::Get().played())
        n += r.clip.rfind(kClick, 0) == 0;
    return n;
}

// A missing component counts as hidden. Only the object's own active flag is read.
bool Shown(const Component* c) {
    return c && c->gameObject()->activeSelf();
}

class SettingPopupTest : public UiTest {
protected:
    /// Launches with the simulated advertisements (short ones), then waits for the analytics to start and
    /// lives through the app-open advertisement of the start.
    void LaunchPastTheAppOpen() {
        // This flag and the scripts have to be set before Launch, because the advertisement of the
        // start is already on its way during it. Tests that want no interstitial set that unit's
        // script before calling this helper.
        withAdvertisements = true;
        MediationUnitScript shortWatch;
        shortWatch.watchSeconds = 2.0;
        MediationSdk::SetDefaultUnitScript(shortWatch);
        Launch();
        // The round events can be relied on only once tracking has started, so a test that reads
        // them must come through here.
        ASSERT_TRUE(RunUntil([] { return Corvane::CRVManager::SharedInstance()->IsTrackingInitialized(); }, 600));
        // Not asserted, so a start without a full-screen advertisement goes on after the limit.
        RunUntil([] { return MediationSdk::IsShowingFullscreen(); }, 300);
        // The advertisement runs on real time, while the limit counts frames, so the limit is set
        // very high.
        ASSERT_TRUE(RunUntil([] { return !MediationSdk::IsShowingFullscreen(); }, 100000));
        // Leaves time for the adapter's answer, which comes about a second after the close.
        RunRealSeconds(1.5f);
    }
    /// Runs frames for `seconds` of real time (the clock a paused app still has).
    void RunRealSeconds(float seconds) {
        // The end is fixed on the real-time clock, so the wait also ends while the time scale is 0
        // or the app is paused.
        const double until = Time::realtimeSinceStartupAsDouble() + seconds;
        RunUntil([until] { return Time::realtimeSinceStartupAsDouble() >= until; }, 100000);
    }
    /// How many interstitials the SDK was asked to show.
    static int InterstitialShows() {
        // Counts over the whole run, not from the last tap. Each matching call adds 1, as the
        // comparison turns into a number.
        int shows = 0;
        for (const MediationCall& call : MediationSdk::Calls())
            shows += call.operation == "ShowInterstitial";
        return shows;
    }
    /// Opens the popup with `args` and lets its opening clip end.
    SettingPopup* OpenSettings(const UIArgs& args) {
        Canvas()->Push(eUIName::SettingPopup, args);
        RunSeconds(kClipsDone);
        return Open<SettingPopup>(eUIName::SettingPopup);
    }
    HomeMenuBase* Home() const { return Open<HomeMenuBase>(eUIName::HomeMenuBase); }
    // Gives the marks in the order music, sound, vibration; true means that the "off" mark is
    // showing. A missing mark reads as false.
    std::vector<bool> Marks(SettingPopup* popup) const {
        std::vector<bool> out;
        for (auto& mark : popup->_lineOff)
            out.push_back(mark && mark->activeSelf());
        return out;
    }
};

// The rows share one launch and run in order: the home rows first, then a game is started once and
// stays open for the rest.
TEST_F(SettingPopupTest, EachVariantShowsItsButtonsFrameAndTheMarksOfTheSwitchesThatAreOff) {
    struct Case {
        const char* name;
        bool inGame;
        UIArgs args;
        bool music, sound, vibrate;
        bool home;  // the variant expected
    };
    // Two rows pass no usable flag. With no argument at home the home variant is expected, and
    // with a number during a game the pause variant, so the fallback agrees with the screen behind
    // the popup.
    const Case cases[] = {
        {"home, all on", false, {true}, true, true, true, true},
        {"home, music off", false, {true}, false, true, true, true},
        {"home, no argument", false, {}, true, true, true, true},
        {"in game, sound and vibration off", true, {false}, true, false, false, false},
        {"in game, all off", true, {false}, false, false, false, false},
        {"in game, a number for the flag", true, {1}, true, true, true, false},
    };
    Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.inGame && !IsOpen(eUIName::GameplayMenuBase)) StartGame();
        data->SetMusic(c.music);
        data->SetSoundFX(c.sound);
        data->SetVibrate(c.vibrate);
        // Cleared for each row, so the count below belongs to this opening alone.
        log.Clear();
        SettingPopup* popup = OpenSettings(c.args);
        ASSERT_NE(popup, nullptr);
        // Only a single argument of type bool opens without a warning. The empty list and the
        // number 1 log one line each.
        EXPECT_EQ(log.Count(LogLevel::Warning, "SettingPopup"), c.args.size() == 1 && c.args[0].type() == typeid(bool) ? 0 : 1);
        EXPECT_EQ(popup->isHome, c.home);
        EXPECT_EQ(Shown(popup->_closeButton.get()), c.home);
        EXPECT_EQ(Shown(popup->_rateButton.get()), c.home);
        for (Button* b : {popup->_continueButton.get(), popup->_restartButton.get(), popup->_homeButton.get()})
            EXPECT_EQ(Shown(b), !c.home) << b->gameObject()->name();
        RectTransform* frame = popup->_frameRect.get();
        EXPECT_EQ(frame->sizeDelta(), c.home ? Vector2(886, 678) : Vector2(886, 1285));
        EXPECT_EQ(frame->anchoredPosition(), c.home ? Vector2(0, 317) : Vector2(0, 634));
        // A mark shows for a switch that is off, so each expected value is the switch turned
        // round.
        EXPECT_EQ(Marks(popup), (std::vector<bool>{!c.music, !c.sound, !c.vibrate}));
        // The pause variant sets the time scale to 0, and closing has to put it back to 1 or the
        // following rows would run in a stopped game.
        EXPECT_EQ(Time::timeScale(), c.home ? 1.0f : 0.0f) << "only the pause popup holds the game";
        Canvas()->Pop(eUIName::SettingPopup);
        EXPECT_EQ(Time::timeScale(), 1.0f) << "closed, the game runs";
    }
}

TEST_F(SettingPopupTest, SwitchesAreSavedReachTheMixerAndOnlySoundTurnedOnClicks) {
    Launch();
    RunSeconds(0.1f);
    SettingPopup* popup = OpenSettings({true});
    ASSERT_NE(popup, nullptr);
    // Both groups start at 0 dB, so the -80 dB expected further down comes from the taps.
    EXPECT_FLOAT_EQ(MixerDecibels("Music"), 0.0f);
    EXPECT_FLOAT_EQ(MixerDecibels("SoundFX"), 0.0f);

    struct Step {
        const char* what;
        Button* button;
        bool music, sound, vibrate;
        int clicks;  // the click sounds the tap plays (-1: the press sound of a muted group, not counted)
    };
    // The taps build on each other, and each row lists the state of all three switches after its
    // tap. "sound off" plays no click, while "sound on" plays one, so the sound must already be on
    // again when the click is asked for.
    const Step steps[] = {
        {"music off", popup->_musicButton.get(), false, true, true, 1},
        {"sound off", popup->_soundButton.get(), false, false, true, 0},
        {"vibration off", popup->_vibrationButton.get(), false, false, false, -1},
        {"sound on", popup->_soundButton.get(), false, true, false, 1},
        {"music on", popup->_musicButton.get(), true, true, false, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Earlier clicks stay in the record of played sounds, so only the difference counts.
        const int before = Clicks();
        Click(s.button);
        EXPECT_EQ(data->Music(), s.music);
        EXPECT_EQ(data->SoundFX(), s.sound);
        EXPECT_EQ(data->Vibrate(), s.vibrate);
        // A switch that is off sets its group to -80 dB and one that is on to 0 dB. Vibration has
        // no mixer group.
        EXPECT_FLOAT_EQ(MixerDecibels("Music"), s.music ? 0.0f : -80.0f);
        EXPECT_FLOAT_EQ(MixerDecibels("SoundFX"), s.sound ? 0.0f : -80.0f);
        EXPECT_EQ(Marks(popup), (std::vector<bool>{!s.music, !s.sound, !s.vibrate}));
        if (s.clicks >= 0) {
            EXPECT_EQ(Clicks() - before, s.clicks);
        }
    }

    // Saved at once: a new run reads them back.
    Relaunch();
    // Vibration is the telling value: it was on at the start and off after the last tap, so it can
    // only come back as off if it was saved.
    EXPECT_TRUE(data->Music());
    EXPECT_TRUE(data->SoundFX());
    EXPECT_FALSE(data->Vibrate());
}

TEST_F(SettingPopupTest, ThePausePopupHoldsTheBoxStillUntilItCloses) {
    Launch();
    StartGame();
    // Placed high up in the box, so the fruit is in mid-air when the pause begins.
    FruitController* falling = Place(5, {0, 7});
    ASSERT_NE(falling, nullptr);
    Click(Menu()->_pauseBtn.get());
    RunSeconds(kClipsDone);
    SettingPopup* popup = Open<SettingPopup>(eUIName::SettingPopup);
    ASSERT_NE(popup, nullptr);
    // Measured after the popup has opened, so whatever the fruit fell before the pause took hold
    // does not count.
    const float y = falling->transform()->localPosition().y;
    RunSeconds(3.0f);
    EXPECT_FLOAT_EQ(falling->transform()->localPosition().y, y) << "nothing falls under the pause popup";

    Click(popup->_continueButton.get());
    RunSeconds(kClipsDone);
    EXPECT_FALSE(IsOpen(eUIName::SettingPopup));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    RunSeconds(1.0f);
    // One second of play must lower the fruit by more than half a unit, which shows that it was
    // held and not lying on something.
    EXPECT_LT(falling->transform()->localPosition().y, y - 0.5f) << "play goes on after continue";
}

TEST_F(SettingPopupTest, RestartWithoutAnInterstitialEndsTheGameAsRestartAndStartsANewOne) {
    // The advertisements start (so that the analytics do), but no interstitial is ever filled.
    MediationUnitScript noFill;
    noFill.fill = false;
    MediationSdk::SetUnitScript("orchard-interstitial", noFill);
    LaunchPastTheAppOpen();
    StartGame();
    Rest(3, -1.0f);
    Rest(4, 1.0f);
    Menu()->SetScoreGame(12);
    RunSeconds(0.3f);
    // One more frame before the records are counted, so that the level_start of this first game
    // lies before `from`.
    Engine::Frame();
    const size_t from = Analytics::Events().size();
    SettingPopup* popup = OpenSettings({false});
    ASSERT_NE(popup, nullptr);
    Click(popup->_restartButton.get());
    RunSeconds(kClipsDone + 0.1f);
    EXPECT_EQ(InterstitialShows(), 0);
    // The old game must be reported as ended before the new one starts, and each exactly once.
    EXPECT_EQ(RoundEventsFrom(from), (std::vector<std::string>{"level_end restart", "level_start"}));
    EXPECT_FALSE(IsOpen(eUIName::SettingPopup));
    EXPECT_TRUE(IsOpen(eUIName::GameplayMenuBase));
    EXPECT_TRUE(GameManager::Instance()->IsGamePlayStatus(State::playing));
    EXPECT_TRUE(Fruits().empty()) << "a fresh box";
    EXPECT_EQ(Score(), 0);
}

// Three different fruits are laid apart from each other, so none can merge and each can be
// recognised again after the way home and back.
TEST_F(SettingPopupTest, HomeFromThePauseKeepsTheBoardAndContinueRestoresIt) {
    Launch();
    StartGame();
    Rest(2, -2.0f);
    Rest(5, 0.0f);
    Rest(8, 2.0f);
    RunSeconds(1.0f);
    // Set after the fruits have settled, so that nothing happening in that second changes the 37
    // expected at the end.
    Menu()->SetScoreGame(37);
    struct Lying {
        int id;
        float x;
    };
    auto lying = [&] {
        std::vector<Lying> out;
        for (FruitController* f : Fruits())
            out.push_back({f->IdFruit(), f->transform()->localPosition().x});
        // Sorted by position from left to right, because the order in which Fruits lists them need
        // not be the same after the board is restored.
        std::sort(out.begin(), out.end(), [](const Lying& a, const Lying& b) { return a.x < b.x; });
        return out;
    };
    const std::vector<Lying> before = lying();
    ASSERT_EQ(before.size(), 3u);

    Click(Menu()->_pauseBtn.get());
    RunSeconds(kClipsDone);
    SettingPopup* popup = Open<SettingPopup>(eUIName::SettingPopup);
    ASSERT_NE(popup, nullptr);
    Click(popup->_homeButton.get());
    RunSeconds(kClipsDone + 0.1f);
    EXPECT_FALSE(IsOpen(eUIName::SettingPopup));
    EXPECT_FALSE(IsOpen(eUIName::GameplayMenuBase));
    ASSERT_TRUE(IsOpen(eUIName::HomeMenuBase));
    // Leaving through the pause ends in the state none, not lose: the round is put aside.
    EXPECT_TRUE(GameManager::Instance()->IsGamePlayStatus(State::none));
    // Tells that the board is to be kept. The fruits found again below are the proof.
    EXPECT_FALSE(LoomkitSample::GameConfig::GameConfig::Instance()->CanResetBoard);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    ASSERT_TRUE(Shown(Home()->_continueBtn.get())) << "home offers to continue the kept board";

    Click(Home()->_continueBtn.get());
    RunSeconds(1.0f);
    ASSERT_TRUE(IsOpen(eUIName::GameplayMenuBase));
    EXPECT_EQ(Score(), 37);
    const std::vector<Lying> after = lying();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].id, before[i].id);
        // A small tolerance, since the restored fruits have had a second of physics and may shift
        // a little.
        EXPECT_NEAR(after[i].x, before[i].x, 0.05f);
    }
}

struct DoubleTap {
    const char* action;  // "restart" or "home"
    bool interstitial;   // whether an interstitial is filled and shown between the taps and the outcome
};

// GoogleTest finds this overload through the parameter's namespace and uses it to describe the
// case in its messages, in place of raw bytes.
void PrintTo(const DoubleTap& c, std::ostream* out) {
    *out << c.action << (c.interstitial ? " behind an interstitial" : " without an interstitial");
}

// Adds the parameter to the fixture, so the cases share its launch and advertisement helpers.
class SettingPopupDoubleTapTest : public SettingPopupTest, public ::testing::WithParamInterface<DoubleTap> {};

// The popup's handlers are called directly and not through Click, so nothing on the screen can
// swallow the second tap. The popup itself must let the action through only once.
TEST_P(SettingPopupDoubleTapTest, ASecondTapRunsNothingMore) {
    const DoubleTap c = GetParam();
    const bool restart = std::string(c.action) == "restart";
    if (!c.interstitial) {
        MediationUnitScript noFill;
        noFill.fill = false;
        MediationSdk::SetUnitScript("orchard-interstitial", noFill);
    }
    LaunchPastTheAppOpen();
    StartGame();
    Rest(4, 0.0f);
    RunSeconds(31.0f);  // past the pause between full-screen advertisements
    // Confirms the premise of the case. Without it, a missing interstitial would turn the "behind
    // an interstitial" cases into the plain ones unnoticed.
    ASSERT_EQ(MediationSdk::IsInterstitialReady("orchard-interstitial"), c.interstitial);
    SettingPopup* popup = OpenSettings({false});
    ASSERT_NE(popup, nullptr);
    // Taken after the opening and just before the taps, so the events counted below come from the
    // taps alone.
    const size_t from = Analytics::Events().size();

    // Two taps before anything else happens (in one frame, or while the interstitial is asked for).
    for (int tap = 0; tap < 2; ++tap)
        restart ? popup->RestartClick() : popup->HomeClick();
    if (c.interstitial) {
        ASSERT_TRUE(RunUntil([] { return MediationSdk::IsShowingFullscreen(); }, 120)) << "the interstitial shows";
        // Only after the close can the action go on, so the checks have to wait for it and for the
        // adapter's answer.
        ASSERT_TRUE(RunUntil([] { return !MediationSdk::IsShowingFullscreen(); }, 100000));
        RunRealSeconds(1.5f);  // the adapter answers about 1 s after the close
    }
    RunSeconds(kClipsDone + 0.1f);
    // A second tap that got through could ask for a second interstitial, so the number of shows is
    // checked as well as the outcome.
    EXPECT_EQ(InterstitialShows(), c.interstitial ? 1 : 0);
    EXPECT_FALSE(IsOpen(eUIName::SettingPopup));
    if (restart) {
        EXPECT_EQ(RoundEventsFrom(from), (std::vector<std::string>{"level_end restart", "level_start"}));
        EXPECT_TRUE(IsOpen(eUIName::GameplayMenuBase));
    } else {
        // Going home is not the end of a round: neither level_end nor level_start may be sent.
        EXPECT_TRUE(RoundEventsFrom(from).empty());
        EXPECT_TRUE(IsOpen(eUIName::HomeMenuBase));
        // A second run of the action could put another home screen on top, which IsOpen alone
        // would not tell.
        EXPECT_EQ(Canvas()->Instances(eUIName::HomeMenuBase).size(), 1u);
        EXPECT_FALSE(IsOpen(eUIName::GameplayMenuBase));
        // The one fruit laid down above is in the saved board, so the second tap neither emptied
        // it nor saved it twice.
        EXPECT_EQ(data->LoadFruitList().size(), 1u) << "the board is kept";
    }
}

// Covers both actions with and without the interstitial, four cases in all.
INSTANTIATE_TEST_SUITE_P(RestartAndHome, SettingPopupDoubleTapTest,
                         ::testing::Values(DoubleTap{"restart", false}, DoubleTap{"restart", true},
                                           DoubleTap{"home", false}, DoubleTap{"home", true}),
                         [](const ::testing::TestParamInfo<DoubleTap>& info) {
                             // Builds a readable test name such as restartBehindAnInterstitial.
                             // GoogleTest needs these names to be unique and without spaces, so
                             // the text of PrintTo would not do.
                             return std::string(info.param.action) +
                                    (info.param.interstitial ? "BehindAnInterstitial" : "WithoutAnInterstitial");
                         });

}  // namespace
}  // namespace UiTesting
