// Tween shortcuts over the UI, sprite and audio components, and their animator bindings.
#include "platform/anim/Animator.h"
#include "platform/anim/ComponentTweens.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/platform/ui/UITestSupport.h"

namespace {
// Checks that the tween shortcuts for UI, sprite and audio components reach their targets, that a
// tween can be stopped through its component, and that named animator bindings write to the same
// kind of properties. The tests build real components on a canvas or on plain objects, step the
// engine and read the values back. The binding test writes directly through the registry, with no
// clip playing.
class ComponentTweensTest : public UITest {};
}  // namespace

TEST_F(ComponentTweensTest, ShortcutsArriveExactlyAtTheirEndValues) {
    Canvas* canvas = MakeCanvas("canvas");
    Image* image = MakeImage(canvas->transform(), "img", {0, 0}, {100, 100});
    auto* rect = RectTransform::Of(image);
    auto* group = image->gameObject()->AddComponent<CanvasGroup>();
    auto* sprite = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
    auto* source = GameObject::Create("source")->AddComponent<AudioSource>();

    DOAnchorPos(rect, {30, 40}, 0.5f);
    // The cast makes the fade take the image as a Graphic; its result is read from the colour's
    // alpha, apart from the group's own alpha below.
    DOFade(static_cast<Graphic*>(image), 0.25f, 0.5f);
    DOFade(group, 0.0f, 0.5f);
    DOFillAmount(image, 0.5f, 0.5f);
    DOFade(sprite, 0.5f, 0.5f);
    DOFade(source, 0.2f, 0.5f);
    Engine::Frames(15);
    EXPECT_GT(rect->anchoredPosition().x, 0.0f);
    EXPECT_LT(rect->anchoredPosition().x, 30.0f);
    // 15 + 16 frames is one more than the 30 that 0.5 s needs, so the tweens have finished and
    // exact end values can be expected.
    Engine::Frames(16);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(30, 40));
    EXPECT_FLOAT_EQ(image->color().a, 0.25f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(sprite->color().a, 0.5f);
    EXPECT_FLOAT_EQ(source->volume(), 0.2f);
}

TEST_F(ComponentTweensTest, ShakeReturnsHomeAndKillByTargetStopsAMove) {
    Canvas* canvas = MakeCanvas("canvas");
    auto* rect = RectTransform::Of(MakeImage(canvas->transform(), "img", {10, 10}, {50, 50}));
    DOShakeAnchorPos(rect, 0.3f, {20, 20});
    Engine::Frames(5);
    // 25 frames in total, beyond the 18 of the 0.3 s shake, so the rect must be back at its
    // starting (10, 10).
    Engine::Frames(20);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(10, 10));

    bool completed = false;
    DOAnchorPosY(rect, 500, 1.0f).OnComplete([&] { completed = true; });
    Engine::Frames(10);
    // The rect is the move's target, so no tween handle is needed. The position stays where the
    // tenth frame left it.
    DOTween::Kill(rect);
    float y = rect->anchoredPosition().y;
    Engine::Frames(60);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, y);
    EXPECT_FALSE(completed) << "killing does not run on-complete";
}

TEST_F(ComponentTweensTest, ClipsCanDriveAnchoredPositionAndGroupAlpha) {
    // Registration has to come first: the names used below belong to these bindings, and Apply
    // reports by its result whether it could write the value.
    RegisterComponentAnimatorBindings();
    Canvas* canvas = MakeCanvas("canvas");
    Image* image = MakeImage(canvas->transform(), "img", {0, 0}, {50, 50});
    auto* group = image->gameObject()->AddComponent<CanvasGroup>();
    ASSERT_TRUE(AnimatorBindings::Apply(*image->gameObject(), "anchoredPosition.y", 75));
    ASSERT_TRUE(AnimatorBindings::Apply(*image->gameObject(), "canvasGroup.alpha", 0.5f));
    EXPECT_FLOAT_EQ(RectTransform::Of(image)->anchoredPosition().y, 75);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
}
