// The mediation adapter's interstitial readiness: the capping rule first, then the services SDK, which has
// nothing loaded before its advertisements are initialised.
#include <gtest/gtest.h>

#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/vendor/MediationSdk.h"
#include "services/ads/MaxManager.h"
#include "tests/services/ServicesFixture.h"

namespace servicestest {
namespace {

using Loomkit::APIs::Scripts::Ads::MaxManager;

class MaxManagerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The hub starts the services SDK; here the mediation SDK never answers, so advertisements stay
        // uninitialised and the SDK refuses every readiness test.
        MediationInitScript never;
        never.outcome = MediationInitScript::Outcome::Never;
        MediationSdk::SetInitScript(never);
        hub = MakeHub();
        max = hub->gameObject()->AddComponent<MaxManager>();
        log.Clear();
    }
    API* hub = nullptr;
    MaxManager* max = nullptr;
};

TEST_F(MaxManagerTest, IsTheApplovinAdapterAndTheLastCreatedOne) {
    EXPECT_EQ(max->MediationType(), MediationType::Applovin);
    EXPECT_EQ(MaxManager::Instance(), max);
    Object::Destroy(max);
    Engine::Frame();
    EXPECT_EQ(MaxManager::Instance(), nullptr);
}

TEST_F(MaxManagerTest, NothingLoadedAnswersNotReadyAndTheCappingRuleDecidesWhenTheSdkIsAsked) {
    // First evaluation: the capping rule passes, the SDK is asked and refuses.
    EXPECT_FALSE(max->IsInterAdReady(AnalyticID::KeyAds::none, false));
    EXPECT_EQ(log.Count(LogLevel::Warning, kInterCheckRefused), 1);
    EXPECT_EQ(log.Entries().size(), 1u);

    // Right after: capped (remote cap 30 s), not ready without asking the SDK.
    EXPECT_FALSE(max->IsInterAdReady(AnalyticID::KeyAds::none, false));
    EXPECT_EQ(log.Count(LogLevel::Warning, kInterCheckRefused), 1);

    // Ignoring the remote cap, 10 s of game time are enough; still nothing loaded.
    ASSERT_TRUE(RunUntil([] { return Time::time() >= 10.0f; }, 700));
    EXPECT_FALSE(max->IsInterAdReady(AnalyticID::KeyAds::none, true));
    EXPECT_EQ(log.Count(LogLevel::Warning, kInterCheckRefused), 2);
    EXPECT_FALSE(max->IsInterAdReady(AnalyticID::KeyAds::none, false));
    EXPECT_EQ(log.Count(LogLevel::Warning, kInterCheckRefused), 2);

    ASSERT_TRUE(RunUntil([] { return Time::time() >= 30.0f; }, 1300));
    EXPECT_FALSE(max->IsInterAdReady(AnalyticID::KeyAds::none, false));
    EXPECT_EQ(log.Count(LogLevel::Warning, kInterCheckRefused), 3);
}

}  // namespace
}  // namespace servicestest
