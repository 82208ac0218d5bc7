#include "game/board/BoxScene.h"

#include <string>

#include "game/art/GameArt.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

namespace LoomkitSample::GamePlay::Board {

namespace {

namespace Art = LoomkitSample::Art;

/// A child of `parent` at a world point.
GameObject* Place(const std::string& name, Transform* parent, Vector2 at) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition({at.x, at.y, 0});
    return go;
}

/// A sprite renderer showing the registered sprite `sprite` at `order` in the "Default" layer.
SpriteRenderer* Draw(GameObject* go, const std::string& sprite, int order) {
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSpriteByName(sprite);
    r->SetSortingOrder(order);
    return r;
}

/// A static box collider covering x0..x1, y0..y1 (world units) on an object placed at its centre.
BoxCollider2D* StaticBox(GameObject* go, float x0, float x1, float y0, float y1, bool trigger) {
    go->transform()->SetPosition({(x0 + x1) / 2, (y0 + y1) / 2, 0});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize({x1 - x0, y1 - y0});
    box->SetIsTrigger(trigger);
    return box;
}

/// A trigger zone across the inside between heights y0 and y1, on the zone layer.
BoxCollider2D* Zone(const std::string& name, Transform* parent, float y0, float y1) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(ZoneLayer);  // before the collider exists, so it files it on that layer
    return StaticBox(go, -Layout::InnerHalfWidth, Layout::InnerHalfWidth, y0, y1, true);
}

}  // namespace

BoxSceneParts BuildBoxScene(int background) {
    Art::RegisterGameArt();
    if (background < 0 || background >= Art::BackgroundCount) {
        Debug::LogWarning("BoxScene: there is no background " + std::to_string(background) +
                          "; showing background 0");
        background = 0;
    }
    BoxSceneParts parts;

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, Layout::CameraY, Layout::CameraZ});
    parts.camera = cameraObject->AddComponent<Camera>();
    parts.camera->SetOrthographicSize(Camera::DefaultOrthographicSize);

    // The background is as large as the view at the default size and stays centred on the camera.
    parts.background = Draw(Place("Background", nullptr, {0, Layout::CameraY}),
                            Art::BackgroundSpriteName(background), DrawOrder::Background);

    GameObject* board = GameObject::Create("Board");
    parts.board = board;
    Transform* root = board->transform();

    // The box picture's pivot is the centre of the floor's top edge.
    parts.box = Draw(Place("Box", root, {0, 0}), "Box", DrawOrder::Box);

    // Floor and walls: static shapes whose faces are the inside's edges, thick toward the outside.
    const float half = Layout::InnerHalfWidth, thick = Layout::ColliderThickness;
    parts.floor = StaticBox(GameObject::Create("Floor", root), -half - thick, half + thick, -thick, 0, false);
    parts.wallLeft =
        StaticBox(GameObject::Create("WallLeft", root), -half - thick, -half, -thick, Layout::WallTop, false);
    parts.wallRight =
        StaticBox(GameObject::Create("WallRight", root), half, half + thick, -thick, Layout::WallTop, false);

    // The rail spans the box's outer width; the holder hangs under it with the next fruit's anchor.
    GameObject* rail = Place("Rail", root, {0, Layout::RailY});
    rail->transform()->SetLocalScale({2 * (half + Art::BoxWallThickness), 1, 1});
    parts.rail = Draw(rail, "Rail", DrawOrder::Rail);
    GameObject* holder = Place("Holder", root, {0, Layout::HolderY});
    parts.holder = Draw(holder, "Holder", DrawOrder::Holder);
    GameObject* spawn = GameObject::Create("PosSpawnFruit", holder->transform());
    spawn->transform()->SetLocalPosition({0, Layout::SpawnDrop, 0});
    parts.spawnPoint = spawn;
    GameObject* guide = GameObject::Create("DropGuide", holder->transform());
    guide->transform()->SetLocalPosition({0, Layout::SpawnDrop, 0});
    parts.dropGuide = Draw(guide, "DropGuide", DrawOrder::DropGuide);

    parts.fruits = GameObject::Create("PosStayFruit", root);

    parts.loseArea = Zone("LoseArea", root, Layout::LoseBottom, Layout::LoseTop);
    parts.warningArea = Zone("WarningArea", root, Layout::WarningBottom, Layout::WarningTop);
    GameObject* line = Place("WarningLine", parts.warningArea->transform(), {0, Layout::WarningTop});
    parts.warningLine = Draw(line, "WarningLine", DrawOrder::WarningLine);
    parts.warningLine->SetAlpha(0);  // it shows only while the warning pulses
    parts.reviveBox = Zone("ReviveBox", root, Layout::ReviveBottom, Layout::ReviveTop);
    parts.reviveBox->gameObject()->SetActive(false);  // switched on for a moment by a revive
    return parts;
}

}  // namespace LoomkitSample::GamePlay::Board
