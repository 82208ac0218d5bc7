// The box scene: its parts sit on the box art's geometry and inside the camera's view, fruits dropped
// into it come to rest on the floor inside the walls and show up in a screenshot where the camera says,
// and its trigger zones see fruits pass, stay, vanish and reappear.
#include <algorithm>
#include <cmath>

#include "platform/physics/Physics2D.h"
#include "tests/game/board/BoxSceneTestSupport.h"

namespace {

using namespace BoxSceneTesting;
namespace Layout = Board::Layout;

constexpr float kTolerance = 0.02f;  // world units a resting body may sink into what holds it

/// Runs half a second of frames (a fruit let go from rest has not begun to move yet), then frames until
/// every dropped fruit is at rest, for at most `limit` more frames; true when they are.
template <class Test>
bool Settle(Test& test, int limit) {
    Engine::Frames(30);
    return test.RunUntil([&] { return test.Resting(); }, limit);
}

class BoxScene : public BoxSceneTest {
public:
    bool Resting() const { return AllAtRest(); }
    using BoxSceneTest::RunUntil;

protected:
    /// Every fruit lies inside the walls and on or above the floor.
    void ExpectInsideTheBox() const {
        for (const TestFruit& f : fruits) {
            SCOPED_TRACE(f.object->name());
            const Vector2 p = f.body->position();
            EXPECT_LE(std::fabs(p.x) + f.radius, Layout::InnerHalfWidth + kTolerance) << "x " << p.x;
            EXPECT_GE(p.y - f.radius, -kTolerance) << "y " << p.y;
            EXPECT_LT(p.y + f.radius, Layout::WallTop) << "y " << p.y;
        }
    }
};

TEST_F(BoxScene, ItsPartsSitOnTheBoxArtAndInsideTheView) {
    // Found by name; one main camera; nothing that the board's logic would take for a fruit.
    for (const char* name :
         {"Main Camera", "Background", "Board", "Box", "Floor", "WallLeft", "WallRight", "Rail", "Holder",
          "PosSpawnFruit", "DropGuide", "PosStayFruit", "LoseArea", "WarningArea", "WarningLine"})
        EXPECT_NE(GameObject::Find(name), nullptr) << name;
    EXPECT_EQ(parts.reviveBox->gameObject()->name(), "ReviveBox");
    EXPECT_FALSE(parts.reviveBox->gameObject()->activeSelf()) << "the revive box waits for a revive";
    EXPECT_EQ(Camera::main(), parts.camera.get());
    EXPECT_TRUE(parts.camera->gameObject()->CompareTag("MainCamera"));
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Fruit").empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // The box picture: the walls and floor drawn around the inside.
    Vector3 corners[4];
    ASSERT_TRUE(parts.box->GetWorldCorners(corners));
    const float outer = Art::BoxInnerWidth / 2 + Art::BoxWallThickness;
    EXPECT_NEAR(corners[0].x, -outer, 0.02f);
    EXPECT_NEAR(corners[2].x, outer, 0.02f);
    EXPECT_NEAR(corners[0].y, -Art::BoxWallThickness, 0.02f);
    EXPECT_NEAR(corners[2].y, Art::BoxInnerHeight, 0.02f);

    // The solid faces are the inside's edges; none of them is a trigger or on a body.
    const Bounds floor = parts.floor->bounds(), left = parts.wallLeft->bounds(),
                 right = parts.wallRight->bounds();
    EXPECT_NEAR(floor.max().y, 0, 1e-4f);
    EXPECT_LE(floor.min().x, -outer);
    EXPECT_GE(floor.max().x, outer);
    EXPECT_NEAR(left.max().x, -Art::BoxInnerWidth / 2, 1e-4f);
    EXPECT_NEAR(right.min().x, Art::BoxInnerWidth / 2, 1e-4f);
    for (const Bounds& wall : {left, right}) {
        EXPECT_LE(wall.min().y, 0);
        EXPECT_GE(wall.max().y, Art::BoxInnerHeight) << "the walls reach the rim";
    }
    for (BoxCollider2D* solid : {parts.floor.get(), parts.wallLeft.get(), parts.wallRight.get()}) {
        EXPECT_FALSE(solid->isTrigger()) << solid->name();
        EXPECT_EQ(solid->attachedRigidbody(), nullptr) << solid->name();
        EXPECT_GT(solid->shapeCount(), 0) << solid->name();
    }

    // The zones: triggers across the inside, the lose band at the top, the warning band right below it,
    // the revive box over both.
    parts.reviveBox->gameObject()->SetActive(true);
    const Bounds lose = parts.loseArea->bounds(), warning = parts.warningArea->bounds(),
                 revive = parts.reviveBox->bounds();
    for (BoxCollider2D* zone : {parts.loseArea.get(), parts.warningArea.get(), parts.reviveBox.get()}) {
        SCOPED_TRACE(zone->name());
        EXPECT_TRUE(zone->isTrigger());
        const Bounds b = zone->bounds();
        EXPECT_NEAR(b.min().x, -Art::BoxInnerWidth / 2, 1e-4f);
        EXPECT_NEAR(b.max().x, Art::BoxInnerWidth / 2, 1e-4f);
    }
    EXPECT_NEAR(lose.max().y, Art::BoxInnerHeight, 1e-4f);
    EXPECT_NEAR(warning.max().y, lose.min().y, 1e-4f);
    EXPECT_GT(warning.min().y, Art::BoxInnerHeight / 2);
    EXPECT_LE(revive.min().y, warning.min().y);
    EXPECT_GE(revive.max().y, lose.max().y);
    // The warning line lies on the lose band's lower edge and is not seen until a warning.
    EXPECT_NEAR(parts.warningLine->transform()->position().y, lose.min().y, 1e-4f);
    EXPECT_EQ(parts.warningLine->color().a, 0.0f);

    // A tap never picks a zone: they sit on the layer raycasts skip, though a plain query finds them.
    const Vector2 inLose{1.0f, (lose.min().y + lose.max().y) / 2};
    EXPECT_EQ(Physics2D::OverlapPoint(inLose, Physics2D::DefaultRaycastLayers), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint(inLose), nullptr);

    // The holder hangs the biggest fruit it gives over the rim, and inside the walls at its reach.
    const float spawnY = parts.spawnPoint->transform()->position().y;
    const float biggest = Art::FruitRadius(Layout::HighestDroppedId);
    EXPECT_GT(spawnY - biggest, Art::BoxInnerHeight);
    EXPECT_LE(Layout::HolderReach + biggest, Art::BoxInnerWidth / 2 + 1e-5f);
    EXPECT_GT(Layout::HolderReach, Art::BoxInnerWidth / 2 - biggest - 1e-3f) << "and no nearer the middle";
    EXPECT_LT(parts.holder->transform()->position().y, parts.rail->transform()->position().y);

    // The camera sees the whole box, the rail and the holder.
    std::vector<Vector3> seen(corners, corners + 4);
    for (SpriteRenderer* r : {parts.rail.get(), parts.holder.get()}) {
        Vector3 c[4];
        ASSERT_TRUE(r->GetWorldCorners(c));
        seen.insert(seen.end(), c, c + 4);
    }
    for (const Vector3& w : seen) {
        const Vector3 v = parts.camera->WorldToViewportPoint(w);
        EXPECT_TRUE(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) << w.x << "," << w.y;
    }
    // The background covers the view.
    Vector3 bg[4];
    ASSERT_TRUE(parts.background->GetWorldCorners(bg));
    const Vector3 low = parts.camera->WorldToViewportPoint(bg[0]),
                  high = parts.camera->WorldToViewportPoint(bg[2]);
    EXPECT_LE(low.x, 0.001f);
    EXPECT_LE(low.y, 0.001f);
    EXPECT_GE(high.x, 0.999f);
    EXPECT_GE(high.y, 0.999f);
}

TEST_F(BoxScene, AnUnknownBackgroundLogsAndShowsTheFirst) {
    for (int id : {-1, 3, 1000}) {
        log.Clear();
        Board::BoxSceneParts other = Board::BuildBoxScene(id);
        EXPECT_EQ(log.Count(LogLevel::Warning, "no background " + std::to_string(id)), 1) << id;
        ASSERT_NE(other.background->sprite(), nullptr);
        EXPECT_EQ(other.background->sprite()->name(), Art::BackgroundSpriteName(0));
    }
    Board::BoxSceneParts night = Board::BuildBoxScene(2);
    EXPECT_EQ(night.background->sprite()->name(), Art::BackgroundSpriteName(2));
}

// Fruits of both themes fall, come to rest on the floor, and the screenshot shows them where the camera
// puts them, the floor under them and the background beside the box.
TEST_F(BoxScene, AScreenshotShowsFruitsRestingOnTheFloor) {
    ASSERT_TRUE(renderer.SetOutputSize(540, 960));
    struct Falling {
        int theme, id;
        Vector2 from;
    };
    // Side by side across the floor, released at different heights above the zones.
    const Falling falling[] = {{0, 5, {-2.7f, 7.0f}},
                               {1, 6, {-1.3f, 8.2f}},
                               {0, 7, {0.2f, 7.6f}},
                               {1, 5, {1.75f, 8.6f}},
                               {0, 4, {2.9f, 6.6f}}};
    for (const Falling& f : falling)
        Drop(f.theme, f.id, f.from);
    Engine::Frames(180);  // 3 s
    ASSERT_TRUE(Settle(*this, 120)) << "the fruits are still moving";
    ExpectInsideTheBox();
    for (size_t i = 0; i < fruits.size(); ++i) {
        SCOPED_TRACE(fruits[i].object->name());
        const Vector2 p = fruits[i].body->position();
        EXPECT_NEAR(p.y, fruits[i].radius, kTolerance) << "it lies on the floor";
        EXPECT_NEAR(p.x, falling[i].from.x, 0.05f) << "it fell straight down";
    }
    Engine::Frame();  // draw the resting pose

    RenderTempFolder folder;
    const std::string path = folder.File("box.png");
    ASSERT_TRUE(renderer.SavePng(path));
    OwnedSurface png = LoadPng(path);
    ASSERT_NE(png, nullptr);
    ASSERT_EQ(png->w, 540);
    ASSERT_EQ(png->h, 960);

    for (const TestFruit& f : fruits) {
        SCOPED_TRACE(f.object->name());
        const Vector2 p = f.body->position();
        const Rgba body = Bytes(Art::FruitColor(f.theme, f.id));
        const Rgba centre = ImageAtWorld(png.get(), p);
        EXPECT_TRUE(Near(centre, body)) << "centre " << Text(centre) << ", body " << Text(body);
        // Right under the fruit: the floor.
        const Rgba floor = Bytes(PictureAt(*parts.box, {p.x, -Art::BoxWallThickness / 2}));
        const Rgba under = ImageAtWorld(png.get(), {p.x, -Art::BoxWallThickness / 2});
        EXPECT_TRUE(Near(under, floor)) << "under " << Text(under) << ", floor " << Text(floor);
    }
    // The floor between two fruits is drawn as the box's floor, unlike the background beside the box.
    const Vector2 onFloor{-3.4f, -Art::BoxWallThickness / 2}, besideBox{-4.8f, 3.0f};
    const Rgba floor = Bytes(PictureAt(*parts.box, onFloor));
    EXPECT_TRUE(Near(ImageAtWorld(png.get(), onFloor), floor)) << Text(ImageAtWorld(png.get(), onFloor));
    const Rgba background = Bytes(PictureAt(*parts.background, besideBox));
    EXPECT_TRUE(Near(ImageAtWorld(png.get(), besideBox), background))
        << Text(ImageAtWorld(png.get(), besideBox)) << " for " << Text(background);
    EXPECT_FALSE(Near(floor, background, 30));
    // High in the empty box the background shows through the box's glass, a little lighter.
    const Rgba glass = ImageAtWorld(png.get(), {-2.7f, 5.0f});
    const Rgba behind = Bytes(PictureAt(*parts.background, {-2.7f, 5.0f}));
    EXPECT_TRUE(Near(glass, behind, 48)) << Text(glass) << " over " << Text(behind);
    EXPECT_FALSE(Near(glass, Bytes(Art::FruitColor(0, 5)), 30));
}

// A fruit falling through the zones is reported to each zone (and to itself) as one enter, then one exit.
TEST_F(BoxScene, AFruitFallingThroughTheZonesEntersAndLeavesEachOnce) {
    ZoneWatcher* lose = Watch(parts.loseArea);
    ZoneWatcher* warning = Watch(parts.warningArea);
    TestFruit f = Drop(0, 4, {0.5f, Layout::LoseTop + 0.6f});  // released above the lose zone
    ZoneWatcher* own = f.object->AddComponent<ZoneWatcher>();

    // On its way down it is inside the warning zone for a while.
    ASSERT_TRUE(RunUntil([&] { return warning->Holds(f); }, 120));
    EXPECT_EQ(warning->enters, 1);
    EXPECT_EQ(warning->exits, 0);
    ASSERT_TRUE(Settle(*this, 300));
    ExpectInsideTheBox();
    EXPECT_EQ(lose->journal,
              (std::vector<std::string>{"enter:" + f.object->name(), "exit:" + f.object->name()}));
    EXPECT_EQ(warning->journal,
              (std::vector<std::string>{"enter:" + f.object->name(), "exit:" + f.object->name()}));
    EXPECT_GT(warning->stays, 0) << "stay is reported while it passes";
    EXPECT_TRUE(warning->inside.empty());
    // The fruit saw the same from its side, in the order it fell (the bands touch, so it reaches the
    // warning band before it has wholly left the lose band).
    EXPECT_EQ(own->journal, (std::vector<std::string>{"enter:LoseArea", "enter:WarningArea", "exit:LoseArea",
                                                      "exit:WarningArea"}));
    // Resting on the floor it hears nothing more from the zones.
    Engine::Frames(60);
    EXPECT_EQ(warning->journal.size(), 2u);
    EXPECT_EQ(lose->journal.size(), 2u);
}

// Fruits thrown in from both sides, some hard at the walls, pile up on each other and come to rest
// inside the box.
TEST_F(BoxScene, PiledFruitsStayInsideTheWalls) {
    for (int i = 0; i < 18; ++i) {
        const int id = 1 + (i * 5) % 8;  // ids 1..8, mixed
        const float x = -3.0f + float((i * 7) % 13) * 0.5f;
        const float reach = Board::Layout::InnerHalfWidth - Art::FruitRadius(id) - 0.05f;
        TestFruit f = Drop(i % 2, id, {std::clamp(x, -reach, reach), 6.0f + float(i % 4) * 0.9f});
        f.body->SetVelocity({i % 3 == 0 ? (x < 0 ? -14.0f : 14.0f) : 0.0f, -2.0f});
    }
    ASSERT_TRUE(Settle(*this, 900)) << "the pile never came to rest";
    ExpectInsideTheBox();
    int stacked = 0;
    for (const TestFruit& f : fruits)
        stacked += f.body->position().y - f.radius > 0.1f;
    EXPECT_GE(stacked, 3) << "some fruits rest on others";
    // They stay where they are: another second changes nothing.
    std::vector<Vector2> before;
    for (const TestFruit& f : fruits)
        before.push_back(f.body->position());
    Engine::Frames(60);
    for (size_t i = 0; i < fruits.size(); ++i)
        EXPECT_LT(Vector2::Distance(fruits[i].body->position(), before[i]), 0.01f)
            << fruits[i].object->name();
}

// The lose zone keeps a fruit held inside it for as long as it stays, loses it when it is switched off,
// finds it again when it comes back, and lets it go when it falls out.
TEST_F(BoxScene, TheLoseZoneCountsAFruitHeldInIt) {
    ZoneWatcher* lose = Watch(parts.loseArea);
    TestFruit held = Drop(1, 3, {-1.0f, (Layout::LoseBottom + Layout::LoseTop) / 2});
    held.body->SetGravityScale(0);
    Engine::Frames(120);  // 2 s
    EXPECT_EQ(lose->enters, 1);
    EXPECT_TRUE(lose->Holds(held));
    EXPECT_GE(lose->stays, 90) << "stay every step while it is inside";

    // A second fruit passing by is counted while it is inside, then no more.
    TestFruit passing = Drop(0, 2, {2.0f, Layout::LoseTop + 0.5f});
    ASSERT_TRUE(RunUntil([&] { return lose->Holds(passing); }, 60));
    EXPECT_EQ(lose->inside.size(), 2u);
    ASSERT_TRUE(RunUntil([&] { return !lose->Holds(passing); }, 120));
    EXPECT_EQ(lose->inside.size(), 1u);

    // Switched off, the held fruit leaves at once; switched on where it was, it enters again.
    held.object->SetActive(false);
    EXPECT_FALSE(lose->Holds(held));
    EXPECT_EQ(lose->exits, 2);
    Engine::Frames(10);
    EXPECT_EQ(lose->exits, 2);
    held.object->SetActive(true);
    Engine::Frames(2);
    EXPECT_TRUE(lose->Holds(held));
    EXPECT_EQ(lose->enters, 3);

    // Let go, it falls out and lands on the floor.
    held.body->SetGravityScale(1);
    held.body->WakeUp();
    ASSERT_TRUE(Settle(*this, 300));
    EXPECT_TRUE(lose->inside.empty());
    EXPECT_EQ(lose->exits, 3);
    ExpectInsideTheBox();
}

// Switched on, the revive box reports what already lies under it (and only that), even when nothing
// moves; switched off, it reports them leaving.
TEST_F(BoxScene, TheReviveBoxSeesWhatLiesUnderItWhenSwitchedOn) {
    ZoneWatcher* revive = Watch(parts.reviveBox);
    TestFruit low = Drop(0, 6, {-2.0f, 1.0f});
    TestFruit high = Drop(1, 4, {1.5f, Layout::ReviveBottom + 1.0f});
    high.body->SetGravityScale(0);
    ZoneWatcher* highSide = high.object->AddComponent<ZoneWatcher>();
    ASSERT_TRUE(Settle(*this, 300));
    EXPECT_EQ(revive->enters, 0) << "it hears nothing while off";

    parts.reviveBox->gameObject()->SetActive(true);
    Engine::Frames(6);  // a few steps
    EXPECT_EQ(revive->journal, (std::vector<std::string>{"enter:" + high.object->name()}));
    EXPECT_GT(revive->stays, 0);
    EXPECT_FALSE(revive->Holds(low));
    EXPECT_NEAR(high.body->position().y, Layout::ReviveBottom + 1.0f, 1e-3f) << "a trigger pushes nothing";

    // Switched off, the fruit hears it leave at once (the box's own components are off by then).
    parts.reviveBox->gameObject()->SetActive(false);
    EXPECT_EQ(highSide->journal, (std::vector<std::string>{"enter:ReviveBox", "exit:ReviveBox"}));
    EXPECT_TRUE(highSide->inside.empty());
    Engine::Frames(5);
    EXPECT_EQ(highSide->journal.size(), 2u);
}

}  // namespace
