// Counter labels follow the display counters on UpdateData while enabled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/effects/TextData.h"
#include "platform/ui/Text.h"
#include "tests/framework/effects/RewardFlightFixture.h"

namespace rewardtest {
namespace {

// Each case builds a label, checks it before a post, after a post and while disabled, then
// destroys it so the next case starts alone.
TEST_F(RewardFlightTest, LabelsShowTheDisplayCountersAbbreviated) {
    struct Case {
        TextType type;
        int coins, diamonds;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {TextType::Coin, 1500, 0, "1.5K"},
        {TextType::Coin, 999, 0, "999"},
        {TextType::Diamond, 0, 2500000, "2.5M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        GameObject* go = UIObject::Create("Label", canvas->transform());
        auto* text = go->AddComponent<Text>();
        auto* label = go->AddComponent<TextData>();
        label->textType = c.type;
        // Adding the component to an active object enabled it before textType was set; switching
        // off and on runs the enable step again with the right type.
        go->SetActive(false);
        go->SetActive(true);  // enabled: takes its own text and refreshes
        data->CoinFake = c.coins;
        data->DiamondFake = c.diamonds;
        EXPECT_EQ(text->text(), "0") << "not refreshed before UpdateData";
        EventDispatcher::PostEvent(EventID::UpdateData);
        EXPECT_EQ(text->text(), c.shown);
        go->SetActive(false);
        // 7 differs from the expected texts, so a label that still listened would visibly change.
        data->CoinFake = data->DiamondFake = 7;
        EventDispatcher::PostEvent(EventID::UpdateData);
        EXPECT_EQ(text->text(), c.shown) << "a disabled label no longer listens";
        // The next label must read "0" when enabled, so the counters go back first.
        data->CoinFake = data->DiamondFake = 0;
        Object::Destroy(go);
        // Destruction is deferred; flushing completes it before the next case.
        Engine::FlushDestroys();
    }
}

TEST_F(RewardFlightTest, AFlightMovesTheCoinLabelArrivalByArrival) {
    GameObject* go = UIObject::Create("Coins", canvas->transform());
    auto* text = go->AddComponent<Text>();
    go->AddComponent<TextData>()->txtOut = text;
    data->CoinFake = 1490;
    EventDispatcher::PostEvent(EventID::UpdateData);
    // The abbreviation cuts rather than rounds: 1490 is 1.49K, and rounding would show "1.5K".
    EXPECT_EQ(text->text(), "1.4K");
    bool done = false;
    // The flight has to lift the counter from 1490 to 1500 for the label to turn over to "1.5K".
    manager->ShowItemsUI(ItemResourceType::Coin, 10, 10, 1, 1, 0, 0, 0.1f, 1, {}, [&] { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }, 900));
    EXPECT_EQ(text->text(), "1.5K");
}

}  // namespace
}  // namespace rewardtest
