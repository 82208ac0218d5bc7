// The daily reward popup in the whole game scene on the fixed wall clock: what the saved progress and the
// local date show (buttons and day cells), what each collection pays and saves, that one calendar day
// allows one collection however the player taps (twice, during the coin flight, during the double's
// advertisement), and what the popup looks like.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "framework/popups/CurrencyManager.h"
#include "game/art/DailyArt.h"
#include "game/ui/AddItemEffectPopup.h"
#include "game/ui/DailyRewardPopup.h"
#include "game/ui/templates/ScreenKit.h"
#include "platform/render/Renderer.h"
#include "services/ads/AdsFake.h"
#include "services/hub/API.h"
#include "tests/game/ui/UiFixture.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace UiTesting {
namespace {

using Loomkit::UI::Scripts::CanvasPopup::eUIType;
using LoomkitSample::GamePlay::UI::AddItemEffectPopup;
using LoomkitSample::GamePlay::UI::DailyRewardConfig;
using LoomkitSample::GamePlay::UI::DailyRewardPopup;
using LoomkitSample::GamePlay::UI::DailyType;
using LoomkitSample::GamePlay::UI::DayInfo;
using LoomkitSample::GamePlay::UI::ItemDay;
using LoomkitSample::UIFeature::BasicPopup::Scripts::CurrencyManager;
namespace Kit = LoomkitSample::GamePlay::UI::Templates::Kit;

/// The fixture's clock: 1 June 2026, 10:00 UTC, no offset; June 1 is day 152 of 2026.
constexpr int32_t kToday = 2026152;
/// Long enough for a flight of 15 coins to land, its popup to close and the daily popup's clip to end.
constexpr float kFlightDone =
    AddItemEffectPopup::CoinInterval * 14 + 1.1f + AddItemEffectPopup::CloseDelay + kClipsDone;

// The steps the popup tests share: LaunchHome, Save for the progress, OpenDaily, then taps.
// Buttons and Cells turn what the popup shows into short strings, so one comparison covers the
// whole state. Progress has to be saved before OpenDaily, because the popup is checked as it
// stands after its opening.
class DailyRewardTest : public UiTest {
protected:
    /// Home with a coin counter to fly to (a bar on the menu layer, its counter top left).
    void LaunchHome() {
        Launch();
        RectTransform* barRect = Kit::Fill(Kit::MakeRect("CoinBar", Canvas()->LayerRoot(eUIType::Menu)));
        auto* bar = barRect->gameObject()->AddComponent<CurrencyManager>();
        // The place the coins fly to. Without a counter on show the popup takes another path and
        // closes with no flight, so tests that wait for a flight need this bar.
        bar->posCoin =
            Kit::PlaceCentre(Kit::MakeRect("PosCoin", barRect), Kit::TopLeft, {150, -90}, {80, 80});
        Engine::Frame();
    }
    /// Opens the popup from home's button and lets its opening clip end.
    DailyRewardPopup* OpenDaily() {
        // Goes through home's button as a player does, so the button's wiring is covered too. A
        // missing home is reported with EXPECT and a null return, since ASSERT cannot be used in a
        // function that returns a value. Callers check the result for null before using it.
        HomeMenuBase* home = Open<HomeMenuBase>(eUIName::HomeMenuBase);
        EXPECT_NE(home, nullptr);
        if (!home) return nullptr;
        Click(home->_dailyRewardBtn.get());
        RunSeconds(kClipsDone);
        return Open<DailyRewardPopup>(eUIName::DailyRewardPopup);
    }
    // Writes the day to collect next and the key of the last collection, as given. Nothing is
    // corrected here, which lets cases store days such as 0 and 9.
    void Save(int32_t day, int32_t claim) {
        data->SetDayDailyReward(day);
        data->SetDayClaimDaily(claim);
    }
    // A reference that is not set counts as hidden. Only the object's own switch is read, so a
    // hidden parent makes no difference.
    static bool Shown(const Ref<Button>& b) { return b.get() && b->gameObject()->activeSelf(); }
    static bool Shown(const Ref<GameObject>& go) { return go.get() && go->activeSelf(); }
    /// The buttons as "close collect x2" letters: "C" close, "G" collect, "2" double, "-" hidden.
    static std::string Buttons(DailyRewardPopup* p) {
        // The positions are fixed, so "-G2" means no close button, with collect and double on
        // offer.
        return std::string(Shown(p->_closeButton) ? "C" : "-") + (Shown(p->_collectButton) ? "G" : "-") +
               (Shown(p->_collectX2Button) ? "2" : "-");
    }
    /// Each cell as one letter: "p" collected mark, "L" current day with highlight, "c" current without,
    /// "." future; anything else "?".
    static std::string Cells(DailyRewardPopup* p) {
        // One letter for each cell in day order: "pc....." is day 1 collected and day 2 current
        // without its highlight.
        std::string out;
        for (const Ref<ItemDay>& ref : p->ItemDays) {
            ItemDay* cell = ref.get();
            const bool pass = Shown(cell->_passDay), frame = Shown(cell->_currentFrameDay),
                       light = Shown(cell->_lightDay);
            // The order of the tests matters: 'c' does not look at the light because the lit case
            // has already been taken by 'L'. A mixed state, such as a collected mark together with
            // a frame or a light without a frame, falls through to '?', which no expected string
            // contains.
            out += pass && !frame && !light    ? 'p'
                   : frame && light && !pass   ? 'L'
                   : frame && !pass            ? 'c'
                   : !pass && !frame && !light ? '.'
                                               : '?';
        }
        return out;
    }
};

// ---- What the saved progress and the date show ---------------------------------------------------------

struct ShowCase {
    const char* name;
    // The saved day to collect next, and the saved key of the last collection; 0 is a player who
    // has never collected.
    int32_t day, claim;
    // The clock's time in UTC. Together with offsetHours it gives the local date, which is the one
    // that decides.
    DateTime utc;
    int offsetHours;
    std::string buttons, cells;
    const char* warning;  // part of the one warning, "" for none
};

void PrintTo(const ShowCase& c, std::ostream* os) {
    *os << c.name;
}

// Uses WithParamInterface because the fixture is already a GoogleTest test class; TestWithParam
// would bring in that base a second time.
class DailyRewardShowTest : public DailyRewardTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(DailyRewardShowTest, ButtonsAndCellsFollowTheSavedDayAndTheLocalDate) {
    const ShowCase& c = GetParam();
    // Set before the launch, so that everything from the first frame on sees this case's date.
    WallClock::Set(c.utc, TimeSpan(c.offsetHours, 0, 0));
    LaunchHome();
    Save(c.day, c.claim);
    // Drops what the launch logged, so the counts below cover the opening of the popup alone.
    log.Clear();
    DailyRewardPopup* popup = OpenDaily();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Buttons(popup), c.buttons);
    EXPECT_EQ(Cells(popup), c.cells);
    // The labels do not depend on progress: every cell shows its day, the 20 coins of the shipped
    // table and the coin picture, whether collected, current or still to come.
    for (int day = 1; day <= 7; ++day) {
        ItemDay* cell = popup->ItemDays[size_t(day - 1)].get();
        EXPECT_EQ(cell->_dayTxt->text(), "Day " + std::to_string(day));
        EXPECT_EQ(cell->_coinTxt->text(), "20");
        EXPECT_TRUE(Shown(cell->_coinDay));
    }
    if (*c.warning) {
        EXPECT_EQ(log.Count(LogLevel::Warning, c.warning), 1);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // A saved day outside the cycle is shown as day 1, but the save keeps its 9 or 0 until
    // something is collected.
    EXPECT_EQ(data->DayDailyReward(), c.day) << "opening saves nothing";
    EXPECT_EQ(data->DayClaimDaily(), c.claim);
}

const DateTime kJune1 = DateTime(2026, 6, 1, 10, 0, 0, DateTimeKind::Utc);

// Cells before the saved day are ticked, so after day 7 the saved day is 1 and all ticks are gone.
// At 23:30 UTC with +2 hours it is 01:30 on 2 June, key 2026153, and the reward saved under
// 2026152 is open again. At 00:30 UTC on 2 June with -2 hours it is still 22:30 on 1 June, so the
// day stays collected. Missed days cost nothing: day 5 stays day 5.
INSTANTIATE_TEST_SUITE_P(
    Progress, DailyRewardShowTest,
    ::testing::Values(ShowCase{"NewPlayer", 1, 0, kJune1, 0, "-G2", "L......", ""},
                      ShowCase{"CollectedToday", 2, kToday, kJune1, 0, "C--", "pc.....", ""},
                      ShowCase{"NextDay", 2, kToday - 1, kJune1, 0, "-G2", "pL.....", ""},
                      ShowCase{"DaysMissedResetNothing", 5, 2026001, kJune1, 0, "-G2", "ppppL..", ""},
                      ShowCase{"DaySevenOffersNoDouble", 7, kToday - 1, kJune1, 0, "-G-", "ppppppL", ""},
                      ShowCase{"DaySevenCollected", 1, kToday, kJune1, 0, "C--", "c......", ""},
                      ShowCase{"TheSameDateAYearLater", 4, 2025152, kJune1, 0, "-G2", "pppL...", ""},
                      ShowCase{"ClockSetBack", 4, 2026160, kJune1, 0, "C--", "pppc...", ""},
                      ShowCase{"NewYearsDay", 3, 2026365, DateTime(2027, 1, 1, 10, 0, 0, DateTimeKind::Utc),
                               0, "-G2", "ppL....", ""},
                      ShowCase{"LocalDateAheadOfUtc", 3, kToday,
                               DateTime(2026, 6, 1, 23, 30, 0, DateTimeKind::Utc), 2, "-G2", "ppL....", ""},
                      ShowCase{"LocalDateBehindUtc", 3, kToday,
                               DateTime(2026, 6, 2, 0, 30, 0, DateTimeKind::Utc), -2, "C--", "ppc....", ""},
                      ShowCase{"AnOldDayOfTheYearReadsAsBefore", 3, 152, kJune1, 0, "C--", "ppc....", ""},
                      ShowCase{"SavedDayAboveSeven", 9, 0, kJune1, 0, "-G2", "L......", "the saved day 9"},
                      ShowCase{"SavedDayZero", 0, kToday, kJune1, 0, "C--", "c......", "the saved day 0"}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

// ---- What a collection pays and saves ------------------------------------------------------------------

enum class Tap { Collect, DoubleNotEarned };

// One tap on an open popup: the day and table it starts from, then what must be paid, saved and
// shown.
struct ClaimCase {
    const char* name;
    int32_t day;
    std::vector<DayInfo> rows;  // empty: the shipped table
    // Needed because empty rows already mean the shipped table. With this set, the empty list is
    // really put into the popup.
    bool emptyTable;
    Tap tap;
    // The whole gain, with day 7's doubling included: 40 there against 20 on other days.
    int coins;          // coins gained
    int32_t nextDay;    // saved next day after the tap
    bool saved;         // today saved as the last collection
    bool staysOpen;     // after the flight
    // "---" while the popup waits to close by itself, "C--" when it stays open after a collection,
    // "-G2" when nothing was collected.
    std::string after;  // buttons after the tap, while the popup is open
};

void PrintTo(const ClaimCase& c, std::ostream* os) {
    *os << c.name;
}

class DailyRewardClaimTest : public DailyRewardTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(DailyRewardClaimTest, ACollectionPaysTheDayAndSavesTheCycle) {
    const ClaimCase& c = GetParam();
    LaunchHome();
    // Starting from 100 rather than 0 shows that the reward is added to the balance and does not
    // replace it.
    data->SetCoin(100);
    data->SetDataFake();
    Save(c.day, kToday - 1);
    DailyRewardPopup* popup = OpenDaily();
    ASSERT_NE(popup, nullptr);
    // The popup has its own config, so the rows are changed after it has opened and InitPopup is
    // run again to set it up from them. Rows are looked up by day, so a table with just the saved
    // day's row is enough.
    if (!c.rows.empty() || c.emptyTable) {
        popup->config.DayInfos = c.rows;
        popup->InitPopup();
    }
    Click(c.tap == Tap::Collect ? popup->_collectButton.get() : popup->_collectX2Button.get());
    EXPECT_EQ(data->Coin(), 100 + c.coins) << "granted at once";
    // On day 7 the balance grows by 40 while coinClaim stays at 40 / 2 = 20; the doubling is
    // applied to the payment and not to this field.
    EXPECT_EQ(popup->coinClaim, c.day == 7 ? c.coins / 2 : c.coins)
        << "the day's coins, before day 7's doubling";
    EXPECT_EQ(data->DayDailyReward(), c.nextDay);
    // The popup opened with yesterday's key, 2026151. A tap that collects nothing must leave it,
    // or the player would lose today's reward.
    EXPECT_EQ(data->DayClaimDaily(), c.saved ? kToday : kToday - 1);
    EXPECT_EQ(Buttons(popup), c.after);
    RunSeconds(kFlightDone);
    EXPECT_EQ(IsOpen(eUIName::DailyRewardPopup), c.staysOpen);
    // Checked a second time after the flight: the coins were granted at the tap, and their landing
    // must not pay again.
    EXPECT_EQ(data->Coin(), 100 + c.coins);
    EXPECT_EQ(data->CoinFake, data->Coin()) << "the counter shows the balance once the coins have landed";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The type decides whether coins are paid, not the amount: the BG and None rows carry 20 coins and
// pay 0, while the SkinFruit row pays its 15. Such a day still counts as collected and moves 2 on
// to 3. An empty table reads as a Coin day of 0 coins, so it goes the way of a coin day and
// closes.
INSTANTIATE_TEST_SUITE_P(
    Claims, DailyRewardClaimTest,
    ::testing::Values(
        ClaimCase{"DayOne", 1, {}, false, Tap::Collect, 20, 2, true, false, "---"},
        ClaimCase{"DaySix", 6, {}, false, Tap::Collect, 20, 7, true, false, "---"},
        ClaimCase{"DaySevenPaysTwiceThenDayOne", 7, {}, false, Tap::Collect, 40, 1, true, false, "---"},
        ClaimCase{"ABackgroundDayGrantsNothingAndStaysOpen",
                  2,
                  {{2, DailyType::BG, 1, 0, 20}},
                  false,
                  Tap::Collect,
                  0,
                  3,
                  true,
                  true,
                  "C--"},
        ClaimCase{"ANothingDayGrantsNothingAndStaysOpen",
                  2,
                  {{2, DailyType::None, 0, 0, 20}},
                  false,
                  Tap::Collect,
                  0,
                  3,
                  true,
                  true,
                  "C--"},
        ClaimCase{"AFruitSkinDayPaysItsCoins",
                  3,
                  {{3, DailyType::SkinFruit, 0, 2, 15}},
                  false,
                  Tap::Collect,
                  15,
                  4,
                  true,
                  false,
                  "---"},
        ClaimCase{"AnEmptyTablePaysNothingAndCloses", 4, {}, true, Tap::Collect, 0, 5, true, false, "---"},
        ClaimCase{
            "ADoubleNotEarnedChangesNothing", 3, {}, false, Tap::DoubleNotEarned, 0, 3, false, true, "-G2"}),
    [](const ::testing::TestParamInfo<ClaimCase>& info) { return std::string(info.param.name); });

// ---- One collection a day, however the player taps -----------------------------------------------------

TEST_F(DailyRewardTest, ADoubleTapOrTapsDuringTheFlightCollectOnceAndTomorrowOpensTheNextDay) {
    LaunchHome();
    data->SetCoin(0);
    DailyRewardPopup* popup = OpenDaily();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(Buttons(popup), "-G2") << "a new player";
    // The close button is hidden while a reward waits, so the back key has nothing to press. After
    // the collection, further down, the same key closes the popup.
    Input::FeedBackKey();
    Engine::Frame();
    RunSeconds(kClipsDone);
    EXPECT_TRUE(IsOpen(eUIName::DailyRewardPopup)) << "the back key cannot leave today's reward uncollected";

    Click(popup->_collectButton.get(), true);
    popup->CollectClick();  // the second tap of a double tap, in the same frame
    EXPECT_EQ(data->Coin(), 20);
    // Half a second is well before the first landing at 1.1 s, so the taps below arrive in the
    // middle of the flight.
    RunSeconds(0.5f);
    ASSERT_TRUE(IsOpen(eUIName::AddItemEffectPopup)) << "the coins are in the air";
    // The buttons are hidden by now, so the methods are called directly. Each has to refuse by
    // itself, including ClaimDaily(2), the payment of a double; hidden buttons alone would not
    // hold the rule.
    popup->CollectClick();
    popup->CollectX2Click();
    popup->ClaimDaily(2);
    EXPECT_EQ(data->Coin(), 20);
    EXPECT_EQ(data->DayDailyReward(), 2);
    EXPECT_EQ(Buttons(popup), "---");
    EXPECT_EQ(Cells(popup), "pc.....") << "day 1 shows collected while its coins fly";
    EXPECT_TRUE(IsOpen(eUIName::DailyRewardPopup)) << "open until the coins land";
    RunSeconds(kFlightDone);
    EXPECT_FALSE(IsOpen(eUIName::DailyRewardPopup));

    // Later the same day: only the close button.
    popup = OpenDaily();
    // Opened again on the same day, the popup reads the saved key and offers no reward. The direct
    // CollectClick that follows shows that the method refuses in this new opening as well.
    EXPECT_EQ(Buttons(popup), "C--");
    EXPECT_EQ(Cells(popup), "pc.....");
    popup->CollectClick();
    EXPECT_EQ(data->Coin(), 20);
    Input::FeedBackKey();  // presses the close button
    Engine::Frame();
    RunSeconds(kClipsDone);
    EXPECT_FALSE(IsOpen(eUIName::DailyRewardPopup));

    // The next morning, day 2 can be collected.
    WallClock::Advance(TimeSpan::FromDays(1));
    popup = OpenDaily();
    EXPECT_EQ(Buttons(popup), "-G2");
    EXPECT_EQ(Cells(popup), "pL.....");
    Click(popup->_collectButton.get());
    // 20 from yesterday and 20 from day 2.
    EXPECT_EQ(data->Coin(), 40);
    EXPECT_EQ(data->DayDailyReward(), 3);
    // Within a year the next date is the key plus one: 2026153.
    EXPECT_EQ(data->DayClaimDaily(), kToday + 1);
}

TEST_F(DailyRewardTest, TwentyCoinsFlyToTheCounterWhichClimbsToTheBalance) {
    LaunchHome();
    data->SetCoin(5);
    // The balance and the counter's figure start equal, so the later difference between them comes
    // from this reward alone.
    data->CoinFake = 5;
    DailyRewardPopup* popup = OpenDaily();
    ASSERT_NE(popup, nullptr);
    Click(popup->_collectButton.get());
    auto* flight = Open<AddItemEffectPopup>(eUIName::AddItemEffectPopup);
    ASSERT_NE(flight, nullptr);
    // 1.0 s at 0.08 s a coin is 12.5 intervals, so at least twelve coins are out, and none has
    // reached the counter yet.
    RunSeconds(1.0f);  // the first coin lands 1.1 s after the tap
    int flying = 0;
    // Counts the flight popup's children that are switched on and have "Coin" in their name;
    // hidden ones are not in the air.
    for (Transform* child : flight->transform()->children())
        if (child->gameObject()->activeSelf() &&
            child->gameObject()->name().find("Coin") != std::string::npos)
            ++flying;
    EXPECT_GE(flying, 12) << "a coin leaves every 0.08 s";
    EXPECT_EQ(data->CoinFake, 5) << "none has landed yet";
    RunSeconds(kFlightDone);
    // 5 + 20: the counter has caught up with the balance, which had its 25 from the tap on.
    EXPECT_EQ(data->CoinFake, 25);
    EXPECT_EQ(data->Coin(), 25);
    EXPECT_FALSE(IsOpen(eUIName::DailyRewardPopup));
}

TEST_F(DailyRewardTest, WithoutACoinCounterTheCoinsAreGrantedAndThePopupCloses) {
    // Launch and not LaunchHome, which would add a coin bar of its own.
    Launch();
    // No currency bar shows: home's own is hidden.
    for (CurrencyManager* bar : FindObjectsOfType<CurrencyManager>(true))
        bar->gameObject()->SetActive(false);
    data->SetCoin(0);
    DailyRewardPopup* popup = OpenDaily();
    ASSERT_NE(popup, nullptr);
    Click(popup->_collectButton.get());
    EXPECT_EQ(data->Coin(), 20);
    // Much shorter than kFlightDone: with nowhere to fly to, the popup closes straight after the
    // payment and does not wait out a flight.
    RunSeconds(kClipsDone);
    EXPECT_FALSE(IsOpen(eUIName::DailyRewardPopup)) << "no caller is left waiting";
    EXPECT_EQ(data->DayDailyReward(), 2);
}

// ---- The double's advertisement ------------------------------------------------------------------------

class DailyRewardAdvertTest : public DailyRewardTest {
protected:
    // Starts the engine a second time in editor mode, where the simulated advertisement is used.
    // The order is fixed: shut down, start again, launch home in the new engine, and only then
    // fetch the hub. A failed ASSERT here keeps the test body from running with a null hub.
    void SetUp() override {
        DailyRewardTest::SetUp();
        Engine::Shutdown();
        EngineConfig editor;
        editor.editor = true;  // the editor's simulated advertisement, closed by hand
        Engine::Init(editor);
        LaunchHome();
        hub = Loomkit::APIs::Scripts::API::Instance();
        ASSERT_NE(hub, nullptr);
    }
    // Presses the simulated advertisement's close button, which earns the reward, and runs a frame
    // before the test looks at the result.
    void CloseAdvert() {
        hub->FullScreenAdsFake()->GetComponent<Loomkit::APIs::Scripts::Ads::AdsFake>()->CloseButton();
        Engine::Frame();
    }
    Loomkit::APIs::Scripts::API* hub = nullptr;
};

TEST_F(DailyRewardAdvertTest, AnEarnedDoublePaysTwiceOnceWhateverIsTappedMeanwhile) {
    data->SetCoin(0);
    // Day 3, last collected yesterday, so both collect and double are on offer.
    Save(3, kToday - 1);
    DailyRewardPopup* popup = OpenDaily();
    ASSERT_NE(popup, nullptr);
    Click(popup->_collectX2Button.get());
    ASSERT_TRUE(hub->IsAdsFakeOpen());
    EXPECT_TRUE(popup->IsWaitingAds());
    popup->CollectX2Click();  // taps that reach the popup while the advertisement shows
    popup->CollectClick();
    // Nothing is paid while the advertisement shows. The plain collect tapped meanwhile is refused
    // too, or the player would get 20 now and the double on top.
    EXPECT_EQ(data->Coin(), 0);
    EXPECT_EQ(data->DayDailyReward(), 3);

    CloseAdvert();
    // A second request from the repeated tap would have left an advertisement open after this one
    // was closed.
    EXPECT_FALSE(hub->IsAdsFakeOpen()) << "one advertisement was asked for";
    // 2 x 20 for day 3, paid once although three taps were made; the day likewise moves on by one
    // step, to 4.
    EXPECT_EQ(data->Coin(), 40);
    EXPECT_EQ(data->DayDailyReward(), 4);
    EXPECT_EQ(data->DayClaimDaily(), kToday);
    RunSeconds(kFlightDone);
    EXPECT_FALSE(IsOpen(eUIName::DailyRewardPopup));
    EXPECT_EQ(data->Coin(), 40);
}

TEST_F(DailyRewardAdvertTest, ADoubleEarnedAfterTheDayWasCollectedPaysNothingMore) {
    data->SetCoin(0);
    Save(2, kToday - 1);
    DailyRewardPopup* popup = OpenDaily();
    ASSERT_NE(popup, nullptr);
    popup->CollectX2Click();
    ASSERT_TRUE(hub->IsAdsFakeOpen());
    // The day is collected elsewhere meanwhile (another opening of the same save).
    data->SetDayClaimDaily(kToday);
    // Matches what a real collection of day 2 leaves behind: today's key and day 3 as the next.
    data->SetDayDailyReward(3);
    CloseAdvert();
    // Whether the day is still open has to be looked at again when the advertisement ends, not
    // just when the double is tapped. A check at the tap alone would pay 40 here and skip day 3.
    EXPECT_EQ(data->Coin(), 0);
    EXPECT_EQ(data->DayDailyReward(), 3);
}

// ---- The picture ---------------------------------------------------------------------------------------

TEST_F(DailyRewardTest, TheScreenShowsCollectedDaysTickedAndTheCurrentDayFramed) {
    // Half of the 1080 by 1920 canvas in each direction, which is where the divisions by 2 in
    // pixelOf come from. The two must be changed together.
    ASSERT_TRUE(Renderer::Get().SetOutputSize(540, 960));
    Renderer::Get().AttachToEngine();
    LaunchHome();
    // Gives all three states in one picture: days 1 and 2 collected, day 3 current, the rest to
    // come.
    Save(3, kToday - 1);
    DailyRewardPopup* popup = OpenDaily();
    ASSERT_NE(popup, nullptr);
    RunSeconds(0.2f);
    RenderTempFolder folder;
    const std::string path = folder.File("daily.png");
    ASSERT_TRUE(Renderer::Get().SavePng(path));
    OwnedSurface picture = LoadPng(path);
    ASSERT_NE(picture, nullptr);

    // Turns a rect's position plus an offset in canvas units into a pixel of the picture. The
    // canvas counts y upwards and the picture downwards, so y is flipped before halving: the point
    // (300, 1500) becomes pixel (150, 210).
    auto pixelOf = [&](RectTransform* rect, Vector2 offset) {
        const Vector2 s = ScreenOf(rect) + offset;
        return PixelAt(picture.get(), int(std::lround(s.x / 2)), int(std::lround((1920 - s.y) / 2)));
    };
    // Each channel may differ by up to 12 of 255, so small drawing and rounding differences pass
    // while another colour does not.
    auto near = [](Rgba p, Color c) {
        return std::abs(p[0] - int(c.r * 255)) <= 12 && std::abs(p[1] - int(c.g * 255)) <= 12 &&
               std::abs(p[2] - int(c.b * 255)) <= 12;
    };
    using LoomkitSample::Art::Makers::kDailyCheckGreen;
    using LoomkitSample::Art::Makers::kDailyFrameGold;
    // The tick's disc, left of the tick, on days 1 and 2; not on day 4.
    for (int day : {1, 2}) {
        RectTransform* check =
            RectTransform::Of(popup->ItemDays[size_t(day - 1)]->_passDay->transform()->Find("Check"));
        ASSERT_NE(check, nullptr);
        // 34 canvas units to the left are 17 pixels in the picture.
        const Rgba p = pixelOf(check, {-34, 0});
        EXPECT_TRUE(near(p, kDailyCheckGreen)) << "day " << day << ": " << p[0] << "," << p[1] << "," << p[2];
    }
    // Day 4 has no tick to measure from, so the point is taken from the cell itself. It shows that
    // the green comes from the collected mark and is not part of every cell.
    const Rgba future = pixelOf(RectTransform::Of(popup->ItemDays[3].get()), {-34, 0});
    EXPECT_FALSE(near(future, kDailyCheckGreen));
    // Day 3's frame, on its left edge half way up.
    RectTransform* cell = RectTransform::Of(popup->ItemDays[2].get());
    // Half the width plus one more unit lands just beyond the cell's left edge, where the frame is
    // drawn.
    const float half = cell->rect().width / 2;
    const Rgba frame = pixelOf(cell, {-half - 1, 0});
    EXPECT_TRUE(near(frame, kDailyFrameGold)) << frame[0] << "," << frame[1] << "," << frame[2];
    // The same point on day 4, measured with day 3's half width, must not be gold: the frame
    // belongs to the current day alone.
    const Rgba unframed = pixelOf(RectTransform::Of(popup->ItemDays[3].get()), {-half - 1, 0});
    EXPECT_FALSE(near(unframed, kDailyFrameGold));
}

}  // namespace
}  // namespace UiTesting
