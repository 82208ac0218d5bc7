// The run's defaults of the simulated SDK: the shipped file, a file with units of its own, and files that
// are missing or malformed (the built-in answers, one log line).
#include <filesystem>
#include <fstream>

#include "platform/storage/Resources.h"
#include "platform/vendor/MediationRunDefaults.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/platform/vendor/MediationTestSupport.h"

namespace {

// Checks how the simulated SDK takes its starting answers from a JSON file in the assets folder.
// The fixture remembers the shipped assets root, lets a test point the root at a temporary folder,
// and puts it back afterwards, because the root is shared by whatever runs next. Tests load the
// defaults, request an interstitial and compare the events heard within a given time. The
// parameterised suite feeds broken files through the same path and expects one log line and the
// built-in behaviour.
class RunDefaultsTest : public MediationTest {
protected:
    void SetUp() override {
        MediationTest::SetUp();
        shipped = Resources::Root();
    }
    // The root is restored before the base tear-down and while the temporary folder member still
    // exists.
    void TearDown() override {
        Resources::SetRoot(shipped);
        MediationTest::TearDown();
    }
    /// Uses a fresh assets folder holding `text` as the defaults file (none for nullptr).
    void UseFile(const char* text) {
        // The root moves even when no file is written, so the nullptr case finds an empty folder
        // and not the shipped file.
        Resources::SetRoot(folder.Path());
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before anything reads it.
        if (text) std::ofstream(folder.File("mediation-simulator.json")) << text;
    }
    /// What the subscribers of a unit's interstitial see within `seconds`.
    std::vector<std::string> LoadAndWatch(const std::string& unit, double seconds) {
        // Only the journal is cleared, not the loads in flight: an answer to an earlier load that
        // falls due within this window is returned too.
        journal.Clear();
        MediationSdk::LoadInterstitial(unit);
        RunSeconds(seconds);
        return journal.Texts();
    }
    std::filesystem::path shipped;
    RenderTempFolder folder;
};

struct BadFileCase {
    const char* name;
    const char* text;  ///< nullptr: no file at all
    LogLevel level;
    // A fragment the log line must contain, not the whole line.
    const char* logged;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadFileCase; failures then show the case's name.
void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

class BadRunDefaultsTest : public RunDefaultsTest, public ::testing::WithParamInterface<BadFileCase> {};

}  // namespace

TEST_F(RunDefaultsTest, TheShippedFileFillsEveryUnitAfterOneSecondAndWatchesFive) {
    MediationRunDefaults defaults;
    std::string error;
    const std::optional<std::string> text = Resources::LoadText("mediation-simulator", ".json");
    ASSERT_TRUE(text.has_value());
    ASSERT_TRUE(ParseMediationRunDefaults(*text, defaults, error)) << error;
    EXPECT_TRUE(defaults.defaultUnit.fill);
    EXPECT_DOUBLE_EQ(defaults.defaultUnit.latencySeconds, 1.0);
    EXPECT_DOUBLE_EQ(defaults.defaultUnit.watchSeconds, 5.0);
    EXPECT_EQ(defaults.init.outcome, MediationInitScript::Outcome::Succeed);
    EXPECT_DOUBLE_EQ(defaults.init.latencySeconds, 1.0);
    EXPECT_EQ(defaults.init.userGeography, MediationConsentFlowUserGeography::Other);

    MediationSdk::LoadRunDefaults();
    EXPECT_TRUE(log.Entries().empty());
    Listen(MediationAdFormat::Interstitial);
    // 59 frames of 1/60 s stop one frame short of the one-second latency, so nothing has been
    // heard yet.
    EXPECT_EQ(LoadAndWatch("any", 59.0 / 60), std::vector<std::string>{});
    // The load of "any" is still pending from the line before, so this window brings two answers:
    // its own and that of "other".
    EXPECT_EQ(LoadAndWatch("other", 1), (std::vector<std::string>{"Loaded", "Loaded"}));
}

TEST_F(RunDefaultsTest, AFileCanScriptTheInitialisationAndUnitsOfItsOwn) {
    // "full" is not listed and so follows defaultUnit. "empty" gives no latency, yet it is
    // answered within 0.5 s below, so a listed unit takes what it leaves out from defaultUnit.
    UseFile(R"({"init": {"outcome": "never"},
                "defaultUnit": {"latencySeconds": 0.5, "networkName": "Files"},
                "units": {"empty": {"fill": false, "errorCode": 7, "errorMessage": "Nothing"}}})");
    MediationSdk::LoadRunDefaults();
    EXPECT_TRUE(log.Entries().empty());
    std::vector<MediationAdEvent> events;
    Listen(MediationAdFormat::Interstitial, &events);
    MediationSdk::InitializeSdk();
    EXPECT_EQ(LoadAndWatch("full", 0.5), std::vector<std::string>{"Loaded"});
    EXPECT_EQ(LoadAndWatch("empty", 0.5), std::vector<std::string>{"LoadFailed"});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].adInfo->networkName, "Files");
    EXPECT_EQ(events[1].error->code, 7);
    EXPECT_EQ(events[1].error->message, "Nothing");
    // Long after the loads were answered the SDK is still not initialised, which is what the
    // outcome "never" asks for.
    RunSeconds(5);
    EXPECT_FALSE(MediationSdk::IsInitialized());
    MediationRunDefaults read;
    std::string error;
    ASSERT_TRUE(ParseMediationRunDefaults(R"({"init": {"userGeography": "gdpr"}})", read, error)) << error;
    EXPECT_EQ(read.init.userGeography, MediationConsentFlowUserGeography::Gdpr);
}

TEST_P(BadRunDefaultsTest, TheBuiltInAnswersStandWithOneLogLine) {
    // Scripts set before are replaced by the built-in ones too.
    MediationUnitScript failing;
    // A unit that fails to fill makes the final check telling: had this script survived the bad
    // file, the load would end in LoadFailed instead of Loaded.
    failing.fill = false;
    MediationSdk::SetDefaultUnitScript(failing);
    UseFile(GetParam().text);
    // Cleared right before the call, so the count of one covers LoadRunDefaults alone.
    log.Clear();
    MediationSdk::LoadRunDefaults();
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, GetParam().level);
    EXPECT_TRUE(log.Contains(GetParam().logged)) << log.Entries()[0].text;
    EXPECT_TRUE(log.Contains("the built-in answers are used"));
    Listen(MediationAdFormat::Interstitial);
    EXPECT_EQ(LoadAndWatch("unit", 1), std::vector<std::string>{"Loaded"});
}

// A missing file is only a warning, while a file that is present but wrong is an error. For a
// wrong value the expected text is its path in the file: 1.5 as the reward amount of unit "a" is
// reported as units.a.rewardAmount. The case name becomes part of the test name, so it may hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Files, BadRunDefaultsTest,
    ::testing::Values(
        BadFileCase{"Missing", nullptr, LogLevel::Warning, "no run defaults"},
        BadFileCase{"NotJson", "{ \"init\": ", LogLevel::Error, "unreadable"},
        BadFileCase{"NotAnObject", "[1, 2]", LogLevel::Error, "expected a JSON object"},
        BadFileCase{"WrongType", R"({"defaultUnit": {"fill": "yes"}})", LogLevel::Error, "defaultUnit.fill"},
        BadFileCase{"NegativeLatency", R"({"defaultUnit": {"latencySeconds": -1}})", LogLevel::Error,
                    "latencySeconds"},
        BadFileCase{"EndlessWatch", R"({"defaultUnit": {"watchSeconds": "Infinity"}})", LogLevel::Error,
                    "watchSeconds"},
        BadFileCase{"UnknownOutcome", R"({"init": {"outcome": "maybe"}})", LogLevel::Error, "init.outcome"},
        BadFileCase{"UnknownGeography", R"({"init": {"userGeography": "eu"}})", LogLevel::Error,
                    "init.userGeography"},
        BadFileCase{"UnitsNotAnObject", R"({"units": [1]})", LogLevel::Error, "units"},
        BadFileCase{"BadUnit", R"({"units": {"a": {"rewardAmount": 1.5}}})", LogLevel::Error,
                    "units.a.rewardAmount"}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });
