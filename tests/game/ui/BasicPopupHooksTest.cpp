// The basic popups' hooks as the game and the hub install them (the round manager's calls, the hub's
// advertisements and pause) and their defaults, and the sample no-network pair: offline it holds the game
// still until a retry finds a network, and it never unpauses under the settings popup or an advertisement.
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "framework/popups/InternetChecker.h"
#include "framework/popups/InternetPopUp.h"
#include "game/scene/GameHooks.h"
#include "platform/net/Reachability.h"
#include "platform/storage/Resources.h"
#include "platform/ui/UIObject.h"
#include "services/hub/ServiceHooks.h"
#include "services/time/TimeManager.h"
#include "tests/game/ui/BasicPopupsFixture.h"

namespace BasicPopupTesting {
namespace {

using Loomkit::APIs::Scripts::TimeManager;
using LoomkitSample::GamePlay::Manager::ReasonLose;
using LoomkitSample::UIFeature::BasicPopup::Scripts::InternetChecker;
using LoomkitSample::UIFeature::BasicPopup::Scripts::InternetPopUp;

using BasicPopupHooksTest = BasicPopupsTest;

TEST_F(BasicPopupHooksTest, WithoutReceiversRequestsAreAnsweredFalseOnceAndThePauseIsTheEnginesTimeScale) {
    BasicPopupHooks::Reset();
    std::vector<bool> answers;
    BasicPopupHooks::ShowFull([&](bool shown) { answers.push_back(shown); }, Location::setting_replay);
    BasicPopupHooks::ShowReward([&](bool earned) { answers.push_back(earned); }, Location::spin_ads);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    BasicPopupHooks::PauseGame();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    BasicPopupHooks::ResumeGame();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(BasicPopupHooks::GameMode(), GameModeName::none);
    EXPECT_EQ(BasicPopupHooks::GetCatRemain(), 0);

    // A receiver that answers twice, or throws before answering, still gives exactly one answer.
    struct Faulty : PopupServicesHook {
        void ShowFull(PopupAdsCallback onClosed, Location) override {
            onClosed(true);
            onClosed(false);
        }
        void ShowReward(PopupAdsCallback, Location) override { throw std::runtime_error("no adapter"); }
    };
    BasicPopupHooks::SetServices(std::make_shared<Faulty>());
    answers.clear();
    BasicPopupHooks::ShowFull([&](bool shown) { answers.push_back(shown); }, Location::setting_replay);
    BasicPopupHooks::ShowReward([&](bool earned) { answers.push_back(earned); }, Location::spin_ads);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(log.Count(LogLevel::Exception, "std::runtime_error: no adapter"), 1);
}

struct RoundCase {
    const char* name;
    void (*call)();
    ReasonLose reason;
};

TEST_F(BasicPopupHooksTest, TheGamesHookReachesTheLiveRoundManager) {
    Launch();
    LoomkitSample::GamePlay::InstallGameHooks();
    StartGame();
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->CatRemain = 4;
    EXPECT_EQ(BasicPopupHooks::GetCatRemain(), 4);
    EXPECT_EQ(BasicPopupHooks::GameMode(), manager->GameMode());

    const std::vector<RoundCase> cases{
        {"replay", [] { BasicPopupHooks::ReplayLevel(Location::game_play); }, ReasonLose::restart},
        {"home", [] { BasicPopupHooks::GoHome(); }, ReasonLose::quit},
        {"give up", [] { BasicPopupHooks::DenyRevive(); }, ReasonLose::lose},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.call();
        EXPECT_EQ(manager->GetReasonLose(), c.reason);
    }
    EXPECT_FALSE(manager->CanRevive()) << "giving up declines every revive";
}

TEST_F(BasicPopupHooksTest, TheHubsHookAnswersThroughTheHubAndPausesThroughTheTimeScaleOwner) {
    Launch();
    Loomkit::APIs::Scripts::InstallServiceHooks();
    int answers = 0;
    bool shown = true;
    // The hub's gates stay closed in a test run (no remote configuration): false, once.
    BasicPopupHooks::ShowFull(
        [&](bool result) {
            ++answers;
            shown = result;
        },
        Location::setting_replay);
    RunSeconds(0.1f);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(shown);

    TimeManager* time = TimeManager::Instance();
    ASSERT_NE(time, nullptr);
    BasicPopupHooks::PauseGame();
    EXPECT_EQ(time->ListTime(), std::vector<float>{0.0f});
    EXPECT_EQ(Time::timeScale(), 0.0f);
    BasicPopupHooks::ResumeGame();
    EXPECT_TRUE(time->ListTime().empty());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

/// The sample no-network pair, placed by the test as a scene would (the popup inactive until needed) on a
/// device that has just gone offline (after the hub's own check, whose popup would cover the game's).
class SampleInternetPopupTest : public BasicPopupsTest {
protected:
    InternetPopUp* PlacePair() {
        Reachability::SetOverride(NetworkReachability::NotReachable);
        Transform* layer = Canvas()->LayerRoot(eUIType::Popup);
        RectTransform* holder = UIObject::CreateRect("Holder", layer);
        UIObject::Stretch(holder);
        holder->gameObject()->SetActive(false);
        GameObject* go =
            Prefabs::Instantiate(LoomkitSample::GamePlay::UI::kSampleInternetPopupTemplate, holder);
        EXPECT_NE(go, nullptr);
        if (!go) return nullptr;
        go->SetActive(false);
        holder->gameObject()->SetActive(true);
        GameObject::Create("InternetChecker")->AddComponent<InternetChecker>()->noInternetPopup = go;
        Engine::Frame();  // the checker starts
        return go->GetComponent<InternetPopUp>();
    }

    /// Opens a settings popup on the screen stack (its row and template are the test's own).
    void OpenSettings() {
        Prefabs::Register("Tests/SettingPopup", [](GameObject& root) { root.AddComponent<BaseUI>(); });
        namespace fs = std::filesystem;
        const fs::path previous = Resources::Root();
        const fs::path folder = _folder / "assets";
        fs::create_directories(folder);
        std::ofstream(folder / "CanvasPrefTable.json")
            << R"({"ListLayer": [0, 1, 2], "Serializers": [{"key": "SettingPopup",)"
            << R"( "settingUI": {"UIType": 1, "resourcePath": "Tests/SettingPopup"}}]})";
        Resources::SetRoot(folder);
        ASSERT_NE(Canvas()->Push(eUIName::SettingPopup, {false}), nullptr);
        Resources::SetRoot(previous);
    }
};

TEST_F(SampleInternetPopupTest, OfflineThePopupHoldsTheGameUntilARetryFindsANetwork) {
    LaunchWithPopups();
    InternetPopUp* popup = PlacePair();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->gameObject()->activeInHierarchy());
    EXPECT_EQ(Time::timeScale(), 0.0f);

    Click(popup->retryButton.get());
    RunSeconds(1);
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "a retry offline changes nothing";
    EXPECT_EQ(Time::timeScale(), 0.0f);

    Reachability::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    Click(popup->retryButton.get());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(popup->HoldsPause());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(SampleInternetPopupTest, ARetryUnderTheSettingsPopupLeavesTheGameStillAndALaterRetryReleasesIt) {
    LaunchWithPopups();
    InternetPopUp* popup = PlacePair();
    ASSERT_NE(popup, nullptr);
    OpenSettings();
    Reachability::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    popup->RetryClick();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);

    // Shown again, the popup does not ask twice; without the settings popup a retry gives the game back.
    Canvas()->Pop(eUIName::SettingPopup);
    popup->gameObject()->SetActive(true);
    popup->RetryClick();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(SampleInternetPopupTest, ARetryNeverUnpausesUnderAnAdvertisementAndADestroyedPopupGivesItsPauseBack) {
    LaunchWithPopups();
    Loomkit::APIs::Scripts::InstallServiceHooks();  // the pause goes through the time-scale owner
    InternetPopUp* popup = PlacePair();
    ASSERT_NE(popup, nullptr);
    TimeManager* time = TimeManager::Instance();
    time->Add(0);  // an advertisement pauses the game meanwhile
    Reachability::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    popup->RetryClick();
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the advertisement still holds the game";
    time->Remove(0);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    Reachability::SetOverride(NetworkReachability::NotReachable);
    popup->gameObject()->SetActive(true);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Object::Destroy(popup->gameObject());
    Engine::FlushDestroys();
    EXPECT_TRUE(time->ListTime().empty());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace BasicPopupTesting
