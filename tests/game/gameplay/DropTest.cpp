// Dropping fruits with the pointer: the holder follows a held press within its limits, a release drops
// the holder fruit, a second drop waits for the next fruit to appear (0.4 s), and the input gates (UI
// under the pointer, an open popup, an armed booster, the home screen, a game not being played).
#include "framework/canvas/BaseUI.h"
#include "game/gameplay/PlayerMovement.h"
#include "platform/ui/UIObject.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace GameplayTesting {
namespace {

class DropTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        Launch();
        StartGame();
    }
    Transform* Holder() const { return PlayerMovement::Instance()->transform(); }
};

TEST_F(DropTest, TheHolderFollowsAHeldPressWithinItsLimits) {
    Vector2 start = Screen({1.0f, 11.0f});
    Input::FeedPointer(Input::PointerEvent::Move, start);
    Input::FeedPointer(Input::PointerEvent::Down, start);
    Engine::Frame();
    EXPECT_NEAR(Holder()->localPosition().x, 1.0f, 1e-3f);
    Input::FeedPointer(Input::PointerEvent::Move, Screen({-2.0f, 11.0f}));
    Engine::Frame();
    EXPECT_NEAR(Holder()->localPosition().x, -2.0f, 1e-3f);
    Input::FeedPointer(Input::PointerEvent::Move, Screen({-5.0f, 11.0f}));
    Engine::Frame();
    EXPECT_NEAR(Holder()->localPosition().x, -PlayerMovement::Instance()->_maxRight, 1e-3f);
    EXPECT_FLOAT_EQ(PlayerMovement::Instance()->_maxLeft, -PlayerMovement::Instance()->_maxRight);
    EXPECT_TRUE(Fruits().empty()) << "nothing drops while the press is held";
}

TEST_F(DropTest, AReleaseDropsTheFruitAndTheNextWaitsForItsScaleIn) {
    RunSeconds(0.5f);
    const int next = board->NextFruitIndex();
    FruitController* held = board->CurrentFruit();
    ASSERT_NE(held, nullptr);
    const int heldId = held->IdFruit();
    TapWorld({0.5f, 11.0f});
    ASSERT_EQ(Fruits().size(), 1u);
    EXPECT_EQ(Fruits().front()->IdFruit(), heldId);
    EXPECT_EQ(board->CurrentFruit()->IdFruit(), next);
    EXPECT_EQ(data->CountFruitDroped(), 1);

    TapWorld({-0.5f, 11.0f});  // 2 frames later: the new holder fruit is still appearing
    EXPECT_EQ(Fruits().size(), 1u);
    RunSeconds(0.4f);
    TapWorld({-0.5f, 11.0f});
    EXPECT_EQ(Fruits().size(), 2u);
    EXPECT_EQ(data->CountFruitDroped(), 2);
    for (FruitController* f : Fruits()) EXPECT_LE(f->IdFruit(), 3) << "only ids 1..3 are dropped";
}

TEST_F(DropTest, InputOutsideAGameInPlayDropsNothing) {
    RunSeconds(0.5f);
    struct Gate {
        const char* name;
        std::function<void()> close, open;
    };
    auto* config = LoomkitSample::GameConfig::GameConfig::Existing();
    GameObject* blocker = nullptr;
    std::vector<Gate> gates{
        {"the game is not being played", [] { GameManager::Instance()->StopPlaying(); },
         [] { GameManager::Instance()->SetGameplayStatus(State::playing); }},
        {"the home screen shows", [config] { config->IsHome = true; }, [config] { config->IsHome = false; }},
        {"a booster is armed", [this] { board->IsShake = true; }, [this] { board->IsShake = false; }},
        {"a UI element is under the pointer",
         [&] {
             blocker = UIObject::Create("Blocker", scene.canvas->transform());
             auto* image = blocker->AddComponent<Image>();
             image->rectTransform()->SetSizeDelta({2000, 3000});
         },
         [&] { Object::Destroy(blocker); }},
    };
    for (auto& gate : gates) {
        SCOPED_TRACE(gate.name);
        gate.close();
        Engine::Frame();
        TapWorld({0.0f, 11.0f});
        EXPECT_TRUE(Fruits().empty());
        gate.open();
        Engine::Frame();
    }
    TapWorld({0.0f, 11.0f});
    EXPECT_EQ(Fruits().size(), 1u) << "with every gate open the drop happens";
}

TEST_F(DropTest, APopupOverTheBoardTakesThePointer) {
    RunSeconds(0.5f);
    ASSERT_NE(CanvasManager::Instance()->Push(eUIName::RevivePopup), nullptr);
    Engine::Frame();
    TapWorld({0.0f, 11.0f});
    EXPECT_TRUE(Fruits().empty());
}

}  // namespace
}  // namespace GameplayTesting
