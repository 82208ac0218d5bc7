// The splash's calls through the services hub's bridge: the end of the start's app-open window lands on the
// mediation adapter, and the splash flag only on an app-open component that exists (none is made for it).
#include <gtest/gtest.h>

#include "framework/scenes/SplashHooks.h"
#include "services/ads/AppOpenAdManager.h"
#include "services/ads/MaxManager.h"
#include "services/hub/ServiceHooks.h"
#include "tests/services/ServicesFixture.h"

namespace servicestest {
namespace {

using Loomkit::APIs::Scripts::Ads::AppOpenAdManager;
using Loomkit::APIs::Scripts::Ads::MaxManager;
using Loomkit::Assistants::SplashHooks;

// Which of the two components the host object gets; the four combinations are listed at the end of
// the file.
struct SplashBridgeCase {
    const char* name;
    bool adapter;
    bool appOpen;
};

// Lets a failing case be printed by its name; without it GoogleTest would dump the bytes of the
// struct.
void PrintTo(const SplashBridgeCase& c, std::ostream* os) {
    *os << c.name;
}

class SplashServicesTest : public ServicesTest, public ::testing::WithParamInterface<SplashBridgeCase> {
protected:
    // The hooks are static and would stay installed for later tests, so they are reset before the
    // base fixture is taken down.
    void TearDown() override {
        SplashHooks::Reset();
        ServicesTest::TearDown();
    }
};

TEST_P(SplashServicesTest, TheEndOfTheSplashReachesOnlyTheAdvertisementPartsThatExist) {
    const SplashBridgeCase& c = GetParam();
    InstallServiceHooks();
    GameObject* host = GameObject::Create("Services");
    MaxManager* max = c.adapter ? host->AddComponent<MaxManager>() : nullptr;
    AppOpenAdManager* appOpen = c.appOpen ? host->AddComponent<AppOpenAdManager>() : nullptr;
    // max and appOpen are null when the case leaves the part out, so the checks before and after
    // the calls are guarded. The starting values are asserted because a flag already in its final
    // state would make the later check meaningless.
    if (max) {
        ASSERT_TRUE(max->AoaOnStart()) << "the start's window is open until the splash closes it";
    }
    if (appOpen) {
        ASSERT_FALSE(appOpen->splAdsShowed);
    }
    // Drops whatever creating the components logged, so the zero counts below speak of the two
    // calls alone.
    log.Clear();

    // Both hooks are called in each case, also with neither part present; a missing part must be
    // passed over without a warning or an error.
    SplashHooks::CloseAppOpenStartWindow();
    SplashHooks::MarkSplashAdsShowed();

    if (max) {
        EXPECT_FALSE(max->AoaOnStart());
    }
    if (appOpen) {
        EXPECT_TRUE(appOpen->splAdsShowed);
    }
    EXPECT_EQ(AppOpenAdManager::IsInstanceValid(), c.appOpen) << "no app-open component is made for the flag";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(Parts, SplashServicesTest,
                         ::testing::Values(SplashBridgeCase{"AdapterAndAppOpen", true, true},
                                           SplashBridgeCase{"AdapterOnly", true, false},
                                           SplashBridgeCase{"AppOpenOnly", false, true},
                                           SplashBridgeCase{"Neither", false, false}),
                         [](const ::testing::TestParamInfo<SplashBridgeCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so a case name must not contain spaces.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace servicestest
