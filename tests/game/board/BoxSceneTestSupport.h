// Helpers of the box scene tests: a headless drawing engine with the box scene built, plain falling
// fruits (a circle body with a fruit picture; the real fruit templates come later), a watcher that keeps
// what a zone holds, and pixel lookups in world units.
#pragma once

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/art/GameArt.h"
#include "game/board/BoxScene.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Colliders2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform/render/RenderSceneTest.h"

namespace BoxSceneTesting {

namespace Board = LoomkitSample::GamePlay::Board;
namespace Art = LoomkitSample::Art;

/// A plain fruit: a dynamic circle body of the fruit's radius showing the fruit's picture.
struct TestFruit {
    GameObject* object = nullptr;
    Rigidbody2D* body = nullptr;
    SpriteRenderer* picture = nullptr;
    int theme = 0, id = 1;
    float radius = 0;
};

/// Makes a plain fruit of `theme` and `id` at a world point, under `parent` (none: a root object). It is
/// not tagged "Fruit": nothing of the board's own logic may take it for a real one.
inline TestFruit SpawnTestFruit(int theme, int id, Vector2 position, Transform* parent = nullptr) {
    TestFruit f;
    f.theme = theme;
    f.id = id;
    f.radius = Art::FruitRadius(id);
    f.object = GameObject::Create("TestFruit " + std::to_string(theme) + "/" + std::to_string(id), parent);
    f.object->transform()->SetPosition({position.x, position.y, 0});
    f.body = f.object->AddComponent<Rigidbody2D>();
    f.object->AddComponent<CircleCollider2D>()->SetRadius(f.radius);
    f.picture = f.object->AddComponent<SpriteRenderer>();
    f.picture->SetSpriteByName(Art::FruitSpriteName(theme, id));
    f.picture->SetSortingOrder(Board::DrawOrder::Fruit);
    return f;
}

/// Keeps the objects inside a trigger zone as its enter and exit callbacks tell it (the way the lose
/// zone counts its fruits), and writes every callback into a journal as "<event>:<object>".
class ZoneWatcher : public MonoBehaviour {
public:
    std::set<GameObject*> inside;
    std::vector<std::string> journal;
    int enters = 0, exits = 0, stays = 0;

    void OnTriggerEnter2D(Collider2D* other) override {
        ++enters;
        inside.insert(other->gameObject());
        journal.push_back("enter:" + other->gameObject()->name());
    }
    void OnTriggerStay2D(Collider2D*) override { ++stays; }
    void OnTriggerExit2D(Collider2D* other) override {
        ++exits;
        inside.erase(other->gameObject());
        journal.push_back("exit:" + other->gameObject()->name());
    }
    bool Holds(const TestFruit& f) const { return inside.count(f.object) > 0; }
};

/// A drawing engine with the box scene built in it.
class BoxSceneTest : public RenderSceneTest {
protected:
    void SetUp() override {
        RenderSceneTest::SetUp();
        parts = Board::BuildBoxScene();
    }

    /// A plain fruit in the box's fruit parent.
    TestFruit Drop(int theme, int id, Vector2 at) {
        TestFruit f = SpawnTestFruit(theme, id, at, parts.fruits->transform());
        fruits.push_back(f);
        return f;
    }
    /// Whether every fruit dropped so far has stopped moving.
    bool AllAtRest() const {
        for (const TestFruit& f : fruits)
            if (f.body->velocity().magnitude() > 0.02f || std::fabs(f.body->angularVelocity()) > 2.0f)
                return false;
        return true;
    }
    /// Adds a watcher to a zone's object.
    static ZoneWatcher* Watch(Component* zone) { return zone->gameObject()->AddComponent<ZoneWatcher>(); }

    /// The colour a sprite renderer's picture has under a world point (its transform unrotated).
    static Color PictureAt(const SpriteRenderer& r, Vector2 world) {
        const SpritePtr& s = r.sprite();
        if (!s) return Color::clear();
        const Vector3 local = r.transform()->InverseTransformPoint({world.x, world.y, 0});
        const float ppu = s->pixelsPerUnit();
        const Vector2 pivot = s->pivotPixels();
        return s->texture()->GetPixel(int(std::floor(s->rect().x + pivot.x + local.x * ppu)),
                                      int(std::floor(s->rect().y + pivot.y + local.y * ppu)));
    }
    /// The pixel of a picture of the whole screen (any size) under a world point seen by the scene's
    /// camera.
    Rgba ImageAtWorld(SDL_Surface* image, Vector2 world) const {
        const Vector3 s = parts.camera->WorldToScreenPoint({world.x, world.y, 0});
        const int px = int(std::floor(s.x * float(image->w) / float(Screen::width())));
        const int py =
            int(std::floor((float(Screen::height()) - s.y) * float(image->h) / float(Screen::height())));
        return PixelAt(image, px, py);
    }
    /// Whether two pixels differ by at most `tolerance` in each colour channel.
    static bool Near(Rgba a, Rgba b, int tolerance = 8) {
        return std::abs(a[0] - b[0]) <= tolerance && std::abs(a[1] - b[1]) <= tolerance &&
               std::abs(a[2] - b[2]) <= tolerance;
    }
    static std::string Text(Rgba c) {
        return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]);
    }

    Board::BoxSceneParts parts;
    std::vector<TestFruit> fruits;
};

}  // namespace BoxSceneTesting
