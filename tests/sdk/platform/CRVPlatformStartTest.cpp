// The SDK's initialisation starts the four platform bootstraps (without waiting for them), its reset drops
// them first, and no token, key or account detail of any of them ever reaches the log.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/platform/CRVFacebookManager.h"
#include "sdk/platform/CRVFirebaseManager.h"
#include "tests/sdk/platform/PlatformFixture.h"

namespace {

using Corvane::CRVAppleManager;
using Corvane::CRVFacebookManager;
using Corvane::CRVFirebaseManager;
using Corvane::CRVGoogleManager;
using Corvane::CRVManager;

TEST_F(PlatformTest, InitialisingTheSdkStartsTheFourBootstrapsInOrderAndResetDropsThem) {
    SocialScript slow;
    slow.startFrames = 5;
    Social::SetScript(slow);
    std::shared_ptr<CRVManager> sdk = CRVManager::SharedInstance();
    sdk->InitSDK();
    // Started at once, none waited for: the check and the social start still run.
    EXPECT_EQ(PlatformServices::Checks(), 1);
    EXPECT_TRUE(CRVFirebaseManager::SharedInstance()->IsIniting());
    EXPECT_TRUE(CRVFacebookManager::SharedInstance()->IsIniting());
    ASSERT_EQ(Social::Calls().size(), 1u);
    EXPECT_EQ(Social::Calls()[0].operation, "Init");
    if (CRVGoogleManager::IsSimulated()) {
        EXPECT_TRUE(CRVGoogleManager::SharedInstance()->IsInited());
        EXPECT_TRUE(CRVAppleManager::SharedInstance()->IsInited());
        std::vector<std::string> order;
        for (const std::string& line : log.Lines(LogLevel::Warning))
            if (line.find("Manager] - ") != std::string::npos) order.push_back(line);
        EXPECT_EQ(order, (std::vector<std::string>{
                             "Corvane | [GoogleManager] - Simulation mode: GOOGLE_SIGNIN not defined",
                             "Corvane | [AppleManager] - Chế độ giả lập: APPLE_SIGNIN không được định nghĩa"}));
    }
    ASSERT_TRUE(RunUntil(
        [] { return CRVFirebaseManager::SharedInstance()->IsInited() && CRVFacebookManager::SharedInstance()->IsInited(); },
        120));

    CRVManager::ResetInstance();
    EXPECT_FALSE(CRVFirebaseManager::SharedInstance()->IsInited());
    EXPECT_FALSE(CRVFacebookManager::SharedInstance()->IsInited());
    EXPECT_FALSE(CRVGoogleManager::SharedInstance()->IsInited());
    EXPECT_FALSE(CRVAppleManager::SharedInstance()->IsInited());
    EXPECT_EQ(Push::TokenHandlers(), 0);
}

TEST_F(PlatformTest, NoTokenKeyOrAccountDetailOfAnyManagerReachesTheLog) {
    SocialScript script;
    script.accessToken = "EAAB-social-token-5150";
    Social::SetScript(script);
    std::shared_ptr<CRVManager> sdk = CRVManager::SharedInstance();
    std::vector<std::string> heard;
    sdk->sdkDelegate.OnFCMTokenReceivedEvent(
        [&heard](const Corvane::CRVTokenReceivedEventArgs& args) { heard.push_back(args.Token()); });
    sdk->InitSDK();
    ASSERT_TRUE(RunUntil(
        [] { return CRVFirebaseManager::SharedInstance()->IsInited() && CRVFacebookManager::SharedInstance()->IsInited(); },
        120));
    Push::RaiseTokenReceived({std::string("fcm-push-token-8086")});
    Push::RaiseTokenReceived({std::nullopt});
    Engine::Frame();
    EXPECT_EQ(heard, std::vector<std::string>{"fcm-push-token-8086"});

    std::vector<std::string> answers;
    auto keep = [&answers](const std::optional<std::string>& text) {
        if (text) answers.push_back(*text);
    };
    CRVFacebookManager::SharedInstance()->Login(
        [&](bool, const std::optional<std::string>& token, const std::optional<std::string>&) { keep(token); });
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }, 30));
    CRVGoogleManager::SharedInstance()->Login(
        [&](bool, const std::optional<std::string>&, const std::optional<std::string>& token,
            const std::optional<std::string>&) { keep(token); });
    CRVAppleManager::SharedInstance()->Login(
        [&](bool, const std::optional<std::string>& token, const std::optional<std::string>& name,
            const std::optional<std::string>& email, bool, const std::optional<std::string>&,
            const std::optional<std::string>& state, const std::optional<std::string>&) {
            keep(token);
            keep(name);
            keep(email);
            keep(state);
        });
    // Through the facade too (refused here, the SDK is not up as a whole).
    sdk->StartLoginFacebook(nullptr);
    sdk->StartLoginGoogle(nullptr);
    sdk->StartLoginApple(nullptr);
    Engine::Frames(5);
    if (CRVGoogleManager::IsSimulated()) {
        EXPECT_EQ(answers.size(), 6u);
    }

    std::vector<std::string> secrets = {"fcm-push-token-8086", "EAAB-social-token-5150", "QJX7-VW9K",
                                        "client-id-5521",      "web-client-id-7788",     "social-app-id-3141",
                                        "social-client-token-2718"};
    secrets.insert(secrets.end(), answers.begin(), answers.end());
    ASSERT_FALSE(log.Entries().empty());
    for (const LogEntry& entry : log.Entries())
        for (const std::string& secret : secrets)
            EXPECT_EQ(entry.text.find(secret), std::string::npos) << secret << " in: " << entry.text;
}

}  // namespace
