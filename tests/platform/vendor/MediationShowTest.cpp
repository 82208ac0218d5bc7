// A full-screen advertisement as the game lives through it: focus and pause around it, the game clock
// standing still, the overlay taking all input and closing by its button or the back key, window focus
// that does not end its pause; banners and MRECs that take the clicks on them.
#include <SDL.h>

#include <cmath>

#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/render/GameWindow.h"
#include "tests/platform/vendor/MediationTestSupport.h"

namespace {

using Kind = MediationAdEventKind;
using Format = MediationAdFormat;

/// Journals what a behaviour sees: focus, pause and the input of each frame.
class Witness : public MonoBehaviour {
public:
    // Not owned; the fixture sets it right after adding the component. The focus and pause
    // callbacks use it without a null check, so it must be set before the first of them arrives.
    Journal* journal = nullptr;
    // Counters rather than journal entries, so that clock and input tests can compare numbers
    // without disturbing the exact event lists that other tests expect.
    int presses = 0, releases = 0, backKeys = 0, fixedSteps = 0;
    void OnApplicationFocus(bool focused) override { journal->Add(focused ? "focus gained" : "focus lost"); }
    void OnApplicationPause(bool paused) override { journal->Add(paused ? "pause on" : "pause off"); }
    void Update() override {
        // Input is polled once per frame, so a fed pointer event counts only after a frame has
        // run. A test that feeds input and checks at once would still see the old number.
        if (Input::GetMouseButtonDown(0)) ++presses;
        if (Input::GetMouseButtonUp(0)) ++releases;
        if (Input::GetKeyDown(KeyCode::Escape)) ++backKeys;
    }
    void FixedUpdate() override { ++fixedSteps; }
};

class ShowTest : public MediationTest {
protected:
    // The base set-up resets the SDK before the witness is created, so nothing left from an
    // earlier test reaches this journal.
    void SetUp() override {
        MediationTest::SetUp();
        witness = GameObject::Create("witness")->AddComponent<Witness>();
        witness->journal = &journal;
    }

    /// Subscribes to a format; each event is handed to the main thread and journaled there.
    void ListenOnMainThread(Format format) {
        // The handler itself runs on the SDK's worker. Only the event's kind is copied into the
        // posted work, because the event is a reference that need not outlive the handler. Both
        // lambdas hold the fixture, whose TearDown resets the SDK.
        MediationSdk::Subscribe(format, [this](const MediationAdEvent& e) {
            MainThread::Post([this, kind = e.kind] { journal.Add(KindName(kind)); });
        });
    }

    /// Loads a unit of a full-screen format and shows it once loaded.
    void LoadAndShow(Format format, const std::string& unit = "unit") {
        // Only the three full-screen formats do anything here; with Banner or MRec the helper
        // would merely run frames.
        if (format == Format::Rewarded) MediationSdk::LoadRewardedAd(unit);
        if (format == Format::Interstitial) MediationSdk::LoadInterstitial(unit);
        if (format == Format::AppOpen) MediationSdk::LoadAppOpenAd(unit);
        // One second is int(1 * 60 + 0.5) = 60 frames, which must cover the unit's load latency. A
        // unit scripted to load more slowly would not be ready when the show is called.
        RunSeconds(1);
        if (format == Format::Rewarded) MediationSdk::ShowRewardedAd(unit);
        if (format == Format::Interstitial) MediationSdk::ShowInterstitial(unit);
        if (format == Format::AppOpen) MediationSdk::ShowAppOpenAd(unit);
        // The show takes effect in a frame, not inside the call, so one frame is run before the
        // caller looks at the result.
        Engine::Frame();
    }

    // Down and up go into separate frames, so that a behaviour polling once per frame can see each
    // of them. Each tap therefore costs two frames of the clock.
    static void Press(Vector2 at) {
        Input::FeedPointer(Input::PointerEvent::Down, at);
        Engine::Frame();
        Input::FeedPointer(Input::PointerEvent::Up, at);
        Engine::Frame();
    }

    // Pointer coordinates start at the bottom-left, so the top edge is y = 1920. The margin is
    // 43.2 and half the button 54, which gives the point (982.8, 1822.8).
    static Vector2 CloseButtonCentre() {
        // The close button sits in the top-right corner of the reference screen.
        return {1080 - 43.2f - 54, 1920 - 43.2f - 54};
    }

    // A plain pointer to the component on the object made in SetUp; the fixture does not delete
    // it.
    Witness* witness = nullptr;
};

}  // namespace

// Follows one advertisement from load to return. Engine callbacks and SDK events go into the same
// journal, so their order relative to each other is tested, not just their presence.
TEST_F(ShowTest, ABehaviourSeesFocusAndPauseAroundTheAdvertisementsEvents) {
    ListenOnMainThread(Format::Rewarded);
    LoadAndShow(Format::Rewarded);
    EXPECT_TRUE(Application::isPaused());
    EXPECT_FALSE(Application::isFocused());
    // 360 frames outlast the default watch, so the advertisement ends by itself and no close call
    // is needed.
    RunSeconds(6);
    // Leaving and returning mirror each other: focus goes before the pause begins and comes back
    // after it ends. The reward must stand before Hidden, so a game can count on it by the time
    // the overlay is gone.
    EXPECT_EQ(journal.Texts(),
              (std::vector<std::string>{"Loaded", "focus lost", "pause on", "Displayed", "RevenuePaid",
                                        "ReceivedReward", "Hidden", "pause off", "focus gained"}));
    EXPECT_FALSE(Application::isPaused());
    EXPECT_TRUE(Application::isFocused());
    // Proves that the hand-over in ListenOnMainThread worked; a handler that journaled directly
    // would leave entries marked as not from the main thread.
    for (const auto& e : journal.Entries()) {
        EXPECT_TRUE(e.mainThread) << e.text;
    }
}

TEST_F(ShowTest, AFailedDisplayNeitherPausesNorShowsTheOverlay) {
    // The script has to be in place before the unit is loaded and shown. Only the display is made
    // to fail, so Loaded still arrives first.
    MediationUnitScript broken;
    broken.displayFails = true;
    MediationSdk::SetUnitScript("unit", broken);
    ListenOnMainThread(Format::Interstitial);
    LoadAndShow(Format::Interstitial);
    RunSeconds(1);
    // The exact list also proves that no focus or pause callback came, since the witness writes to
    // this same journal.
    EXPECT_EQ(journal.Texts(), (std::vector<std::string>{"Loaded", "DisplayFailed"}));
    EXPECT_FALSE(Application::isPaused());
    EXPECT_FALSE(MediationSdk::IsShowingFullscreen());
}

TEST_F(ShowTest, TheGameClockStandsStillWhileTheAdvertisementShowsAndRealTimeGoesOn) {
    MediationUnitScript script;
    // Three seconds leave room for the checks: 60 frames are measured during the pause, and the
    // 180 frames run afterwards are sure to pass the end of the watch.
    script.watchSeconds = 3;
    MediationSdk::SetUnitScript("unit", script);
    LoadAndShow(Format::Interstitial);
    Engine::Frame();  // the pause came with the frame after the show
    ASSERT_TRUE(Application::isPaused());
    // The baselines are taken only once the pause is confirmed. Taken earlier, they would include
    // frames in which the clock still ran.
    const double scaled = Time::timeAsDouble(), unscaled = Time::unscaledTimeAsDouble();
    const double real = Time::realtimeSinceStartupAsDouble();
    const int fixed = witness->fixedSteps;
    Engine::Frames(60);
    EXPECT_DOUBLE_EQ(Time::timeAsDouble(), scaled);
    EXPECT_DOUBLE_EQ(Time::unscaledTimeAsDouble(), unscaled);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(witness->fixedSteps, fixed);
    // 60 frames of 1/60 s add one second of real time although both game clocks stood still.
    EXPECT_NEAR(Time::realtimeSinceStartupAsDouble(), real + 1.0, 1e-9);

    // The advertisement ends on real time; then the game clock goes on.
    RunSeconds(3);
    ASSERT_FALSE(Application::isPaused());
    // A new baseline is needed because the advertisement ended somewhere inside the last 180
    // frames, and the game clock has already run for the rest of them.
    const double resumed = Time::timeAsDouble();
    const int fixedAtResume = witness->fixedSteps;
    Engine::Frames(60);
    EXPECT_NEAR(Time::timeAsDouble(), resumed + 1.0, 1e-9);
    // Compares the gain of both clocks since the pause began. If one had jumped over the paused
    // time and the other not, the two differences would disagree.
    EXPECT_NEAR(Time::unscaledTimeAsDouble() - unscaled, Time::timeAsDouble() - scaled, 1e-9);
    // 50 steps in one second means a fixed step of 0.02 s. More than 50 would show that steps
    // missed during the pause were being caught up.
    EXPECT_EQ(witness->fixedSteps, fixedAtResume + 50);
}

// No advertisement is involved: going to the background alone must hold the clock. 30 frames at
// 1/60 s are 0.5 s of real time and no game time.
TEST_F(ShowTest, AnyPauseHoldsTheGameClock) {
    Application::SendToBackground();
    Engine::Frames(30);
    EXPECT_DOUBLE_EQ(Time::timeAsDouble(), 0.0);
    EXPECT_DOUBLE_EQ(Time::unscaledTimeAsDouble(), 0.0);
    EXPECT_EQ(witness->fixedSteps, 0);
    EXPECT_NEAR(Time::realtimeSinceStartupAsDouble(), 0.5, 1e-9);
    Application::BringToForeground();
    Engine::Frames(30);
    // The result is 0.5 and not 1.0, because the half second spent in the background is never
    // added to the game clock.
    EXPECT_NEAR(Time::timeAsDouble(), 0.5, 1e-9);
}

TEST_F(ShowTest, WindowFocusDoesNotEndTheAdvertisementsPause) {
    LoadAndShow(Format::Interstitial);
    Engine::Frame();
    ASSERT_TRUE(Application::isPaused());
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    // Focus lost comes first and is followed by the three events that could bring an app back.
    // Each gets its own frame, so a wrong resume shows up under the event that caused it.
    for (Uint8 kind : {Uint8(SDL_WINDOWEVENT_FOCUS_LOST), Uint8(SDL_WINDOWEVENT_FOCUS_GAINED),
                       Uint8(SDL_WINDOWEVENT_RESTORED), Uint8(SDL_WINDOWEVENT_SHOWN)}) {
        event.window.event = kind;
        HandleWindowEvent(event, 540, 960);
        Engine::Frame();
        EXPECT_TRUE(Application::isPaused()) << int(kind);
        EXPECT_FALSE(Application::isFocused()) << int(kind);
    }
    // Five more seconds carry the advertisement past its end, and that end, not a window event,
    // gives focus and running back.
    RunSeconds(5);
    EXPECT_FALSE(Application::isPaused());
    EXPECT_TRUE(Application::isFocused());

    // Without an advertisement, the window's focus brings the app back as before.
    Application::SendToBackground();
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    HandleWindowEvent(event, 540, 960);
    // Checked without running a frame: the focus event brings the app back within the call itself.
    EXPECT_FALSE(Application::isPaused());
}

// ---- Closing: the watch, the close button, the back key -----------------------------------------------

struct CloseCase {
    // Becomes the last part of the test's name, so it must be unique in the table and use only
    // characters GoogleTest accepts.
    const char* name;
    enum class How { WatchEnds, CloseButton, BackKey, CloseSkipped, CloseWatched } how;
    bool rewarded;
};

// GoogleTest finds this overload by argument type and prints the case's name in failures instead
// of the raw bytes of the struct.
void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

class CloseTest : public ShowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseTest, ARewardedAdvertisementRewardsOnlyWhenWatchedToTheEnd) {
    ListenOnMainThread(Format::Rewarded);
    LoadAndShow(Format::Rewarded);
    // Gets part of the way into the watch before closing. The journal is then cleared, so the
    // expected lists hold only what the closing itself raises.
    RunSeconds(1);
    journal.Clear();
    switch (GetParam().how) {
        case CloseCase::How::WatchEnds:
            // With the second already run this makes about five seconds of watching, enough for
            // the default watch to finish.
            RunSeconds(4);
            break;
        case CloseCase::How::CloseButton:
            Press(CloseButtonCentre());
            break;
        case CloseCase::How::BackKey:
            Input::FeedBackKey();
            Engine::Frame();
            break;
        case CloseCase::How::CloseSkipped:
            // The argument says whether the advertisement was skipped: true withholds the reward,
            // and false below counts as watched to the end.
            MediationSdk::CloseFullscreen(true);
            Engine::Frame();
            break;
        case CloseCase::How::CloseWatched:
            MediationSdk::CloseFullscreen(false);
            Engine::Frame();
            break;
    }
    // One more frame for every way of closing, so that events handed to the main thread and the
    // return from the pause have reached the journal.
    Engine::Frame();
    EXPECT_FALSE(MediationSdk::IsShowingFullscreen());
    std::vector<std::string> expected{"Hidden", "pause off", "focus gained"};
    if (GetParam().rewarded) expected.insert(expected.begin(), "ReceivedReward");
    EXPECT_EQ(journal.Texts(), expected);
    // The tap on the close button and the back key belong to the overlay; neither may also reach
    // the game in the frame that closes it.
    EXPECT_EQ(witness->presses, 0);
    EXPECT_EQ(witness->backKeys, 0);
    // Runs beyond the moment at which the watch would have ended. An early close must cancel that
    // end, or Hidden and the resume would appear twice.
    RunSeconds(6);
    EXPECT_EQ(journal.Texts(), expected) << "the end of the watch closes nothing more";
}

INSTANTIATE_TEST_SUITE_P(Ways, CloseTest,
                         ::testing::Values(CloseCase{"WatchEnds", CloseCase::How::WatchEnds, true},
                                           CloseCase{"CloseButton", CloseCase::How::CloseButton, false},
                                           CloseCase{"BackKey", CloseCase::How::BackKey, false},
                                           CloseCase{"ClosedSkipped", CloseCase::How::CloseSkipped, false},
                                           CloseCase{"ClosedWatched", CloseCase::How::CloseWatched, true}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ShowTest, TheOverlayTakesAllInputAndTheGameGetsItBackAfterwards) {
    LoadAndShow(Format::Interstitial);
    Press({540, 960});
    // Starts a drag and leaves the button held, so that the advertisement ends while a press is
    // still under way.
    Input::FeedPointer(Input::PointerEvent::Down, {100, 100});
    Input::FeedPointer(Input::PointerEvent::Move, {300, 300});
    Engine::Frame();
    EXPECT_EQ(witness->presses, 0);
    EXPECT_TRUE(MediationSdk::IsShowingFullscreen()) << "only its close button closes it";
    RunSeconds(5);
    ASSERT_FALSE(MediationSdk::IsShowingFullscreen());
    // The press begun on the overlay stays its own until released.
    Input::FeedPointer(Input::PointerEvent::Up, {300, 300});
    Engine::Frame();
    // Ownership of a press is settled when it goes down. A release without its press would
    // otherwise reach the game as a stray one.
    EXPECT_EQ(witness->releases, 0);
    // A fresh press after the overlay has gone is counted normally, which shows that the hold on
    // input ended with the old press.
    Press({540, 960});
    EXPECT_EQ(witness->presses, 1);
    EXPECT_EQ(witness->releases, 1);
    Input::FeedBackKey();
    Engine::Frame();
    EXPECT_EQ(witness->backKeys, 1);
}

// ---- Banners and MRECs --------------------------------------------------------------------------------

TEST_F(ShowTest, AClickOnAShownBannerOrMRecIsTheirsAndRaisesClicked) {
    std::vector<std::string> seen;
    // Both formats write to one journal with a prefix. The format is captured by value because the
    // loop variable is gone when events arrive.
    for (Format f : {Format::Banner, Format::MRec})
        MediationSdk::Subscribe(f, [this, f](const MediationAdEvent& e) {
            journal.Add(std::string(f == Format::Banner ? "banner " : "mrec ") + KindName(e.kind));
        });
    MediationSdk::CreateBanner("banner", MediationAdPosition::BottomCenter);
    MediationSdk::CreateMRec("mrec", MediationAdPosition::TopLeft);
    Press({540, 40});  // nothing loaded yet: the game's
    EXPECT_EQ(witness->presses, 1);
    RunSeconds(1);
    Press({540, 40});  // loaded but hidden: still the game's
    EXPECT_EQ(witness->presses, 2);
    MediationSdk::ShowBanner("banner");
    MediationSdk::ShowMRec("mrec");
    Engine::Frame();
    // Drops the load and impression events, leaving only what the next three taps cause.
    journal.Clear();
    Press({540, 40});    // the bottom banner, 131 px high
    // The MREC covers x from 0 to 787 and y from 1920 - 656 = 1264 up to 1920, so (100, 1800) lies
    // inside. The tap at (540, 960) is below it and far above the banner.
    Press({100, 1800});  // the top-left MREC, 787 x 656 px
    Press({540, 960});   // neither
    Engine::Frame();
    EXPECT_EQ(journal.Texts(), (std::vector<std::string>{"banner Clicked", "mrec Clicked"}));
    // Two taps from before the advertisements were shown plus the one in the middle; the two on
    // advertisements never reach the game.
    EXPECT_EQ(witness->presses, 3);
    EXPECT_EQ(witness->releases, 3);

    // Hiding one and destroying the other must both give the area back to the game: the same two
    // taps raise no Clicked and lift the presses from 3 to 5.
    MediationSdk::HideBanner("banner");
    MediationSdk::DestroyMRec("mrec");
    journal.Clear();
    Press({540, 40});
    Press({100, 1800});
    Engine::Frame();
    EXPECT_TRUE(journal.Texts().empty());
    EXPECT_EQ(witness->presses, 5);
}

TEST_F(ShowTest, ABannerPaysItsImpressionOnceWhenFirstShownLoaded) {
    MediationSdk::Subscribe(Format::Banner,
                            [this](const MediationAdEvent& e) { journal.Add(KindName(e.kind)); });
    MediationSdk::CreateBanner("early", MediationAdPosition::TopCenter);
    // Shown before it has loaded, so the impression has to wait for the load and is paid after
    // Loaded.
    MediationSdk::ShowBanner("early");
    RunSeconds(1);
    EXPECT_EQ(journal.Texts(), (std::vector<std::string>{"Loaded", "RevenuePaid"}));
    // Hiding and showing again is not a new impression; the journal stays at its two entries.
    MediationSdk::HideBanner("early");
    MediationSdk::ShowBanner("early");
    Engine::Frame();
    EXPECT_EQ(journal.Texts().size(), 2u);

    journal.Clear();
    // The opposite order: this one loads while hidden and earns its impression only when it is
    // shown.
    MediationSdk::CreateBanner("late", MediationAdPosition::BottomLeft);
    RunSeconds(1);
    MediationSdk::ShowBanner("late");
    Engine::Frame();
    EXPECT_EQ(journal.Texts(), (std::vector<std::string>{"Loaded", "RevenuePaid"}));
}

TEST_F(ShowTest, PlacingAtAPointIsForPhonesAndBadBannerCallsAreLogged) {
    // Heights are in dp and the density in pixels per dp, so the banner is 50 * 2.625 = 131.25 px
    // high.
    EXPECT_FLOAT_EQ(MediationSdk::GetAdaptiveBannerHeight(), 50.0f);
    EXPECT_FLOAT_EQ(MediationSdk::GetScreenDensity(), 2.625f);
    MediationSdk::Subscribe(Format::Banner,
                            [this](const MediationAdEvent& e) { journal.Add(KindName(e.kind)); });

    // On the phone's paths (the default), a banner at a point in dp from the top-left corner.
    MediationSdk::CreateBanner("point", 0.0f, 0.0f);
    RunSeconds(1);
    MediationSdk::ShowBanner("point");
    Engine::Frame();
    journal.Clear();
    // Placement counts dp down from the top while the pointer counts pixels up from the bottom. At
    // y = 1910 the tap is 10 px below the top edge and so inside a banner placed at (0, 0).
    Press({10, 1910});
    Engine::Frame();
    EXPECT_EQ(journal.Texts(), std::vector<std::string>{"Clicked"});
    MediationSdk::UpdateBannerPosition("point", MediationAdPosition::BottomRight);
    journal.Clear();
    Press({10, 1910});
    // After the move to the bottom right only this tap hits, 10 px from both edges. A single
    // Clicked also proves that the old place no longer takes input.
    Press({1070, 10});
    Engine::Frame();
    EXPECT_EQ(journal.Texts(), std::vector<std::string>{"Clicked"});

    // Unknown units, a second create, a colour that is not a number, a position out of range.
    log.Clear();
    // Each of the four calls below must log exactly one warning, and none may throw or stop the
    // test.
    MediationSdk::ShowBanner("nobody");
    MediationSdk::CreateBanner("point", MediationAdPosition::TopLeft);
    MediationSdk::SetBannerBackgroundColor("point", std::nanf(""), 0, 0, 1);
    MediationSdk::CreateMRec("odd", MediationAdPosition(42));
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
    EXPECT_TRUE(log.Contains("Centered is used"));

    // In the editor the point calls are refused.
    Engine::Init({1.0 / 60.0, true});
    log.Clear();
    MediationSdk::CreateBanner("editor", 10.0f, 10.0f);
    MediationSdk::CreateBanner("anchored", MediationAdPosition::TopLeft);
    MediationSdk::UpdateBannerPosition("anchored", 5.0f, 5.0f);
    // Creating at a point and moving to a point are each refused once; the anchored create between
    // them is accepted.
    EXPECT_EQ(log.Count(LogLevel::Warning, "only on a phone"), 2);
}

TEST_F(ShowTest, AResetForgetsTheAdvertisementOnScreenAndTheAppComesBack) {
    LoadAndShow(Format::Interstitial);
    Engine::Frame();
    ASSERT_TRUE(Application::isPaused());
    MediationSdk::Reset();
    // Checked with no frame in between: the reset clears the overlay and ends the pause within the
    // call.
    EXPECT_FALSE(MediationSdk::IsShowingFullscreen());
    EXPECT_FALSE(Application::isPaused());
    EXPECT_TRUE(Application::isFocused());
    // Long enough for the forgotten advertisement's end to have come due, which must not touch the
    // app any more.
    RunSeconds(6);
    EXPECT_FALSE(Application::isPaused());
}

TEST_F(ShowTest, AResetBeforeThePauseReachesTheMainThreadDropsIt) {
    MediationUnitScript instant;
    // With no latency b's answer is due in the very next frame, the same one in which a's show is
    // handled.
    instant.latencySeconds = 0;
    MediationSdk::SetUnitScript("b", instant);
    MediationSdk::LoadInterstitial("a");
    RunSeconds(1);
    // b's answer and a's show fall due in the same frame, b's first; its subscriber's work resets the SDK
    // before the pause is handed over.
    MediationSdk::Subscribe(Format::Interstitial, [](const MediationAdEvent& e) {
        // The unit is checked as well as the kind, so only b's answer triggers the reset. It is
        // posted because the handler runs on the worker.
        if (e.kind == Kind::Loaded && e.adUnitId == "b") MainThread::Post([] { MediationSdk::Reset(); });
    });
    MediationSdk::LoadInterstitial("b");
    MediationSdk::ShowInterstitial("a");
    // The first frame holds the race itself; the second would reveal a pause that was merely
    // delayed.
    Engine::Frames(2);
    EXPECT_FALSE(MediationSdk::IsShowingFullscreen());
    EXPECT_FALSE(Application::isPaused());
    EXPECT_TRUE(journal.Texts().empty()) << "no focus or pause was sent";
}
