// What the skeleton components show and keep beyond playing: keyed timelines reaching what is drawn in each
// update mode, a UI skeleton clipped by a scroll view only while maskable, the material refresh flag, the
// world skeleton's sprite-mask setting, and animation references resolved when used.
#include <ostream>

#include "platform/skeleton/AnimationReferenceAsset.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIObject.h"
#include "tests/platform/render/RenderSceneTest.h"
#include "tests/platform/skeleton/SkeletonTestSupport.h"

namespace {

using namespace Spine;

// The body slides one unit right over a second, grows to twice its height and turns transparent; the fuse
// switches to its spark at half time.
constexpr const char* kSlide = R"({
  "slots": [{"name": "body"}, {"name": "fuse", "y": 1}],
  "skins": [{"name": "default", "sprite": "body",
             "attachments": [{"slot": "fuse", "sprite": "fuse"}, {"slot": "fuse", "name": "spark", "sprite": "spark"}]}],
  "animations": [
    {"name": "slide", "duration": 1, "timelines": [
      {"slot": "body", "offset": [{"time": 0, "x": 0}, {"time": 1, "x": 1}],
       "scale": [{"time": 0, "y": 1}, {"time": 1, "y": 2}],
       "color": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}]},
      {"slot": "fuse", "attachment": [{"time": 0.5, "name": "spark"}]}]}
  ]
})";

// One row per update mode. The two flags are separate because a mode may move the slots yet leave
// the draw list as it was; the test checks posed against the skeleton's slots and drawn against
// drawList().
struct ModeCase {
    const char* what;
    UpdateMode mode;
    bool posed;  // the slot pose follows the animation
    bool drawn;  // what is drawn follows the pose
};

// googletest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ModeCase. With it a case is shown by its name instead of as raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.what;
}

// Serves both the parameterized test and the plain TEST_F below. Sprites are found by name, so the
// set registered here has to cover the three names that kSlide uses. They are plain white so that
// a drawn item's colour comes from the slot's tint alone.
class SkeletonPoseModeTest : public EngineTest, public ::testing::WithParamInterface<ModeCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SpriteRegistry::Clear();
        SkeletonDataAsset::Clear();
        for (const char* name : {"body", "fuse", "spark"})
            RegisterSolidSprite(name, Color::white());
    }
    void TearDown() override {
        SkeletonDataAsset::Clear();
        SpriteRegistry::Clear();
        EngineTest::TearDown();
    }
};

TEST_P(SkeletonPoseModeTest, TheKeyedPoseReachesWhatIsDrawnAsTheModeAllows) {
    const ModeCase& c = GetParam();
    auto* s = GameObject::Create("Bomb")->AddComponent<SkeletonAnimation>(
        SkeletonDataAsset::RegisterJson("slide", Json::parse(kSlide)));
    // The mode is set before the first frame runs. A frame under another mode could already move
    // the pose, and the cases that expect the starting pose would fail.
    s->SetUpdateMode(c.mode);
    s->animationState()->SetAnimation(0, "slide", false);
    Engine::Frames(45);  // three quarters of a second
    const Slot& body = *s->skeleton()->FindSlot("body");
    // Asserted because the items are read by index below. Two items are expected even under
    // UpdateMode::Nothing: a mode holds back the pose, not the skeleton itself.
    ASSERT_EQ(s->drawList().size(), 2u);
    // Items follow the order of the slots in the JSON, so 0 is the body and 1 is the fuse.
    const SkeletonDrawItem& drawn = s->drawList()[0];
    if (c.posed) {
        EXPECT_NEAR(body.offset.x, 0.75f, 1e-3f);
        EXPECT_NEAR(body.scale.y, 1.75f, 1e-3f);
        EXPECT_EQ(s->skeleton()->FindSlot("fuse")->spriteName, "spark");
    } else {
        // Compared exactly, not within a tolerance: no timeline may have touched the slot in these
        // modes, so the starting value has to be intact.
        EXPECT_EQ(body.offset, Vector2(0, 0));
        EXPECT_EQ(s->skeleton()->FindSlot("fuse")->spriteName, "fuse");
    }
    if (c.drawn) {
        // The sprite (one unit, centred) is drawn at the slot's offset, scaled about it, in its tint.
        EXPECT_NEAR(drawn.corners[0].x, 0.25f, 1e-3f);
        // Corners 0 and 2 are opposite ones, lower left and upper right. Across, 0.75 plus and
        // minus half a unit gives 0.25 and 1.25; upwards, half of the height 1.75 gives 0.875 on
        // either side.
        EXPECT_NEAR(drawn.corners[2].x, 1.25f, 1e-3f);
        EXPECT_NEAR(drawn.corners[0].y, -0.875f, 1e-3f);
        EXPECT_NEAR(drawn.corners[2].y, 0.875f, 1e-3f);
        EXPECT_NEAR(drawn.color.a, 0.25f, 1e-3f);
        EXPECT_EQ(s->drawList()[1].sprite->name(), "spark");
    } else {
        // The starting pose: a one-unit sprite centred on 0 begins at -0.5, opaque, with the
        // fuse's first sprite. In the EverythingExceptMesh case this holds although the slot
        // itself has moved to 0.75.
        EXPECT_NEAR(drawn.corners[0].x, -0.5f, 1e-4f);
        EXPECT_NEAR(drawn.color.a, 1, 1e-4f);
        EXPECT_EQ(s->drawList()[1].sprite->name(), "fuse");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SkeletonPoseModeTest,
    ::testing::Values(ModeCase{"full_update", UpdateMode::FullUpdate, true, true},
                      ModeCase{"everything_except_mesh", UpdateMode::EverythingExceptMesh, true, false},
                      ModeCase{"only_event_timelines", UpdateMode::OnlyEventTimelines, false, false},
                      ModeCase{"only_animation_status", UpdateMode::OnlyAnimationStatus, false, false},
                      ModeCase{"nothing", UpdateMode::Nothing, false, false}));

// A plain TEST_F on a parameterized fixture: it runs once, outside the table of modes, and must
// not call GetParam(), which is only valid in a TEST_P.
TEST_F(SkeletonPoseModeTest, AUISkeletonIsPosedLikewiseAndAFrozenOneKeepsItsPose) {
    GameObject* canvas = UIObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* ui =
        UIObject::Create("Badge", canvas->transform())
            ->AddComponent<SkeletonGraphic>(SkeletonDataAsset::RegisterJson("slide", Json::parse(kSlide)));
    ui->animationState()->SetAnimation(0, "slide", false);
    Engine::Frames(30);
    ASSERT_EQ(ui->drawList().size(), 2u);
    // The draw list is in skeleton units even on a canvas, so the numbers compare directly with
    // those of the world skeleton above.
    EXPECT_NEAR(ui->drawList()[0].corners[0].x, 0.0f, 1e-3f);  // offset 0.5 less half the sprite
    // Thirty frames end right at the key's time of 0.5, so the key is expected to take effect as
    // soon as the time reaches it.
    EXPECT_EQ(ui->drawList()[1].sprite->name(), "spark");
    ui->SetFreeze(true);
    Engine::Frames(15);
    EXPECT_NEAR(ui->drawList()[0].corners[0].x, 0.0f, 1e-3f);
    // The slot is checked as well as the draw list, since a frozen skeleton could keep its picture
    // while its pose moved on underneath.
    EXPECT_NEAR(ui->skeleton()->FindSlot("body")->offset.x, 0.5f, 1e-3f);
    // No time passed while frozen: a quarter second later the animation stands at three quarters.
    ui->SetFreeze(false);
    Engine::Frames(15);
    // Offset 0.75 less half the sprite. Had the frozen quarter second counted, the slide would
    // stand at its end and this corner at 0.5.
    EXPECT_NEAR(ui->drawList()[0].corners[0].x, 0.25f, 1e-3f);
}

// ---------------------------------------------------------------------------------------------------------
// On the screen

class SkeletonMaskTest : public RenderSceneTest {
protected:
    // Builds Canvas, Viewport, Content and Badge, each the child of the one before, so the badge
    // sits under the mask. The body is centred on the view and twice as wide, screen 340..740
    // against 440..640, which leaves 100 units hanging out on either side for the tests to probe.
    void SetUp() override {
        RenderSceneTest::SetUp();
        SkeletonDataAsset::Clear();
        RegisterSolidSprite("body", Color(1, 0, 0), 400, 100);  // 400 x 100 canvas units on the canvas
        asset = SkeletonDataAsset::RegisterJson(
            "badge", Json::parse(R"({"skins": [{"name": "default", "sprite": "body"}],
                                     "animations": [{"name": "idle", "duration": 1}]})"));
        GameObject* go = UIObject::Create("Canvas");
        go->AddComponent<Canvas>();
        go->AddComponent<CanvasScaler>();
        // A 200 x 200 scroll view at the screen's centre (screen 440..640 x 860..1060).
        viewport = UIObject::CreateRect("Viewport", go->transform());
        viewport->SetSizeDelta({200, 200});
        viewport->gameObject()->AddComponent<RectMask2D>();
        RectTransform* content = UIObject::CreateRect("Content", viewport);
        content->SetSizeDelta({200, 200});
        viewport->gameObject()->AddComponent<ScrollRect>()->SetContent(content);
        RectTransform* rect = UIObject::CreateRect("Badge", content);
        ui = rect->gameObject()->AddComponent<SkeletonGraphic>(asset);
    }
    void TearDown() override {
        SkeletonDataAsset::Clear();
        RenderSceneTest::TearDown();
    }
    SkeletonDataAssetPtr asset;
    RectTransform* viewport = nullptr;
    SkeletonGraphic* ui = nullptr;
    // What a pixel reads when nothing has been drawn over it.
    Rgba clear = Bytes(Renderer::DefaultClearColor);
};

TEST_F(SkeletonMaskTest, AMaskableUISkeletonIsClippedByTheScrollViewAndAnUnmaskableOneIsNot) {
    EXPECT_TRUE(ui->maskable());
    Engine::Frame();
    EXPECT_EQ(AtScreen(540, 960), kRed);
    EXPECT_EQ(AtScreen(625, 960), kRed);
    EXPECT_EQ(AtScreen(700, 960), clear);  // the badge reaches 740, the view only 640
    EXPECT_EQ(AtScreen(380, 960), clear);

    // The badge stays a child of the masked viewport; only the flag changes, so the parts outside
    // 440..640 have to appear.
    ui->SetMaskable(false);
    Engine::Frame();
    EXPECT_EQ(AtScreen(700, 960), kRed);
    EXPECT_EQ(AtScreen(380, 960), kRed);
    // Past the badge's own right edge at 740, which shows that the sprite regained its true width
    // and no more.
    EXPECT_EQ(AtScreen(760, 960), clear);

    ui->SetMaskable(true);
    Engine::Frame();
    EXPECT_EQ(AtScreen(700, 960), clear);
}

TEST_F(SkeletonMaskTest, TheMaterialRefreshFlagLastsUntilTheNextDraw) {
    // One drawn frame settles the flag first, so the true value below can only come from
    // SetMaterialDirty().
    Engine::Frame();
    EXPECT_FALSE(ui->materialDirty());
    ui->SetMaterialDirty();
    EXPECT_TRUE(ui->materialDirty());
    // While the skeleton is not drawn, the refresh stays pending.
    ui->gameObject()->SetActive(false);
    Engine::Frame();
    EXPECT_TRUE(ui->materialDirty());
    ui->gameObject()->SetActive(true);
    Engine::Frame();
    EXPECT_FALSE(ui->materialDirty());
    EXPECT_EQ(AtScreen(540, 960), kRed);
}

TEST_F(SkeletonMaskTest, TheWorldSkeletonKeepsItsSpriteMaskSettingAndDrawsAsBefore) {
    MakeCamera();
    auto* world = GameObject::Create("Bomb")->AddComponent<SkeletonAnimation>(asset);
    // Well below the screen's centre, where the fixture's UI badge shows the same red and would
    // hide whether the world skeleton was drawn.
    world->transform()->SetPosition({0, -5, 0});
    EXPECT_EQ(world->maskInteraction(), SpriteMaskInteraction::None);
    Engine::Frame();
    const Rgba before = AtWorld(0, -5);
    for (SpriteMaskInteraction mode :
         {SpriteMaskInteraction::VisibleInsideMask, SpriteMaskInteraction::VisibleOutsideMask,
          SpriteMaskInteraction::None}) {
        world->SetMaskInteraction(mode);
        EXPECT_EQ(world->maskInteraction(), mode);
        Engine::Frame();
        EXPECT_EQ(AtWorld(0, -5), before);  // no sprite masks here: nothing drawn changes
    }
    // Without this the loop would prove little: if the skeleton were not drawn at all, before
    // would be the clear colour and each comparison would still match.
    EXPECT_EQ(before, kRed);
}

// ---------------------------------------------------------------------------------------------------------
// Animation references

class AnimationReferenceTest : public EngineTest {
protected:
    // Both tests register an asset called "fuse" with different animations, and the second one
    // relies on "swell" being absent, so no registration may outlive its test.
    void TearDown() override {
        SkeletonDataAsset::Clear();
        EngineTest::TearDown();
    }
};

TEST_F(AnimationReferenceTest, ResolvesItsAnimationWhenUsed) {
    auto registered = SkeletonDataAsset::RegisterJson(
        "fuse",
        Json::parse(
            R"({"animations": [{"name": "swell", "duration": 0.5}, {"name": "spark", "duration": 1}]})"));
    AnimationReferenceAsset reference(registered, "swell");
    std::shared_ptr<const Animation> swell = reference.GetAnimation();
    ASSERT_NE(swell, nullptr);
    EXPECT_EQ(swell->name, "swell");
    // The name is looked up at each GetAnimation(), so the change counts from the next call, while
    // the swell pointer fetched earlier still holds the first animation.
    reference.SetAnimationName("spark");
    ASSERT_NE(reference.GetAnimation(), nullptr);
    EXPECT_FLOAT_EQ(reference.GetAnimation()->duration, 1);

    // It plays as a queued animation would.
    AnimationState state(registered->GetSkeletonData());
    state.SetAnimation(0, swell, false);
    TrackEntryPtr queued = state.AddAnimation(0, reference.GetAnimation(), true, 0);
    ASSERT_NE(queued, nullptr);
    // With a delay of 0 the queued entry follows when the current one ends. Swell lasts 0.5
    // seconds, so one step of 0.6 passes its end and makes the queued entry current.
    state.Update(0.6f);
    EXPECT_EQ(state.GetCurrent(0), queued);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AnimationReferenceTest, AMissingAssetOrNameLogsAndGivesNothing) {
    AnimationReferenceAsset none(nullptr, "swell");
    EXPECT_EQ(none.GetAnimation(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "'swell' is referenced without a skeleton data asset"), 1);

    auto registered = SkeletonDataAsset::RegisterJson(
        "fuse", Json::parse(R"({"animations": [{"name": "spark", "duration": 1}]})"));
    AnimationReferenceAsset wrong(registered, "swell");
    EXPECT_EQ(wrong.GetAnimation(), nullptr);
    // Counted before GetAnimation() is called again below, because another failed lookup may log
    // once more.
    EXPECT_EQ(log.Count(LogLevel::Error, "the skeleton 'fuse' has no animation 'swell'"), 1);

    // Queued as it is, the missing animation is refused by the state and nothing changes.
    AnimationState state(registered->GetSkeletonData());
    TrackEntryPtr playing = state.SetAnimation(0, "spark", true);
    EXPECT_EQ(state.AddAnimation(0, wrong.GetAnimation(), false, 0), nullptr);
    EXPECT_EQ(state.GetCurrent(0), playing);
    // An entry waiting behind the current one would not show in GetCurrent(), so the link to the
    // next entry is checked too.
    EXPECT_EQ(playing->next(), nullptr);
}

}  // namespace
