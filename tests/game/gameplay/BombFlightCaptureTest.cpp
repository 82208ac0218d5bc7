// The bomb mid-flight as the player sees it, headless at 540 x 960: its swollen body, its burning spark and
// the trail of fading copies it leaves behind, checked at the pixels where each is drawn.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/content/GameContent.h"
#include "platform/skeleton/SkeletonGhost.h"
#include "tests/game/gameplay/GameplayFixture.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace GameplayTesting {
namespace {

/// A pixel of the 540 x 960 capture (half the reference screen, rows from the top) of a world point.
struct Px {
    int x, y;
};

Px PixelOf(Vector3 world) {
    const Vector3 s = Camera::main()->WorldToScreenPoint(world);
    return {int(std::floor(s.x / 2)), int(std::floor((1920.0f - s.y) / 2))};
}

std::string Show(Rgba p) {
    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ")";
}

int Brightness(Rgba p) {
    return p[0] + p[1] + p[2];
}

/// The centre of the body in a trail copy (the middle of its body quad).
bool CopyBodyCentre(const Spine::GhostCopy& copy, Vector3& centre) {
    for (const Spine::GhostQuad& quad : copy.quads) {
        if (!quad.sprite || quad.sprite->name() != "Bomb/Body") continue;
        centre = (quad.corners[0] + quad.corners[2]) * 0.5f;
        return true;
    }
    return false;
}

class BombFlightCaptureTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        ASSERT_TRUE(Renderer::Get().SetOutputSize(540, 960));
        Launch();
        Renderer::Get().AttachToEngine();
        StartGame();
        RunSeconds(0.5f);
    }
    OwnedSurface Capture(const std::string& name) {
        const std::string path = folder.File(name);
        EXPECT_TRUE(Renderer::Get().SavePng(path));
        if (const char* keep = std::getenv("ORCHARD_KEEP_CAPTURES")) {
            std::error_code ignored;
            fs::copy_file(path, fs::path(keep) / name, fs::copy_options::overwrite_existing, ignored);
        }
        return LoadPng(path);
    }
    RenderTempFolder folder;
};

TEST_F(BombFlightCaptureTest, TheBombSwellsSparksAndLeavesFadingCopiesAsItFlies) {
    // The target lies on a big fruit, so the bomb's climb passes well above the booster bar.
    const float base = LoomkitSample::Art::FruitRadius(8);
    Place(8, {2.0f, base});
    FruitController* target = Place(3, {2.0f, 2 * base + LoomkitSample::Art::FruitRadius(3)});
    RunSeconds(1.0f);
    OwnedSurface before = Capture("before-the-bomb.png");
    ASSERT_NE(before, nullptr);

    board->UseBoosterBomb();
    board->TapFruit(target);
    Spine::SkeletonAnimation* bomb = board->bomb.get();
    ASSERT_NE(bomb, nullptr);
    auto* ghost = bomb->GetComponent<Spine::SkeletonGhost>();
    ASSERT_NE(ghost, nullptr);
    const float peak = target->transform()->position().y + 2.0f;
    ASSERT_TRUE(RunUntil([&] { return bomb->transform()->position().y > peak - 1.0f; }, 60))
        << "still climbing";
    OwnedSurface shot = Capture("bomb-mid-flight.png");
    ASSERT_NE(shot, nullptr);

    // The body has swollen: a point beyond its resting radius, on the side away from fuse and spark, is as
    // dark as the body's centre.
    const Vector3 centre = bomb->transform()->position();
    const float swell = bomb->skeleton()->FindSlot("body")->scale.x;
    ASSERT_GT(swell, 1.2f);
    Vector3 spark;
    bool sparkShown = false;
    for (const Spine::SkeletonDrawItem& item : bomb->drawList())
        if (item.sprite->name() == "Bomb/Spark") {
            const Vector2 mid = (item.corners[0] + item.corners[2]) * 0.5f;
            spark = bomb->transform()->TransformPoint({mid.x, mid.y, 0});
            sparkShown = true;
        }
    ASSERT_TRUE(sparkShown) << "the fuse burns all the way up";
    const float restingRadius = 0.38f;
    const Vector3 away = (centre - spark).normalized() * (restingRadius * (1 + swell) / 2);
    for (Vector3 dark : {centre, centre + away}) {
        const Px p = PixelOf(dark);
        const Rgba now = PixelAt(shot.get(), p.x, p.y);
        SCOPED_TRACE("body at " + std::to_string(p.x) + ", " + std::to_string(p.y) + ": " + Show(now));
        EXPECT_LT(Brightness(now), 150);
        EXPECT_GT(Brightness(PixelAt(before.get(), p.x, p.y)), 250) << "it is the bomb that is dark there";
    }
    // The spark burns yellow.
    {
        const Px p = PixelOf(spark);
        const Rgba now = PixelAt(shot.get(), p.x, p.y);
        SCOPED_TRACE("spark at " + std::to_string(p.x) + ", " + std::to_string(p.y) + ": " + Show(now));
        EXPECT_GT(now[0], 220);
        EXPECT_GT(now[1], 150);
        EXPECT_LT(now[2], 150);
    }

    // The three newest copies clear of the bomb: each body shows the dark body in the trail's tint over
    // what was there before, at the copy's own opacity, which fades with its age.
    std::vector<std::pair<Vector3, float>> trail;  // body centre, opacity; newest first
    const std::vector<Spine::GhostCopy>& copies = ghost->copies();
    for (auto it = copies.rbegin(); it != copies.rend() && trail.size() < 3; ++it) {
        Vector3 body;
        if (CopyBodyCentre(*it, body) && (body - centre).magnitude() > 1.0f)
            trail.emplace_back(body, it->alpha);
    }
    ASSERT_EQ(trail.size(), 3u) << copies.size() << " copies";
    const Color32 tint = LoomkitSample::Content::BombTrail::Tint;
    const int bodyColour[3] = {36, 36, 52};  // the body's paint
    const float tints[3] = {tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f};
    float newer = 1;
    for (const auto& [body, alpha] : trail) {
        EXPECT_LT(alpha, newer) << "older copies are fainter";
        newer = alpha;
        const Px p = PixelOf(body);
        const Rgba was = PixelAt(before.get(), p.x, p.y), now = PixelAt(shot.get(), p.x, p.y);
        SCOPED_TRACE("copy at " + std::to_string(p.x) + ", " + std::to_string(p.y) + " (opacity " +
                     std::to_string(alpha) + "): " + Show(was) + " became " + Show(now));
        for (int i = 0; i < 3; ++i) {
            const float expected = was[size_t(i)] * (1 - alpha) + bodyColour[i] * tints[i] * alpha;
            EXPECT_NEAR(now[size_t(i)], expected, 8.0f) << "channel " << i;
        }
        EXPECT_LT(Brightness(now), Brightness(was) - 40);
    }
}

}  // namespace
}  // namespace GameplayTesting
