// The social bootstrap and login: each way the social SDK's start can go (already up, succeeds, fails,
// throws, never ends) and each answer of a login (none, cancelled, an error text, a token, not logged in),
// before and after Init. The access token never reaches the log.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "sdk/platform/CRVFacebookManager.h"
#include "tests/sdk/platform/PlatformFixture.h"

namespace {

using Corvane::CRVFacebookManager;

constexpr const char* kTag = "Corvane | [FacebookManager] - ";

std::vector<std::string> Operations() {
    std::vector<std::string> ops;
    for (const VendorCall& call : Social::Calls()) ops.push_back(call.operation);
    return ops;
}

struct StartCase {
    const char* name;
    SocialScript script;
    std::vector<std::string> calls;  ///< completion and event, in order, once the start has ended
    LogLevel level;
    std::string line;  ///< the manager's line of that level (after the tag)
    bool inited;
    bool initing;
    std::vector<std::string> operations;
};

SocialScript Script(bool already, int frames, bool succeeds, std::string throws = {}) {
    SocialScript script;
    script.alreadyInitialized = already;
    script.startFrames = frames;
    script.startSucceeds = succeeds;
    script.initThrows = std::move(throws);
    return script;
}

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class FacebookStartTest : public PlatformTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(FacebookStartTest, TheStartEndsAsTheSocialSdkDoesAndTheEventComesLast) {
    const StartCase& c = GetParam();
    Social::SetScript(c.script);
    std::shared_ptr<CRVFacebookManager> manager = CRVFacebookManager::SharedInstance();
    std::vector<std::string> calls;
    manager->OnFacebookInitializationEvent([&calls](bool inited) { calls.push_back("event(" + Flag(inited) + ")"); });
    manager->Init([&calls](bool ok, const std::optional<std::string>& error) {
        calls.push_back("init(" + Flag(ok) + "," + Text(error) + ")");
    });
    Engine::Frames(30);
    EXPECT_EQ(calls, c.calls);
    if (c.line.empty())
        EXPECT_FALSE(log.Contains(kTag));
    else
        EXPECT_EQ(log.Count(c.level, std::string(kTag) + c.line), 1) << c.line;
    EXPECT_EQ(manager->IsInited(), c.inited);
    EXPECT_EQ(manager->IsIniting(), c.initing);
    EXPECT_EQ(Operations(), c.operations);

    // Another Init: initialised succeeds at once, a start under way is busy, a failed one starts again.
    calls.clear();
    manager->OnFacebookInitializationEvent(nullptr);
    Social::SetScript(Script(false, 3, true));
    manager->Init([&calls](bool ok, const std::optional<std::string>& error) {
        calls.push_back("again(" + Flag(ok) + "," + Text(error) + ")");
    });
    if (c.inited)
        EXPECT_EQ(calls, std::vector<std::string>{"again(true,none)"});
    else if (c.initing)
        EXPECT_EQ(calls, std::vector<std::string>{"again(false,\"Đang khởi tạo, vui lòng đợi\")"});
    else {
        EXPECT_TRUE(calls.empty());
        ASSERT_TRUE(RunUntil([&] { return !calls.empty(); }, 30));
        EXPECT_EQ(calls, std::vector<std::string>{"again(true,none)"});
        EXPECT_TRUE(manager->IsInited());
    }
}

INSTANTIATE_TEST_SUITE_P(
    SocialStarts, FacebookStartTest,
    ::testing::Values(
        StartCase{"AlreadyInitialised", Script(true, 1, true), {"init(true,none)", "event(true)"}, LogLevel::Info,
                  "Đã sẵn sàng: Kích hoạt ứng dụng", true, false, {"ActivateApp"}},
        StartCase{"Succeeds", Script(false, 3, true), {"init(true,none)", "event(true)"}, LogLevel::Info,
                  "Khởi tạo thành công: Facebook SDK đã sẵn sàng", true, false,
                  {"Init", "ActivateApp"}},
        StartCase{"Fails", Script(false, 3, false), {"init(false,\"Không thể khởi tạo Facebook SDK\")", "event(false)"},
                  LogLevel::Error, "Khởi tạo thất bại: Không thể khởi tạo Facebook SDK!", false, false,
                  {"Init"}},
        StartCase{"Throws", Script(false, 1, true, "social start exploded"),
                  {"init(false,\"social start exploded\")", "event(false)"}, LogLevel::Error,
                  "Khởi tạo thất bại: social start exploded", false, false, {"Init"}},
        StartCase{"NeverEnds", Script(false, -1, true), {}, LogLevel::Info, "", false, true,
                  {"Init"}}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

struct LoginCase {
    const char* name;
    SocialLoginOutcome outcome;
    std::string call;  ///< the completion as text
    LogLevel level;
    std::string line;  ///< the start of the manager's outcome line (after the tag)
};

void PrintTo(const LoginCase& c, std::ostream* os) {
    *os << c.name;
}

class FacebookLoginTest : public PlatformTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(FacebookLoginTest, EachLoginAnswerReachesTheCompletionAndNoTokenTheLog) {
    const LoginCase& c = GetParam();
    SocialScript script;
    script.login = c.outcome;
    script.loginError = "network is down";
    script.accessToken = "EAAB-access-token-9931";
    Social::SetScript(script);
    std::shared_ptr<CRVFacebookManager> manager = CRVFacebookManager::SharedInstance();
    manager->Init(nullptr);
    ASSERT_TRUE(RunUntil([&] { return manager->IsInited(); }, 30));
    std::vector<std::string> calls;
    manager->Login([&calls](bool ok, const std::optional<std::string>& token, const std::optional<std::string>& error) {
        calls.push_back(Flag(ok) + "," + Text(token) + "," + Text(error));
    });
    EXPECT_EQ(log.Count(LogLevel::Info, std::string(kTag) + "Bắt đầu đăng nhập: Đang thực hiện Facebook Login"), 1);
    ASSERT_TRUE(RunUntil([&] { return !calls.empty(); }, 30));
    EXPECT_EQ(calls, std::vector<std::string>{c.call});
    int outcomeLines = 0;
    for (const std::string& line : log.Lines(c.level))
        outcomeLines += line.rfind(std::string(kTag) + c.line, 0) == 0 ? 1 : 0;
    EXPECT_EQ(outcomeLines, 1);
    EXPECT_FALSE(log.Contains("EAAB-access-token-9931"));
    std::vector<std::vector<std::string>> logins;
    for (const VendorCall& call : Social::Calls())
        if (call.operation == "LogInWithReadPermissions") logins.push_back(call.arguments);
    EXPECT_EQ(logins, std::vector<std::vector<std::string>>{{"public_profile"}});
}

INSTANTIATE_TEST_SUITE_P(
    SocialLogins, FacebookLoginTest,
    ::testing::Values(
        LoginCase{"NoResult", SocialLoginOutcome::None, "false,none,\"Đăng nhập bị hủy hoặc lỗi không xác định\"",
                  LogLevel::Error, "Đăng nhập thất bại: Đăng nhập bị hủy hoặc lỗi không xác định"},
        LoginCase{"CancelledWithoutText", SocialLoginOutcome::Cancelled,
                  "false,none,\"Đăng nhập bị hủy hoặc lỗi không xác định\"", LogLevel::Error,
                  "Đăng nhập thất bại: Đăng nhập bị hủy hoặc lỗi không xác định"},
        LoginCase{"ErrorText", SocialLoginOutcome::Error, "false,none,\"network is down\"", LogLevel::Error,
                  "Đăng nhập thất bại: network is down"},
        LoginCase{"Token", SocialLoginOutcome::Token, "true,\"EAAB-access-token-9931\",none", LogLevel::Info,
                  "Đăng nhập thành công"},
        LoginCase{"NotLoggedIn", SocialLoginOutcome::NotLoggedIn, "false,none,\"Không thể xác thực người dùng\"",
                  LogLevel::Error, "Đăng nhập thất bại: Không thể xác thực người dùng!"}),
    [](const ::testing::TestParamInfo<LoginCase>& info) { return std::string(info.param.name); });

TEST_F(PlatformTest, AFacebookLoginBeforeInitIsRefusedWithoutAskingTheSocialSdk) {
    std::vector<std::string> calls;
    CRVFacebookManager::SharedInstance()->Login(
        [&calls](bool ok, const std::optional<std::string>& token, const std::optional<std::string>& error) {
            calls.push_back(Flag(ok) + "," + Text(token) + "," + Text(error));
        });
    EXPECT_EQ(calls, std::vector<std::string>{"false,none,\"Facebook SDK chưa được khởi tạo\""});
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Corvane | [FacebookManager] - Chưa khởi tạo: Vui lòng gọi Init trước khi đăng nhập!"),
              1);
    EXPECT_TRUE(Social::Calls().empty());
}

}  // namespace
