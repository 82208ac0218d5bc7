// The simulated mediation SDK: initialisation, loads and their records, shows, subscribers, the worker
// thread and the frame's pump, the record of calls, and Reset.
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "tests/platform/vendor/MediationTestSupport.h"

namespace {

using Kind = MediationAdEventKind;
using Format = MediationAdFormat;

// ---- Outcomes of a load and a show, as the subscribers see them ---------------------------------------

struct OutcomeCase {
    // Ends up in the test's name, so it is limited to letters and digits.
    const char* name;
    Format format;
    // Both the input and the source of the expected values: the test compares the events' fields
    // with this script. An empty {} keeps the defaults.
    MediationUnitScript script;
    bool show;  ///< show once loaded, then wait past the watch time
    // The complete sequence of event names in order; an extra, missing or misplaced event fails
    // the case.
    std::vector<std::string> expected;
};

void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << c.name;
}

// Lets a table row state only what differs from a default script. The parameter is a plain
// function pointer, so only lambdas without captures can be passed.
MediationUnitScript Script(void (*change)(MediationUnitScript&)) {
    MediationUnitScript s;
    change(s);
    return s;
}

class OutcomeTest : public MediationTest, public ::testing::WithParamInterface<OutcomeCase> {};

// Runs one load, and for some cases one show, through the function that belongs to the format. It
// then checks the order of events through the journal and their contents through the collected
// copies.
TEST_P(OutcomeTest, SubscribersSeeTheScriptedEvents) {
    const OutcomeCase& c = GetParam();
    MediationSdk::SetUnitScript("unit", c.script);
    std::vector<MediationAdEvent> events;
    Listen(c.format, &events);
    if (c.format == Format::Interstitial) MediationSdk::LoadInterstitial("unit");
    if (c.format == Format::Rewarded) MediationSdk::LoadRewardedAd("unit");
    if (c.format == Format::AppOpen) MediationSdk::LoadAppOpenAd("unit");
    // The extra 0.1 s puts the check safely past the frame in which the answer falls due.
    RunSeconds(c.script.latencySeconds + 0.1);
    if (c.show) {
        if (c.format == Format::Interstitial) MediationSdk::ShowInterstitial("unit", "level-end");
        if (c.format == Format::Rewarded) MediationSdk::ShowRewardedAd("unit", "level-end");
        if (c.format == Format::AppOpen) MediationSdk::ShowAppOpenAd("unit", "level-end");
        // Waits past the watch time so that the advertisement closes by itself: a script of 2 s is
        // given 2.5 s. When displaying fails, the wait also shows that no Hidden follows.
        RunSeconds(c.script.watchSeconds + 0.5);
    }
    EXPECT_EQ(journal.Texts(), c.expected);
    // Holds for all cases: nothing was shown, the display failed, or the watch time has run out.
    EXPECT_FALSE(MediationSdk::IsShowingFullscreen());
    for (const MediationAdEvent& e : events) {
        EXPECT_EQ(e.adUnitId, "unit");
        EXPECT_EQ(e.format, c.format);
        // A failed load has an error and no advertisement record. The other kinds have a record,
        // and DisplayFailed has both, which is why its error is checked separately below.
        if (e.kind == Kind::LoadFailed) {
            ASSERT_NE(e.error, nullptr);
            EXPECT_EQ(e.error->code, c.script.errorCode);
            EXPECT_EQ(e.error->message, c.script.errorMessage);
            // Compares presence with the flag, so the waterfall must be absent when the script
            // turns it off and present otherwise.
            EXPECT_EQ(e.error->waterfall != nullptr, c.script.errorWaterfall);
            EXPECT_EQ(e.adInfo, nullptr);
        } else {
            ASSERT_NE(e.adInfo, nullptr) << KindName(e.kind);
            EXPECT_EQ(e.adInfo->networkName, c.script.networkName);
            EXPECT_DOUBLE_EQ(e.adInfo->revenue, c.script.revenue);
        }
        if (e.kind == Kind::DisplayFailed) {
            ASSERT_NE(e.error, nullptr);
            EXPECT_EQ(e.error->code, c.script.displayErrorCode);
            EXPECT_EQ(e.error->message, c.script.displayErrorMessage);
        }
        if (e.kind == Kind::ReceivedReward) {
            ASSERT_NE(e.reward, nullptr);
            EXPECT_EQ(e.reward->label, c.script.rewardLabel);
            EXPECT_EQ(e.reward->amount, c.script.rewardAmount);
        }
        // The placement is handed over only at the show, so a Loaded event has none to compare.
        if (e.kind == Kind::Displayed || e.kind == Kind::Hidden) {
            EXPECT_EQ(e.adInfo->placement, "level-end");
        }
    }
}

// The rows fix the order of a show: RevenuePaid directly follows Displayed, and a reward comes
// before Hidden. A rewarded advertisement without a reward differs from a rewarded one only by the
// missing ReceivedReward.
INSTANTIATE_TEST_SUITE_P(
    Scripts, OutcomeTest,
    ::testing::Values(OutcomeCase{"Filled", Format::Interstitial, {}, false, {"Loaded"}},
                      OutcomeCase{"NoFill",
                                  Format::Interstitial,
                                  Script([](MediationUnitScript& s) { s.fill = false; }),
                                  false,
                                  {"LoadFailed"}},
                      OutcomeCase{"NoFillWithoutWaterfall",
                                  Format::Rewarded,
                                  Script([](MediationUnitScript& s) {
                                      s.fill = false;
                                      s.errorWaterfall = false;
                                      s.errorCode = -1009;
                                      s.errorMessage = "No network";
                                  }),
                                  false,
                                  {"LoadFailed"}},
                      OutcomeCase{"InterstitialShown",
                                  Format::Interstitial,
                                  {},
                                  true,
                                  {"Loaded", "Displayed", "RevenuePaid", "Hidden"}},
                      OutcomeCase{"RewardedWatchedToTheEnd",
                                  Format::Rewarded,
                                  Script([](MediationUnitScript& s) {
                                      s.rewardLabel = "gem";
                                      s.rewardAmount = 3;
                                      s.watchSeconds = 2;
                                  }),
                                  true,
                                  {"Loaded", "Displayed", "RevenuePaid", "ReceivedReward", "Hidden"}},
                      OutcomeCase{"RewardedWithoutReward",
                                  Format::Rewarded,
                                  Script([](MediationUnitScript& s) { s.rewardGiven = false; }),
                                  true,
                                  {"Loaded", "Displayed", "RevenuePaid", "Hidden"}},
                      OutcomeCase{"DisplayFailure",
                                  Format::AppOpen,
                                  Script([](MediationUnitScript& s) {
                                      // The load itself still succeeds; the failure appears only
                                      // at the show and replaces Displayed, RevenuePaid and
                                      // Hidden.
                                      s.displayFails = true;
                                      s.displayErrorCode = -5;
                                      s.displayErrorMessage = "Activity gone";
                                  }),
                                  true,
                                  {"Loaded", "DisplayFailed"}},
                      OutcomeCase{"AppOpenShown",
                                  Format::AppOpen,
                                  Script([](MediationUnitScript& s) {
                                      s.networkName = "Other";
                                      s.revenue = 0.5;
                                  }),
                                  true,
                                  {"Loaded", "Displayed", "RevenuePaid", "Hidden"}}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

// Follows the script's values into the record of a Loaded event, including the waterfall that
// describes how the load was filled.
TEST_F(MediationTest, ALoadedRecordComesFromTheUnitsScript) {
    MediationUnitScript script;
    script.networkName = "Sim Ads";
    script.revenue = 0.012;
    script.latencySeconds = 0.5;
    MediationSdk::SetUnitScript("inter", script);
    std::vector<MediationAdEvent> events;
    Listen(Format::Interstitial, &events);
    MediationSdk::LoadInterstitial("inter");
    RunSeconds(0.5);
    ASSERT_EQ(events.size(), 1u);
    // Refers to the record behind the pointer, not to an element of the vector, so it does not
    // move when the second load makes the vector grow.
    const MediationAdRecord& ad = *events[0].adInfo;
    EXPECT_EQ(ad.adUnitIdentifier, "inter");
    EXPECT_EQ(ad.adFormat, "INTER");
    EXPECT_EQ(ad.networkName, "Sim Ads");
    EXPECT_DOUBLE_EQ(ad.revenue, 0.012);
    EXPECT_FALSE(ad.creativeIdentifier.empty());
    // The scripted 0.5 s, given in milliseconds.
    EXPECT_EQ(ad.latencyMillis, 500);
    ASSERT_NE(ad.waterfall, nullptr);
    ASSERT_TRUE(ad.waterfall->networkResponses.has_value());
    const auto& responses = *ad.waterfall->networkResponses;
    // The waterfall lists two networks in the order they were tried: one that failed and carries
    // an error, then the one that filled, which bears the script's network name and has no error.
    ASSERT_EQ(responses.size(), 2u);
    EXPECT_EQ(responses[0].adLoadState, MediationLoadState::FailedToLoad);
    EXPECT_NE(responses[0].error, nullptr);
    EXPECT_FALSE(responses[0].credentials.has_value());
    EXPECT_EQ(responses[1].adLoadState, MediationLoadState::AdLoaded);
    ASSERT_NE(responses[1].mediatedNetwork, nullptr);
    EXPECT_EQ(responses[1].mediatedNetwork->name, "Sim Ads");
    EXPECT_EQ(responses[1].error, nullptr);

    // A second load is another creative.
    MediationSdk::LoadInterstitial("inter");
    // The unit was not shown in between, so a load of a unit that already holds an advertisement
    // is answered with Loaded again.
    RunSeconds(0.5);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NE(events[1].adInfo->creativeIdentifier, ad.creativeIdentifier);
}

TEST_F(MediationTest, AnAnswerArrivesInTheFrameItFallsDueAndRunsRepeatExactly) {
    // One complete run from a fresh state. Engine::Init restarts the frame count, without which
    // the second run's frame numbers could not equal the first's. Scripts and the subscriber are
    // set after it, because starting the engine also clears the simulator.
    auto run = [this] {
        MediationSdk::Reset();
        journal.Clear();
        Engine::Init({});
        MediationUnitScript slow;
        slow.latencySeconds = 0.5;
        MediationSdk::SetUnitScript("slow", slow);
        MediationUnitScript fast;
        fast.latencySeconds = 0.25;
        fast.fill = false;
        MediationSdk::SetUnitScript("fast", fast);
        Listen(Format::Rewarded);
        // The slow unit is requested first on purpose: answers are ordered by when they fall due,
        // not by when they were asked for.
        MediationSdk::LoadRewardedAd("slow");
        MediationSdk::LoadRewardedAd("fast");
        RunSeconds(1);
        std::vector<std::pair<std::string, long long>> seen;
        for (const auto& e : journal.Entries())
            seen.emplace_back(e.text, e.frame);
        return seen;
    };
    const auto first = run();
    // At 60 frames per second, 0.25 s is frame 15 and 0.5 s is frame 30.
    EXPECT_EQ(first, (std::vector<std::pair<std::string, long long>>{{"LoadFailed", 15}, {"Loaded", 30}}));
    EXPECT_EQ(run(), first);
}

TEST_F(MediationTest, ReadinessFollowsTheLoadAndAShowTakesTheAdvertisement) {
    Listen(Format::Interstitial);
    EXPECT_FALSE(MediationSdk::IsInterstitialReady("unit"));
    MediationSdk::LoadInterstitial("unit");
    // A request alone does not make the unit ready; the answer has to arrive first.
    EXPECT_FALSE(MediationSdk::IsInterstitialReady("unit"));
    RunSeconds(1);
    EXPECT_TRUE(MediationSdk::IsInterstitialReady("unit"));
    EXPECT_FALSE(MediationSdk::IsRewardedAdReady("unit"));  // readiness is per format
    MediationSdk::ShowInterstitial("unit");
    // No frame has run since the show, so the advertisement is taken and the full-screen state set
    // within the call itself.
    EXPECT_FALSE(MediationSdk::IsInterstitialReady("unit"));
    EXPECT_TRUE(MediationSdk::IsShowingFullscreen());
    // Nobody closes the advertisement here; six seconds are enough for its watch time to end.
    RunSeconds(6);
    EXPECT_FALSE(MediationSdk::IsShowingFullscreen());

    // A show of a unit with nothing loaded fails to display, and nothing pauses.
    journal.Clear();
    MediationSdk::ShowInterstitial("unit");
    // The failure reaches subscribers through the frames like other events, so a few have to run:
    // 0.1 s is six.
    RunSeconds(0.1);
    EXPECT_EQ(journal.Texts(), std::vector<std::string>{"DisplayFailed"});
    EXPECT_FALSE(Application::isPaused());
    EXPECT_TRUE(log.Contains("which is not ready"));
}

// The second request comes at 0.5 s, while the first is pending until 1 s. Were it taken as a load
// of its own, a second Loaded would follow at 1.5 s, well within the 2.5 s that are run.
TEST_F(MediationTest, ALoadInFlightIsAnsweredOnce) {
    Listen(Format::Rewarded);
    MediationSdk::LoadRewardedAd("unit");
    RunSeconds(0.5);
    MediationSdk::LoadRewardedAd("unit");
    RunSeconds(2);
    EXPECT_EQ(journal.Texts(), std::vector<std::string>{"Loaded"});
}

// ---- Initialisation ---------------------------------------------------------------------------------------

struct InitCase {
    const char* name;
    MediationInitScript::Outcome outcome;
    // An outcome that never answers has both false: the call returns normally, but no subscriber
    // hears of it.
    bool throws, initialises;
};

void PrintTo(const InitCase& c, std::ostream* os) {
    *os << c.name;
}

class InitOutcomeTest : public MediationTest, public ::testing::WithParamInterface<InitCase> {};

// Runs one scripted outcome and checks both sides of the latency: nothing may happen one frame
// early, and afterwards the subscriber is called once or not at all.
TEST_P(InitOutcomeTest, InitialisationAnswersAsScripted) {
    MediationInitScript script;
    script.outcome = GetParam().outcome;
    script.latencySeconds = 0.5;
    script.throwMessage = "no activity";
    MediationSdk::SetInitScript(script);
    int calls = 0;
    MediationSdk::SubscribeInitialized([&](const MediationSdkConfiguration& c) {
        ++calls;
        EXPECT_FALSE(c.hasUserConsent);
    });
    if (GetParam().throws) {
        // Caught by hand because the message is compared as well; the failure after the call is
        // reached only if nothing was thrown.
        try {
            MediationSdk::InitializeSdk();
            ADD_FAILURE() << "InitializeSdk did not throw";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "no activity");
        }
    } else {
        MediationSdk::InitializeSdk();
    }
    // The latency of 0.5 s is 30 frames, so after 29 the answer is still due in the next one.
    Engine::Frames(29);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(MediationSdk::IsInitialized());
    // Ample time, so that a late answer in the cases that must stay silent would be noticed.
    RunSeconds(10);
    EXPECT_EQ(calls, GetParam().initialises ? 1 : 0);
    EXPECT_EQ(MediationSdk::IsInitialized(), GetParam().initialises);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, InitOutcomeTest,
    ::testing::Values(InitCase{"Succeeds", MediationInitScript::Outcome::Succeed, false, true},
                      InitCase{"NeverAnswers", MediationInitScript::Outcome::Never, false, false},
                      InitCase{"Throws", MediationInitScript::Outcome::Throw, true, false}),
    [](const ::testing::TestParamInfo<InitCase>& info) { return std::string(info.param.name); });

// The geography stays Unknown until initialisation completes, then takes the scripted value, which
// is also in the configuration passed to subscribers.
TEST_F(MediationTest, TheConsentFlowPlacesTheUserOnlyOnceInitialisedAndTellsLateSubscribersToo) {
    MediationInitScript script;
    script.latencySeconds = 0.5;
    script.userGeography = MediationConsentFlowUserGeography::Gdpr;
    MediationSdk::SetInitScript(script);
    std::vector<MediationConsentFlowUserGeography> seen;
    MediationSdk::SubscribeInitialized(
        [&](const MediationSdkConfiguration& c) { seen.push_back(c.consentFlowUserGeography); });
    MediationSdk::InitializeSdk();
    // Ten frames are about 0.17 s, well before the 0.5 s answer.
    Engine::Frames(10);
    EXPECT_EQ(MediationSdk::ConsentFlowUserGeography(), MediationConsentFlowUserGeography::Unknown);
    RunSeconds(1);
    EXPECT_EQ(MediationSdk::ConsentFlowUserGeography(), MediationConsentFlowUserGeography::Gdpr);
    // Subscribes after the event has been delivered; the configuration is replayed to it within
    // the next frames, which gives the second Gdpr in the list.
    MediationSdk::SubscribeInitialized(
        [&](const MediationSdkConfiguration& c) { seen.push_back(c.consentFlowUserGeography); });
    Engine::Frames(2);
    EXPECT_EQ(seen, (std::vector<MediationConsentFlowUserGeography>{MediationConsentFlowUserGeography::Gdpr,
                                                                     MediationConsentFlowUserGeography::Gdpr}));
    // Reset drops the script too, so the following initialisation runs on the built-in one and
    // places the user in Other instead of Gdpr.
    MediationSdk::Reset();
    EXPECT_EQ(MediationSdk::ConsentFlowUserGeography(), MediationConsentFlowUserGeography::Unknown);
    MediationSdk::InitializeSdk();
    RunSeconds(2);
    EXPECT_EQ(MediationSdk::ConsentFlowUserGeography(), MediationConsentFlowUserGeography::Other);
}

TEST_F(MediationTest, InitialisationReportsConsentAndHappensOnce) {
    EXPECT_FALSE(MediationSdk::HasUserConsent());
    // Set before initialising, since the configuration passed to subscribers carries the consent.
    MediationSdk::SetHasUserConsent(true);
    std::vector<bool> consents;
    MediationSdk::SubscribeInitialized(
        [&](const MediationSdkConfiguration& c) { consents.push_back(c.hasUserConsent); });
    MediationSdk::SetCreativeDebuggerEnabled(true);
    MediationSdk::SetVerboseLogging(true);
    // Called again while the first call is pending and once more after it has completed; one entry
    // in the list shows that neither repeat raises the event again.
    MediationSdk::InitializeSdk();
    MediationSdk::InitializeSdk();
    RunSeconds(3);
    MediationSdk::InitializeSdk();
    RunSeconds(3);
    EXPECT_EQ(consents, std::vector<bool>{true});
    EXPECT_TRUE(MediationSdk::HasUserConsent());
}

// Two ways of delivery meet here: subscribers present at the event are called directly on the
// worker, while later ones get a replay through the main thread's queue. The expected order
// follows from that queue: "first" posts its work and then subscribes "during", and only then does
// "second" run and post. The queue therefore holds first's work, during, second's work.
TEST_F(MediationTest, InitialisedSubscribersAreCalledInSubscriptionOrderAndALateOneGetsItOnceAfterThem) {
    MediationSdk::SubscribeInitialized([&](const MediationSdkConfiguration&) {
        journal.Add("first");
        MainThread::Post([&] { journal.Add("first's work"); });
        // Subscribing while the event is delivered is too late for it: the replay comes behind the work
        // that was queued before.
        MediationSdk::SubscribeInitialized([&](const MediationSdkConfiguration&) { journal.Add("during"); });
    });
    MediationSdk::SubscribeInitialized([&](const MediationSdkConfiguration&) {
        journal.Add("second");
        MainThread::Post([&] { journal.Add("second's work"); });
    });
    MediationSdk::InitializeSdk();
    RunSeconds(1);
    ASSERT_TRUE(MediationSdk::IsInitialized());
    // Initialisation is long over, so this subscriber depends entirely on the replay, which comes
    // once and on the main thread.
    MediationSdk::SubscribeInitialized([&](const MediationSdkConfiguration&) { journal.Add("late"); });
    RunSeconds(1);
    const auto entries = journal.Entries();
    ASSERT_EQ(journal.Texts(), (std::vector<std::string>{"first", "second", "first's work", "during",
                                                         "second's work", "late"}));
    // Entries 0 and 1 are the direct calls on the worker; entries 3 and 5 are the replays "during"
    // and "late".
    EXPECT_FALSE(entries[0].mainThread);
    EXPECT_FALSE(entries[1].mainThread);
    EXPECT_TRUE(entries[3].mainThread);
    EXPECT_TRUE(entries[5].mainThread);
    EXPECT_EQ(entries[0].frame, entries[4].frame);  // delivered and handed over in the same frame
}

// A replay already waiting in the queue must not call a subscriber that has left in the meantime,
// so being queued is not enough to be called.
TEST_F(MediationTest, ALateSubscriberThatUnsubscribesBeforeTheReplayIsNotCalled) {
    MediationSdk::InitializeSdk();
    RunSeconds(1);
    int calls = 0;
    auto id = MediationSdk::SubscribeInitialized([&](const MediationSdkConfiguration&) { ++calls; });
    // No frame runs between the two calls, so the replay is still pending at this point.
    MediationSdk::Unsubscribe(id);
    RunSeconds(1);
    EXPECT_EQ(calls, 0);
}

// ---- Subscribers and the worker ---------------------------------------------------------------------------

TEST_F(MediationTest, SubscribersAreCalledOnTheWorkerInSubscriptionOrderAndUnsubscribedOnesNoMore) {
    // Kept so that the middle subscriber can be removed, which shows that the order of the
    // remaining two is unaffected.
    std::vector<MediationSdk::SubscriptionId> ids;
    for (const char* name : {"a", "b", "c"})
        ids.push_back(MediationSdk::Subscribe(Format::Banner, [this, name](const MediationAdEvent& e) {
            // The name is captured by value because the loop variable changes with each pass and
            // is gone when the handler runs.
            journal.Add(std::string(name) + ":" + KindName(e.kind));
        }));
    // Subscriptions are per format: this one must stay silent through the banner's events.
    MediationSdk::Subscribe(Format::MRec, [this](const MediationAdEvent&) { journal.Add("mrec"); });
    // No load is requested separately; creating the banner is enough to bring its Loaded event.
    MediationSdk::CreateBanner("banner", MediationAdPosition::BottomCenter);
    RunSeconds(1);
    MediationSdk::Unsubscribe(ids[1]);
    MediationSdk::Unsubscribe(12345);  // unknown: ignored
    MediationAdEvent click;
    click.format = Format::Banner;
    click.kind = Kind::Clicked;
    click.adUnitId = "banner";
    // The raised event takes the same route as the simulator's own: the next frame delivers it, on
    // the worker.
    MediationSdk::RaiseForTest(click);
    Engine::Frame();
    EXPECT_EQ(journal.Texts(),
              (std::vector<std::string>{"a:Loaded", "b:Loaded", "c:Loaded", "a:Clicked", "c:Clicked"}));
    for (const auto& e : journal.Entries()) {
        EXPECT_FALSE(e.mainThread);
    }
}

TEST_F(MediationTest, AWorkerRaisedEventReachesTheMainThreadThroughTheQueueInTheSameFrame) {
    // Atomic because the handler writes it on the worker while the test reads it on the main
    // thread.
    std::atomic<bool> onWorker{false};
    MediationSdk::Subscribe(Format::Interstitial, [&](const MediationAdEvent& e) {
        onWorker = !MainThread::IsMainThread();
        // The frame number is taken on the worker and compared when the posted work runs. Equality
        // shows that the main thread's queue is emptied after the worker has delivered, within the
        // same frame.
        const long long frame = Time::frameCount();
        MainThread::Post([this, frame, kind = e.kind] {
            journal.Add(std::string(KindName(kind)) +
                        (Time::frameCount() == frame ? " same frame" : " later"));
        });
    });
    MediationSdk::LoadInterstitial("unit");
    RunSeconds(1);
    EXPECT_TRUE(onWorker);
    const auto entries = journal.Entries();
    ASSERT_EQ(journal.Texts(), std::vector<std::string>{"Loaded same frame"});
    EXPECT_TRUE(entries[0].mainThread);
    // The default latency of one second, at 60 frames per second.
    EXPECT_EQ(entries[0].frame, 60);
}

// The throwing handler is subscribed first, so the second one hears only if the exception is
// caught around each handler. It is logged once as an exception.
TEST_F(MediationTest, AThrowingSubscriberIsLoggedAndTheNextOneStillHears) {
    MediationSdk::Subscribe(Format::Rewarded,
                            [](const MediationAdEvent&) { throw std::runtime_error("handler broke"); });
    Listen(Format::Rewarded);
    MediationSdk::LoadRewardedAd("unit");
    RunSeconds(1);
    EXPECT_EQ(journal.Texts(), std::vector<std::string>{"Loaded"});
    EXPECT_EQ(log.Count(LogLevel::Exception, "handler broke"), 1);
}

// Callers may free what a handler uses once Unsubscribe has returned, so the call has to wait for
// a handler that is still running on another thread. The second half covers the exception to that
// wait.
TEST_F(MediationTest, UnsubscribeReturnsOnlyOnceItsRunningHandlerHasReturned) {
    std::atomic<bool> entered{false}, unsubscribed{false}, sawUnsubscribedEarly{false};
    MediationSdk::SubscriptionId id = 0;
    id = MediationSdk::Subscribe(Format::Interstitial, [&](const MediationAdEvent&) {
        entered = true;
        // Give the other thread every chance to return from Unsubscribe too early.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Read after the pause: true here would mean that Unsubscribe had returned while this
        // handler was still running.
        sawUnsubscribedEarly = unsubscribed.load();
    });
    // Waits until the handler has been entered, so that the call to Unsubscribe really overlaps
    // it. The id was assigned before this thread starts, which makes reading it here well defined.
    std::thread other([&] {
        while (!entered)
            std::this_thread::yield();
        MediationSdk::Unsubscribe(id);
        unsubscribed = true;
    });
    MediationSdk::LoadInterstitial("unit");
    RunSeconds(1);
    // Joined only after the frames have run, because the thread leaves its loop once a frame has
    // delivered the event.
    other.join();
    EXPECT_TRUE(entered);
    EXPECT_FALSE(sawUnsubscribedEarly);
    EXPECT_TRUE(unsubscribed);

    // A handler may unsubscribe itself.
    MediationSdk::SubscriptionId self = 0;
    int calls = 0;
    // The id is captured by reference because it is known only after Subscribe has returned; the
    // handler first runs in a later frame.
    self = MediationSdk::Subscribe(Format::Interstitial, [&](const MediationAdEvent&) {
        ++calls;
        // Called from inside the handler itself, so waiting for the handler to return would never
        // end; here the call has to come back at once.
        MediationSdk::Unsubscribe(self);
    });
    MediationSdk::LoadInterstitial("unit");
    RunSeconds(1);
    MediationSdk::LoadInterstitial("unit");
    RunSeconds(1);
    // Two loads were answered but only the first was heard, so the removal took effect even though
    // it was made during delivery.
    EXPECT_EQ(calls, 1);
}

// ---- The record of calls, and Reset ----------------------------------------------------------------------

TEST_F(MediationTest, EveryCallIsRecordedWithItsTimeAndArguments) {
    MediationSdk::SetVerboseLogging(true);
    // 30 frames move the clock to 0.5 s, which separates the first call's time from the later
    // ones.
    Engine::Frames(30);
    MediationSdk::LoadRewardedAd("reward");
    // The load has just been requested and cannot be ready, yet the show is recorded: the record
    // holds what was asked, whatever comes of it.
    MediationSdk::ShowRewardedAd("reward", "shop", "data");
    MediationSdk::CreateBanner("banner", MediationAdPosition::TopRight);
    MediationSdk::SetBannerBackgroundColor("banner", 1, 0.5f, 0.25f, 1);
    // No frame has run since the last calls, so each is recorded when it is made, not when it is
    // answered.
    const auto calls = MediationSdk::Calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].operation, "SetVerboseLogging");
    EXPECT_EQ(calls[0].arguments, std::vector<std::string>{"true"});
    EXPECT_DOUBLE_EQ(calls[0].time, 0.0);
    EXPECT_EQ(calls[1].operation, "LoadRewardedAd");
    // The time is a sum of frame steps, hence the tolerance; the first call's time is exactly
    // zero.
    EXPECT_NEAR(calls[1].time, 0.5, 1e-9);
    EXPECT_EQ(calls[2].arguments, (std::vector<std::string>{"reward", "shop", "data"}));
    EXPECT_EQ(calls[3].arguments, (std::vector<std::string>{"banner", "TopRight"}));
    // Numbers are written without trailing zeros, so 1 is "1" and 0.5 is "0.5".
    EXPECT_EQ(calls[4].arguments, (std::vector<std::string>{"banner", "1", "0.5", "0.25", "1"}));
}

// Builds up each kind of state, resets, and then checks both that old work stays silent and that
// the simulator can be used again.
TEST_F(MediationTest, ResetForgetsStateScriptsSubscribersPendingEventsAndCalls) {
    MediationUnitScript failing;
    failing.fill = false;
    MediationSdk::SetDefaultUnitScript(failing);
    Listen(Format::Interstitial);
    MediationSdk::InitializeSdk();
    MediationSdk::LoadInterstitial("a");
    RunSeconds(1);
    // Left unanswered on purpose, so that Reset finds an event still pending.
    MediationSdk::LoadInterstitial("b");
    MediationSdk::Reset();
    EXPECT_TRUE(MediationSdk::Calls().empty());
    EXPECT_FALSE(MediationSdk::IsInitialized());
    // Twice the default latency, enough for b's answer to show up had it survived.
    RunSeconds(2);
    EXPECT_EQ(journal.Texts(), std::vector<std::string>{"LoadFailed"});  // b's answer never came

    // Fresh again: the built-in script fills, and a new subscriber hears.
    Listen(Format::Interstitial);
    // The same unit failed before the reset, so Loaded now shows that the failing default script
    // is gone.
    MediationSdk::LoadInterstitial("a");
    RunSeconds(1);
    // The journal was not cleared, so the first entry is from before the reset. A single Loaded
    // also shows that the old subscriber is gone; with both listening there would be two.
    EXPECT_EQ(journal.Texts(), (std::vector<std::string>{"LoadFailed", "Loaded"}));
    EXPECT_TRUE(MediationSdk::Calls().size() >= 2u);
}

// Starting the engine is enough by itself, without a call to Reset: the pending load, due after
// one second, is not heard in two, and the record of calls is empty.
TEST_F(MediationTest, EngineInitStartsTheSimulatorAfresh) {
    Listen(Format::Interstitial);
    MediationSdk::LoadInterstitial("a");
    Engine::Init({});
    RunSeconds(2);
    EXPECT_TRUE(journal.Texts().empty());
    EXPECT_TRUE(MediationSdk::Calls().empty());
}

}  // namespace
