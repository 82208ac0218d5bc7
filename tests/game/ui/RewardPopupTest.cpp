// The reward popup: what each reward shows, the advertisement-only collect with its late "no thanks", the
// grant (once, doubled through an earned advertisement) to the game data while the flight moves the shown
// counter, and the closing action.
#include <string>
#include <vector>

#include "framework/effects/AddItemEffectManager.h"
#include "framework/popups/RewardPopupBase.h"
#include "tests/game/ui/BasicPopupsFixture.h"

namespace BasicPopupTesting {
namespace {

using Loomkit::UI::Scripts::ItemUI::AddItemEffectManager;
using LoomkitSample::UIFeature::BasicPopup::Scripts::RewardPopupBase;
using ItemResourceType = LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType;

class RewardPopupTest : public BasicPopupsTest {
protected:
    RewardPopupBase* Open(UIArgs args = {}) {
        auto* popup = Make<RewardPopupBase>(LoomkitSample::GamePlay::UI::kRewardPopupTemplate);
        if (popup) popup->Init(args);
        RunSeconds(kClipsDone);  // the opening clip has ended: its click blocker is off
        return popup;
    }
    // Any type other than Diamond reads the coins, so callers leave out Skin, which has no balance
    // here.
    int Balance(ItemResourceType type) const {
        return type == ItemResourceType::Diamond ? data->Diamond() : data->Coin();
    }
    // This member hides the free function of the same name inside the class, which is why the
    // tests write BasicPopupTesting::Shown for the visibility check.
    int Shown(ItemResourceType type) const {
        return type == ItemResourceType::Diamond ? data->DiamondFake : data->CoinFake;
    }
};

TEST_F(RewardPopupTest,
       AnAdvertisementRewardOffersNoThanksAfterThreeSecondsAndEarnedFliesTheDoubleToTheCounter) {
    LaunchWithPopups();
    RewardPopupBase* popup = Open({eUIName::HomeMenuBase});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->uiShow, eUIName::HomeMenuBase);
    // Both numbers are noted before the reward, because they part at the grant and meet again only
    // after the flight.
    const int coins = data->Coin();
    const int shownCoins = data->CoinFake;

    popup->Reward(ItemResourceType::Coin, 50, true);
    EXPECT_EQ(popup->txt_value->text(), "50");
    EXPECT_TRUE(BasicPopupTesting::Shown(popup->btn_collectAds.get()));
    EXPECT_FALSE(BasicPopupTesting::Shown(popup->btn_collectCurrency.get()));
    EXPECT_FALSE(BasicPopupTesting::Shown(popup->btn_collectSkin.get()));
    EXPECT_EQ(popup->img_reward->sprite(), popup->listSprite[0]);
    // The two waits stand on either side of the three seconds: still hidden at 2.9 s, shown at
    // 3.05 s.
    RunSeconds(2.9f);
    EXPECT_FALSE(BasicPopupTesting::Shown(popup->btn_nothanks.get()));
    RunSeconds(0.15f);
    EXPECT_TRUE(BasicPopupTesting::Shown(popup->btn_nothanks.get()));

    Click(popup->btn_collectAds.get());
    // The request stays open until Answer is called, so the test decides when and how the
    // advertisement ends.
    ASSERT_EQ(services->Waiting(), 1u);
    EXPECT_TRUE(services->requests.back().rewarded);
    EXPECT_EQ(services->requests.back().location, Location::spin_ads);
    services->Answer(true);
    // The 50 coins of the reward are doubled by the earned advertisement.
    EXPECT_EQ(popup->gainValue, 100);
    EXPECT_EQ(data->Coin(), coins + 100) << "the balance is granted at once";
    EXPECT_EQ(data->CoinFake, shownCoins) << "the shown counter waits for the flight";

    AddItemEffectManager* effect = AddItemEffectManager::Existing();
    ASSERT_NE(effect, nullptr);
    // One flight is counted as under way. The count falls back to 0 when it is over, which the
    // next wait uses as its signal.
    EXPECT_EQ(effect->countShowUI, 1);
    EXPECT_TRUE(RunUntil([&] { return effect->countShowUI == 0; }, 60 * 6));
    EXPECT_EQ(data->CoinFake, shownCoins + 100);
    EXPECT_EQ(data->Coin(), coins + 100);
    EXPECT_FALSE(popup->gameObject()->activeSelf()) << "collected, the popup has closed";
}

// One row of the table below: the reward, the way it is collected, and what must follow. The two
// X2 ways call the same handler and differ only in the answer given to the advertisement request.
struct CollectCase {
    const char* name;
    ItemResourceType type;
    int value;
    enum class Way { Collect, X2Earned, X2NotEarned, SkinButton } way;
    bool asksAdvertisement;
    int granted;  ///< the rise of the type's balance
    // The expected isGained. A collected skin sets it although no balance rises, so it cannot be
    // derived from the granted amount.
    bool gained;
};

TEST_F(RewardPopupTest, EachWayOfCollectingGrantsAtMostOnce) {
    LaunchWithPopups();
    using Way = CollectCase::Way;
    // The doubled diamonds rise by 2 * 5 = 10, while 5 coins without an earned advertisement rise
    // by 0 and stay open to collect. The skin's double asks for no advertisement and gains
    // nothing.
    const std::vector<CollectCase> cases{
        {"coins collected", ItemResourceType::Coin, 30, Way::Collect, false, 30, true},
        {"diamonds doubled by an earned advertisement", ItemResourceType::Diamond, 5, Way::X2Earned, true, 10,
         true},
        {"coins with the advertisement not earned", ItemResourceType::Coin, 5, Way::X2NotEarned, true, 0,
         false},
        {"a skin asks no advertisement for the double", ItemResourceType::Skin, 1, Way::X2Earned, false, 0,
         false},
        {"a skin collected", ItemResourceType::Skin, 1, Way::SkinButton, false, 0, true},
    };
    for (const CollectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a popup of its own, so isGained starts afresh.
        RewardPopupBase* popup = Open();
        ASSERT_NE(popup, nullptr);
        popup->Reward(c.type, c.value, false);
        EXPECT_TRUE(BasicPopupTesting::Shown(popup->btn_collectCurrency.get()));
        EXPECT_FALSE(BasicPopupTesting::Shown(popup->btn_collectAds.get()));
        // The balance and the request list carry over from case to case, so only the differences
        // from here on count.
        const int before = Balance(c.type);
        const size_t requests = services->requests.size();
        switch (c.way) {
            case Way::Collect:
                Click(popup->btn_collect.get());
                break;
            case Way::X2Earned:
            case Way::X2NotEarned:
                popup->CollectX2Click();
                break;
            case Way::SkinButton:
                popup->CollectSkinClick();
                break;
        }
        EXPECT_EQ(services->requests.size() - requests, c.asksAdvertisement ? 1u : 0u);
        if (c.asksAdvertisement) {
            EXPECT_EQ(services->requests.back().location, Location::none);
            services->Answer(c.way == Way::X2Earned);
        }
        EXPECT_EQ(popup->isGained, c.gained);
        if (c.type != ItemResourceType::Skin) {
            EXPECT_EQ(Balance(c.type) - before, c.granted);
        }

        // Asked again, a collected reward grants nothing more.
        popup->GetReward(c.value, true);
        popup->CollectClick();
        if (c.type != ItemResourceType::Skin) {
            // For a reward already gained the two calls above add nothing: 30 coins stay a rise of
            // 30. The 5 coins left uncollected now rise by 2 * 5 = 10 over both calls, not by
            // more.
            EXPECT_EQ(Balance(c.type) - before, c.gained ? c.granted : 2 * c.value);
        }
        Object::Destroy(popup->gameObject());
        // Carries out the pending destruction at once, so the next case does not start with this
        // popup still there.
        Engine::FlushDestroys();
    }
}

TEST_F(RewardPopupTest, PicturesFollowTheTypeAndBadAmountsOrArgumentsFallBackWithALogLine) {
    LaunchWithPopups();
    log.Clear();
    // A string is passed where a screen name is expected. The popup must still open, with None as
    // its screen.
    RewardPopupBase* popup = Open({std::string("Home")});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->uiShow, eUIName::None);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "RewardPopupBase: the first argument is not a screen name; it opens for None"),
              1);

    struct PictureCase {
        ItemResourceType type;
        size_t sprite;
    };
    // Each type differs from the one before it, so a picture left over from the last reward would
    // be noticed.
    for (PictureCase c : {PictureCase{ItemResourceType::Diamond, 1}, PictureCase{ItemResourceType::Skin, 2},
                          PictureCase{ItemResourceType::Coin, 0}}) {
        SCOPED_TRACE(EnumName(c.type));
        popup->Reward(c.type, 3, false);
        EXPECT_TRUE(BasicPopupTesting::Shown(popup->img_reward.get()));
        EXPECT_EQ(popup->img_reward->sprite(), popup->listSprite[c.sprite]);
        EXPECT_TRUE(BasicPopupTesting::Shown(popup->obj_value.get()));
    }

    popup->Reward(ItemResourceType::Ticket, 2, false);
    // The last reward in the loop above showed a coin, so a type without a picture must hide the
    // image and not keep the old one.
    EXPECT_FALSE(BasicPopupTesting::Shown(popup->img_reward.get()));
    EXPECT_EQ(log.Count(LogLevel::Warning, "RewardPopupBase: no picture for a reward of type Ticket"), 1);

    const int coins = data->Coin();
    popup->Reward(ItemResourceType::Coin, -40, false);
    // The negative amount is raised to 0 when the reward is set, so the collect below cannot take
    // coins away.
    EXPECT_EQ(popup->value, 0);
    EXPECT_EQ(popup->txt_value->text(), "0");
    EXPECT_EQ(log.Count(LogLevel::Warning, "RewardPopupBase: a reward of -40 shows 0"), 1);
    popup->CollectClick();
    EXPECT_EQ(data->Coin(), coins) << "nothing to grant";
}

TEST_F(RewardPopupTest, TheClosingActionRunsOnceWhenThePopupCloses) {
    LaunchWithPopups();
    RewardPopupBase* popup = Open();
    ASSERT_NE(popup, nullptr);
    int runs = 0;
    popup->SetNext([&] { ++runs; });
    // Advertisement-only, so that the "no thanks" button appears after three seconds. The 3.1 s
    // wait below reaches it.
    popup->Reward(ItemResourceType::Coin, 10, true);
    RunSeconds(3.1f);
    Click(popup->btn_nothanks.get());
    RunSeconds(kClipsDone);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(runs, 1);
    // The same popup is brought back and closed a second time without a new SetNext, so a stored
    // action would run again here.
    popup->gameObject()->SetActive(true);
    popup->Init({});
    popup->CloseEvent();
    EXPECT_EQ(runs, 1) << "the action was cleared when it ran";
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

}  // namespace
}  // namespace BasicPopupTesting
