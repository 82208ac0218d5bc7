// Dropping fruits with the pointer: the holder follows a held press within its limits, a release drops
// the holder fruit, a second drop waits for the next fruit to appear (0.4 s), and the input gates (UI
// under the pointer, an open popup, an armed booster, the home screen, a game not being played).
#include <string>

#include "framework/canvas/BaseUI.h"
#include "game/gameplay/PlayerMovement.h"
#include "platform/physics/Colliders2D.h"
#include "platform/ui/UIObject.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace GameplayTesting {
namespace {

// Plays a started game through scripted pointer events and checks what the holder and the box do
// in answer. SetUp leaves a new board in play; a test then turns world points into screen points,
// feeds a press or a whole tap, and runs frames so that the input is acted on. Drops are counted
// through Fruits(), which lists the box and leaves out the fruit on the holder. The tests that tap
// first wait half a second, since a fruit that is still appearing can't be dropped.
class DropTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        // Launch sets the first-play flag by default, so the home screen stays up and StartGame
        // below is what begins the game.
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
    // -5 lies beyond the left limit, so the holder has to stop at the limit instead of following
    // the pointer.
    Input::FeedPointer(Input::PointerEvent::Move, Screen({-5.0f, 11.0f}));
    Engine::Frame();
    EXPECT_NEAR(Holder()->localPosition().x, -PlayerMovement::Instance()->_maxRight, 1e-3f);
    EXPECT_FLOAT_EQ(PlayerMovement::Instance()->_maxLeft, -PlayerMovement::Instance()->_maxRight);
    EXPECT_TRUE(Fruits().empty()) << "nothing drops while the press is held";
}

TEST_F(DropTest, EveryFruitTheHolderGivesFitsBetweenTheWallsAtEitherLimit) {
    PlayerMovement* holder = PlayerMovement::Instance();
    const float leftFace = scene.box.wallLeft->bounds().max().x;
    const float rightFace = scene.box.wallRight->bounds().min().x;
    ASSERT_LT(leftFace, rightFace);
    // With a highest start index of 0 the loop below would run no case and the test would pass
    // without checking anything.
    ASSERT_GE(board->_highestStartIndex, 1);
    for (int id = 1; id <= board->_highestStartIndex; ++id) {
        for (const float limit : {holder->_maxLeft, holder->_maxRight}) {
            SCOPED_TRACE("fruit " + std::to_string(id) + " at x " + std::to_string(limit));
            Vector3 at = holder->transform()->localPosition();
            // The holder is put on the limit before the spawn, so the fruit appears there; y and z
            // keep their values.
            holder->transform()->SetLocalPosition({limit, at.y, at.z});
            board->SpawnFruit(id, false);
            RunSeconds(0.5f);  // scaled in
            FruitController* fruit = board->CurrentFruit();
            ASSERT_NE(fruit, nullptr);
            ASSERT_EQ(fruit->IdFruit(), id);
            // The body it falls with (its colliders are off on the holder: read the shape's size).
            auto* circle = fruit->gameObject()->GetComponent<CircleCollider2D>();
            ASSERT_NE(circle, nullptr);
            const float x = fruit->transform()->position().x;
            // The collider's radius is in the fruit's own units, so the world scale turns it into
            // the size compared with the wall faces. This is why the scale-in has to be over
            // first.
            const float r = circle->radius() * fruit->transform()->lossyScale().x;
            EXPECT_GE(x - r, leftFace - 1e-4f);
            EXPECT_LE(x + r, rightFace + 1e-4f);
        }
    }
}

TEST_F(DropTest, AReleaseDropsTheFruitAndTheNextWaitsForItsScaleIn) {
    RunSeconds(0.5f);
    // Read before the tap, because the drop moves this fruit onto the holder and a later read
    // would give the one after it.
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
    // 0.4 s is 24 frames at 60 per second. The refused tap above must not have queued a drop: the
    // count reaches 2 only with the tap after this wait.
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
    // Each gate is closed, tapped against and opened again before the next, so a missing drop can
    // be put down to that gate alone. The last pair shares `blocker` by reference: opening
    // destroys the object that closing made.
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
    // Shows that the same tap does drop a fruit once nothing blocks it; otherwise input that never
    // worked would pass the loop.
    TapWorld({0.0f, 11.0f});
    EXPECT_EQ(Fruits().size(), 1u) << "with every gate open the drop happens";
}

TEST_F(DropTest, APopupOverTheBoardTakesThePointer) {
    RunSeconds(0.5f);
    // The game isn't stopped here, so the popup itself is what has to keep the tap from the board.
    ASSERT_NE(CanvasManager::Instance()->Push(eUIName::RevivePopup), nullptr);
    Engine::Frame();
    TapWorld({0.0f, 11.0f});
    EXPECT_TRUE(Fruits().empty());
}

}  // namespace
}  // namespace GameplayTesting
