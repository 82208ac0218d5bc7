// How the read goes on whatever the fetch does: each outcome's lines, the defaults when nothing new came,
// the time-out of a fetch that never finishes, and the platform services' dependency check (queued
// callers, a failed check that still lets the fetch be tried).
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/services/remote_config/RemoteTestFixture.h"

namespace servicestest {
namespace {

struct OutcomeCase {
    const char* name;
    RemoteFetchOutcome outcome;
    const char* server;  ///< nullptr: no server file
    /// The fetch's lines after the task line, as the formatter writes them ("" for the throttled time).
    std::vector<std::string> lines;
    bool serverValues;  ///< the values read are the server's
};

void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << c.name;
}

class RemoteOutcomeTest : public RemoteTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(RemoteOutcomeTest, TheReadFinishesWithTheValuesTheServiceHolds) {
    const OutcomeCase& c = GetParam();
    if (c.server) WriteServer(c.server);
    RemoteConfigScript script;
    script.outcome = c.outcome;
    RemoteConfig::SetScript(script);
    FirebaseRemote* remote = MakeRemote();
    ASSERT_TRUE(RunUntilRead());
    EXPECT_TRUE(remote->IsFirebaseFetchCompleted());

    std::vector<std::string> lines = RemoteLines();
    ASSERT_GE(lines.size(), c.lines.size());
    lines.resize(c.lines.size());
    std::vector<std::string> expected = c.lines;
    for (size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] == "Fetch throttled until ")
            expected[i] += RemoteConfig::Info().throttledEndTime.ToString();
        // A record line is matched up to its key.
        if (expected[i].rfind(" FirebaseRemote", 0) == 0) lines[i] = lines[i].substr(0, expected[i].size());
    }
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(remote->inter_capping_time(), c.serverValues ? "45" : "30");
    EXPECT_EQ(remote->GetApiInfor().UseGDPR, c.serverValues);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Fetch did not finish"), 0);
}

const std::string kRecordLine = " FirebaseRemote - key ApiInfor:";

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RemoteOutcomeTest,
    ::testing::Values(
        OutcomeCase{
            "Success", RemoteFetchOutcome::Success, kFullServer, {"Fetch completed successfully!"}, true},
        OutcomeCase{"Throttled",
                    RemoteFetchOutcome::Throttled,
                    kFullServer,
                    {"Fetch encountered an error.", "Fetch throttled until "},
                    false},
        OutcomeCase{"Error",
                    RemoteFetchOutcome::Error,
                    kFullServer,
                    {"Fetch encountered an error.", "Fetch failed for unknown reason"},
                    false},
        OutcomeCase{"Pending",
                    RemoteFetchOutcome::Pending,
                    kFullServer,
                    {"Fetch encountered an error.", "Latest Fetch call still pending."},
                    false},
        OutcomeCase{"CancelledSaysNothingMore",
                    RemoteFetchOutcome::Cancelled,
                    kFullServer,
                    {"Fetch canceled.", kRecordLine},
                    false},
        OutcomeCase{"MissingServerFile",
                    RemoteFetchOutcome::Success,
                    nullptr,
                    {"Fetch encountered an error.", "Fetch failed for unknown reason"},
                    false},
        OutcomeCase{"MalformedServerFile",
                    RemoteFetchOutcome::Success,
                    R"({"inter_capping_time": "45", "ApiInfor": {"UseGDPR": true})",
                    {"Fetch encountered an error.", "Fetch failed for unknown reason"},
                    false}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

TEST_F(RemoteTest, AFetchThatNeverFinishesIsGivenUpAfterTenSecondsForTheDefaults) {
    WriteServer(kFullServer);
    RemoteConfigScript never;
    never.outcome = RemoteFetchOutcome::Never;
    RemoteConfig::SetScript(never);
    FirebaseRemote* remote = MakeRemote();
    // The wait starts at 1 s; ten real seconds later the run goes on.
    ASSERT_FALSE(RunUntil([] { return FirebaseRemote::IsFirebaseGetDataCompleted.load(); }, 645));
    EXPECT_LT(Time::realtimeSinceStartup(), 11.0f);
    ASSERT_TRUE(RunUntilRead(30));
    EXPECT_GE(Time::realtimeSinceStartup(), 11.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Tag Loomkit log Fetch did not finish within 10 s; the run goes on with "
                        "the defaults."),
              1);
    EXPECT_EQ(remote->inter_capping_time(), "30");
    EXPECT_EQ(remote->GetStoreConfig().ForceUpdate, remote->Defaults().storeConfig.ForceUpdate);
}

TEST_F(RemoteTest, AFetchFinishingAfterItWasGivenUpChangesNothing) {
    WriteServer(kFullServer);
    RemoteConfigScript late;
    late.fetchLatencySeconds = 15;
    RemoteConfig::SetScript(late);
    FirebaseRemote* remote = MakeRemote();
    ASSERT_TRUE(RunUntilRead(720));
    RunUntil([] { return false; }, 420);
    EXPECT_EQ(Count(RemoteConfig::Calls(), "ActivateAsync"), 1) << "the late fetch was answered";
    EXPECT_EQ(log.Count(LogLevel::Info, "The fetch finished after it was given up"), 1);
    EXPECT_EQ(remote->inter_capping_time(), "30");
    EXPECT_TRUE(FirebaseRemote::IsFirebaseGetDataCompleted);
}

TEST_F(RemoteTest, AFailedDependencyCheckStillCallsBackAndTheFetchIsTried) {
    WriteServer(kFullServer);
    PlatformServicesScript failing;
    failing.status = DependencyStatus::UnavailableMissing;
    PlatformServices::SetScript(failing);
    FirebaseRemote* remote = MakeRemote();
    ASSERT_TRUE(RunUntilRead());
    EXPECT_EQ(log.Count(LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableMissing"),
              1);
    EXPECT_FALSE(FirebaseInstance::HasInstance());
    EXPECT_EQ(Count(RemoteConfig::Calls(), "FetchAsync"), 1);
    EXPECT_EQ(remote->inter_capping_time(), "45");
}

TEST_F(RemoteTest, CallersDuringACheckAreQueuedAndCalledOnceAfterIt) {
    std::vector<std::string> called;
    FirebaseInstance::CheckAndTryInit([&] { called.push_back("analytics"); });
    FirebaseInstance::CheckAndTryInit([] { throw std::runtime_error("a caller that throws"); });
    FirebaseInstance::CheckAndTryInit([&] { called.push_back("remote"); });
    EXPECT_TRUE(called.empty()) << "answered before the check";
    EXPECT_EQ(PlatformServices::Checks(), 1);
    ASSERT_TRUE(RunUntil([&] { return called.size() == 2; }, 60));
    EXPECT_EQ(called, (std::vector<std::string>{"analytics", "remote"}));
    EXPECT_EQ(log.Count(LogLevel::Exception, "a caller that throws"), 1);
    EXPECT_TRUE(FirebaseInstance::HasInstance());
    FirebaseInstance::CheckAndTryInit([&] { called.push_back("late"); });
    EXPECT_EQ(called.back(), "late") << "once the app exists a caller is answered at once";
    EXPECT_EQ(PlatformServices::Checks(), 1);
    RunUntil([] { return false; }, 60);
    EXPECT_EQ(called.size(), 3u);
}

TEST_F(RemoteTest, AfterAFailedCheckTheNextCallerStartsANewOne) {
    PlatformServicesScript failing;
    failing.status = DependencyStatus::UnavailableUpdating;
    PlatformServices::SetScript(failing);
    int calls = 0;
    FirebaseInstance::CheckAndTryInit([&] { ++calls; });
    ASSERT_TRUE(RunUntil([&] { return calls == 1; }, 60));
    PlatformServices::SetScript(PlatformServicesScript{});
    FirebaseInstance::CheckAndTryInit([&] { ++calls; });
    EXPECT_EQ(PlatformServices::Checks(), 2);
    ASSERT_TRUE(RunUntil([&] { return calls == 2; }, 60));
    EXPECT_TRUE(FirebaseInstance::HasInstance());
}

TEST_F(RemoteTest, ANewEngineForgetsACheckThatCanNoLongerAnswer) {
    int calls = 0;
    FirebaseInstance::CheckAndTryInit([&] { ++calls; });
    Engine::Init({});  // drops the pending answer
    FirebaseInstance::CheckAndTryInit([&] { ++calls; });
    EXPECT_EQ(PlatformServices::Checks(), 1) << "a fresh check after the reset";
    ASSERT_TRUE(RunUntil([&] { return calls == 1; }, 60));
    RunUntil([] { return false; }, 30);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace servicestest
