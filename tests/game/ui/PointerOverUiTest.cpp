// The holder and the UI share the pointer: a press that begins over the UI never drops the holder's fruit,
// not even a mouse click (press and release read in one frame) whose button closes its popup at once, while
// a press on the board still drops it, one frame or several.
#include <functional>
#include <ostream>
#include <string>

#include "game/gameplay/PlayerMovement.h"
#include "game/ui/BoosterPopups.h"
#include "tests/game/ui/UiFixture.h"

namespace UiTesting {
namespace {

using LoomkitSample::GamePlay::UI::TutBoosterPopup;

class PointerOverUiTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        PlayWithThreeFruitsAtRest();
    }
    /// The explanation of the remove booster, opened from its HUD button as at its first use.
    TutBoosterPopup* OpenRemoveExplanation() {
        data->SetTutRemove(false);
        Click(BoosterButton(BoosterType::Remove)->selectBtn.get());
        RunSeconds(kClipsDone);
        return Open<TutBoosterPopup>(eUIName::TutBoosterPopup);
    }
    /// Waits until the holder fruit may drop, and remembers what a drop would change.
    void ReadyToDrop() {
        ASSERT_TRUE(RunUntil([&] { return board->CanDropFruit(); }, 120));
        _held = board->CurrentFruit();
        _dropped = data->CountFruitDroped();
    }
    /// Nothing was dropped since ReadyToDrop: the same fruit waits on the holder.
    void ExpectNothingDropped() {
        RunSeconds(0.5f);
        EXPECT_EQ(data->CountFruitDroped(), _dropped);
        EXPECT_EQ(board->CurrentFruit(), _held);
        EXPECT_TRUE(board->CanDropFruit());
    }
    int SmallFruits() const { return CountOf(1) + CountOf(2); }

    FruitController* _held = nullptr;
    int _dropped = 0;
};

class PointerOverUiClickTest;

/// One button of the game under a mouse click: how to reach it, and what its click does.
struct UiClickCase {
    std::string name;
    std::function<Button*(PointerOverUiClickTest&)> open;     ///< shows the button; returns it
    std::function<void(PointerOverUiClickTest&)> expectDone;  ///< the click did its own work
};

void PrintTo(const UiClickCase& c, std::ostream* os) {
    *os << c.name;
}

class PointerOverUiClickTest : public PointerOverUiTest, public ::testing::WithParamInterface<UiClickCase> {
public:
    // The cases reach the fixture's helpers through these.
    TutBoosterPopup* RemoveExplanation() { return OpenRemoveExplanation(); }
    BoosterUI* Booster(BoosterType type) const { return BoosterButton(type); }
    bool Showing(eUIName name) const { return IsOpen(name); }
    int Small() const { return SmallFruits(); }
    void Wait(float seconds) { RunSeconds(seconds); }
};

TEST_P(PointerOverUiClickTest, AClickInOneFrameOverTheButtonDropsNothing) {
    Button* button = GetParam().open(*this);
    ASSERT_NE(button, nullptr);
    ReadyToDrop();
    Click(button, /*inOneFrame=*/true);
    ExpectNothingDropped();
    GetParam().expectDone(*this);
}

INSTANTIATE_TEST_SUITE_P(
    GameButtons, PointerOverUiClickTest,
    ::testing::Values(UiClickCase{"RemoveBoosterUseIt",
                                  [](PointerOverUiClickTest& t) -> Button* {
                                      TutBoosterPopup* popup = t.RemoveExplanation();
                                      return popup ? popup->gotItBtn.get() : nullptr;
                                  },
                                  [](PointerOverUiClickTest& t) {
                                      EXPECT_EQ(t.Small(), 0) << "the small fruits went";
                                      EXPECT_FALSE(t.Showing(eUIName::TutBoosterPopup));
                                  }},
                      UiClickCase{"RemoveBoosterExplanationClose",
                                  [](PointerOverUiClickTest& t) -> Button* {
                                      TutBoosterPopup* popup = t.RemoveExplanation();
                                      return popup ? popup->closeBtn.get() : nullptr;
                                  },
                                  [](PointerOverUiClickTest& t) {
                                      EXPECT_EQ(t.Small(), 2) << "closing applies nothing";
                                      EXPECT_FALSE(t.Showing(eUIName::TutBoosterPopup));
                                  }},
                      UiClickCase{"HudRemoveBooster",
                                  [](PointerOverUiClickTest& t) -> Button* {
                                      return t.Booster(BoosterType::Remove)->selectBtn.get();
                                  },
                                  [](PointerOverUiClickTest& t) { EXPECT_EQ(t.Small(), 0); }},
                      UiClickCase{"HudShakeBooster",
                                  [](PointerOverUiClickTest& t) -> Button* {
                                      return t.Booster(BoosterType::Skake)->selectBtn.get();
                                  },
                                  [](PointerOverUiClickTest&) {
                                      EXPECT_EQ(BoosterUI::OwnedCount(BoosterType::Skake), 0)
                                          << "the shake was used";
                                  }}),
    [](const ::testing::TestParamInfo<UiClickCase>& info) { return info.param.name; });

TEST_F(PointerOverUiTest, APressOnTheBoardDropsInOneFrameOrSeveral) {
    ReadyToDrop();
    const Vector2 p = Screen({0.5f, 11.0f});
    Input::FeedPointer(Input::PointerEvent::Move, p);
    Input::FeedPointer(Input::PointerEvent::Down, p);
    Input::FeedPointer(Input::PointerEvent::Up, p);
    Engine::Frame();
    EXPECT_EQ(data->CountFruitDroped(), _dropped + 1) << "a mouse click on the board drops";
    EXPECT_NE(board->CurrentFruit(), _held);

    ReadyToDrop();
    TapWorld({-0.5f, 11.0f});
    EXPECT_EQ(data->CountFruitDroped(), _dropped + 1) << "so does a press released a frame later";
}

TEST_F(PointerOverUiTest, APressThatBeganOverTheUiAndEndsOnTheBoardDropsNothing) {
    ReadyToDrop();
    const Vector2 onButton = ScreenOf(RectTransform::Of(BoosterButton(BoosterType::Bomb)->selectBtn.get()));
    const Vector2 onBoard = Screen({0.5f, 11.0f});
    const float holderX = PlayerMovement::Instance()->transform()->localPosition().x;
    Input::FeedPointer(Input::PointerEvent::Move, onButton);
    Input::FeedPointer(Input::PointerEvent::Down, onButton);
    Engine::Frame();
    Input::FeedPointer(Input::PointerEvent::Move, onBoard);
    Engine::Frame();
    Input::FeedPointer(Input::PointerEvent::Up, onBoard);
    Engine::Frame();
    EXPECT_FLOAT_EQ(PlayerMovement::Instance()->transform()->localPosition().x, holderX)
        << "the holder did not follow";
    ExpectNothingDropped();
    EXPECT_FALSE(board->IsUsedBooster()) << "the bomb button was not clicked either";
}

TEST_F(PointerOverUiTest, AReleaseLostOverTheUiLeavesNothingForAPopupButtonToDrop) {
    // A press on the board released over a HUD button: that release is lost to the holder.
    ReadyToDrop();
    const Vector2 onBoard = Screen({0.5f, 11.0f});
    const Vector2 onButton =
        ScreenOf(RectTransform::Of(BoosterButton(BoosterType::Upgrade)->selectBtn.get()));
    Input::FeedPointer(Input::PointerEvent::Move, onBoard);
    Input::FeedPointer(Input::PointerEvent::Down, onBoard);
    Engine::Frame();
    Input::FeedPointer(Input::PointerEvent::Move, onButton);
    Engine::Frame();
    Input::FeedPointer(Input::PointerEvent::Up, onButton);
    Engine::Frame();
    ExpectNothingDropped();

    // The next press starts afresh: one on a popup's button released after the popup closed drops nothing.
    TutBoosterPopup* popup = OpenRemoveExplanation();
    ASSERT_NE(popup, nullptr);
    ReadyToDrop();
    Click(popup->gotItBtn.get());
    EXPECT_EQ(SmallFruits(), 0);
    ExpectNothingDropped();
}

}  // namespace
}  // namespace UiTesting
