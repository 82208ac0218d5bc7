// The game scene: the box with its board components, the managers of the game, the canvas with its screen
// stack (opening the home screen first) and the event system. The persistent services (game data, network
// time) are made by the caller or found; this builds everything that belongs to one game scene.
#pragma once

#include "game/board/BoxScene.h"
#include "platform/engine/Object.h"
#include "platform/ui/GraphicRaycaster.h"

namespace Loomkit::UI::Scripts::CanvasPopup {
class CanvasManager;
}

namespace LoomkitSample::GamePlay {

class GameplayManager;

/// Handles to the main parts of a built game scene.
struct GameSceneParts {
    Board::BoxSceneParts box;
    Ref<GameplayManager> board;
    Ref<Loomkit::UI::Scripts::CanvasPopup::CanvasManager> canvas;
    Ref<GraphicRaycaster> uiRaycaster;
};

/// Builds the game scene in the current scene (call it from a scene builder). Registers the game's
/// templates and screens first when they are not registered yet.
GameSceneParts BuildGameScene();

}  // namespace LoomkitSample::GamePlay
