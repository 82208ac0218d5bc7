// The small UI pieces made from their templates, driven by scripted pointer input: the toggle switching its
// two lists, the panel closed by its cross, the masked pager swiped and stepped by its arrows with its dots
// following, and the coin follower hiding itself after its target goes away.
#include <string>

#include "framework/canvas/FollowFromManyCanvas.h"
#include "framework/canvas/ScrollSnapRect3.h"
#include "framework/canvas/ToggleObject.h"
#include "game/art/GameArt.h"
#include "game/ui/templates/SmallUITemplates.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Toggle.h"
#include "tests/core/ui/PointerScript.h"
#include "tests/platform/ui/UITestSupport.h"

namespace {

namespace Game = LoomkitSample::GamePlay::UI;

class SmallUITemplatesTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The sprite and template registries outlive a single test, so they are emptied here and
        // again in TearDown to keep one test's entries out of the next.
        SpriteRegistry::Clear();
        LoomkitSample::Art::RegisterGameArt();
        Game::RegisterSmallUITemplates();
        canvas = MakeCanvas("Canvas");
        // Pointer input reaches the UI through the event system; without one the taps below would
        // do nothing.
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    void TearDown() override {
        Prefabs::Clear();
        SpriteRegistry::Clear();
        UITest::TearDown();
    }
    GameObject* Make(const char* name) {
        GameObject* go = Prefabs::Instantiate(name, canvas->transform());
        // One frame lets the new object's components start before the test taps or reads them.
        Engine::Frame();
        return go;
    }
    GameObject* Child(GameObject* go, const char* path) const {
        // A path may go through several levels, such as "Dot1/Selected". A name that isn't found
        // gives null.
        Transform* t = go->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    Canvas* canvas = nullptr;
    PointerScript pointer;
};

TEST_F(SmallUITemplatesTest, TheToggleSwitchesItsListsAtEveryClick) {
    GameObject* go = Make(Game::kToggleObjectTemplate);
    auto* toggle = go->GetComponent<Toggle>();
    ASSERT_NE(toggle, nullptr);
    ASSERT_EQ(go->GetComponent<ToggleObject>()->ButtonToggle(), toggle);
    GameObject* on = Child(go, "On");
    GameObject* off = Child(go, "Off");
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());

    Tap({540, 960});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    EXPECT_TRUE(toggle->graphic()->enabled()) << "the mark shows while on";
    // The second tap at the same place must restore the starting state, with Off shown and On
    // hidden.
    Tap({540, 960});
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
}

TEST_F(SmallUITemplatesTest, TheCrossClosesItsPanel) {
    GameObject* panel = Make(Game::kCloseBtnTemplate);
    Tap({540, 960});
    EXPECT_TRUE(panel->activeSelf()) << "a tap on the panel itself closes nothing";
    // The cross lies 360 right of and 260 above the panel's middle, which was tapped first to show
    // that only the cross closes it.
    Tap({900, 1220});
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(SmallUITemplatesTest, ThePagerTurnsBySwipeAndArrowWithItsDots) {
    GameObject* go = Make(Game::kScrollSnapRect3Template);
    auto* pager = go->GetComponent<ScrollSnapRect3>();
    ASSERT_NE(pager, nullptr);
    ASSERT_EQ(pager->PageCount(), 3);
    auto selected = [&](int dot) {
        return Child(go, ("Dot" + std::to_string(dot) + "/Selected").c_str())->activeSelf();
    };
    EXPECT_TRUE(selected(0));
    // The arrows hide at the ends: no Prev on the first page and, further down, no Next on the
    // last of the three.
    EXPECT_FALSE(Child(go, "Prev")->activeSelf());

    pointer.Press({540, 960});
    // The pointer goes 12 to the left and then 150 more, 162 in all. Moving left turns to the
    // following page, from 0 to 1.
    pointer.MoveTo({528, 960});
    pointer.DragBy({-150, 0}, 12);
    pointer.Release();
    // The page settles over several frames after the release, so the index and dots are read only
    // after 20 of them.
    for (int i = 0; i < 20; ++i)
        Engine::Frame();
    EXPECT_EQ(pager->CurrentPageIndex(), 1);
    EXPECT_TRUE(selected(1));
    EXPECT_FALSE(selected(0));

    Tap({990, 960});  // the next arrow
    for (int i = 0; i < 20; ++i)
        Engine::Frame();
    EXPECT_EQ(pager->CurrentPageIndex(), 2);
    EXPECT_TRUE(selected(2));
    EXPECT_FALSE(Child(go, "Next")->activeSelf());
    // The content must also rest exactly on the third page's position; a right index alone could
    // hide a slide that stopped short.
    EXPECT_EQ(RectTransform::Of(Child(go, "Content"))->anchoredPosition(), pager->PagePositions()[2]);
}

TEST_F(SmallUITemplatesTest, TheFollowerTracksItsTargetAndHidesAfterLosingIt) {
    // The camera is made before the follower, which is expected to have found one by the time it
    // is asked below.
    MakeCamera();
    Canvas* other = MakeCanvas("Other", RenderMode::ScreenSpaceOverlay, 1);
    RectTransform* fullTarget = UIObject::CreateRect("FullTarget", canvas->transform());
    // Both full rectangles are stretched over their canvases and so cover the same area. That is
    // why the target's (300, -500) in one must appear unchanged as the follower's position in the
    // other.
    UIObject::Stretch(fullTarget);
    RectTransform* fullThis = UIObject::CreateRect("FullThis", other->transform());
    UIObject::Stretch(fullThis);
    RectTransform* target = UIObject::CreateRect("Target", fullTarget);
    target->SetAnchoredPosition({300, -500});
    GameObject* go = Prefabs::Instantiate(Game::kFollowFromManyCanvasTemplate, fullThis);
    auto* follow = go->GetComponent<_Vellhop::GamePlay::FollowFromManyCanvas>();
    ASSERT_NE(follow->GetCamera(), nullptr);
    follow->SetData(target, fullTarget, fullThis);
    Engine::Frame();
    EXPECT_NEAR(go->transform()->localPosition().x, 300, 1e-3);
    EXPECT_NEAR(go->transform()->localPosition().y, -500, 1e-3);

    target->gameObject()->SetActive(false);
    // Hiding is delayed: the follower is still shown 20 frames after losing its target and gone by
    // 40. The first check would catch one that vanished at once.
    for (int i = 0; i < 20; ++i)
        Engine::Frame();
    EXPECT_TRUE(go->activeSelf());
    for (int i = 0; i < 20; ++i)
        Engine::Frame();
    EXPECT_FALSE(go->activeSelf());
}

}  // namespace
