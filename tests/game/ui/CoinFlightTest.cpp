// The coin flight: claimed coins are granted at once and fly from the claim to the currency bar's coin
// counter, which climbs as they land; the flight closes itself half a second after its last coin (the last
// of all flights, when several overlap), and every caller hears back once, whatever happens to the flight.
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/effects/TextData.h"
#include "framework/popups/CurrencyManager.h"
#include "game/ui/AddItemEffectPopup.h"
#include "game/ui/BoosterPopups.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Time.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIObject.h"
#include "tests/game/ui/UiFixture.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace UiTesting {
namespace {

using Loomkit::ObjectPool::Scripts::BasePooling;
using Loomkit::ObjectPool::Scripts::ePoolKey;
using Loomkit::ObjectPool::Scripts::PoolingManager;
using Loomkit::UI::Scripts::CanvasPopup::eUIType;
using Loomkit::UI::Scripts::ItemUI::TextData;
using Loomkit::UI::Scripts::ItemUI::TextType;
using LoomkitSample::GameConfig::GameConfig;
using LoomkitSample::GamePlay::UI::AddItemEffectPopup;
using LoomkitSample::GamePlay::UI::BuyBoosterPopup;
using LoomkitSample::UIFeature::BasicPopup::Scripts::CurrencyManager;

/// The balance before every claim.
constexpr int kBalance = 100;
/// Where the claim's button sits and where the coin counter sits, in canvas units from the centre.
constexpr Vector2 kClaimAt{0, -300};
constexpr Vector2 kCounterAt{-400, 870};
/// The flight's timings, as a player sees them.
constexpr float kLaunchGap = 0.08f;
constexpr float kCoinTravel = 1.1f;  // burst 0.2 s, hold 0.6 s, flight 0.3 s
constexpr float kCloseAfter = 0.5f;
/// One frame of the headless clock, and the slack of two frames a timing may take.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSlack = 2 * kFrame;
/// The sound of a coin landing on the counter.
constexpr const char* kCollectSound = "Audio/Sound/CollectCoin";

/// The displayed counter at each refresh of the counters, with the unscaled time of the refresh.
struct Refresh {
    int coinFake = 0;
    float at = 0;
};
std::vector<Refresh>& Refreshes() {
    static std::vector<Refresh> seen;
    return seen;
}
void OnUpdateData(Component*, const Loomkit::Assistants::DesignPattern::EventArgs&) {
    GameData* data = GameData::Existing();
    Refreshes().push_back({data ? data->CoinFake : -1, Time::unscaledTime()});
}

class CoinFlightTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Launch();
        data->SetCoin(kBalance);
        data->SetDataFake();
        BuildBar();
        Refreshes().clear();
        EventDispatcher::RegisterListener(EventID::UpdateData, &OnUpdateData);
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        UiTest::TearDown();
    }

    /// The currency bar as the home screen and the HUD carry it: a coin counter top left with its label.
    void BuildBar() {
        RectTransform* layer = Canvas()->LayerRoot(eUIType::Menu);
        ASSERT_NE(layer, nullptr);
        RectTransform* barRect = UIObject::CreateRect("CurrencyBar", layer);
        UIObject::Stretch(barRect);
        RectTransform* counter = UIObject::CreateRect("PosCoin", barRect);
        counter->SetSizeDelta({100, 100});
        counter->SetAnchoredPosition(kCounterAt);
        label = counter->gameObject()->AddComponent<::Text>();
        auto* shown = counter->gameObject()->AddComponent<TextData>();
        shown->textType = TextType::Coin;
        shown->txtOut = label;
        bar = barRect->gameObject()->AddComponent<CurrencyManager>();
        bar->posCoin = counter;
        RectTransform* claim = UIObject::CreateRect("ClaimBtn", barRect);
        claim->SetSizeDelta({300, 120});
        claim->SetAnchoredPosition(kClaimAt);
        claimRect = claim;
        Engine::Frame();
    }

    /// Claims `value` coins through the game's constants; the callback counts its runs and notes the time.
    void Claim(int value, bool setCoinFake, int* calls, float* calledAt = nullptr) {
        GameConfig::Instance()->AnimClaimCoin(
            value, claimRect.get(),
            [calls, calledAt] {
                ++*calls;
                if (calledAt) *calledAt = Time::unscaledTime();
            },
            setCoinFake);
    }

    /// How many coins the pool has handed out so far.
    static uint64_t CoinsTaken() {
        uint64_t taken = 0;
        for (BasePooling* coin : PoolingManager::Instance()->Objects(ePoolKey::Coin))
            taken += coin->Generation();
        return taken;
    }
    /// The coins flying now.
    std::vector<BasePooling*> FlyingCoins() const {
        std::vector<BasePooling*> out;
        auto* popup = Open<AddItemEffectPopup>(eUIName::AddItemEffectPopup);
        if (!popup) return out;
        for (BasePooling* coin : PoolingManager::Instance()->Objects(ePoolKey::Coin))
            if (coin->gameObject()->activeInHierarchy() && coin->transform()->parent() == popup->transform())
                out.push_back(coin);
        return out;
    }
    bool FlightOpen() const { return IsOpen(eUIName::AddItemEffectPopup); }
    /// The changes of the displayed counter from one refresh to the next, from the balance before the claim.
    static std::vector<int> CounterSteps() {
        std::vector<int> steps;
        int before = kBalance;
        for (const Refresh& r : Refreshes()) {
            steps.push_back(r.coinFake - before);
            before = r.coinFake;
        }
        return steps;
    }

    Ref<CurrencyManager> bar;
    Ref<::Text> label;
    Ref<RectTransform> claimRect;
};

// ---- What a flight shows and grants
// ------------------------------------------------------------------------

struct FlightCase {
    const char* name;
    int value;
    bool setCoinFake;
    int coins;               // coin sprites that fly
    std::vector<int> steps;  // the counter's change at each refresh
    int sounds;              // collect sounds played
};
void PrintTo(const FlightCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<int> Repeat(int times, int step, int last) {
    std::vector<int> out(size_t(times), step);
    out.push_back(last);
    return out;
}

class CoinFlightCounts : public CoinFlightTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(CoinFlightCounts, TheCoinsAreGrantedAtOnceAndTheCounterReachesTheBalanceAsTheLastLands) {
    const FlightCase& c = GetParam();
    const uint64_t takenBefore = CoinsTaken();
    AudioSystem::Get().ClearPlayed();
    int calls = 0;
    Claim(c.value, c.setCoinFake, &calls);
    EXPECT_EQ(data->Coin(), kBalance + c.value) << "granted before any coin flies";
    EXPECT_EQ(data->CoinFake, kBalance) << "the counter waits for the coins";
    EXPECT_TRUE(FlightOpen());

    RunSeconds(kLaunchGap * float(c.coins - 1) + kCoinTravel + kCloseAfter + 0.2f);
    EXPECT_EQ(CoinsTaken() - takenBefore, uint64_t(c.coins));
    EXPECT_EQ(CounterSteps(), c.steps);
    EXPECT_EQ(AudioSystem::Get().CountPlayed(kCollectSound), c.sounds);
    EXPECT_EQ(data->CoinFake, data->Coin());
    EXPECT_EQ(label->text(), std::to_string(kBalance + c.value)) << "the bar shows the new balance";
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(FlightOpen());
    EXPECT_TRUE(FlyingCoins().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Claims, CoinFlightCounts,
    ::testing::Values(FlightCase{"SevenCoinsCounted", 7, true, 7, Repeat(6, 1, 1), 7},
                      FlightCase{"TwentyCoinsShowFifteen", 20, true, 15, Repeat(14, 1, 6), 15},
                      FlightCase{"OneCoin", 1, true, 1, {1}, 1},
                      FlightCase{"SevenCoinsUncounted", 7, false, 7, Repeat(6, 0, 7), 0},
                      FlightCase{"TwentyCoinsUncountedReachTheWholeValue", 20, false, 15, Repeat(14, 0, 20),
                                 0}),
    [](const ::testing::TestParamInfo<FlightCase>& info) { return std::string(info.param.name); });

// ---- When it lands and closes
// --------------------------------------------------------------------------------

struct TimingCase {
    const char* name;
    int value;
    int coins;
    float timeScale;
};
void PrintTo(const TimingCase& c, std::ostream* os) {
    *os << c.name;
}

class CoinFlightTimings : public CoinFlightTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(CoinFlightTimings, TheLastCoinLandsOnTimeAndThePopupClosesHalfASecondLater) {
    const TimingCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    const float gameTime = Time::time();
    const float start = Time::unscaledTime();
    int calls = 0;
    float calledAt = -1;
    Claim(c.value, true, &calls, &calledAt);

    const float landing = kLaunchGap * float(c.coins - 1) + kCoinTravel;
    RunSeconds(landing - kSlack);
    EXPECT_LT(data->CoinFake, data->Coin()) << "the last coin is still in the air";
    RunSeconds(2 * kSlack);
    ASSERT_FALSE(Refreshes().empty());
    EXPECT_EQ(Refreshes().back().coinFake, data->Coin());
    EXPECT_NEAR(Refreshes().back().at - start, landing, kSlack);
    EXPECT_TRUE(FlightOpen()) << "it stays up after the landing";
    EXPECT_EQ(calls, 0);

    RunSeconds(kCloseAfter);
    EXPECT_FALSE(FlightOpen());
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(calledAt - start, landing + kCloseAfter, kSlack);
    if (c.timeScale == 0) {
        EXPECT_EQ(Time::time(), gameTime) << "the game stood still all along";
    }
}

INSTANTIATE_TEST_SUITE_P(Flights, CoinFlightTimings,
                         ::testing::Values(TimingCase{"OneCoin", 1, 1, 1}, TimingCase{"SevenCoins", 7, 7, 1},
                                           TimingCase{"FifteenOfTwenty", 20, 15, 1},
                                           TimingCase{"SevenCoinsInAPausedGame", 7, 7, 0},
                                           TimingCase{"FifteenOfTwentyInAPausedGame", 20, 15, 0}),
                         [](const ::testing::TestParamInfo<TimingCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CoinFlightTest, CoinsBurstOutAroundTheClaimAndEndOnTheCounter) {
    int calls = 0;
    Claim(15, true, &calls);
    RunSeconds(0.1f + 5 * kLaunchGap);  // the first coins have burst out and hold, the later ones burst
    std::vector<BasePooling*> coins = FlyingCoins();
    ASSERT_GE(coins.size(), 5u);
    for (BasePooling* coin : coins) {
        const Vector2 at = RectTransform::Of(coin)->anchoredPosition();
        EXPECT_LE(std::fabs(at.x - kClaimAt.x), 80.0f) << coin->gameObject()->name();
        EXPECT_LE(std::fabs(at.y - kClaimAt.y), 80.0f) << coin->gameObject()->name();
    }
    // Just before the last coin lands it is on its way up to the counter, nearly there.
    RunSeconds(14 * kLaunchGap + kCoinTravel - (0.1f + 5 * kLaunchGap) - 2 * kFrame);
    coins = FlyingCoins();
    ASSERT_FALSE(coins.empty());
    const Vector2 last = RectTransform::Of(coins.back())->anchoredPosition();
    EXPECT_GT(last.y, 700.0f) << "x " << last.x;
    EXPECT_LT(std::fabs(last.x - kCounterAt.x), 150.0f) << "y " << last.y;
    // The coins that landed a moment ago sparkle on the counter.
    int sparkles = 0;
    for (BasePooling* vfx : PoolingManager::Instance()->Objects(ePoolKey::VfxCollectCoin)) {
        if (!vfx->gameObject()->activeInHierarchy()) continue;
        ++sparkles;
        const Vector2 at = RectTransform::Of(vfx)->anchoredPosition();
        EXPECT_NEAR(at.x, kCounterAt.x, 1.0f);
        EXPECT_NEAR(at.y, kCounterAt.y, 1.0f);
    }
    EXPECT_GE(sparkles, 3);
}

// ---- Several at once
// -------------------------------------------------------------------------------------------

struct OverlapCase {
    const char* name;
    float secondAfter;  // seconds between the two claims
};
void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.name;
}

class CoinFlightOverlap : public CoinFlightTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(CoinFlightOverlap, BothCallersHearBackAndTheCounterEndsOnTheBalance) {
    int firstCalls = 0, secondCalls = 0;
    bool openAtFirstEnd = false;
    GameConfig::Instance()->SetupAnimCoin(7, claimRect.get(), [&] {
        ++firstCalls;
        openAtFirstEnd = FlightOpen();
    });
    RunSeconds(GetParam().secondAfter);
    Claim(20, true, &secondCalls);
    EXPECT_EQ(data->Coin(), kBalance + 27);

    RunSeconds(14 * kLaunchGap + kCoinTravel + kCloseAfter + 0.2f);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_TRUE(openAtFirstEnd) << "the second flight keeps the popup up";
    EXPECT_EQ(secondCalls, 1);
    EXPECT_FALSE(FlightOpen());
    EXPECT_EQ(data->CoinFake, kBalance + 27);
    EXPECT_EQ(label->text(), std::to_string(kBalance + 27));
}

INSTANTIATE_TEST_SUITE_P(Claims, CoinFlightOverlap,
                         ::testing::Values(OverlapCase{"WhileTheFirstCoinsFly", 0.3f},
                                           OverlapCase{"WhileTheFirstWaitsToClose", 1.8f}),
                         [](const ::testing::TestParamInfo<OverlapCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- Claims that cannot fly
// -------------------------------------------------------------------------------------

struct NoFlightCase {
    const char* name;
    int value;
    std::function<void(CoinFlightTest&)> arrange;
    int granted;          // the balance's change
    const char* logLine;  // a line the claim logs ("" for none)
};
void PrintTo(const NoFlightCase& c, std::ostream* os) {
    *os << c.name;
}

class CoinFlightWithoutFlight : public CoinFlightTest, public ::testing::WithParamInterface<NoFlightCase> {
public:
    CurrencyManager* Bar() { return bar.get(); }
    CanvasManager* Screens() { return Canvas(); }
};

TEST_P(CoinFlightWithoutFlight, TheCallerHearsBackAtOnceAndNothingIsTakenOrLost) {
    const NoFlightCase& c = GetParam();
    if (c.arrange) c.arrange(*this);
    log.Clear();
    int calls = 0;
    Claim(c.value, true, &calls);
    EXPECT_EQ(calls, 1) << "called back within the claim";
    EXPECT_EQ(data->Coin(), kBalance + c.granted);
    EXPECT_EQ(data->CoinFake, data->Coin()) << "what is granted shows at once";
    if (*c.logLine) {
        EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
    }
    RunSeconds(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(FlightOpen());
    EXPECT_EQ(data->Coin(), kBalance + c.granted);
}

INSTANTIATE_TEST_SUITE_P(
    Claims, CoinFlightWithoutFlight,
    ::testing::Values(
        NoFlightCase{"NothingToGrant", 0, {}, 0, ""},
        NoFlightCase{"ANegativeValueTakesNothing", -5, {}, 0, "a value of -5 grants nothing"},
        NoFlightCase{"NoBarShowing", 10,
                     [](CoinFlightTest& t) {
                         static_cast<CoinFlightWithoutFlight&>(t).Bar()->gameObject()->SetActive(false);
                         // Home carries a bar of its own, which takes over when the test's goes.
                         for (CurrencyManager* other : FindObjectsOfType<CurrencyManager>(true))
                             other->gameObject()->SetActive(false);
                     },
                     10, "no coin counter is showing"},
        NoFlightCase{"ThePopupCannotOpen", 10,
                     [](CoinFlightTest& t) {
                         CanvasManager* screens = static_cast<CoinFlightWithoutFlight&>(t).Screens();
                         Object::Destroy(screens->LayerRoot(eUIType::AlwaysOnTop)->gameObject());
                         Engine::FlushDestroys();
                     },
                     10, "the coin flight could not be opened"}),
    [](const ::testing::TestParamInfo<NoFlightCase>& info) { return std::string(info.param.name); });

TEST_F(CoinFlightTest, AFlightClosedUnderwayCountsItsCoinsAndTheNextFlightStartsClean) {
    int calls = 0;
    Claim(20, true, &calls);
    RunSeconds(0.9f);
    ASSERT_FALSE(FlyingCoins().empty());
    Canvas()->Pop(eUIType::AlwaysOnTop);  // a screen change closes the top layer
    EXPECT_EQ(calls, 1) << "the caller is not left waiting";
    EXPECT_EQ(data->CoinFake, data->Coin());
    const size_t refreshes = Refreshes().size();
    RunSeconds(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Refreshes().size(), refreshes) << "nothing of the cut flight lands later";
    EXPECT_EQ(data->CoinFake, kBalance + 20);

    int nextCalls = 0;
    Claim(3, true, &nextCalls);
    EXPECT_TRUE(FlyingCoins().empty()) << "no coin of the cut flight shows again";
    RunSeconds(2 * kLaunchGap + kCoinTravel + kCloseAfter + 0.2f);
    EXPECT_EQ(nextCalls, 1);
    EXPECT_EQ(data->CoinFake, kBalance + 23);
}

TEST_F(CoinFlightTest, TapsGoThroughTheFlightToTheScreenBelow) {
    int calls = 0;
    Claim(15, true, &calls);
    RunSeconds(0.3f);
    HomeMenuBase* home = Open<HomeMenuBase>(eUIName::HomeMenuBase);
    ASSERT_NE(home, nullptr);
    Button* play = nullptr;
    for (Button* b : home->gameObject()->GetComponentsInChildren<Button>(true))
        if (b->gameObject()->name() == "PlayBtn") play = b;
    Click(play);
    RunSeconds(kClipsDone);
    EXPECT_TRUE(IsOpen(eUIName::GameplayMenuBase)) << "the play button beneath got the tap";
    RunSeconds(2);
    EXPECT_EQ(calls, 1);
}

// ---- The counter after a spend
// ---------------------------------------------------------------------------------

TEST_F(CoinFlightTest, ABoosterBoughtWithCoinsShowsTheNewBalanceOnTheBar) {
    StartGame();
    TutorialsDone();
    Rest(1, -2.5f);
    Rest(7, 1.5f);
    RunSeconds(0.5f);
    auto* buy = dynamic_cast<BuyBoosterPopup*>(Canvas()->Push(eUIName::BuyBoosterPopup, {BoosterType::Bomb}));
    ASSERT_NE(buy, nullptr);
    RunSeconds(kClipsDone);
    Click(buy->buyCoinBtn.get());
    EXPECT_EQ(data->Coin(), kBalance - 5);
    EXPECT_EQ(label->text(), std::to_string(kBalance - 5));
}

// ---- The picture
// ------------------------------------------------------------------------------------------------

bool IsCoinGold(Rgba p) {
    return p[0] > 220 && p[1] > 150 && p[1] < 235 && p[2] < 110;
}

TEST_F(CoinFlightTest, TheFirstFlightOfARunShowsItsCoinsOverTheScreen) {
    ASSERT_TRUE(Renderer::Get().SetOutputSize(540, 960));
    Renderer::Get().AttachToEngine();
    int calls = 0;
    Claim(7, true, &calls);
    RunSeconds(0.7f);  // every coin has burst out and grown
    const std::vector<BasePooling*> coins = FlyingCoins();
    ASSERT_EQ(coins.size(), 7u);
    RenderTempFolder folder;
    const std::string path = folder.File("flight.png");
    ASSERT_TRUE(Renderer::Get().SavePng(path));
    OwnedSurface picture = LoadPng(path);
    ASSERT_NE(picture, nullptr);
    int gold = 0;
    for (BasePooling* coin : coins) {
        // Half a coin's radius below its centre lies its gold face (the capture is half the reference).
        const Vector2 screen = ScreenOf(RectTransform::Of(coin));
        const int x = int(std::lround(screen.x / 2));
        const int y = int(std::lround((1920 - screen.y) / 2 + 12));
        gold += IsCoinGold(PixelAt(picture.get(), x, y));
    }
    EXPECT_GE(gold, 6) << "coins drawn over one another may hide a face";
    const Rgba away = PixelAt(picture.get(), 500, 480);
    EXPECT_FALSE(IsCoinGold(away)) << "no coin far from the claim";
}

}  // namespace
}  // namespace UiTesting
