// The reward flight: shares per icon in arrival order for every kind of flight and both styles, the flight
// counter, a banner without icons, flights at time scale 0, refusals, world sprites, the spend label, the
// canvas set-up and the bend point.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "framework/effects/ItemSpendShowUIController.h"
#include "platform/anim/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tests/framework/effects/RewardFlightFixture.h"

namespace rewardtest {
namespace {

// Picks which of the four manager calls a case goes through. They differ in the places handed
// over: none, an end, a start, or both.
enum class Kind { Banner, BannerToEnd, FromStart, FromTo };

// One flight and what must come of it. `value` is the whole reward and `amount` caps the icons: 3
// with a cap of 10 flies three icons worth 1 each, while 25 with the same cap flies ten.
struct FlightCase {
    const char* name;
    Kind kind;
    TypeEffect style;
    ItemResourceType type;
    int value;
    int amount;
    // Its length is also the expected number of arrivals, and that holds even for a type that
    // moves no counter.
    std::vector<int> shares;  // in arrival order
};

// googletest prints a failing parameter through this operator and would otherwise dump the
// struct's bytes. It is found by argument-dependent lookup, so it has to stay in the namespace of
// `FlightCase`.
std::ostream& operator<<(std::ostream& out, const FlightCase& c) {
    return out << c.name;
}

// The whole-number share of 25 over ten icons is 2. Nine icons bring 18 and the last one carries
// the remaining 7, so nothing is lost to rounding.
const std::vector<int> kTwentyFive{2, 2, 2, 2, 2, 2, 2, 2, 2, 7};

class FlightKindsTest : public RewardFlightTest, public ::testing::WithParamInterface<FlightCase> {};

// Reads the display counter that belongs to the type. For a type without one it adds both
// counters, so that a stray change to either shows up as a share other than 0.
int Shown(GameData* data, ItemResourceType type) {
    if (type == ItemResourceType::Coin) return data->CoinFake;
    if (type == ItemResourceType::Diamond) return data->DiamondFake;
    return data->CoinFake + data->DiamondFake;
}

// Runs one flight and rebuilds the shares from outside, by reading the display counter at each
// arrival. The counters have to start at 0, because `last` does and the final total is compared
// with the whole value.
TEST_P(FlightKindsTest, EveryIconLandsItsShareAndTheFlightCountsItselfOut) {
    const FlightCase& c = GetParam();
    manager->typeEffectUI = c.style;
    std::vector<int> shares;
    int last = 0;
    int ends = 0;
    // The difference from the previous reading is the share that just landed, so readings of 2, 4
    // and so on up to 18 and then 25 give nine 2s and a 7. This works because the manager moves
    // the counter before it calls back; the other order would put a 0 first.
    auto one = [&] {
        const int now = Shown(data, c.type);
        shares.push_back(now - last);
        last = now;
    };
    auto end = [&] { ++ends; };
    // The numbers passed are the same in all branches, so a difference in the result can come only
    // from the call chosen, the style or the case's own values.
    switch (c.kind) {
        case Kind::Banner:
            manager->ShowItemsUI(c.type, c.value, c.amount, 1, 1, 0, 0, 0.1f, 1, one, end);
            break;
        case Kind::BannerToEnd:
            // Coins are sent to the diamond counter here, yet the coin count is the one checked:
            // the resource type decides which counter moves, not the place where the icons land.
            manager->ShowItemsUIWithEndPos(c.type, diamondCounter, c.value, c.amount, 1, 1, 0, 0, 0.1f, 1,
                                           one, end);
            break;
        case Kind::FromStart:
            manager->ShowItemsUIWithStartPos(c.type, bannerPlace, c.value, c.amount, 1, 1, 0, 0, 0.1f, 1, one,
                                             end);
            break;
        case Kind::FromTo:
            manager->ShowItemsUIWithPos(c.type, bannerPlace, coinCounter, c.value, c.amount, 1, 1, 0, 0, 0.1f,
                                        1, one, end);
            break;
    }
    Engine::Frame();
    EXPECT_EQ(manager->countShowUI, 1) << "a running flight counts, with or without a banner";
    ASSERT_TRUE(RunUntil([&] { return ends > 0; }, 900));
    if (c.type == ItemResourceType::Coin || c.type == ItemResourceType::Diamond) {
        EXPECT_EQ(shares, c.shares);
        EXPECT_EQ(Shown(data, c.type), c.value);
    } else {
        // The arrival callback still has to run once per icon. Four tickets give four readings of
        // 0, not an empty list.
        EXPECT_EQ(shares, std::vector<int>(c.shares.size(), 0)) << "another type moves no counter";
    }
    EXPECT_EQ(UpdatePosts(), static_cast<int>(c.shares.size())) << "every arrival refreshes the counters";
    EXPECT_EQ(manager->countShowUI, 0);
    // The extra second gives a repeated end callback time to show itself, and the last icons and
    // the banner time to return before the pools are counted.
    RunSeconds(1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(InUse(ePoolKey::ItemShowUIIcon), 0) << "every icon went back to the pool";
    EXPECT_EQ(InUse(ePoolKey::ItemRewardUIShow), 0) << "the banner went back to the pool";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The last argument turns each case's `name` into part of the test name. googletest accepts only
// letters, digits and underscores there, and the names must differ within the suite.
INSTANTIATE_TEST_SUITE_P(
    Flights, FlightKindsTest,
    ::testing::Values(FlightCase{"ThreeCoinsOfTenIcons",
                                 Kind::Banner,
                                 TypeEffect::Type1,
                                 ItemResourceType::Coin,
                                 3,
                                 10,
                                 {1, 1, 1}},
                      FlightCase{"TwentyFiveCoins", Kind::Banner, TypeEffect::Type1, ItemResourceType::Coin,
                                 25, 10, kTwentyFive},
                      FlightCase{"TwentyFiveDiamondsBurst", Kind::Banner, TypeEffect::Type2,
                                 ItemResourceType::Diamond, 25, 10, kTwentyFive},
                      FlightCase{"BannerToAnEndBurst", Kind::BannerToEnd, TypeEffect::Type2,
                                 ItemResourceType::Coin, 25, 10, kTwentyFive},
                      FlightCase{"FromAStart", Kind::FromStart, TypeEffect::Type1, ItemResourceType::Coin, 25,
                                 10, kTwentyFive},
                      FlightCase{"FromOneToAnotherBurst",
                                 Kind::FromTo,
                                 TypeEffect::Type2,
                                 ItemResourceType::Coin,
                                 3,
                                 10,
                                 {1, 1, 1}},
                      FlightCase{"HeartsMoveNoCounter",
                                 Kind::Banner,
                                 TypeEffect::Type1,
                                 ItemResourceType::Ticket,
                                 4,
                                 10,
                                 {1, 1, 1, 1}}),
    [](const ::testing::TestParamInfo<FlightCase>& info) { return std::string(info.param.name); });

// An amount of 0 is a valid request: the banner shows the reward, but the value of 50 reaches no
// counter. The checks fall at 0.25 s, 1.15 s and 1.55 s. Growing takes 0.2 s and the end delay 1
// s, so the callback is due after 1.2 s, between the last two checks.
TEST_F(RewardFlightTest, ABannerWithoutIconsShrinksAfterTheEndDelayAndCallsBack) {
    int ends = 0;
    // The arrival callback is left empty here, which the manager has to accept; other tests below
    // do the same.
    manager->ShowItemsUI(ItemResourceType::Coin, 50, 0, 1, 1, 0, 0, 0.1f, 1, {}, [&] { ++ends; });
    ASSERT_EQ(InUse(ePoolKey::ItemRewardUIShow), 1);
    BasePooling* banner = PoolingManager::Instance()->Objects(ePoolKey::ItemRewardUIShow).front();
    EXPECT_EQ(banner->transform()->parent(), bannerPlace);
    RunSeconds(0.25f);
    EXPECT_NEAR(banner->transform()->localScale().x, 1.0f, 1e-4f) << "full size after 0.2 s";
    RunSeconds(0.9f);
    EXPECT_EQ(ends, 0) << "the end delay of 1 s is not over";
    EXPECT_EQ(manager->countShowUI, 1);
    RunSeconds(0.4f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(manager->countShowUI, 0);
    EXPECT_EQ(InUse(ePoolKey::ItemRewardUIShow), 0);
    EXPECT_EQ(InUse(ePoolKey::ItemShowUIIcon), 0) << "no icon flew";
    EXPECT_EQ(data->CoinFake, 0);
    EXPECT_EQ(UpdatePosts(), 0);
}

TEST_F(RewardFlightTest, FlightsEndAtTimeScaleZeroWithTheirIconsShowing) {
    Time::SetTimeScale(0);
    int ends = 0;
    manager->ShowItemsUI(ItemResourceType::Coin, 10, 5, 1, 1, 0, 0, 0.1f, 1, {}, [&] { ++ends; });
    RunSeconds(0.2f + 0.5f + 0.3f);  // the banner, two launches and more than the fade-in of the first
    std::vector<BasePooling*> icons = PoolingManager::Instance()->Objects(ePoolKey::ItemShowUIIcon);
    ASSERT_FALSE(icons.empty());
    auto* first = dynamic_cast<ItemShowUIController*>(icons.front());
    ASSERT_NE(first, nullptr);
    // The list is the pool's own, so this makes sure that its first icon is in flight. The colour
    // of a parked icon would say nothing about the fade-in.
    ASSERT_FALSE(first->IsInPool());
    EXPECT_NEAR(first->displayImage->color().a, 1.0f, 1e-4f) << "the fade-in runs on real time too";
    ASSERT_TRUE(RunUntil([&] { return ends > 0; }, 600));
    EXPECT_EQ(data->CoinFake, 10);
    EXPECT_EQ(manager->countShowUI, 0);
    // The scale is set through a static call and is not tied to this test's objects, so it is put
    // back by hand.
    Time::SetTimeScale(1);
}

// A refused flight calls neither callback, so a caller must not wait for the end call to learn
// that it was refused. `count` is passed for both, which lets a single number cover them.
TEST_F(RewardFlightTest, FlightsThatCannotRunStartNothing) {
    int calls = 0;
    auto count = [&] { ++calls; };
    // Nothing to fly.
    manager->ShowItemsUI(ItemResourceType::Coin, 0, 10, 1, 1, 0, 0, 0.1f, 1, count, count);
    manager->ShowItemsUIWithPos(ItemResourceType::Coin, bannerPlace, coinCounter, -5, 10, 1, 1, 0, 0, 0.1f, 1,
                                count, count);
    // Two calls were made but one warning is expected: a value of 0 is dropped silently, and only
    // the negative one is reported.
    EXPECT_EQ(log.Count(LogLevel::Warning, "negative value"), 1);
    // An inactive manager refuses before it counts or takes a banner.
    manager->gameObject()->SetActive(false);
    manager->ShowItemsUI(ItemResourceType::Coin, 20, 10, 1, 1, 0, 0, 0.1f, 1, count, count);
    manager->ShowItemsUIWithStartPos(ItemResourceType::Coin, bannerPlace, 20, 10, 1, 1, 0, 0, 0.1f, 1, count,
                                     count);
    EXPECT_EQ(log.Count(LogLevel::Warning, "inactive"), 2);
    // Switched on again before the wait, so that a flight wrongly kept from the inactive time
    // would get its chance to run and be noticed.
    manager->gameObject()->SetActive(true);
    RunSeconds(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(manager->countShowUI, 0);
    EXPECT_EQ(InUse(ePoolKey::ItemRewardUIShow), 0);
    EXPECT_EQ(data->CoinFake, 0);
}

TEST_F(RewardFlightTest, ATypeWithoutIconOrCounterFliesEmptyToTheOriginWithOneWarningEach) {
    bool done = false;
    manager->ShowItemsUI(ItemResourceType::Ticket, 3, 10, 1, 1, 0, 0, 0.1f, 1, {}, [&] { done = true; });
    RunSeconds(0.5f);
    std::vector<BasePooling*> icons = PoolingManager::Instance()->Objects(ePoolKey::ItemShowUIIcon);
    ASSERT_EQ(icons.size(), 3u);
    for (BasePooling* icon : icons)
        EXPECT_EQ(dynamic_cast<ItemShowUIController*>(icon)->displayImage->sprite(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return done; }, 900));
    // Three icons flew but each warning appears once, so the reporting is per flight and not per
    // icon.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Ticket has no icon"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Ticket has no counter"), 1);

    // A type with both flies without a word.
    log.Clear();
    // Without this reset the next wait would end at once on the flag left by the ticket flight.
    done = false;
    manager->ShowItemsUI(ItemResourceType::Coin, 3, 10, 1, 1, 0, 0, 0.1f, 1, {}, [&] { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }, 900));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Unlike the interface flights above, this one follows the time scale. It takes a number of
// sprites and no reward value, so there is nothing to add to a counter.
TEST_F(RewardFlightTest, WorldSpritesLandOnGameTimeWithoutMovingCounters) {
    GameObject* from = GameObject::Create("From");
    GameObject* to = GameObject::Create("To");
    to->transform()->SetPosition({3, 4, 0});
    int arrivals = 0;
    int ends = 0;
    float endedAt = -1;
    manager->ShowItemsSpriteToPos(
        ItemResourceType::Coin, from->transform(), to->transform(), 3, 1, 1, 0, 0, 0.5f, 1,
        [&] { ++arrivals; },
        [&] {
            ++ends;
            endedAt = Time::time();
        });
    // Paused, nothing moves on game time.
    Time::SetTimeScale(0);
    // Two seconds is longer than the 1.5 s the launches need, so a flight running on real time
    // would have called back by now.
    RunSeconds(2);
    EXPECT_EQ(arrivals, 0);
    EXPECT_EQ(ends, 0);
    Time::SetTimeScale(1);
    ASSERT_TRUE(RunUntil([&] { return arrivals == 3; }, 600));
    EXPECT_EQ(ends, 1) << "the end call comes after the last launch and its wait";
    // Three launches, each followed by a wait of 0.5 s, make 1.5 s. The time is compared as it
    // stands, without subtracting a start, so the game clock must be near 0 when the flight
    // begins, and the pause must add nothing to it.
    EXPECT_NEAR(endedAt, 1.5f, 0.05f);
    EXPECT_EQ(data->CoinFake, 0);
    EXPECT_EQ(UpdatePosts(), 0);
    RunSeconds(1);
    EXPECT_EQ(InUse(ePoolKey::ItemShowSpriteIcon), 0);

    // No sprite to fly still calls back.
    manager->ShowItemsSpriteToPos(ItemResourceType::Coin, from->transform(), to->transform(), 0, 1, 1, 0, 0,
                                  0.1f, 1, {}, [&] { ++ends; });
    // No frame runs between the call and this check, so with 0 sprites the end callback comes from
    // inside the call itself.
    EXPECT_EQ(ends, 2);
}

// Builds a spend label by hand and registers it with the manager. Opacity sits on the root's
// canvas group while the movement is applied to the child, which is why `Alpha` and `Y` read
// different objects.
class SpendLabelTest : public RewardFlightTest {
protected:
    void SetUp() override {
        // Has to come first, since the lines below use the canvas and the manager.
        RewardFlightTest::SetUp();
        GameObject* root = UIObject::Create("CoinSpend", canvas->transform());
        label = root->AddComponent<ItemSpendShowUIController>();
        label->canvasGroup = root->AddComponent<CanvasGroup>();
        label->childRect = UIObject::CreateRect("Part", root->transform());
        label->iconImg = label->childRect->gameObject()->AddComponent<Image>();
        GameObject* text = UIObject::Create("Value", label->childRect.get());
        label->valueTxt = text->AddComponent<Text>();
        label->canvasGroup->SetAlpha(0);
        // Replaces the whole list, so coins are the only type with a label. The check that a
        // diamond event is ignored depends on this.
        manager->listPosShowItemSpendEffect = {{ItemResourceType::Coin, label}};
    }
    // The arguments go by position: resource type, text, spend flag. The tests read the label
    // straight after posting, so the event must be handled within this call.
    void Post(const EventArgs& args) { EventDispatcher::PostEvent(EventID::ShowSpendItemUI, nullptr, args); }
    float Alpha() const { return label->canvasGroup->alpha(); }
    float Y() const { return label->childRect->anchoredPosition().y; }
    ItemSpendShowUIController* label = nullptr;
};

TEST_F(SpendLabelTest, TheLabelFloatsItsTextInTheColourOfTheSpend) {
    struct Case {
        EventArgs args;
        std::string text;
        Color colour;
    };
    // `std::any` keeps the exact type it is given, so the texts are wrapped as `std::string`; a
    // bare literal would be stored as a `const char*`. A missing flag counts as a spend and gives
    // red.
    const std::vector<Case> cases = {
        {{std::any(ItemResourceType::Coin), std::any(std::string("-50")), std::any(true)},
         "-50",
         Color(1, 0, 0, 1)},
        {{std::any(ItemResourceType::Coin), std::any(std::string("+20")), std::any(false)},
         "+20",
         Color(0, 1, 0, 1)},
        {{std::any(ItemResourceType::Coin)}, "", Color(1, 0, 0, 1)},  // text and spend flag missing
    };
    // All cases share one label, so the last one also shows that a missing text clears the "+20"
    // left before it. Each run lasts 2.6 s against 2 s of animation (0.5 s moving, 1 s standing,
    // 0.5 s fading), so the next case starts from a finished label.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Post(c.args);
        EXPECT_EQ(label->valueTxt->text(), c.text);
        EXPECT_EQ(label->valueTxt->color(), c.colour);
        EXPECT_EQ(label->iconImg->sprite(), SpriteRegistry::Find("test/coin"));
        RunSeconds(0.5f);
        EXPECT_NEAR(Alpha(), 1.0f, 1e-4f);
        EXPECT_NEAR(Y(), -100.0f, 1e-3f);
        RunSeconds(2.1f);
        EXPECT_NEAR(Alpha(), 0.0f, 1e-4f) << "gone a second after the rise and half a second of fading";
    }
}

TEST_F(SpendLabelTest, ARetriggerRestartsFromTheStartAndOddEventsAreIgnored) {
    Post({std::any(ItemResourceType::Coin), std::any(std::string("-5"))});
    RunSeconds(1.75f);  // fading out
    ASSERT_GT(Alpha(), 0.1f);
    ASSERT_LT(Alpha(), 0.9f);
    Post({std::any(ItemResourceType::Coin), std::any(std::string("-6"))});
    // Checked before any frame runs: the restart puts opacity and position back at once, not with
    // the first animation step.
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(Y(), 0.0f);
    RunSeconds(0.5f);
    // The first fade had 0.25 s left when the second event came. Had it gone on, it would have
    // worked against the new fade-in during this half second.
    EXPECT_NEAR(Alpha(), 1.0f, 1e-4f) << "the old fade-out no longer runs";
    EXPECT_EQ(label->valueTxt->text(), "-6");

    Post({});                                                                  // no arguments: ignored
    Post({std::any(ItemResourceType::Diamond), std::any(std::string("-1"))});  // no label for diamonds
    Post({std::any(std::string("Coin"))});                                     // not a type: logged, ignored
    EXPECT_EQ(label->valueTxt->text(), "-6");
    // Of the three odd events only the one with a wrong type is logged; an empty event and a type
    // without a label pass quietly.
    EXPECT_EQ(log.Count(LogLevel::Warning, "without a resource type"), 1);

    // The part stands away from its start at this moment, half a second into the second run, so
    // the 0 below has to come from hiding the label.
    label->gameObject()->SetActive(false);
    EXPECT_EQ(Y(), 0.0f) << "a hidden label puts its part back";
}

TEST_F(RewardFlightTest, TheCanvasFollowsTheScreensOnUpdateCanvas) {
    // Any order other than 1 would do: it makes the handler's write visible here, and its absence
    // visible after the manager is destroyed.
    canvas->SetSortingOrder(7);
    EventDispatcher::PostEvent(EventID::UpdateCanvas);
    EXPECT_EQ(canvas->renderMode(), RenderMode::ScreenSpaceOverlay) << "no screen manager: an overlay";
    EXPECT_EQ(canvas->sortingLayerName(), "UI");
    EXPECT_EQ(canvas->sortingOrder(), 1);
    // Gone, the manager no longer listens.
    Object::Destroy(manager);
    // Destruction is deferred until this flush. Without it the manager could still be listening
    // when the next event is posted.
    Engine::FlushDestroys();
    canvas->SetSortingOrder(7);
    EventDispatcher::PostEvent(EventID::UpdateCanvas);
    EXPECT_EQ(canvas->sortingOrder(), 7);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The point is the middle of the line moved sideways by `distance`, to the left as seen from p1
// towards p2. From (0, 0) to (4, 0) the middle is (2, 0), and 2 to the left gives (2, 2). In the
// third case the depth stays at p1's 5 and does not become the average of 7. The functions are
// static, so no manager is needed.
TEST(RewardFlightGeometry, TheBendPointLiesBesideTheMiddleOfTheLine) {
    struct Case {
        Vector3 p1, p2;
        float distance;
        Vector3 expected;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, {4, 0, 0}, 2, {2, 2, 0}},    // left of a line going right
        {{0, 0, 0}, {4, 0, 0}, -2, {2, -2, 0}},  // negated: the other side
        {{0, 0, 5}, {0, 6, 9}, 2, {-2, 3, 5}},   // left of a line going up, at p1's depth
    };
    for (const Case& c : cases) {
        const Vector3 m = AddItemEffectManager::CalculateMidPoint(c.p1, c.p2, c.distance);
        EXPECT_NEAR(m.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(m.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(m.z, c.expected.z, 1e-4f);
    }
    // The direction (-1, 1) points up and to the left. Both signs count: the slope alone is -1 and
    // would give -45 degrees, the opposite direction.
    EXPECT_NEAR(AddItemEffectManager::AngleBetweenTwoPoint({0, 0, 0}, {-1, 1, 0}), 135.0f, 1e-3f);
    EXPECT_EQ(AddItemEffectManager::GetTimeDelayCallback(TypeEffect::Type2), 2.0f);
    EXPECT_EQ(AddItemEffectManager::GetTimeDelayCallback(TypeEffect::Type1), 1.0f);
}

}  // namespace
}  // namespace rewardtest
