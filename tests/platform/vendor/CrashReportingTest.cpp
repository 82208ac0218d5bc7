// The simulated crash-reporting SDK: one report per exception the engine logs, carrying the fatal
// switch's state at that moment and the logging thread; other log lines make no report.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/MainThread.h"
#include "platform/vendor/CrashReporting.h"
#include "tests/support/EngineTest.h"

namespace {

// Checks which engine log lines become crash reports and what each report carries. The fixture
// resets the reporter after the base set-up, so each test starts from an empty list and a switch
// that is off. A test then logs exceptions directly, from a hook, from posted work or from another
// thread, and afterwards reads the reports back in the order they were made. The last test relies
// on the engine start alone to clear the reporter.
class CrashReportingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CrashReporting::Reset();
    }
};

TEST_F(CrashReportingTest, ReportsEachLoggedExceptionWithTheSwitchAsItWasThen) {
    Debug::LogException(std::runtime_error("before the switch"));
    CrashReporting::SetReportUncaughtExceptionsAsFatal(true);
    // The throw has to end up in the log rather than leave SafeCall: it is the second report and
    // the only one made while the switch is on.
    SafeCall([] { throw std::logic_error("thrown by a hook"); });
    Debug::LogError("an error line is not an exception");
    Debug::LogWarning("nor a warning");
    Debug::Log("nor an info line");
    CrashReporting::SetReportUncaughtExceptionsAsFatal(false);
    // An exception holding an int has no what() text, so for this third report only its existence
    // and its flag are checked.
    Debug::LogException(std::make_exception_ptr(42));

    const std::vector<CrashReport> reports = CrashReporting::Reports();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_NE(reports[0].text.find("before the switch"), std::string::npos);
    EXPECT_FALSE(reports[0].fatal);
    EXPECT_NE(reports[1].text.find("thrown by a hook"), std::string::npos);
    EXPECT_TRUE(reports[1].fatal);
    EXPECT_FALSE(reports[2].fatal);
    EXPECT_EQ(CrashReporting::Calls(),
              (std::vector<std::string>{"SetReportUncaughtExceptionsAsFatal true",
                                        "SetReportUncaughtExceptionsAsFatal false"}));
}

TEST_F(CrashReportingTest, ReportsAnExceptionThrownByMainThreadWorkAndOneLoggedOnAnotherThread) {
    CrashReporting::SetReportUncaughtExceptionsAsFatal(true);
    MainThread::Post([] { throw std::runtime_error("posted work failed"); });
    // Posted work runs inside the frame, and its exception is logged there instead of reaching the
    // test.
    Engine::Frame();
    std::thread other([] { Debug::LogException(std::runtime_error("elsewhere")); });
    // Joining before the reports are read guarantees that the second one is there and comes after
    // the posted work's.
    other.join();

    const std::vector<CrashReport> reports = CrashReporting::Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].text.find("posted work failed"), std::string::npos);
    EXPECT_EQ(reports[0].thread, VendorThread::Main);
    EXPECT_EQ(reports[1].thread, VendorThread::Other);
}

TEST_F(CrashReportingTest, TheNextEngineStartForgetsTheSwitchAndTheReports) {
    CrashReporting::SetReportUncaughtExceptionsAsFatal(true);
    Debug::LogException(std::runtime_error("x"));
    Engine::Shutdown();
    Engine::Init({});
    EXPECT_FALSE(CrashReporting::ReportUncaughtExceptionsAsFatal());
    EXPECT_TRUE(CrashReporting::Reports().empty());
    EXPECT_TRUE(CrashReporting::Calls().empty());
    Debug::LogException(std::runtime_error("after"));
    EXPECT_EQ(CrashReporting::Reports().size(), 1u) << "still watching the log";
}

}  // namespace
