// The facade's three sign-ins: refused until the SDK as a whole is up, then the platform manager's answer
// passed on unchanged, a failure included.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/sdk/platform/PlatformFixture.h"

namespace {

using Corvane::CRVManager;

std::string T(const std::optional<std::string>& text) {
    return text ? "\"" + *text + "\"" : "none";
}
std::string F(bool flag) {
    return flag ? "true" : "false";
}

struct FacadeSignInCase {
    const char* name;
    std::function<void(CRVManager&, std::vector<std::string>&)> start;
    std::string refused;      ///< the answer before the SDK is up
    std::string warning;      ///< the refusal's warning
    std::string signedIn;     ///< the simulated (or scripted) manager's answer afterwards
    std::string unavailable;  ///< the answer of a build without the simulation (empty: not applicable)
};

void PrintTo(const FacadeSignInCase& c, std::ostream* os) {
    *os << c.name;
}

FacadeSignInCase GoogleCase() {
    return {"Google",
            [](CRVManager& sdk, std::vector<std::string>& out) {
                sdk.StartLoginGoogle([&out](bool ok, const std::optional<std::string>& user,
                                            const std::optional<std::string>& token,
                                            const std::optional<std::string>& e) {
                    out.push_back(F(ok) + "," + T(user) + "," + T(token) + "," + T(e));
                });
            },
            "false,none,none,\"SDK chưa khởi tạo\"",
            "Corvane | Corvane chưa được khởi tạo, không thể đăng nhập Google!",
            "true,\"alll_clsknm_qtve_354\",\"sim_qwerty_badge_7789\",none",
            "false,none,none,\"Google Sign-In is not available in this build\""};
}

FacadeSignInCase FacebookCase() {
    return {"Facebook",
            [](CRVManager& sdk, std::vector<std::string>& out) {
                sdk.StartLoginFacebook(
                    [&out](bool ok, const std::optional<std::string>& token, const std::optional<std::string>& e) {
                        out.push_back(F(ok) + "," + T(token) + "," + T(e));
                    });
            },
            "false,none,\"SDK chưa khởi tạo\"",
            "Corvane | Corvane chưa được khởi tạo, không thể đăng nhập Facebook!",
            "true,\"EAAB-facade-token\",none",
            ""};
}

FacadeSignInCase AppleCase() {
    return {"Apple",
            [](CRVManager& sdk, std::vector<std::string>& out) {
                sdk.StartLoginApple([&out](bool ok, const std::optional<std::string>& token,
                                           const std::optional<std::string>& name,
                                           const std::optional<std::string>& email, bool real,
                                           const std::optional<std::string>& scopes,
                                           const std::optional<std::string>& state,
                                           const std::optional<std::string>& e) {
                    out.push_back(F(ok) + "," + T(token) + "," + T(name) + "," + T(email) + "," + F(real) + "," +
                                  T(scopes) + "," + T(state) + "," + T(e));
                });
            },
            "false,none,none,none,false,none,none,\"SDK chưa khởi tạo\"",
            "Corvane | Corvane chưa được khởi tạo, không thể đăng nhập Apple!",
            "true,\"dry_mulberry_seal_46\",\"Orchard Tester\",\"orchard.tester@example.invalid\",true,"
            "\"email,fullName\",\"pale_crane\",none",
            "false,none,none,none,false,none,none,\"Apple Sign-In không khả dụng trong bản dựng này\""};
}

class FacadeSignInTest : public PlatformTest, public ::testing::WithParamInterface<FacadeSignInCase> {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        SocialScript script;
        script.accessToken = "EAAB-facade-token";
        Social::SetScript(script);
    }
    /// The SDK initialised over the simulators, with the social bootstrap up too.
    std::shared_ptr<CRVManager> Up() {
        std::shared_ptr<CRVManager> sdk = CRVManager::SharedInstance();
        sdk->InitSDK();
        EXPECT_TRUE(RunUntil([&] { return sdk->IsSDKInitialized(); }, 300));
        EXPECT_TRUE(RunUntil([] { return Corvane::CRVFacebookManager::SharedInstance()->IsInited(); }, 60));
        log.Clear();
        return sdk;
    }
};

TEST_P(FacadeSignInTest, RefusedBeforeTheSdkIsUpThenTheManagersAnswerPassesUnchanged) {
    const FacadeSignInCase& c = GetParam();
    std::vector<std::string> calls;
    std::shared_ptr<CRVManager> sdk = CRVManager::SharedInstance();
    c.start(*sdk, calls);
    EXPECT_EQ(calls, std::vector<std::string>{c.refused});
    EXPECT_EQ(log.Count(LogLevel::Warning, c.warning), 1);
    EXPECT_TRUE(Social::Calls().empty());

    if (!Corvane::CRVGoogleManager::IsSimulated() && !c.unavailable.empty()) GTEST_SKIP() << "no simulated sign-in";
    sdk = Up();
    calls.clear();
    c.start(*sdk, calls);
    ASSERT_TRUE(RunUntil([&] { return !calls.empty(); }, 30));
    EXPECT_EQ(calls, std::vector<std::string>{c.signedIn});
    EXPECT_EQ(log.Count(LogLevel::Warning, c.warning), 0);
}

/// The sign-ins whose manager can be made to fail here (the social login's failures have their own table).
class FacadeSignInFailureTest : public FacadeSignInTest {};

TEST_P(FacadeSignInFailureTest, AManagersFailurePassesUnchangedOnceTheSdkIsUp) {
    const FacadeSignInCase& c = GetParam();
    Corvane::CRVGoogleManager::ForceUnavailableForTests(true);
    Corvane::CRVAppleManager::ForceUnavailableForTests(true);
    std::shared_ptr<CRVManager> sdk = Up();
    std::vector<std::string> calls;
    c.start(*sdk, calls);
    EXPECT_EQ(calls, std::vector<std::string>{c.unavailable});
}

INSTANTIATE_TEST_SUITE_P(ThreeSignIns, FacadeSignInTest, ::testing::Values(GoogleCase(), FacebookCase(), AppleCase()),
                         [](const ::testing::TestParamInfo<FacadeSignInCase>& info) {
                             return std::string(info.param.name);
                         });
INSTANTIATE_TEST_SUITE_P(SimulatedSignIns, FacadeSignInFailureTest, ::testing::Values(GoogleCase(), AppleCase()),
                         [](const ::testing::TestParamInfo<FacadeSignInCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
