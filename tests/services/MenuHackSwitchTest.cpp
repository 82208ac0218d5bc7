// The debug panel's advertisement switch reaches the hub's debug switch once the hub's hooks are installed,
// and goes nowhere (without a crash) while there is no hub.
#include <gtest/gtest.h>

#include "framework/popups/MenuHack.h"
#include "services/hub/ServiceHooks.h"
#include "tests/services/ServicesFixture.h"

namespace servicestest {
namespace {

using LoomkitSample::_menuhack::MenuHackHooks;

class MenuHackSwitchTest : public ServicesTest {
protected:
    void TearDown() override {
        MenuHackHooks::SetServices(nullptr);
        ServicesTest::TearDown();
    }
};

TEST_F(MenuHackSwitchTest, ThePanelsSwitchReachesTheHubOnlyOnceInstalled) {
    API* hub = MakeServices();
    ASSERT_FALSE(hub->IsRemoveAdsFull());
    MenuHackHooks::SetRemoveAdsFull(true);
    EXPECT_FALSE(hub->IsRemoveAdsFull()) << "not installed yet: the switch goes nowhere";

    InstallServiceHooks();
    MenuHackHooks::SetRemoveAdsFull(true);
    EXPECT_TRUE(hub->IsRemoveAdsFull());
    EXPECT_TRUE(hub->IsRemoveAds());
    MenuHackHooks::SetRemoveAdsFull(false);
    EXPECT_FALSE(hub->IsRemoveAdsFull());
}

TEST_F(MenuHackSwitchTest, WithoutAHubTheSwitchDoesNothing) {
    InstallServiceHooks();
    MenuHackHooks::SetRemoveAdsFull(true);
    EXPECT_FALSE(API::IsInstanceValid()) << "no hub is built for it";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace servicestest
