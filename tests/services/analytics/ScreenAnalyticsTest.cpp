// The screen and button markers only reach the tracking hub (making it when missing): a button marker on
// a click of its button or a change of its toggle, a screen marker a moment of real time after it is enabled; nothing is sent.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIObject.h"
#include "services/analytics/ScreenAnalytics.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace servicestest {
namespace {

using Loomkit::APIs::Analytics::ScreenAnalytics;

struct MarkerCase {
    const char* name;
    ScreenAnalytics::TrackingType type;
    bool skipShowEvent;
    bool click;
    bool toggle;  ///< the object has a toggle, which is switched instead of a click
    bool hubAfterEnable;  ///< the hub exists once the marker's moment has passed
    bool hubAfterClick;
};

void PrintTo(const MarkerCase& c, std::ostream* os) {
    *os << c.name;
}

class ScreenAnalyticsTest : public AnalyticsTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(ScreenAnalyticsTest, AMarkerOnlyReachesTheTrackingHubAndSendsNothing) {
    const MarkerCase& c = GetParam();
    Button* button = nullptr;
    Toggle* toggle = nullptr;
    {
        BuildScope build;
        GameObject* go = UIObject::Create("Marked");
        if (c.toggle)
            toggle = go->AddComponent<Toggle>();
        else
            button = go->AddComponent<Button>();
        auto* marker = go->AddComponent<ScreenAnalytics>();
        marker->trackingType = c.type;
        marker->skipShowEvent = c.skipShowEvent;
        marker->screenID = AnalyticID::ScreenID::home;
    }
    EXPECT_FALSE(TrackingManager::IsInstanceValid()) << "not at once";
    RunReal(ScreenAnalytics::kEnableDelay + 0.05);
    EXPECT_EQ(TrackingManager::IsInstanceValid(), c.hubAfterEnable);
    if (c.click && button) button->onClick().Invoke();
    if (c.click && toggle) toggle->SetIsOn(true);
    EXPECT_EQ(TrackingManager::IsInstanceValid(), c.hubAfterClick);
    EXPECT_TRUE(Analytics::Calls().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning, kTrackRefused), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Markers, ScreenAnalyticsTest,
    ::testing::Values(
        MarkerCase{"ButtonClicked", ScreenAnalytics::TrackingType::Button, true, true, false, false, true},
        MarkerCase{"ButtonNotClicked", ScreenAnalytics::TrackingType::Button, true, false, false, false, false},
        MarkerCase{"ToggleSwitched", ScreenAnalytics::TrackingType::Button, true, true, true, false, true},
        MarkerCase{"ScreenShown", ScreenAnalytics::TrackingType::Screen, true, true, false, true, true},
        MarkerCase{"ScreenWithoutShowEvent", ScreenAnalytics::TrackingType::Screen, false, true, false, false,
                   false}),
    [](const ::testing::TestParamInfo<MarkerCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace servicestest
