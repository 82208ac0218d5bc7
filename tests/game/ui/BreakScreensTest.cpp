// The two in-game pauses drawn headless over a game: the take-a-break popup's clock and its count, and the
// new-fruit announcement's fruit (its body colour in the selected theme) over the sunburst.
#include <cmath>
#include <string>

#include "game/art/ArtKit.h"
#include "game/art/ArtMakers.h"
#include "game/art/GameArt.h"
#include "game/ui/TakeABreakPopup.h"
#include "game/ui/UnlockCharacterPopup.h"
#include "platform/render/Renderer.h"
#include "tests/game/ui/UiFixture.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace UiTesting {
namespace {

namespace Art = LoomkitSample::Art;
using LoomkitSample::GamePlay::UI::TakeABreakPopup;
using LoomkitSample::GamePlay::UI::UnlockCharacterPopup;

constexpr int kOutW = 540, kOutH = 960;

class BreakScreensTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(Renderer::Get().SetOutputSize(kOutW, kOutH));
        Renderer::Get().AttachToEngine();
        Launch();
        StartGame();
    }
    /// The colour drawn at a point of the reference screen (y up), after the last frame.
    static Color At(Vector2 p) {
        const Rgba b = PixelAt(Renderer::Get().surface(), int(p.x * kOutW / 1080.0f),
                               int((1920.0f - p.y) * kOutH / 1920.0f));
        return Color(float(b[0]) / 255, float(b[1]) / 255, float(b[2]) / 255, float(b[3]) / 255);
    }
    /// The screen point at `local` (pixels from its bottom-left corner, at its drawn size) of a sprite that
    /// an image of `rect` shows with its aspect kept.
    static Vector2 OnSprite(RectTransform* rect, const SpritePtr& sprite, Vector2 local) {
        ::Canvas::ForceUpdateCanvases();
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        ::Canvas* canvas = rect->gameObject()->GetComponentInParent<::Canvas>();
        Camera* camera = canvas ? canvas->eventCamera() : nullptr;
        const Vector2 a = RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
        const Vector2 c = RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
        const float w = c.x - a.x, h = c.y - a.y;
        const float scale = std::min(w / sprite->rect().width, h / sprite->rect().height);
        const Vector2 offset{(w - sprite->rect().width * scale) / 2, (h - sprite->rect().height * scale) / 2};
        return {a.x + offset.x + local.x * scale, a.y + offset.y + local.y * scale};
    }
    RenderTempFolder folder;
};

TEST_F(BreakScreensTest, TheBreakShowsItsClockAndTheSecondsLeft) {
    auto* popup = dynamic_cast<TakeABreakPopup*>(Canvas()->Push(eUIName::TakeBreakPopup));
    ASSERT_NE(popup, nullptr);
    RunSeconds(kClipsDone + 1.0f);
    ASSERT_EQ(popup->timeCountDown->text(), "4");
    Engine::Frame();
    EXPECT_TRUE(Renderer::Get().SavePng(folder.File("break.png")));

    // The clock's red rim, left of its face, and the cream face between the rim and the hands.
    auto* clock = RectTransform::Of(popup->transform()->Find("Content")->Find("Clock"));
    ASSERT_NE(clock, nullptr);
    const SpritePtr art = SpriteRegistry::Find("Break/Clock");
    const float s = float(Art::Makers::BreakClockPixels);
    const Vector2 centre{s / 2, s * 0.46f};
    const Color rim = At(OnSprite(clock, art, centre + Vector2{-s * 0.36f * 0.9f, 0}));
    const Color face = At(OnSprite(clock, art, centre + Vector2{-s * 0.36f * 0.4f, -s * 0.36f * 0.2f}));
    EXPECT_LT(Art::Kit::Distance(rim, Art::Kit::Rgb(236, 84, 72)), 0.08f) << rim.r << " " << rim.g << " " << rim.b;
    EXPECT_LT(Art::Kit::Distance(face, Art::Kit::Rgb(255, 250, 236)), 0.08f)
        << face.r << " " << face.g << " " << face.b;

    // The seconds: white strokes on the badge's middle column.
    auto* badge = RectTransform::Of(popup->timeCountDown.get());
    const Vector2 mid = UiTest::ScreenOf(badge);
    int white = 0;
    for (float dy = -50; dy <= 50; dy += 4)
        for (float dx = -40; dx <= 40; dx += 4)
            white += Art::Kit::Distance(At(mid + Vector2{dx, dy}), Color::white()) < 0.1f;
    EXPECT_GT(white, 5) << "the count is drawn";
}

TEST_F(BreakScreensTest, TheAnnouncementShowsTheFruitOfTheSelectedThemeOverTheSunburst) {
    for (int theme : {0, 1}) {
        data->SetThemeSelected(theme);
        auto* popup = dynamic_cast<UnlockCharacterPopup*>(Canvas()->Push(eUIName::UnlockCharacter, {8}));
        ASSERT_NE(popup, nullptr);
        RunSeconds(kClipsDone);
        Engine::Frame();
        EXPECT_TRUE(Renderer::Get().SavePng(folder.File("announcement" + std::to_string(theme) + ".png")));

        // The fruit's body at its centre, in the theme's colour.
        const SpritePtr fruit = popup->iconFruit->sprite();
        ASSERT_NE(fruit, nullptr);
        const Color body = At(OnSprite(popup->iconFruit->rectTransform(), fruit, fruit->pivotPixels()));
        EXPECT_LT(Art::Kit::Distance(body, Art::FruitColor(theme, 8)), 0.12f)
            << "theme " << theme << ": " << body.r << " " << body.g << " " << body.b;

        // A strong ray of the burst to the fruit's right, and the panel between two rays.
        auto* stage = RectTransform::Of(popup->iconFruit->transform()->parent());
        const Vector2 c = UiTest::ScreenOf(stage);
        const float reach = float(Art::Makers::NewFruitBurstPixels) * 0.43f;
        const Color ray = At(c + Vector2{reach, 0});
        const Color gap = At(c + Art::Kit::OnCircle({0, 0}, reach, 11.25f));
        EXPECT_GT(ray.r, 0.9f);
        EXPECT_LT(Art::Kit::Distance(ray, Art::Makers::BurstRayColor()), 0.2f)
            << ray.r << " " << ray.g << " " << ray.b;
        EXPECT_GT(Art::Kit::Distance(ray, gap), 0.1f) << "the rays stand out of the panel";

        popup->Pop();
        RunSeconds(kClipsDone);
    }
}

}  // namespace
}  // namespace UiTesting
