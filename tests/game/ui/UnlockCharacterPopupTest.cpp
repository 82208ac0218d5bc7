// The new-fruit announcement during a game: what each claim pays (over the simulated mediation SDK's
// interstitial and rewarded advertisements, earned or skipped), the popup waiting for its coins to land
// before it closes, the first announcement of a run waiting for a claim, one claim per opening, the next
// queued fruit after a close, and the fruit's name and picture in the selected theme.
#include <any>
#include <ostream>
#include <string>

#include "framework/popups/CurrencyManager.h"
#include "game/config/GameConfig.h"
#include "game/gameplay/FruitCollection.h"
#include "game/ui/AddItemEffectPopup.h"
#include "game/ui/UnlockCharacterPopup.h"
#include "platform/ui/UIObject.h"
#include "platform/vendor/MediationSdk.h"
#include "services/hub/API.h"
#include "tests/game/ui/UiFixture.h"

namespace UiTesting {
namespace {

using Loomkit::APIs::Scripts::API;
using LoomkitSample::GamePlay::FruitCollection;
using LoomkitSample::GamePlay::UI::AddItemEffectPopup;
using LoomkitSample::GamePlay::UI::UnlockCharacterPopup;
using LoomkitSample::UIFeature::BasicPopup::Scripts::CurrencyManager;

// Names the unit in both the script set before launch and the readiness poll after it, so the two
// must share one string.
constexpr const char* kRewardedUnit = "orchard-rewarded";

// A test here runs in a fixed order: LaunchAndPlay, then an announcement opened by Announce or by
// the board, then claims. The payout is read from `data`, and `board->CanShowNewFruit` tells
// whether the next announcement may come.
class UnlockCharacterPopupTest : public UiTest {
protected:
    /// A coin counter at the top of the screen for the coins to fly to (the currency bar's place).
    void AddCoinCounter() {
        // Both anchors sit at (0.5, 1), the middle of the top edge, so the bar stays a fixed
        // offset from there: 300 to the left and 120 down.
        RectTransform* bar = UIObject::CreateRect("CurrencyBar", Canvas()->transform());
        bar->SetAnchorMin({0.5f, 1});
        bar->SetAnchorMax({0.5f, 1});
        bar->SetAnchoredPosition({-300, -120});
        auto* currency = bar->gameObject()->AddComponent<CurrencyManager>();
        currency->posCoin = UIObject::CreateRect("PosCoin", bar);
    }
    /// Launches (over the mediation SDK when `advertisements`, rewarded advertisements watched for a second
    /// and earned as `rewardGiven` says), adds the coin counter and starts a game.
    void LaunchAndPlay(bool advertisements = false, bool rewardGiven = true) {
        // The flag and the unit scripts are set before Launch, so they are in place when the game
        // starts up.
        withAdvertisements = advertisements;
        if (advertisements) {
            MediationUnitScript noFill;
            // Without a fill the app-open unit has nothing to show, so the advertisements a test
            // meets are the ones its own claim brings up.
            noFill.fill = false;
            MediationSdk::SetUnitScript("orchard-app-open", noFill);
            MediationUnitScript rewarded;
            rewarded.watchSeconds = 1.0;
            rewarded.rewardGiven = rewardGiven;
            MediationSdk::SetUnitScript(kRewardedUnit, rewarded);
        }
        Launch();
        // Comes after Launch because the counter is parented to Canvas(), which is dereferenced
        // without a null check.
        AddCoinCounter();
        StartGame();
        if (advertisements) {
            // Waits for a loaded rewarded advertisement, so a later click on the advertisement
            // button does not depend on loading time.
            ASSERT_TRUE(RunUntil([] { return MediationSdk::IsRewardedAdReady(kRewardedUnit); }, 900));
        }
    }
    /// Opens the announcement of a fruit as the board does, its opening clip played.
    UnlockCharacterPopup* Announce(const std::any& id) {
        // The id travels as std::any, which lets a test hand over a wrong type. The check is an
        // EXPECT because a gtest ASSERT cannot be used in a function that returns a value; callers
        // therefore assert on the returned pointer before using it.
        auto* popup = dynamic_cast<UnlockCharacterPopup*>(Canvas()->Push(eUIName::UnlockCharacter, {id}));
        EXPECT_NE(popup, nullptr);
        RunSeconds(kClipsDone);
        return popup;
    }
    // Null while no coins fly, so the tests use it as the signal that a flight has begun.
    AddItemEffectPopup* Flight() const { return Open<AddItemEffectPopup>(eUIName::AddItemEffectPopup); }
};

// ---- what a claim pays ----

struct ClaimCase {
    const char* name;
    bool adsButton;
    // Matters only with the advertisement button; the plain claim ignores it.
    bool rewardGiven;
    // The expected gain in balance, not the number on the button: a skipped reward shows 10 but
    // pays 5.
    int coins;
};

// gtest finds this by argument-dependent lookup when it prints a parameter; without it a failure
// would list the raw bytes of the struct.
void PrintTo(const ClaimCase& c, std::ostream* os) {
    *os << c.name;
}

class UnlockClaimTest : public UnlockCharacterPopupTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(UnlockClaimTest, TheClaimPaysItsCoinsWhichFlyBeforeThePopupCloses) {
    const ClaimCase c = GetParam();
    LaunchAndPlay(true, c.rewardGiven);
    ASSERT_NO_FATAL_FAILURE();
    UnlockCharacterPopup* popup = Announce(8);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->claimTxt->text(), "5");
    EXPECT_EQ(popup->claimAdsTxt->text(), "10");
    board->CanShowNewFruit = false;  // as the board leaves it while an announcement shows
    const int before = data->Coin();

    Click(c.adsButton ? popup->claimAdsButton.get() : popup->claimButton.get());
    if (c.adsButton) {
        // The plain claim skips this check; for it, the wait below spans the interstitial as well
        // as the start of the flight.
        ASSERT_TRUE(RunUntil([] { return MediationSdk::IsShowingFullscreen(); }, 60));
        EXPECT_EQ(Flight(), nullptr) << "nothing flies before the advertisement's answer";
    }
    ASSERT_TRUE(RunUntil([this] { return Flight() != nullptr; }, 900)) << "the coins fly";
    EXPECT_FALSE(MediationSdk::IsShowingFullscreen());
    // Unscaled time keeps the measurement independent of the game's time scale.
    const double flightStart = Time::unscaledTimeAsDouble();
    EXPECT_EQ(data->Coin(), before + c.coins) << "granted at once";
    EXPECT_TRUE(IsOpen(eUIName::UnlockCharacter)) << "the popup waits for its coins";
    EXPECT_FALSE(board->CanShowNewFruit);

    ASSERT_TRUE(RunUntil([this] { return !IsOpen(eUIName::UnlockCharacter); }, 600));
    // The last of min(n, 15) coins lands 0.08 (n - 1) + 1.1 s in, the flight ends 0.5 s later, then the
    // popup's closing clip plays.
    const double landed = 0.08 * (c.coins - 1) + 1.1 + 0.5;
    // For 5 coins the flight takes 0.08 * 4 + 1.1 + 0.5 = 1.92 s and the close is expected at 2.12
    // s; for 10 coins it is 2.32 s and 2.52 s. Both counts stay under the cap of 15, so `c.coins`
    // can go into the formula directly.
    EXPECT_NEAR(Time::unscaledTimeAsDouble() - flightStart, landed + 0.2, 0.1);
    EXPECT_EQ(data->Coin(), before + c.coins);
    EXPECT_EQ(data->CoinFake, data->Coin()) << "the counter shows the balance";
    EXPECT_TRUE(board->CanShowNewFruit) << "the next announcement may come";
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Claims, UnlockClaimTest,
                         ::testing::Values(ClaimCase{"AfterTheInterstitial", false, true, 5},
                                           ClaimCase{"AfterAnEarnedReward", true, true, 10},
                                           ClaimCase{"AfterASkippedReward", true, false, 5}),
                         [](const ::testing::TestParamInfo<ClaimCase>& info) { return info.param.name; });

// ---- the first announcement of a run, and one claim per opening ----

TEST_F(UnlockCharacterPopupTest, TheFirstAnnouncementOfARunWaitsForAClaimAndPaysItOnce) {
    LaunchAndPlay();
    const int before = data->Coin();
    const float r = LoomkitSample::Art::FruitRadius(6);
    // The lower fruit rests on the floor with its top at 2r. The upper one has its centre at 3r +
    // 0.1, so its bottom starts 0.1 above that top; it drops, touches, and the two sixes merge
    // into a 7.
    Place(6, {-1, r});
    Place(6, {-1, 3 * r + 0.1f});
    ASSERT_TRUE(RunUntil([this] { return IsOpen(eUIName::UnlockCharacter); }, 600)) << "7 is announced";
    auto* popup = Open<UnlockCharacterPopup>(eUIName::UnlockCharacter);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->IdFruit(), 7);

    RunSeconds(5.0f);
    EXPECT_TRUE(IsOpen(eUIName::UnlockCharacter)) << "it waits for a claim";
    EXPECT_EQ(data->Coin(), before) << "nothing is granted before a claim";

    // Tapped twice in one frame, then the other button: one claim.
    Button* claim = popup->claimButton.get();
    // The events are fed by hand because Click() runs a frame of its own; here both taps must
    // reach the event system in the same frame.
    const Vector2 p = ScreenOf(RectTransform::Of(claim));
    Input::FeedPointer(Input::PointerEvent::Move, p);
    Input::FeedPointer(Input::PointerEvent::Down, p);
    Input::FeedPointer(Input::PointerEvent::Up, p);
    Input::FeedPointer(Input::PointerEvent::Down, p);
    Input::FeedPointer(Input::PointerEvent::Up, p);
    Engine::Frame();
    EXPECT_TRUE(popup->IsClaimed());
    // Direct calls bypass the pointer, so they test the popup's own claimed state and not whether
    // a button still takes clicks.
    popup->ClaimButton();
    popup->ClaimAdsButton();
    // Longer than the 2.12 s that a claim of 5 coins needs to fly and close, so any further
    // payment would already show in the balance.
    RunSeconds(3.0f);
    EXPECT_EQ(data->Coin(), before + 5) << "one claim of 5";
    EXPECT_FALSE(IsOpen(eUIName::UnlockCharacter));
}

TEST_F(UnlockCharacterPopupTest, AfterAClaimTheNextQueuedFruitIsAnnounced) {
    LaunchAndPlay();
    // Both fruits are reported before a frame runs: 7 opens the popup and 8 has to stay in
    // `listIndexShow` until 7 is claimed and closed.
    board->CheckHighestFruit(7);
    board->CheckHighestFruit(8);
    ASSERT_TRUE(RunUntil([this] { return IsOpen(eUIName::UnlockCharacter); }, 60));
    auto* first = Open<UnlockCharacterPopup>(eUIName::UnlockCharacter);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->IdFruit(), 7);
    RunSeconds(3.0f);
    EXPECT_EQ(first->IdFruit(), 7) << "8 waits in the queue";
    EXPECT_FALSE(board->listIndexShow.empty());

    RunSeconds(kClipsDone);
    Click(first->claimButton.get());
    ASSERT_TRUE(RunUntil([this] { return !IsOpen(eUIName::UnlockCharacter); }, 600));
    ASSERT_TRUE(RunUntil([this] { return IsOpen(eUIName::UnlockCharacter); }, 60)) << "then 8";
    // Looked up again after the close, so the test does not care whether the canvas reuses the
    // earlier instance.
    auto* second = Open<UnlockCharacterPopup>(eUIName::UnlockCharacter);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->IdFruit(), 8);
    EXPECT_FALSE(second->IsClaimed()) << "a new opening may be claimed";
    EXPECT_TRUE(board->listIndexShow.empty());
}

TEST_F(UnlockCharacterPopupTest, ANegativeCoinConstantPaysNothingAndTheClaimStillCloses) {
    LaunchAndPlay();
    // Set after the launch, because the config must exist, and before Announce, because the
    // amounts are read from the texts of the opened popup.
    LoomkitSample::GameConfig::GameConfig::Existing()->CoinUnlockCharacter = -4;
    UnlockCharacterPopup* popup = Announce(9);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->claimTxt->text(), "0");
    EXPECT_EQ(popup->claimAdsTxt->text(), "0");
    EXPECT_GE(log.Count(LogLevel::Error, "CoinUnlockCharacter"), 1);
    const int before = data->Coin();
    // Cleared by hand so that finding it true at the end proves the close set it again.
    board->CanShowNewFruit = false;
    Click(popup->claimButton.get());
    // With no coins to wait for, 0.4 s is enough for the close; a paying claim would still be open
    // then.
    RunSeconds(kClipsDone);
    EXPECT_FALSE(IsOpen(eUIName::UnlockCharacter));
    EXPECT_EQ(data->Coin(), before) << "no coins taken";
    EXPECT_TRUE(board->CanShowNewFruit);
}

// ---- the fruit shown ----

struct ShownCase {
    const char* name;
    int theme;
    // Kept as std::any so that a row can carry text where a number is expected.
    std::any id;
    int shownId;
    const char* fruitName;
    // Whether opening must log an error that mentions the popup; rows with a valid id must log
    // none.
    bool logged;
};

void PrintTo(const ShownCase& c, std::ostream* os) {
    *os << c.name;
}

class UnlockShownTest : public UnlockCharacterPopupTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(UnlockShownTest, TheFruitsNameAndPictureFollowTheSelectedTheme) {
    const ShownCase& c = GetParam();
    LaunchAndPlay();
    data->SetThemeSelected(c.theme);
    UnlockCharacterPopup* popup = Announce(c.id);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->IdFruit(), c.shownId);
    EXPECT_EQ(popup->nameCharacterTxt->text(), c.fruitName);
    // Checked first, since two null sprites would also compare equal in the next check.
    ASSERT_NE(popup->iconFruit->sprite(), nullptr);
    EXPECT_EQ(popup->iconFruit->sprite(), FruitCollection::GetFruitIcon(c.theme, c.shownId));
    EXPECT_EQ(log.Count(LogLevel::Error, "UnlockCharacterPopup") > 0, c.logged);
}

// The last three rows pass an id that is text, past 12, or zero. They fall back to fruit 7 and log
// an error, but the theme still applies: 13 in theme 1 gives "Lime Candy", not "Kiwi".
INSTANTIATE_TEST_SUITE_P(
    Fruits, UnlockShownTest,
    ::testing::Values(ShownCase{"OrchardSeven", 0, std::any(7), 7, "Kiwi", false},
                      ShownCase{"SweetsSeven", 1, std::any(7), 7, "Lime Candy", false},
                      ShownCase{"SweetsTwelve", 1, std::any(12), 12, "Golden Candy", false},
                      ShownCase{"OrchardTwelve", 0, std::any(12), 12, "Dragon Fruit", false},
                      ShownCase{"IdAsText", 0, std::any(std::string("9")), 7, "Kiwi", true},
                      ShownCase{"IdPastTheLast", 1, std::any(13), 7, "Lime Candy", true},
                      ShownCase{"IdZero", 0, std::any(0), 7, "Kiwi", true}),
    [](const ::testing::TestParamInfo<ShownCase>& info) { return info.param.name; });

}  // namespace
}  // namespace UiTesting
