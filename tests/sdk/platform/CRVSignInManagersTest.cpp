// The Google and Apple sign-in managers: in a simulated sign-in build, placeholders only after Init; with
// the simulation off, "not available" for both Init and Login. The client ids come from the configuration.
// The activity-result handler passes its three values to the sign-in plug-in in order.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "sdk/platform/CRVAndroidActivityResultHandler.h"
#include "tests/sdk/platform/PlatformFixture.h"

namespace {

using Corvane::CRVAppleManager;
using Corvane::CRVGoogleManager;

/// One sign-in manager driven through text: Init, Login, the listener and the availability switch.
struct SignInCase {
    const char* name;
    std::function<void(std::vector<std::string>&)> init;
    std::function<void(std::vector<std::string>&)> login;
    std::function<void(std::vector<std::string>&)> listen;
    std::function<bool()> inited;
    std::function<void(bool)> forceUnavailable;
    std::string refusedLogin;  ///< the login's answer before Init
    std::string refusedLine;   ///< the warning before Init
    std::string startLine;     ///< the simulation's start warning
    std::string againLine;     ///< the warning of a second Init
    std::string login_;        ///< the simulated login's answer
    std::string loginLine;     ///< the simulated login's information line
    std::string unavailable;   ///< the "not available" text
};

std::string Text(const std::optional<std::string>& text) {
    return text ? "\"" + *text + "\"" : "none";
}
std::string Flag(bool flag) {
    return flag ? "true" : "false";
}

SignInCase Google() {
    SignInCase c;
    c.name = "Google";
    c.init = [](std::vector<std::string>& out) {
        CRVGoogleManager::SharedInstance()->Init([&out](bool ok, const std::optional<std::string>& e) {
            out.push_back("init(" + Flag(ok) + "," + Text(e) + ")");
        });
    };
    c.login = [](std::vector<std::string>& out) {
        CRVGoogleManager::SharedInstance()->Login([&out](bool ok, const std::optional<std::string>& user,
                                                         const std::optional<std::string>& token,
                                                         const std::optional<std::string>& e) {
            out.push_back("login(" + Flag(ok) + "," + Text(user) + "," + Text(token) + "," + Text(e) + ")");
        });
    };
    c.listen = [](std::vector<std::string>& out) {
        CRVGoogleManager::SharedInstance()->OnGoogleInitializationEvent(
            [&out](bool inited) { out.push_back("event(" + Flag(inited) + ")"); });
    };
    c.inited = [] { return CRVGoogleManager::SharedInstance()->IsInited(); };
    c.forceUnavailable = CRVGoogleManager::ForceUnavailableForTests;
    c.refusedLogin = "login(false,none,none,\"Google Sign-In SDK not initialized\")";
    c.refusedLine = "Corvane | [GoogleManager] - Not initialized: Please call Init first in simulation mode!";
    c.startLine = "Corvane | [GoogleManager] - Simulation mode: GOOGLE_SIGNIN not defined";
    c.againLine = "Corvane | [GoogleManager] - Already initialized: Skipping re-initialization in simulation mode!";
    c.login_ = "login(true,\"alll_clsknm_qtve_354\",\"sim_qwerty_badge_7789\",none)";
    c.loginLine = "Corvane | [GoogleManager] - Simulated login: UserId: alll_clsknm_qtve_354 - Simulation mode";
    c.unavailable = "Google Sign-In is not available in this build";
    return c;
}

SignInCase Apple() {
    SignInCase c;
    c.name = "Apple";
    c.init = [](std::vector<std::string>& out) {
        CRVAppleManager::SharedInstance()->Init([&out](bool ok, const std::optional<std::string>& e) {
            out.push_back("init(" + Flag(ok) + "," + Text(e) + ")");
        });
    };
    c.login = [](std::vector<std::string>& out) {
        CRVAppleManager::SharedInstance()->Login(
            [&out](bool ok, const std::optional<std::string>& token, const std::optional<std::string>& name,
                   const std::optional<std::string>& email, bool real, const std::optional<std::string>& scopes,
                   const std::optional<std::string>& state, const std::optional<std::string>& e) {
                out.push_back("login(" + Flag(ok) + "," + Text(token) + "," + Text(name) + "," + Text(email) + "," +
                              Flag(real) + "," + Text(scopes) + "," + Text(state) + "," + Text(e) + ")");
            });
    };
    c.listen = [](std::vector<std::string>& out) {
        CRVAppleManager::SharedInstance()->OnAppleInitializationEvent(
            [&out](bool inited) { out.push_back("event(" + Flag(inited) + ")"); });
    };
    c.inited = [] { return CRVAppleManager::SharedInstance()->IsInited(); };
    c.forceUnavailable = CRVAppleManager::ForceUnavailableForTests;
    c.refusedLogin = "login(false,none,none,none,false,none,none,\"Apple Sign-In SDK chưa được khởi tạo\")";
    c.refusedLine =
        "Corvane | [AppleManager] - Chưa khởi tạo: Vui lòng gọi Init trước khi đăng nhập trong chế độ giả lập!";
    c.startLine = "Corvane | [AppleManager] - Chế độ giả lập: APPLE_SIGNIN không được định nghĩa";
    c.againLine = "Corvane | [AppleManager] - Đã khởi tạo trước đó: Không thực hiện lại trong chế độ giả lập!";
    c.login_ =
        "login(true,\"dry_mulberry_seal_46\",\"Orchard Tester\",\"orchard.tester@example.invalid\",true,"
        "\"email,fullName\",\"pale_crane\",none)";
    c.loginLine =
        "Corvane | [AppleManager] - Đăng nhập giả lập: IsRealUser: True, Scopes: email,fullName - Chế độ giả lập";
    c.unavailable = "Apple Sign-In không khả dụng trong bản dựng này";
    return c;
}

void PrintTo(const SignInCase& c, std::ostream* os) {
    *os << c.name;
}

class SignInManagerTest : public PlatformTest, public ::testing::WithParamInterface<SignInCase> {};

TEST_P(SignInManagerTest, TheSimulatedLoginAnswersOnlyAfterInitAndInitSucceedsWithoutAnErrorText) {
    if (!CRVGoogleManager::IsSimulated()) GTEST_SKIP() << "a build without the simulated sign-in";
    const SignInCase& c = GetParam();
    std::vector<std::string> calls;
    c.login(calls);
    EXPECT_EQ(calls, std::vector<std::string>{c.refusedLogin});
    EXPECT_EQ(log.Lines(LogLevel::Warning), std::vector<std::string>{c.refusedLine});

    calls.clear();
    log.Clear();
    c.listen(calls);
    c.init(calls);
    EXPECT_EQ(calls, (std::vector<std::string>{"init(true,none)", "event(true)"}));
    EXPECT_EQ(log.Lines(LogLevel::Warning), std::vector<std::string>{c.startLine});
    EXPECT_TRUE(c.inited());

    calls.clear();
    log.Clear();
    c.init(calls);
    EXPECT_EQ(calls, std::vector<std::string>{"init(true,none)"});
    EXPECT_EQ(log.Lines(LogLevel::Warning), std::vector<std::string>{c.againLine});

    calls.clear();
    log.Clear();
    c.login(calls);
    EXPECT_EQ(calls, std::vector<std::string>{c.login_});
    EXPECT_EQ(log.Lines(LogLevel::Info), std::vector<std::string>{c.loginLine});
}

TEST_P(SignInManagerTest, WithoutTheSimulationInitAndLoginAnswerNotAvailable) {
    const SignInCase& c = GetParam();
    c.forceUnavailable(true);
    std::vector<std::string> calls;
    c.listen(calls);
    c.init(calls);
    EXPECT_EQ(calls, (std::vector<std::string>{"init(false,\"" + c.unavailable + "\")", "event(false)"}));
    EXPECT_FALSE(c.inited());
    calls.clear();
    c.login(calls);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rfind("login(false,none,none,", 0), 0u) << calls[0];
    EXPECT_NE(calls[0].find("\"" + c.unavailable + "\")"), std::string::npos) << calls[0];
    EXPECT_EQ(log.Count(LogLevel::Warning, c.unavailable), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, c.unavailable), 1);
    EXPECT_TRUE(log.Lines(LogLevel::Info).empty());
}

INSTANTIATE_TEST_SUITE_P(BothSignIns, SignInManagerTest, ::testing::Values(Google(), Apple()),
                         [](const ::testing::TestParamInfo<SignInCase>& info) { return std::string(info.param.name); });

TEST_F(PlatformTest, TheGoogleManagerTakesItsClientIdsFromTheConfigurationWhenMade) {
    EXPECT_EQ(CRVGoogleManager::SharedInstance()->GetWebClientId(), "web-client-id-7788.apps");
    EXPECT_EQ(CRVGoogleManager::SharedInstance()->GetClientId(), "client-id-5521.apps");
}

TEST_F(PlatformTest, AnActivityResultReachesTheSignInPluginWithItsThreeValuesInOrder) {
    GameObject* host = GameObject::Create("SignInHost");
    auto* handler = host->AddComponent<Corvane::CRVAndroidActivityResultHandler>();
    handler->OnActivityResult(9001, -1, BridgeObject{42});
    handler->OnActivityResult(7, 0, BridgeObject{});
    const std::vector<StaticCall> calls = StaticCallBridge::Calls();
    ASSERT_EQ(calls.size(), 2u);
    for (const StaticCall& call : calls) {
        EXPECT_EQ(call.className, "com.corvane.kit.CRVGoogleSignInPlugin");
        EXPECT_EQ(call.method, "onActivityResult");
        EXPECT_EQ(call.thread, VendorThread::Main);
    }
    EXPECT_EQ(calls[0].arguments,
              (std::vector<BridgeValue>{BridgeValue(int32_t{9001}), BridgeValue(int32_t{-1}), BridgeValue(BridgeObject{42})}));
    EXPECT_EQ(calls[1].arguments,
              (std::vector<BridgeValue>{BridgeValue(int32_t{7}), BridgeValue(int32_t{0}), BridgeValue(BridgeObject{})}));
}

}  // namespace
