// The round's analytics events name the level they are about: "level_start" and "level_end" carry the
// level number under their own name, as the analytics back-end records them.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/vendor/Analytics.h"
#include "sdk/facade/CRVManager.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace GameplayTesting {
namespace {

/// The value of one parameter of an analytics record as text, whatever type the back-end gave it.
std::string ValueText(const AnalyticsCall& event, const std::string& name) {
    for (const AnalyticsParameter& p : event.parameters) {
        if (p.name != name) continue;
        if (const auto* text = std::get_if<std::string>(&p.value)) return *text;
        if (const auto* number = std::get_if<int64_t>(&p.value)) return std::to_string(*number);
        if (const auto* number = std::get_if<double>(&p.value)) return std::to_string(*number);
    }
    return "<missing>";
}

class LevelEventsTest : public GameplayTest {};

TEST_F(LevelEventsTest, LevelStartAndLevelEndCarryTheLevelNumber) {
    // The launch of the fixture, with the player on level 3 before the game scene is built.
    GameObject::Create("DateTimeManager")->AddComponent<QuorrinUlts::DateTimeScripts::DateTimeManager>();
    data = GameObject::Create("GameData")->AddComponent<GameData>();
    data->SetFirstPlay(true);
    data->SetCurrentLevel(3);
    scene = BuildGameScene();
    Engine::Frame();
    ASSERT_TRUE(RunUntil([] { return Corvane::CRVManager::SharedInstance()->IsTrackingInitialized(); }, 600));
    StartGame();
    GameManager::Instance()->ReplayLevel(Loomkit::APIs::Scripts::AnalyticID::LocationTracking::setting_replay);
    Engine::Frame();

    std::vector<std::string> sent;
    for (const AnalyticsCall& event : Analytics::Events())
        if (event.name == "level_start" || event.name == "level_end")
            sent.push_back(event.name + " " + ValueText(event, event.name));
    EXPECT_EQ(sent, (std::vector<std::string>{"level_start 3", "level_end 3", "level_start 3"}))
        << "the replay ends the round and starts the next";
}

}  // namespace
}  // namespace GameplayTesting
