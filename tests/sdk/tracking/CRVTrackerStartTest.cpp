// How the trackers start: the analytics and social trackers attach to their bootstraps whether those are
// up, still starting, or not started yet (and ignore a bootstrap that reports after they are gone); the
// attribution tracker starts its SDK once, sets the consent record from where the consent flow placed the
// user, logs the SDK's response notifications until it is destroyed, and never logs the developer key.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/sdk/tracking/TrackerTestSupport.h"

namespace {

using namespace TrackerTest;
using Corvane::CRVFacebookManager;
using Corvane::CRVFirebaseManager;
using Corvane::CRVInitializationEvent;
using Corvane::CRVTrackingProtocol;

/// One of the two trackers that wait for a bootstrap.
struct BootstrapKind {
    // IsAnalytics compares this text to pick the bootstrap, so it selects behaviour as well as
    // labelling the test: a renamed analytics kind would be handled as social.
    const char* name;
    // Line puts this between the common log prefix and the message, so it must match the tracker's
    // own log tag exactly.
    const char* tag;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const BootstrapKind& k, std::ostream* os) {
    *os << k.name;
}

const BootstrapKind kAnalytics{"Analytics", "[Firebase]"};
const BootstrapKind kSocial{"Social", "[Facebook]"};

class BootstrapFixture : public TrackerFixture {
protected:
    // Any kind not named "Analytics" counts as social, so a third kind would need its own branch
    // in each helper below.
    bool IsAnalytics(const BootstrapKind& kind) const { return std::string(kind.name) == "Analytics"; }

    /// Starts the kind's bootstrap so that it ends after a few frames, well or not.
    void StartBootstrap(const BootstrapKind& kind, bool succeeds) {
        // Each branch sets its script before Init, so the run started by Init already follows it.
        // The delays differ in unit: 0.2 s is about 12 frames of 1/60 s, while the social start
        // counts 5 frames directly.
        if (IsAnalytics(kind)) {
            PlatformServicesScript script;
            script.status = succeeds ? DependencyStatus::Available : DependencyStatus::UnavailableMissing;
            script.latencySeconds = 0.2;
            PlatformServices::SetScript(script);
            CRVFirebaseManager::SharedInstance()->Init(nullptr);
        } else {
            SocialScript script;
            script.startFrames = 5;
            script.startSucceeds = succeeds;
            Social::SetScript(script);
            CRVFacebookManager::SharedInstance()->Init(nullptr);
        }
    }
    // False both before a start and after the end. Waiting for "not busy" therefore means
    // something only once StartBootstrap has been called; otherwise RunUntil's condition would
    // hold at once.
    bool BootstrapBusy(const BootstrapKind& kind) const {
        return IsAnalytics(kind) ? CRVFirebaseManager::SharedInstance()->IsIniting()
                                 : CRVFacebookManager::SharedInstance()->IsIniting();
    }
    // The tracker is returned before its Init, so each test chooses whether the bootstrap or the
    // tracker starts first.
    std::shared_ptr<CRVTrackingProtocol> Make(const BootstrapKind& kind) const {
        if (IsAnalytics(kind)) return std::make_shared<Corvane::CRVFirebaseTrackingManager>();
        return std::make_shared<Corvane::CRVFacebookTrackingManager>();
    }
    // Casts back to the concrete class to read IsInitialized. The second cast is dereferenced
    // without a check, so the argument must be a live tracker from Make.
    static bool Ready(const std::shared_ptr<CRVTrackingProtocol>& tracker) {
        if (auto f = std::dynamic_pointer_cast<Corvane::CRVFirebaseTrackingManager>(tracker))
            return f->IsInitialized();
        return std::dynamic_pointer_cast<Corvane::CRVFacebookTrackingManager>(tracker)->IsInitialized();
    }
    /// The events the kind's back-end received.
    size_t BackEndEvents(const BootstrapKind& kind) const {
        // The analytics side counts every recorded event, whereas the social side counts only
        // LogAppEvent calls and leaves out the SDK's other recorded calls.
        return IsAnalytics(kind) ? Analytics::Events().size() : SocialAppEvents().size();
    }
    // Returns the callable by value, so a test can keep it and call it itself, apart from the
    // bootstrap's own report. It tests as empty when nothing is attached.
    CRVInitializationEvent Listener(const BootstrapKind& kind) const {
        return IsAnalytics(kind) ? CRVFirebaseManager::SharedInstance()->onFirebaseInitializationEvent
                                 : CRVFacebookManager::SharedInstance()->onFacebookInitializationEvent;
    }
    std::string Line(const BootstrapKind& kind, const std::string& text) const {
        return std::string("Corvane | ") + kind.tag + " - " + text;
    }
};

struct PendingCase {
    const char* name;
    BootstrapKind kind;
    // Drives both the scripted outcome and the expectations, so one test body covers success and
    // failure.
    bool succeeds;
};

void PrintTo(const PendingCase& c, std::ostream* os) {
    *os << c.name;
}

class PendingBootstrapTest : public BootstrapFixture, public ::testing::WithParamInterface<PendingCase> {};

// Init arrives while the bootstrap is still running. The tracker has to log that it waits, refuse
// events meanwhile, and settle when the result comes, without a second Init.
TEST_P(PendingBootstrapTest, TheTrackerWaitsAndBecomesReadyOnlyWhenTheBootstrapSucceeds) {
    const PendingCase& c = GetParam();
    StartBootstrap(c.kind, c.succeeds);
    // Makes sure the waiting path is the one tested: with a finished bootstrap, Init would take
    // the ready-at-once path instead.
    ASSERT_TRUE(BootstrapBusy(c.kind));
    auto tracker = Make(c.kind);
    // Drops the bootstrap's own start-up lines, since the next check compares the complete list of
    // Info lines.
    log.Clear();
    tracker->Init(true);
    EXPECT_EQ(log.Lines(LogLevel::Info), std::vector<std::string>{Line(c.kind, "Đang chờ khởi tạo...")});
    EXPECT_FALSE(Ready(tracker));
    // This early event is refused, not queued. The back-end count further down shows it: after a
    // successful start it is 1, from the second TrackEvent alone, and not 2.
    tracker->TrackEvent("level_start", {{"level", 1}});
    EXPECT_EQ(log.Count(LogLevel::Warning, Line(c.kind, "Chưa khởi tạo: Không thể track event!")), 1);

    ASSERT_TRUE(RunUntil([&] { return !BootstrapBusy(c.kind); }));
    EXPECT_EQ(Ready(tracker), c.succeeds);
    EXPECT_EQ(
        log.Count(LogLevel::Info, Line(c.kind, c.succeeds ? "Khởi tạo thành công" : "Khởi tạo thất bại")), 1);
    // Removes the refusal logged while waiting, so the final warning count covers only the event
    // sent after the bootstrap ended.
    log.Clear();
    tracker->TrackEvent("level_start", {{"level", 1}});
    EXPECT_EQ(BackEndEvents(c.kind), c.succeeds ? 1u : 0u);
    // Count matches part of a line, so this shortened text finds the refusal. A failed bootstrap
    // leaves the tracker refusing just as it did while waiting.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Chưa khởi tạo"), c.succeeds ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Bootstraps, PendingBootstrapTest,
                         ::testing::Values(PendingCase{"AnalyticsSucceeds", kAnalytics, true},
                                           PendingCase{"AnalyticsFails", kAnalytics, false},
                                           PendingCase{"SocialSucceeds", kSocial, true},
                                           PendingCase{"SocialFails", kSocial, false}),
                         [](const ::testing::TestParamInfo<PendingCase>& info) {
                             return std::string(info.param.name);
                         });

class BootstrapKindTest : public BootstrapFixture, public ::testing::WithParamInterface<BootstrapKind> {};

// Init logs an error here because no bootstrap is running, yet it still leaves its listener
// attached. The later start reaches that listener, and the tracker becomes ready without another
// Init.
TEST_P(BootstrapKindTest, ABootstrapStartedOnlyAfterTheTrackersInitStillMakesItReady) {
    auto tracker = Make(GetParam());
    tracker->Init(false);
    EXPECT_EQ(log.Lines(LogLevel::Error),
              std::vector<std::string>{Line(GetParam(), "Khởi tạo thất bại: Có thể là chưa khởi tạo.")});
    EXPECT_FALSE(Ready(tracker));
    StartBootstrap(GetParam(), true);
    ASSERT_TRUE(RunUntil([&] { return !BootstrapBusy(GetParam()); }));
    EXPECT_TRUE(Ready(tracker));
    EXPECT_EQ(log.Count(LogLevel::Info, Line(GetParam(), "Khởi tạo thành công")), 1);
    tracker->TrackEvent("level_start", {});
    EXPECT_EQ(BackEndEvents(GetParam()), 1u);
}

// With the bootstrap finished there is no result left to wait for, so Init has to read the
// bootstrap's state itself; no frame runs between Init and the readiness check.
TEST_P(BootstrapKindTest, ABootstrapThatIsUpMakesItReadyAtOnceAndASecondInitOnlyWarns) {
    StartBootstrap(GetParam(), true);
    ASSERT_TRUE(RunUntil([&] { return !BootstrapBusy(GetParam()); }));
    auto tracker = Make(GetParam());
    log.Clear();
    tracker->Init(false);
    EXPECT_TRUE(Ready(tracker));
    EXPECT_EQ(log.Lines(LogLevel::Info), std::vector<std::string>{Line(GetParam(), "Đã sẵn sàng")});
    // The repeated Init must leave the tracker ready: it adds one warning and does not reset the
    // state.
    tracker->Init(false);
    EXPECT_EQ(log.Lines(LogLevel::Warning),
              std::vector<std::string>{Line(GetParam(), "Đã khởi tạo trước đó: Không thực hiện lại!")});
    EXPECT_TRUE(Ready(tracker));
}

TEST_P(BootstrapKindTest, AListenerArrivingAfterTheTrackerIsGoneDoesNothing) {
    StartBootstrap(GetParam(), true);
    auto tracker = Make(GetParam());
    tracker->Init(false);
    // Proves a listener was attached, without which the silence checked below would show nothing.
    ASSERT_TRUE(Listener(GetParam()));
    // Releases the tracker while the bootstrap is still running, so the report comes when its
    // target no longer exists. A listener relying on a bare pointer to the tracker would touch
    // freed memory here.
    tracker.reset();
    ASSERT_TRUE(RunUntil([&] { return !BootstrapBusy(GetParam()); }));
    // The shortened text is the common start of the success and failure messages, so one count
    // rules out both.
    EXPECT_EQ(log.Count(LogLevel::Info, Line(GetParam(), "Khởi tạo")), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

// No frames run after StartBootstrap, so the bootstrap cannot report by itself and readiness can
// only come from the call made on the other thread.
TEST_P(BootstrapKindTest, AListenerCalledFromAnotherThreadMarksTheTrackerReady) {
    StartBootstrap(GetParam(), true);
    auto tracker = Make(GetParam());
    tracker->Init(false);
    const CRVInitializationEvent listener = Listener(GetParam());
    ASSERT_TRUE(listener);
    std::thread other([listener] { listener(true); });
    // Joining before the checks orders the thread's writes ahead of the reads below, so they need
    // no wait and no frame.
    other.join();
    EXPECT_TRUE(Ready(tracker));
    EXPECT_EQ(log.Count(LogLevel::Info, Line(GetParam(), "Khởi tạo thành công")), 1);
}

INSTANTIATE_TEST_SUITE_P(Bootstraps, BootstrapKindTest, ::testing::Values(kAnalytics, kSocial),
                         [](const ::testing::TestParamInfo<BootstrapKind>& info) {
                             return std::string(info.param.name);
                         });

struct ConsentCase {
    const char* name;
    /// Where the mediation SDK's consent flow placed the user; none: the SDK has not initialised.
    std::optional<MediationConsentFlowUserGeography> geography;
    // The user's answer as passed to Init. It decides both consent flags and the wording of the
    // log line, but not whether the regulation applies.
    bool isConsent;
    // Expected fields of the consent record. The first follows the geography, the other two follow
    // the answer: OutOfScopeAgrees gives false, true, true, and InScopeRefuses gives true, false,
    // false.
    bool subject, dataUsage, adsPersonalization;
    const char* line;
};

void PrintTo(const ConsentCase& c, std::ostream* os) {
    *os << c.name;
}

class ConsentTest : public TrackerFixture, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentTest, SubjectToTheRegulationIsWhereTheConsentFlowPlacedTheUserNotTheAnswer) {
    const ConsentCase& c = GetParam();
    // Without a geography the mediation SDK stays as the fixture reset it, not initialised, and
    // the user is then expected to count as not subject.
    if (c.geography) {
        MediationInitScript script;
        script.latencySeconds = 0.1;
        script.userGeography = *c.geography;
        MediationSdk::SetInitScript(script);
        MediationSdk::InitializeSdk();
        // The geography must be settled before the tracker's Init, which is when the consent
        // record is written.
        ASSERT_TRUE(RunUntil([] { return MediationSdk::IsInitialized(); }));
    }
    log.Clear();
    auto appsflyer = ReadyAppsflyer(c.isConsent);
    const AttributionConsent consent = Attribution::Consent();
    EXPECT_EQ(consent.isUserSubjectToGDPR, c.subject);
    EXPECT_EQ(consent.hasConsentForDataUsage, c.dataUsage);
    EXPECT_EQ(consent.hasConsentForAdsPersonalization, c.adsPersonalization);
    // Keeps only this tracker's lines, then compares them in order: the consent line has to come
    // before the success line.
    std::vector<std::string> lines;
    for (const std::string& line : log.Lines(LogLevel::Info))
        if (line.find("[AppsFlyer]") != std::string::npos) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{std::string("Corvane | [AppsFlyer] - ") + c.line,
                                               "Corvane | [AppsFlyer] - Khởi tạo thành công"}));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ConsentTest,
    ::testing::Values(ConsentCase{"InScopeAgrees", MediationConsentFlowUserGeography::Gdpr, true, true, true,
                                  true, "Khởi tạo: Với GDPR consent"},
                      ConsentCase{"InScopeRefuses", MediationConsentFlowUserGeography::Gdpr, false, true,
                                  false, false, "Khởi tạo: Với non-GDPR consent"},
                      ConsentCase{"OutOfScopeAgrees", MediationConsentFlowUserGeography::Other, true, false,
                                  true, true, "Khởi tạo: Với GDPR consent"},
                      ConsentCase{"OutOfScopeRefuses", MediationConsentFlowUserGeography::Other, false, false,
                                  false, false, "Khởi tạo: Với non-GDPR consent"},
                      ConsentCase{"FlowNotRun", std::nullopt, true, false, true, true,
                                  "Khởi tạo: Với GDPR consent"}),
    [](const ::testing::TestParamInfo<ConsentCase>& info) { return std::string(info.param.name); });

// Each tracker registers its own listeners and sends its own consent, while the SDK start is
// shared. Two trackers therefore give one InitSDK call and two of each other call.
TEST_F(TrackerFixture, TheAttributionSdkIsStartedOnceWithTheConfiguredKeyAndAttachedToWhenAlreadyUp) {
    auto first = ReadyAppsflyer();
    ASSERT_EQ(AttributionCalls("InitSDK").size(), 1u);
    EXPECT_EQ(AttributionCalls("InitSDK")[0].arguments, (std::vector<std::string>{kDevKey, kAppId}));
    // Repeats Init with the opposite answer. The total of two SetConsentData calls below shows
    // that this refused attempt sent none.
    first->Init(true);
    EXPECT_EQ(log.Count(LogLevel::Warning, "[AppsFlyer] - Đã khởi tạo trước đó: Không thực hiện lại!"), 1);
    // A second tracker (the SDK already started elsewhere) only attaches: listeners, consent, ready.
    auto second = ReadyAppsflyer(true);
    EXPECT_EQ(AttributionCalls("InitSDK").size(), 1u);
    EXPECT_EQ(AttributionCalls("AddRequestResponseListener").size(), 2u);
    EXPECT_EQ(AttributionCalls("AddInAppResponseListener").size(), 2u);
    EXPECT_EQ(AttributionCalls("SetConsentData").size(), 2u);
    // The first tracker sent a refusal, so true here means the second tracker's answer replaced
    // it.
    EXPECT_TRUE(Attribution::Consent().hasConsentForDataUsage);
}

struct StartFailureCase {
    const char* name;
    std::string appId;
    // Message the simulated SDK throws from its start; the tracker must catch it and put it in its
    // error line.
    std::string initThrows;
    const char* error;  ///< after "[AppsFlyer] - Khởi tạo thất bại: "
};

void PrintTo(const StartFailureCase& c, std::ostream* os) {
    *os << c.name;
}

class AttributionStartFailureTest : public TrackerFixture,
                                    public ::testing::WithParamInterface<StartFailureCase> {};

// A failed start must not leave the tracker half ready: no consent is sent, events do not reach
// the SDK, and the same object can be initialised again once the cause is gone.
TEST_P(AttributionStartFailureTest, IsAnErrorLeavesTheTrackerRefusingAndALaterInitMayStillSucceed) {
    const StartFailureCase& c = GetParam();
    AttributionScript script;
    script.initThrows = c.initThrows;
    Attribution::SetScript(script);
    auto tracker = std::make_shared<Corvane::CRVAppsflyerTrackingManager>();
    tracker->devKey = kDevKey;
    tracker->appId = c.appId;
    tracker->Init(true);
    EXPECT_FALSE(tracker->IsInitialized());
    EXPECT_EQ(
        log.Count(LogLevel::Error, std::string("Corvane | [AppsFlyer] - Khởi tạo thất bại: ") + c.error), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "[AppsFlyer] - Khởi tạo thành công"), 0);
    EXPECT_TRUE(AttributionCalls("SetConsentData").empty());
    tracker->TrackEvent("level_start", {});
    EXPECT_TRUE(AttributionCalls("SendEvent").empty());

    // Restores the default script, and the next line a usable application id, so the retry passes
    // whichever of the two caused the failure.
    Attribution::SetScript({});
    tracker->appId = kAppId;
    tracker->Init(true);
    EXPECT_TRUE(tracker->IsInitialized());
    // The response listeners are registered once, whatever the number of attempts.
    EXPECT_EQ(AttributionCalls("AddRequestResponseListener").size(), 1u);
    EXPECT_EQ(AttributionCalls("AddInAppResponseListener").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, AttributionStartFailureTest,
    ::testing::Values(StartFailureCase{"SdkThrows", kAppId, "no network stack", "no network stack"},
                      StartFailureCase{"NoApplicationId", "", "", "the attribution SDK did not start"}),
    [](const ::testing::TestParamInfo<StartFailureCase>& info) { return std::string(info.param.name); });

TEST_F(TrackerFixture, TheSdksResponsesAreLoggedUntilTheTrackerIsDestroyed) {
    auto tracker = ReadyAppsflyer();
    log.Clear();
    Attribution::RaiseRequestResponse(200, "");
    // A response may carry no status code; the log line then leaves that place blank instead of
    // showing a made-up number.
    Attribution::RaiseInAppResponse(std::nullopt, "timeout");
    // Lets frames pass before the log is read, so a line written a little later than the
    // notification is still seen.
    Engine::Frames(2);
    EXPECT_EQ(
        log.Lines(LogLevel::Info),
        (std::vector<std::string>{"Corvane | [AppsFlyer] - Request Response: Status code: 200, Error: ",
                                  "Corvane | [AppsFlyer] - InApp Response: Status code: , Error: timeout"}));
    // Drops the test's only reference. The removal calls checked next come from the destructor, so
    // a listener that kept the tracker alive would make them fail.
    tracker.reset();
    EXPECT_EQ(AttributionCalls("RemoveRequestResponseListener").size(), 1u);
    EXPECT_EQ(AttributionCalls("RemoveInAppResponseListener").size(), 1u);
    log.Clear();
    Attribution::RaiseRequestResponse(500, "server");
    Attribution::RaiseInAppResponse(404, "gone");
    // Gives a late line the same two frames to appear as above, so the zero count is a fair
    // comparison.
    Engine::Frames(2);
    EXPECT_EQ(log.Count(LogLevel::Info, "[AppsFlyer]"), 0);
}

// The log is not cleared along the way, so the final scan covers the failed start, the good start,
// the tracking calls and the SDK response together.
TEST_F(TrackerFixture, NoLogLineEverHoldsTheDeveloperKey) {
    AttributionScript script;
    script.initThrows = std::string("refused key ") + kDevKey;  // even an SDK message quoting it
    Attribution::SetScript(script);
    auto failing = std::make_shared<Corvane::CRVAppsflyerTrackingManager>();
    failing->devKey = kDevKey;
    failing->appId = kAppId;
    failing->Init(false);
    Attribution::SetScript({});
    auto tracker = ReadyAppsflyer(true);
    tracker->StartTrack();
    tracker->SaveUserId("player");
    tracker->SaveUserProperty(2, "classic");
    tracker->TrackEvent("level_end", {{"score", 120}});
    tracker->TrackAdImpression("unit", {}, "pangle", Corvane::CRVMediationNetwork::ApplovinMax, "USD", 0.01);
    tracker->TrackAdRevenueSdk("unit", {}, "pangle", Corvane::CRVMediationNetwork::ApplovinMax, "USD", 0.01);
    Attribution::RaiseRequestResponse(200, "ok");
    Engine::Frames(2);
    tracker->StopTrack();
    // An empty log would let the loop below pass without checking anything.
    ASSERT_FALSE(log.Entries().empty());
    for (const LogEntry& entry : log.Entries())
        EXPECT_EQ(entry.text.find(kDevKey), std::string::npos) << entry.text;
    // The message must still be logged with the key masked. Dropping it altogether would satisfy
    // the scan above but lose the reason for the failure.
    EXPECT_EQ(log.Count(LogLevel::Error, "[AppsFlyer] - Khởi tạo thất bại: refused key ***"), 1);
}

}  // namespace
