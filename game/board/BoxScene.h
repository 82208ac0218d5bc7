// The static scene of the board: the camera, the background, the box with its floor and walls, the
// holder on its rail, and the three trigger zones (lose zone, warning zone, revive box). The board's
// components (manager, fruits, zones' behaviours) are added on top of these objects; this file only
// places them.
//
// World frame: the box's floor top is y = 0 and its centre line x = 0, so its inside runs over
// x = -3.6 .. 3.6 and y = 0 .. 9.0 (the Box art's geometry). Everything below is in world units.
#pragma once

#include "game/art/GameArt.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/physics/Colliders2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace LoomkitSample::GamePlay::Board {

/// Where the board's parts sit, in world units.
namespace Layout {
/// Half the box's inside width and its inside height (the Box art's inside).
inline constexpr float InnerHalfWidth = 3.6f;
inline constexpr float InnerHeight = 9.0f;
/// The camera looks at (0, CameraY) from z = -10 with the default orthographic size (100 screen pixels
/// per unit on the reference screen): the view spans y -4.8 .. 14.4 and x -5.4 .. 5.4.
inline constexpr float CameraY = 4.8f;
inline constexpr float CameraZ = -10.0f;
/// How thick the floor and wall colliders are (they reach outward from the inside; the drawn walls are
/// thinner, so a fast fruit never tunnels through).
inline constexpr float ColliderThickness = 1.0f;
/// The wall colliders rise above the drawn rim up to here, so a pile over the rim cannot spill out.
inline constexpr float WallTop = 10.5f;
/// The lose zone: the top band of the inside.
inline constexpr float LoseBottom = 7.8f;
inline constexpr float LoseTop = InnerHeight;
/// The warning zone: the band just below the lose zone. Its line is drawn at the lose zone's bottom.
inline constexpr float WarningBottom = 6.3f;
inline constexpr float WarningTop = LoseBottom;
/// The revive box: the upper part of the inside, up to the top of the walls.
inline constexpr float ReviveBottom = 4.5f;
inline constexpr float ReviveTop = WallTop;
/// The holder's pivot (its bottom centre, where the next fruit hangs) and the rail its wheels run on.
inline constexpr float HolderY = 9.95f;
inline constexpr float RailY = HolderY + 0.62f;
/// Where the next fruit's centre hangs below the holder's pivot.
inline constexpr float SpawnDrop = -0.35f;
/// The holder gives fruits of ids 1 to this one; higher ids only come of merges.
inline constexpr int HighestDroppedId = 5;
/// How far the holder may travel from the centre line either way: the largest fruit it gives, dropped
/// there, just touches the wall's inner face.
inline const float HolderReach = InnerHalfWidth - LoomkitSample::Art::FruitRadius(HighestDroppedId);
}  // namespace Layout

/// Orders in the "Default" sorting layer: what covers what.
namespace DrawOrder {
inline constexpr int Background = -100;
inline constexpr int Box = -20;
inline constexpr int DropGuide = -15;
inline constexpr int Fruit = 0;
inline constexpr int WarningLine = 5;
inline constexpr int Rail = 10;
inline constexpr int Holder = 11;
}  // namespace DrawOrder

/// The physics layer of the trigger zones ("Ignore Raycast"): a tap never picks a zone over a fruit.
inline constexpr int ZoneLayer = 2;

/// Handles to the parts of a built box scene; each reads as none once its object is destroyed.
struct BoxSceneParts {
    Ref<Camera> camera;               ///< "Main Camera", tagged "MainCamera"
    Ref<SpriteRenderer> background;   ///< "Background", fills the view
    Ref<GameObject> board;            ///< "Board": the parent of everything below
    Ref<SpriteRenderer> box;          ///< "Box": the box picture, its pivot at (0, 0)
    Ref<BoxCollider2D> floor;         ///< "Floor": static, top face at y = 0
    Ref<BoxCollider2D> wallLeft;      ///< "WallLeft": static, inner face at x = -3.6
    Ref<BoxCollider2D> wallRight;     ///< "WallRight": static, inner face at x = 3.6
    Ref<SpriteRenderer> rail;         ///< "Rail": the holder's rail across the top
    Ref<SpriteRenderer> holder;       ///< "Holder": slides along the rail
    Ref<GameObject> spawnPoint;       ///< "PosSpawnFruit", child of the holder: the next fruit's parent
    Ref<SpriteRenderer> dropGuide;    ///< "DropGuide", child of the holder
    Ref<GameObject> fruits;           ///< "PosStayFruit": the parent of every fruit in the box
    Ref<BoxCollider2D> loseArea;      ///< "LoseArea": trigger band at the top of the inside
    Ref<BoxCollider2D> warningArea;   ///< "WarningArea": trigger band below the lose zone
    Ref<SpriteRenderer> warningLine;  ///< "WarningLine", child of the warning zone, transparent at first
    Ref<BoxCollider2D> reviveBox;     ///< "ReviveBox": trigger over the upper part, inactive at first
};

/// Builds the box scene in the current scene with background picture `background` (0..2; another value
/// logs a warning and takes 0). Draws the game's art first when it is not drawn yet. The objects belong
/// to the scene; the returned handles do not keep them alive.
BoxSceneParts BuildBoxScene(int background = 0);

}  // namespace LoomkitSample::GamePlay::Board
