// The analytics road from end to end: the whole game headless on the fixed clock, with the services hub
// and the services SDK up through the simulated mediation SDK, played from the home screen by a scripted
// player (pointer input on the game's own buttons and fruits): a game with drops and a merge that pays
// coins, a booster bought with those coins and used, a loss, a replay, a second loss and back home.
//
// A watcher reads the game's own state every frame (the level's play and lose counts, the coins and
// boosters held, the score, the fruits dropped, the game clock) and writes down the events the game owes
// for each change. That list must reach each of the three back-ends, in order, in that back-end's own
// form: the analytics service with typed parameters, the attribution service with texts, the social app
// events with the boxed map. Nothing reaches them before tracking has started, user properties go to the
// analytics service alone, and every call is made on the main thread.
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "framework/data/GameDataHooks.h"
#include "game/scene/GameHooks.h"
#include "game/ui/BoosterPopups.h"
#include "game/ui/LosePopup.h"
#include "game/ui/RevivePopup.h"
#include "game/ui/UnlockCharacterPopup.h"
#include "platform/device/InstalledApps.h"
#include "platform/engine/Time.h"
#include "sdk/config/CRVConfigObject.h"
#include "sdk/facade/CRVManager.h"
#include "sdk/tracking/CRVAppsflyerTrackingManager.h"
#include "sdk/tracking/CRVFacebookTrackingManager.h"
#include "sdk/tracking/CRVFirebaseTrackingManager.h"
#include "sdk/tracking/CRVTrackingManager.h"
#include "services/hub/RoundManagerHook.h"
#include "services/hub/ServiceHooks.h"
#include "services/remote_config/FirebaseInstance.h"
#include "services/remote_config/FirebaseRemote.h"
#include "tests/game/analytics/AnalyticsRoad.h"
#include "tests/game/ui/UiFixture.h"

namespace UiTesting {
namespace {

using namespace AnalyticsRoad;
using LoomkitSample::GameDataScripts::Scripts::GameDataHooks;
using LoomkitSample::GameDataScripts::Scripts::LevelPlayInfoData;
using LoomkitSample::GamePlay::UI::BuyBoosterPopup;
using LoomkitSample::GamePlay::UI::LosePopup;
using LoomkitSample::GamePlay::UI::RevivePopup;
using LoomkitSample::GamePlay::UI::TutBoosterPopup;
using LoomkitSample::GamePlay::UI::UnlockCharacterPopup;

/// The four events this road carries from the game.
const std::set<std::string> kRoadEvents{"level_start", "earn_resource", "spend_resource", "level_end"};

std::string Lower(std::string text) {
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

/// What the watcher reads of the game at the end of a frame.
struct GameState {
    LevelPlayInfoData level;
    int32_t levelNumber = 0;
    std::string mode;
    std::string reason;
    int32_t coins = 0;
    int32_t bombs = 0;
    int32_t score = 0;
    int32_t fruitsDropped = 0;
    float time = 0;

    static GameState Read() {
        GameState s;
        GameManager* game = GameManager::Instance();
        GameData* data = GameData::Instance();
        s.level = game->LevelPlayData();
        s.levelNumber = game->CurrentLevel();
        s.mode = Lower(EnumName(game->GameMode()));
        s.reason = Lower(EnumName(game->GetReasonLose()));
        s.coins = data->Coin();
        s.bombs = data->BoosterBomb();
        s.score = GameplayMenu::Existing() ? GameplayMenu::Existing()->Score() : 0;
        s.fruitsDropped = data->CountFruitDroped();
        s.time = Time::time();
        return s;
    }
};

/// Reads the game's state at the end of every frame (after its updates, routines and tweens) and writes
/// down the events the game owes for what changed since the frame before: into `delivered` once the SDK's
/// tracking has started, into `lost` before (those are refused, never kept for later). Within one frame a
/// round ends before the next starts, and a purchase pays before it receives; a frame with any other mix
/// of changes cannot be read in one order and fails the test.
class EventWatcher : public MonoBehaviour {
    ORCHARD_TYPE(EventWatcher, "AnalyticsRoadTest.EventWatcher")
public:
    std::vector<GameEvent>* delivered = nullptr;
    std::vector<GameEvent>* lost = nullptr;

    void Start() override { _last = GameState::Read(); }
    void LateUpdate() override {
        const GameState now = GameState::Read();
        const GameState before = _last;
        _last = now;
        const bool ended = now.level.loseCount == before.level.loseCount + 1;
        const bool started = now.level.playCount == before.level.playCount + 1;
        const int32_t coins = now.coins - before.coins;
        const int32_t bombs = now.bombs - before.bombs;
        const bool purchase = coins < 0 && bombs > 0;
        const int changes = ended + started + (coins != 0) + (bombs != 0);
        if (changes > 1 && !(ended && started && changes == 2) && !(purchase && changes == 2))
            ADD_FAILURE() << "one frame changed several things at once (frame " << Time::frameCount() << ")";
        if (now.level.loseCount != before.level.loseCount && !ended)
            ADD_FAILURE() << "the lose count jumped from " << before.level.loseCount << " to "
                          << now.level.loseCount;
        if (now.level.playCount != before.level.playCount && !started)
            ADD_FAILURE() << "the play count jumped from " << before.level.playCount << " to "
                          << now.level.playCount;

        if (ended) {
            const int64_t seconds = int64_t(std::trunc(double(now.time) - double(_roundStart)));
            Add("level_end", {{"level_end", now.levelNumber},
                              {"play_mode", now.mode},
                              {"play_index", now.level.playCount},
                              {"lose_index", before.level.loseCount},
                              {"difficulty", "ease"},
                              {"play_duration", seconds * 1000},
                              {"result", now.reason},
                              {"score", now.score},
                              {"fruit_count", now.fruitsDropped}});
        }
        // Coins are earned by the big merges and spent on boosters; the bomb is granted by its purchase
        // and spent where it lands.
        if (coins < 0) Add("spend_resource", Spend("currency", "coin", -coins, "none", "none"));
        if (coins > 0) Add("earn_resource", Earn("currency", "coin", coins, "none"));
        if (bombs > 0) Add("earn_resource", Earn("booster", "boosterbomb", bombs, "booster_popup"));
        if (bombs < 0)
            Add("spend_resource", Spend("booster", "boosterbomb", -bombs, "booster_coin", "booster_coin"));
        if (started) {
            _roundStart = now.time;
            Add("level_start", {{"level_start", now.levelNumber},
                                {"play_mode", now.mode},
                                {"play_index", before.level.playCount},
                                {"lose_index", before.level.loseCount}});
        }
    }

private:
    static BoxedParams Earn(const char* type, const char* name, int32_t amount, const char* placement) {
        return {{"resource_type", type},
                {"resource_name", name},
                {"resource_amount", amount},
                {"placement", placement}};
    }
    static BoxedParams Spend(const char* type, const char* name, int32_t amount, const char* reason,
                             const char* placement) {
        return {{"resource_type", type},
                {"resource_name", name},
                {"resource_amount", amount},
                {"reason_spend", reason},
                {"placement", placement}};
    }
    void Add(const char* name, BoxedParams params) {
        std::vector<GameEvent>* list =
            Corvane::CRVManager::SharedInstance()->IsTrackingInitialized() ? delivered : lost;
        if (list) list->push_back({name, std::move(params)});
    }

    GameState _last;
    float _roundStart = 0;
};

class AnalyticsRoadTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ResetStatics();
        // The SDK comes up through the simulated mediation SDK; no advertisement ever fills, so none covers
        // the game while it is played.
        withAdvertisements = true;
        MediationUnitScript empty;
        empty.fill = false;
        MediationSdk::SetDefaultUnitScript(empty);
        Loomkit::APIs::Scripts::InstallServiceHooks();
        LoomkitSample::GamePlay::InstallGameHooks();
    }
    void TearDown() override {
        UiTest::TearDown();
        ResetStatics();
    }
    static void ResetStatics() {
        LoomkitSample::Scripts::FirebaseServices::FirebaseRemote::IsFirebaseGetDataCompleted = false;
        Loomkit::APIs::Scripts::RoundManagerHooks::Reset();
        GameDataHooks::Reset();
        EventDispatcher::ClearAllListener();
        Corvane::CRVManager::ResetInstance();
        Loomkit::FirebaseService::FirebaseInstance::Reset();
        InstalledApps::Reset();
    }

    /// Whether the fan-out holds all three trackers and each of them accepts calls.
    static bool ThreeTrackersReady() {
        auto fanOut = Corvane::CRVTrackingManager::SharedInstance();
        if (fanOut->Trackers().size() != 3) return false;
        auto analytics = std::dynamic_pointer_cast<Corvane::CRVFirebaseTrackingManager>(
            fanOut->Tracker(Corvane::CRVTracker::Firebase));
        auto attribution = std::dynamic_pointer_cast<Corvane::CRVAppsflyerTrackingManager>(
            fanOut->Tracker(Corvane::CRVTracker::Appsflyer));
        auto social = std::dynamic_pointer_cast<Corvane::CRVFacebookTrackingManager>(
            fanOut->Tracker(Corvane::CRVTracker::Facebook));
        return analytics && analytics->IsInitialized() && attribution && attribution->IsInitialized() &&
               social && social->IsInitialized();
    }

    HomeMenuBase* Home() const { return Open<HomeMenuBase>(eUIName::HomeMenuBase); }

    /// Drops the holder fruit at x and lets it land.
    void DropAndLand(float x) {
        DropAt(x);
        RunSeconds(1.0f);
    }
    /// The box is crowded: the game offers the revive (the lose zone's call), and the popup opens.
    RevivePopup* Crowd() {
        GameManager::Instance()->CheckRevive();
        RunUntil([&] { return IsOpen(eUIName::RevivePopup); }, 60);
        RunSeconds(kClipsDone);
        return Open<RevivePopup>(eUIName::RevivePopup);
    }
    /// The armed bomb, used on the first fruit of the box.
    void BombAFruit() {
        ASSERT_TRUE(board->IsBomb) << "a bomb is armed";
        std::vector<FruitController*> fruits = Fruits();
        ASSERT_FALSE(fruits.empty());
        const Vector3 target = fruits.front()->transform()->position();
        TapWorld({target.x, target.y});
        RunSeconds(2.0f);
        ASSERT_FALSE(board->IsBomb) << "the bomb was used";
    }
    /// From now on every frame's changes are written down.
    void WatchTheGame() {
        auto* watcher = GameObject::Create("AnalyticsWatcher")->AddComponent<EventWatcher>();
        watcher->delivered = &expected;
        watcher->lost = &lost;
        Engine::Frame();
    }
    /// Each back-end received `events` (of the road's four names), in order, in its own form; every call of
    /// the three simulators was made on the main thread.
    static void ExpectEveryBackEndGot(const std::vector<GameEvent>& events) {
        EXPECT_EQ(RecordedAnalytics(kRoadEvents), AnalyticsLines(events));
        EXPECT_EQ(RecordedAttribution(kRoadEvents), AttributionLines(events));
        EXPECT_EQ(RecordedSocial(kRoadEvents), SocialLines(events));
        EXPECT_EQ(CallsOffTheMainThread(), std::vector<std::string>{});
    }
    LosePopup* WaitForLosePopup() {
        RunUntil([&] { return IsOpen(eUIName::LosePopup); }, 600);
        RunSeconds(kClipsDone);
        return Open<LosePopup>(eUIName::LosePopup);
    }

    std::vector<GameEvent> expected, lost;
};

TEST_F(AnalyticsRoadTest, AScriptedGameReachesEveryBackEndAsTheGameStateSaysInOrder) {
    Launch();  // the first launch is behind this player: the home screen stays up
    auto sdk = Corvane::CRVManager::SharedInstance();

    // Up to the start of tracking nothing reaches any back-end: what the game sends is refused, not kept.
    for (int frame = 0; frame < 600 && !sdk->IsTrackingInitialized(); ++frame) {
        ASSERT_EQ(EventsRecorded(), 0u)
            << "an event reached a back-end before tracking started (frame " << frame << ")";
        Engine::Frame();
    }
    ASSERT_TRUE(sdk->IsTrackingInitialized()) << "tracking never started";
    ASSERT_TRUE(RunUntil(ThreeTrackersReady, 300))
        << "the run's configuration makes three trackers, all ready";
    ASSERT_NE(Home(), nullptr) << "the player starts at home";

    WatchTheGame();

    // A game from the home screen, a few drops.
    Click(Home()->_playBtn.get());
    RunSeconds(0.5f);
    ASSERT_TRUE(GameManager::Instance()->IsGamePlayStatus(State::playing));
    for (float x : {-2.5f, -1.0f, 0.5f, 2.0f})
        DropAndLand(x);
    ASSERT_GT(data->CountFruitDroped(), 0);

    // Two melons meet: the big merge pays coins.
    const int32_t coinsBefore = data->Coin();
    Rest(9, 1.5f);
    RunSeconds(0.3f);
    Place(9, {1.5f, 6.0f});
    ASSERT_TRUE(RunUntil([&] { return data->Coin() > coinsBefore; }, 240)) << "the merge paid nothing";
    RunSeconds(1.0f);
    ASSERT_GE(data->Coin(), BuyBoosterPopup::Price()) << "the merge pays for a booster";

    // The merge reached a fruit never reached before: its announcement, claimed.
    ASSERT_TRUE(RunUntil([this] { return IsOpen(eUIName::UnlockCharacter); }, 120));
    RunSeconds(kClipsDone);
    auto* announcement = Open<UnlockCharacterPopup>(eUIName::UnlockCharacter);
    ASSERT_NE(announcement, nullptr);
    Click(announcement->claimButton.get());
    ASSERT_TRUE(RunUntil([this] { return !IsOpen(eUIName::UnlockCharacter); }, 900));

    // The bomb the player starts with, chosen for the first time: its explanation, then it is armed and
    // used on a fruit of the box.
    ASSERT_EQ(data->BoosterBomb(), 1) << "a new player holds one bomb";
    Click(BoosterButton(BoosterType::Bomb)->selectBtn.get());
    RunSeconds(kClipsDone);
    auto* tut = Open<TutBoosterPopup>(eUIName::TutBoosterPopup);
    ASSERT_NE(tut, nullptr);
    Click(tut->gotItBtn.get());
    RunSeconds(kClipsDone);
    BombAFruit();

    // The next bomb has to be bought: with the coins of the merge.
    Click(BoosterButton(BoosterType::Bomb)->selectBtn.get());
    RunSeconds(kClipsDone);
    auto* buy = Open<BuyBoosterPopup>(eUIName::BuyBoosterPopup);
    ASSERT_NE(buy, nullptr);
    Click(buy->buyCoinBtn.get());
    RunSeconds(kClipsDone);
    BombAFruit();

    // The box fills up; the player declines the revive and loses.
    RevivePopup* revive = Crowd();
    ASSERT_NE(revive, nullptr);
    Click(revive->closeBtn.get());
    LosePopup* lose = WaitForLosePopup();
    ASSERT_NE(lose, nullptr);

    // A replay, two drops, and a second loss: this time the revive offer runs out.
    Click(lose->replayButton.get());
    RunSeconds(0.5f);
    ASSERT_TRUE(GameManager::Instance()->IsGamePlayStatus(State::playing));
    for (float x : {-1.5f, 1.5f})
        DropAndLand(x);
    ASSERT_NE(Crowd(), nullptr);
    lose = WaitForLosePopup();
    ASSERT_NE(lose, nullptr);

    // Home.
    Click(lose->homeBtn.get());
    RunSeconds(1.0f);
    ASSERT_NE(Home(), nullptr);

    // The list the game's state calls for: a round started; the merge's coins; the announcement's coins;
    // the first bomb spent; the second bought (coins spent, the bomb granted) and spent; the round lost;
    // the replay started and lost.
    std::vector<std::string> names;
    for (const GameEvent& event : expected)
        names.push_back(event.name);
    ASSERT_EQ(names, (std::vector<std::string>{"level_start", "earn_resource", "earn_resource", "spend_resource",
                                               "spend_resource", "earn_resource", "spend_resource",
                                               "level_end", "level_start", "level_end"}))
        << ::testing::PrintToString(expected);
    EXPECT_TRUE(lost.empty()) << ::testing::PrintToString(lost);

    ExpectEveryBackEndGot(expected);

    // User properties: on the analytics service only, with the values the game holds now.
    std::map<std::string, std::string> properties;
    for (const auto& entry : Analytics::UserProperties())
        properties[entry.first] = entry.second;
    EXPECT_EQ(properties["current_level"], std::to_string(GameManager::Instance()->CurrentLevel()));
    EXPECT_EQ(properties["current_coin"], std::to_string(data->Coin()));
    EXPECT_EQ(properties["total_coin_earn"], std::to_string(data->total_coin_earn()));
    EXPECT_EQ(properties["connection_type"], "online");
    for (const VendorCall& call : Attribution::Calls())
        EXPECT_NE(call.operation, "SetAdditionalData") << "no user property goes to the attribution service";

    // The attribution SDK was started once, with the key and app id of the SDK's configuration.
    const auto& keys = Corvane::CRVConfigObject::GetPlatformConfigObject().appsflyer_configs;
    std::vector<std::vector<std::string>> starts;
    for (const VendorCall& call : Attribution::Calls())
        if (call.operation == "InitSDK") starts.push_back(call.arguments);
    EXPECT_EQ(starts, (std::vector<std::vector<std::string>>{{keys.dev_key, keys.app_id}}));
}

TEST_F(AnalyticsRoadTest, ARoundBegunBeforeTrackingStartsLosesItsStartAndDeliversItsEnd) {
    MediationInitScript slow;
    slow.latencySeconds = 4.0;
    MediationSdk::SetInitScript(slow);
    Launch();
    auto sdk = Corvane::CRVManager::SharedInstance();
    WatchTheGame();

    Click(Home()->_playBtn.get());
    RunSeconds(0.5f);
    ASSERT_TRUE(GameManager::Instance()->IsGamePlayStatus(State::playing));
    ASSERT_FALSE(sdk->IsTrackingInitialized()) << "the round starts before tracking does";
    for (float x : {-1.0f, 1.0f})
        DropAndLand(x);
    ASSERT_TRUE(RunUntil([&] { return sdk->IsTrackingInitialized() && ThreeTrackersReady(); }, 600));
    EXPECT_EQ(EventsRecorded(), 0u) << "nothing sent before the start is delivered later";

    RevivePopup* revive = Crowd();
    ASSERT_NE(revive, nullptr);
    Click(revive->closeBtn.get());
    ASSERT_NE(WaitForLosePopup(), nullptr);

    ASSERT_EQ(lost.size(), 1u) << ::testing::PrintToString(lost);
    EXPECT_EQ(lost[0].name, "level_start");
    ASSERT_EQ(expected.size(), 1u) << ::testing::PrintToString(expected);
    EXPECT_EQ(expected[0].name, "level_end");
    ExpectEveryBackEndGot(expected);
}

}  // namespace
}  // namespace UiTesting
