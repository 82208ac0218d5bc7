// The analytics hub: event names lose their spaces and reach the services SDK, which refuses them before
// its tracking has started; user properties and the hooks send nothing.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "tests/services/ServicesFixture.h"

namespace servicestest {
namespace {

// Every test gets its own TrackingManager on top of the engine and resets that ServicesTest
// prepares. The assertions read the log, so SetUp must leave it empty.
class TrackingManagerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        tracking = GameObject::Create("Tracking")->AddComponent<TrackingManager>();
        // Creating the component may log, and the tests compare the whole log, so it is emptied
        // after the setup and before the first tracked event.
        log.Clear();
    }
    TrackingManager* tracking = nullptr;
};

TEST(TrackingManagerNamesTest, EverySpaceIsRemovedFromAnEventName) {
    struct Case {
        const char* name;
        const char* sent;
    };
    const Case cases[] = {
        {"level_start", "level_start"},
        {"inter ads show", "interadsshow"},
        {"  game_back  ", "game_back"},
        {"a  b", "ab"},
        {" ", ""},
        {"", ""},
    };
    // Names are printed in quotes on failure, since the cases " " and "" would otherwise look
    // alike.
    for (const Case& c : cases)
        EXPECT_EQ(TrackingManager::RemoveSpaces(c.name), c.sent) << '"' << c.name << '"';
}

TEST_F(TrackingManagerTest, EventsReachTheSdkWhichRefusesEachBeforeItsTrackingHasStarted) {
    tracking->TrackFirebaseEvent(
        "level start", {{"level_start", 0}, {"play_mode", "main"}});
    tracking->TrackFirebaseEvent("game_back");
    // The comparison is exact: two events must leave two refusals and no other warning, with or
    // without parameters.
    EXPECT_EQ(log.Lines(LogLevel::Warning), (std::vector<std::string>{kTrackRefused, kTrackRefused}));
    EXPECT_FALSE(Corvane::CRVManager::SharedInstance()->IsTrackingInitialized());
}

TEST_F(TrackingManagerTest, UserPropertiesAndTheEmptyHooksSendNothing) {
    tracking->SetUserProperty("current_coin", "120");
    tracking->TrackEvent("Moregame_Click", {{"GameName", "x"}});
    tracking->TrackLimitedEvent("Inter_Ready");
    tracking->TrackLevelFirstPlay(1, AnalyticID::GameModeName::none);
    tracking->TrackLevelStartCostCenter(1, AnalyticID::GameModeName::none);
    tracking->TrackLevelEndCostCenter(1, AnalyticID::GameModeName::none, false);
    // An event that reached the SDK would leave its refusal here, as in the test above, so an
    // empty log shows that none was sent.
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace servicestest
