// The simulated remote-configuration service and the platform services' dependency check: answers after
// their latency on the engine's clock, the remote configuration's on its worker thread, the check's on the
// main thread; the server file read at each fetch; activation; values falling back to the defaults.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/engine/MainThread.h"
#include "platform/engine/WallClock.h"
#include "platform/vendor/PlatformServices.h"
#include "platform/vendor/RemoteConfig.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

class RemoteConfigTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RemoteConfig::Reset();
        PlatformServices::Reset();
        // mkdtemp replaces the six X characters in place, so it needs the string's own writable
        // buffer. Each test gets a new folder and cannot see another's server file.
        std::string pattern = (fs::temp_directory_path() / "orchard-remote-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        _server = _folder / "server.json";
        // Only the path is set; no file exists until WriteServer is called, and the case of a
        // missing file relies on that.
        RemoteConfig::SetServerPath(_server);
        // A fixed date makes fetch and throttle times exact, so they can be compared for equality
        // instead of within a tolerance.
        WallClock::Set(DateTime(2025, 3, 10, 7, 0, 0, DateTimeKind::Utc), TimeSpan(0, 0, 0));
    }
    void TearDown() override {
        RemoteConfig::Reset();
        PlatformServices::Reset();
        WallClock::Reset();
        EngineTest::TearDown();
        // With an error code remove_all reports failure instead of throwing, so a folder that
        // cannot be removed does not fail the test.
        std::error_code ignored;
        fs::remove_all(_folder, ignored);
    }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is on disk before the next fetch reads it.
    void WriteServer(const std::string& text) { std::ofstream(_server, std::ios::binary) << text; }

    /// Fetches and runs frames until the continuation ran (or `frames` passed); its task state.
    std::optional<RemoteTaskState> Fetch(double cacheLifetime = 0, int frames = 120) {
        // Shared with the continuation, because the answer may come after this function has given
        // up and returned. A captured local would be gone by then.
        auto answer = std::make_shared<std::optional<RemoteTaskState>>();
        RemoteConfig::FetchAsync(cacheLifetime, [answer](RemoteTaskState state) { *answer = state; });
        // Stops at the frame that brings the answer. 120 frames are two seconds; if nothing came
        // by then the result stays empty.
        RunUntil([answer] { return answer->has_value(); }, frames);
        return *answer;
    }
    /// Activates and runs frames until it answered; whether anything changed.
    bool Activate() {
        auto answer = std::make_shared<std::optional<bool>>();
        RemoteConfig::ActivateAsync([answer](bool changed) { *answer = changed; });
        // An EXPECT, because GoogleTest's ASSERT macros cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(RunUntil([answer] { return answer->has_value(); }, 120));
        // False also when no answer came, in which case the check above has already failed the
        // test.
        return answer->value_or(false);
    }

    fs::path _folder, _server;
};

struct OutcomeCase {
    const char* name;
    RemoteFetchOutcome outcome;
    const char* server;  ///< nullptr: no server file
    // Empty means that no answer comes within the frames Fetch waits.
    std::optional<RemoteTaskState> task;
    // This and the failure reason are compared only when an answer is expected, so they have no
    // effect in the row named Never.
    RemoteLastFetchStatus status;
    RemoteFetchFailureReason reason;
    bool activates;  ///< activation brings the server's value
};

void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << c.name;
}

class FetchOutcomeTest : public RemoteConfigTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(FetchOutcomeTest, EndsAsScriptedAndOnlyASuccessfulFetchBringsValues) {
    const OutcomeCase& c = GetParam();
    if (c.server) WriteServer(c.server);
    RemoteConfigScript script;
    script.outcome = c.outcome;
    RemoteConfig::SetScript(script);
    // The default differs from the server's "4", so the text alone shows where a value came from.
    // No continuation is passed because the answer is not needed.
    RemoteConfig::SetDefaultsAsync({{"start_show_inter", "1"}}, nullptr);

    std::optional<RemoteTaskState> task = Fetch();
    EXPECT_EQ(task, c.task);
    if (c.task) {
        const RemoteConfigInfo info = RemoteConfig::Info();
        EXPECT_EQ(info.lastFetchStatus, c.status);
        EXPECT_EQ(info.lastFetchFailureReason, c.reason);
        if (c.reason == RemoteFetchFailureReason::Throttled) {
            // The end of throttling is counted from the moment of the refused fetch, using the
            // length given in the script.
            EXPECT_EQ(info.throttledEndTime, WallClock::UtcNow().AddSeconds(script.throttleSeconds));
        }
        if (c.status == RemoteLastFetchStatus::Success) {
            EXPECT_EQ(info.fetchTime, WallClock::UtcNow());
        }
    }
    // Activation is tried after a failed fetch as well: it must still answer, report no change and
    // leave the default in place.
    EXPECT_EQ(Activate(), c.activates);
    const RemoteConfigValue value = RemoteConfig::GetValue("start_show_inter");
    EXPECT_EQ(value.text, c.activates ? "4" : "1");
    EXPECT_EQ(value.source, c.activates ? RemoteValueSource::Remote : RemoteValueSource::Default);
}

constexpr const char* kServer = R"({"start_show_inter": "4"})";

// Invalid is the reason whenever no real one applies, success included. The last three rows script
// a success but spoil the file: it is missing, lacks its closing brace or holds an array. Each
// must end like the Error row, with nothing to activate.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, FetchOutcomeTest,
    ::testing::Values(
        OutcomeCase{"Success", RemoteFetchOutcome::Success, kServer, RemoteTaskState::Completed,
                    RemoteLastFetchStatus::Success, RemoteFetchFailureReason::Invalid, true},
        OutcomeCase{"Throttled", RemoteFetchOutcome::Throttled, kServer, RemoteTaskState::Faulted,
                    RemoteLastFetchStatus::Failure, RemoteFetchFailureReason::Throttled, false},
        OutcomeCase{"Error", RemoteFetchOutcome::Error, kServer, RemoteTaskState::Faulted,
                    RemoteLastFetchStatus::Failure, RemoteFetchFailureReason::Error, false},
        OutcomeCase{"Pending", RemoteFetchOutcome::Pending, kServer, RemoteTaskState::Faulted,
                    RemoteLastFetchStatus::Pending, RemoteFetchFailureReason::Invalid, false},
        OutcomeCase{"Cancelled", RemoteFetchOutcome::Cancelled, kServer, RemoteTaskState::Canceled,
                    RemoteLastFetchStatus::Failure, RemoteFetchFailureReason::Invalid, false},
        OutcomeCase{"Never", RemoteFetchOutcome::Never, kServer, std::nullopt, RemoteLastFetchStatus::Pending,
                    RemoteFetchFailureReason::Invalid, false},
        OutcomeCase{"MissingServerFile", RemoteFetchOutcome::Success, nullptr, RemoteTaskState::Faulted,
                    RemoteLastFetchStatus::Failure, RemoteFetchFailureReason::Error, false},
        OutcomeCase{"MalformedServerFile", RemoteFetchOutcome::Success, R"({"start_show_inter": "4")",
                    RemoteTaskState::Faulted, RemoteLastFetchStatus::Failure, RemoteFetchFailureReason::Error,
                    false},
        OutcomeCase{"ServerFileNotAnObject", RemoteFetchOutcome::Success, R"(["start_show_inter", "4"])",
                    RemoteTaskState::Faulted, RemoteLastFetchStatus::Failure, RemoteFetchFailureReason::Error,
                    false}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigTest, ServerStringsAreTextsAndOtherValuesTheirCompactJson) {
    // The spaces inside "record" and the line break between members are there to show that nested
    // values are written out again in compact form and not copied from the file.
    WriteServer(R"({"cap": "30", "empty": "", "record": { "A": 1, "B": [true, "x"] }, "number": 12.5,
                    "flag": false, "none": null})");
    ASSERT_EQ(Fetch(), RemoteTaskState::Completed);
    ASSERT_TRUE(Activate());
    const std::pair<const char*, const char*> expected[] = {
        {"cap", "30"},      {"empty", ""},     {"record", R"({"A":1,"B":[true,"x"]})"},
        {"number", "12.5"}, {"flag", "false"}, {"none", "null"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(RemoteConfig::GetValue(e.first).text, e.second) << e.first;
    // Neither the server nor the defaults know this key, which is a third source beside Remote and
    // Default.
    EXPECT_EQ(RemoteConfig::GetValue("unknown").source, RemoteValueSource::Static);
}

TEST_F(RemoteConfigTest, AnswersComeOnTheWorkerAfterTheirLatencyAndTheFrameWaitsForThem) {
    WriteServer(kServer);
    RemoteConfigScript script;
    // 0.5 s at 60 frames a second is 30 frames, so 29 frames must bring nothing and the next one
    // the answer.
    script.fetchLatencySeconds = 0.5;
    RemoteConfig::SetScript(script);
    std::atomic<int> answeredAtFrame{-1};
    // Both start at the value that would fail, so the checks pass only if the continuation really
    // ran and set them.
    std::atomic<bool> onWorker{false}, onMain{true};
    const int start = Time::frameCount();
    RemoteConfig::FetchAsync(0, [&](RemoteTaskState) {
        onWorker = RemoteConfig::IsWorkerThread();
        onMain = MainThread::IsMainThread();
        answeredAtFrame = Time::frameCount() - start;
    });
    for (int i = 0; i < 29; ++i)
        Engine::Frame();
    EXPECT_EQ(answeredAtFrame.load(), -1) << "answered before its latency";
    Engine::Frame();
    // The count is read inside the continuation. It already shows 30, so the answer belongs to
    // that frame, and the frame does not end before the worker has finished.
    EXPECT_EQ(answeredAtFrame.load(), 30) << "0.5 s at 60 frames a second, raised at that frame's start";
    EXPECT_TRUE(onWorker.load());
    EXPECT_FALSE(onMain.load());
}

TEST_F(RemoteConfigTest, ServerIsReadAtEachFetchUnlessTheCacheIsYoung) {
    WriteServer(R"({"cap": "10"})");
    ASSERT_EQ(Fetch(), RemoteTaskState::Completed);
    ASSERT_TRUE(Activate());
    WriteServer(R"({"cap": "20"})");
    // The last fetch is far younger than 3600 seconds, so the new file is not read. The task still
    // completes, so completion alone does not mean new values.
    ASSERT_EQ(Fetch(3600), RemoteTaskState::Completed);
    EXPECT_FALSE(Activate()) << "a fetch inside the cache lifetime brings nothing new";
    EXPECT_EQ(RemoteConfig::GetValue("cap").text, "10");
    // A lifetime of 0 accepts no cached answer, so the file is read again and "20" arrives.
    ASSERT_EQ(Fetch(0), RemoteTaskState::Completed);
    EXPECT_TRUE(Activate());
    EXPECT_EQ(RemoteConfig::GetValue("cap").text, "20");
    const std::vector<std::string> calls = RemoteConfig::Calls();
    // Three fetches and three activations taking turns; reading values is not recorded. Index 0
    // shows the helper's default lifetime of 0, written with two decimals.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0], "FetchAsync 0.00");
    EXPECT_EQ(calls[2], "FetchAsync 3600.00");
}

TEST_F(RemoteConfigTest, ResetDropsAnAnswerStillDue) {
    WriteServer(kServer);
    bool answered = false;
    RemoteConfig::FetchAsync(0, [&](RemoteTaskState) { answered = true; });
    // Starting the engine again has to drop the waiting answer, just as a reset of the service
    // does.
    Engine::Init({});
    // The condition is never true, so all 120 frames run, giving a surviving answer two seconds to
    // show itself.
    RunUntil([] { return false; }, 120);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(RemoteConfig::Calls().empty());
}

struct CheckCase {
    // More than a label: the test also expects StatusName to return exactly this text.
    const char* name;
    DependencyStatus status;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class DependencyCheckTest : public RemoteConfigTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(DependencyCheckTest, AnswersTheScriptedStatusOnceOnTheMainThreadAfterItsLatency) {
    PlatformServicesScript script;
    script.status = GetParam().status;
    // 0.25 s are 15 frames at 60 a second. The loop below stops after 14, one frame before the
    // answer is due.
    script.latencySeconds = 0.25;
    PlatformServices::SetScript(script);
    std::vector<DependencyStatus> answers;
    bool onMain = false;
    PlatformServices::CheckAndFixDependenciesAsync([&](DependencyStatus status) {
        answers.push_back(status);
        onMain = MainThread::IsMainThread();
    });
    for (int i = 0; i < 14; ++i)
        Engine::Frame();
    EXPECT_TRUE(answers.empty());
    // Goes on for all 60 frames even after the answer has come, so a second answer would be caught
    // by the size check.
    RunUntil([] { return false; }, 60);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], GetParam().status);
    EXPECT_TRUE(onMain);
    EXPECT_EQ(PlatformServices::Checks(), 1);
    EXPECT_EQ(PlatformServices::StatusName(answers[0]), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, DependencyCheckTest,
    ::testing::Values(CheckCase{"Available", DependencyStatus::Available},
                      CheckCase{"UnavailableMissing", DependencyStatus::UnavailableMissing},
                      CheckCase{"UnavailableUpdating", DependencyStatus::UnavailableUpdating}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

}  // namespace
