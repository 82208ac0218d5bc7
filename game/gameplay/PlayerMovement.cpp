#include "game/gameplay/PlayerMovement.h"

#include <vector>

#include "core/enums/AnalyticID.h"
#include "framework/canvas/CanvasManager.h"
#include "game/config/GameConfig.h"
#include "game/gameplay/GameplayManager.h"
#include "game/manager/GameManager.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventData.h"

namespace LoomkitSample::GamePlay {

namespace {

using Loomkit::APIs::Scripts::AnalyticID;
using Loomkit::UI::Scripts::CanvasPopup::CanvasManager;

}  // namespace

void PlayerMovement::Update() { HandleTouchInput(); }

void PlayerMovement::HandleTouchInput() {
    // A press starts a new gesture, whatever the frame: the holder follows it only when it began on the
    // board in a frame that takes input. A press that began over the UI never drops a fruit, not even when
    // its click closed the popup under it in this same frame (a mouse click presses and releases at once).
    const bool pressed = Input::GetMouseButtonDown(0);
    if (pressed) _isMoving = false;

    if (!Manager::GameManager::IsInstanceValid() ||
        !Manager::GameManager::Instance()->IsGamePlayStatus(AnalyticID::GamePlayState::playing))
        return;
    if (IsPointerOverUI()) return;
    if (auto* canvas = CanvasManager::Existing(); canvas && canvas->IsHavePopupShowing()) return;
    if (GameplayManager* board = GameplayManager::Existing(); board && board->IsUsedBooster()) return;
    if (auto* config = GameConfig::GameConfig::Existing(); config && config->IsHome) return;

    if (pressed) {
        if (PressBeganOverUI()) return;
        _isMoving = true;
        SetPosPlayerClick();
    } else if (Input::GetMouseButton(0)) {
        if (_isMoving) SetPosPlayerClick();
    }
    if (Input::GetMouseButtonUp(0) && _isMoving) {
        _isMoving = false;
        if (GameplayManager* board = GameplayManager::Existing()) board->DropFruit();
    }
}

bool PlayerMovement::PressBeganOverUI() const {
    EventSystem* events = eventSystem.get();
    if (!events || !events->isActiveAndEnabled()) events = EventSystem::current();
    return events && events->IsPressOverUI();
}

bool PlayerMovement::IsPointerOverUI() const {
    GraphicRaycaster* ui = raycaster.get();
    if (!ui || !ui->isActiveAndEnabled()) return false;
    PointerEventData data(eventSystem.get());
    Vector3 p = Input::mousePosition();
    data.position = {p.x, p.y};
    std::vector<RaycastResult> hits;
    ui->Raycast(data, hits);
    return !hits.empty();
}

void PlayerMovement::SetPosPlayerClick() {
    Camera* camera = Camera::main();
    if (!camera) return;
    _touchPosition = Input::mousePosition();
    Vector3 world = camera->ScreenToWorldPoint({_touchPosition.x, _touchPosition.y, camera->nearClipPlane()});
    if (!world.IsFinite()) return;
    Transform* holder = transform();
    // The pointer's place in the holder's parent frame (the rail's frame).
    Vector3 local = holder->parent() ? holder->parent()->InverseTransformPoint(world) : world;
    float x = local.x;
    if (x <= _maxLeft)
        x = _maxLeft;
    else if (x >= _maxRight)
        x = _maxRight;
    Vector3 at = holder->localPosition();
    _movement = {x, at.y, at.z};
    holder->SetLocalPosition(_movement);
}

void PlayerMovement::ResetPosStart() {
    Vector3 at = transform()->localPosition();
    transform()->SetLocalPosition({0, at.y, at.z});
}

}  // namespace LoomkitSample::GamePlay
