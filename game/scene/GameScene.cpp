#include "game/scene/GameScene.h"

#include "framework/audio/AudioManager.h"
#include "framework/audio/AudioPlayer.h"
#include "framework/audio/GameSounds.h"
#include "framework/canvas/CanvasManager.h"
#include "core/events/EventDispatcher.h"
#include "framework/data/GameData.h"
#include "framework/effects/AddItemEffectManager.h"
#include "framework/popups/ToastMgr.h"
#include "framework/haptics/VibrationManager.h"
#include "framework/pool/PoolingManager.h"
#include "game/art/GameArt.h"
#include "game/config/GameConfig.h"
#include "game/content/GameContent.h"
#include "game/gameplay/AnimationCallback.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/PlayerMovement.h"
#include "game/gameplay/Zones.h"
#include "game/manager/GameManager.h"
#include "game/skins/MixSkinManager.h"
#include "game/ui/GameScreens.h"
#include "platform/engine/Build.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Physics2DRaycaster.h"
#include "platform/ui/UIObject.h"
#include "services/hub/API.h"
#include "services/hub/ServicesObject.h"

namespace LoomkitSample::GamePlay {

namespace {

using Loomkit::UI::Scripts::CanvasPopup::CanvasManager;
using GameDataScripts::Scripts::GameData;
namespace Layout = Board::Layout;

/// The canvas draws over the box and its fruits (the HUD's background sits behind them on its own).
constexpr int kCanvasOrder = 100;
/// The holder carries fruits up to this id.
constexpr int kHighestDroppedId = Layout::HighestDroppedId;
/// The lose view's flash covers the box.
constexpr int kLoseViewOrder = 50;
/// Toasts show a little above the middle of the screen, over everything.
constexpr float kToastY = 360;
constexpr int kToastCanvasOrder = 10;

/// An overlay canvas scaled to the reference screen, named `name`.
Canvas* OverlayCanvas(const std::string& name) {
    GameObject* go = UIObject::Create(name);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    return canvas;
}

/// A full-screen rectangle under `parent`.
RectTransform* FullRect(const std::string& name, Transform* parent) {
    RectTransform* rect = UIObject::CreateRect(name, parent);
    UIObject::Stretch(rect);
    return rect;
}

/// The reward flights: their own canvas, drawn above the screens once it follows the screen canvas.
void BuildRewardEffects() {
    using namespace Loomkit::UI::Scripts::ItemUI;
    if (!SortingLayers::Has("UI")) SortingLayers::Add("UI");
    Canvas* canvas = OverlayCanvas("AddItemEffectManager");
    RectTransform* flying = FullRect("CanvasUI", canvas->transform());
    RectTransform* banner = FullRect("PosRewardUI", canvas->transform());
    auto* effects = canvas->gameObject()->AddComponent<AddItemEffectManager>();
    effects->itemResourceData = LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceData::Instance();
    effects->canvas = canvas;
    effects->canvasUI = flying;
    effects->posRewardUI = banner;
}

/// The toasts: an overlay canvas over everything; they take no taps.
void BuildToasts() {
    using LoomkitSample::Scripts::Toast::ToastMgr;
    Canvas* canvas = OverlayCanvas("ToastMgr");
    canvas->SetSortingOrder(kToastCanvasOrder);
    RectTransform* spawn = UIObject::CreateRect("PosSpawnToast", canvas->transform());
    spawn->SetAnchoredPosition({0, kToastY});
    auto* toasts = canvas->gameObject()->AddComponent<ToastMgr>();
    toasts->posSpawnToast = spawn;
    toasts->toastDisplayItemTemplate = Content::ToastItemTemplate;
}

}  // namespace

GameSceneParts BuildGameScene() {
    Art::RegisterGameArt();
    Loomkit::Audio::Scripts::RegisterGameSounds();  // lazy: each clip is synthesized when first played
    Content::RegisterGameContent();
    UI::RegisterGameScreens();

    GameSceneParts parts;
    BuildScope scene;
    parts.box = Board::BuildBoxScene(GameData::Instance()->BGSelectedID());
    Board::BoxSceneParts& box = parts.box;
    box.camera->gameObject()->AddComponent<Physics2DRaycaster>();
    Transform* boardRoot = box.board->transform();

    // The services hub lives as long as the app.
    if (!Loomkit::APIs::Scripts::API::IsInstanceValid()) Loomkit::APIs::Scripts::BuildServicesObject();

    // The sound of the scene: the player's speakers and mixer first, then the manager that plays
    // through them (the home screen and the HUD start their music as they open).
    GameObject* audio = GameObject::Create("Audio");
    audio->AddComponent<Loomkit::Audio::Scripts::AudioPlayer>();
    audio->AddComponent<Loomkit::Audio::Scripts::AudioManager>();

    // Managers of the game scene.
    GameObject* managers = GameObject::Create("GameManagers");
    managers->AddComponent<Loomkit::ObjectPool::Scripts::PoolingManager>();
    managers->AddComponent<Loomkit::Vibration::VibrationManager>();
    auto* config = managers->AddComponent<GameConfig::GameConfig>();
    config->ListScaleTarget = GameConfig::GameConfig::DefaultTargetScales();
    config->ListScaleVfxMerge = GameConfig::GameConfig::DefaultVfxMergeScales();
    auto* mixSkins = managers->AddComponent<MixSkinManager>();
    managers->AddComponent<Manager::GameManager>();

    // The holder.
    auto* holder = box.holder->gameObject()->AddComponent<PlayerMovement>();
    holder->_maxLeft = -Layout::HolderReach;
    holder->_maxRight = Layout::HolderReach;

    // The zones.
    box.loseArea->gameObject()->AddComponent<LoseArea>();
    auto* warning = box.warningArea->gameObject()->AddComponent<WarningArea>();
    warning->_warningLine = box.warningLine;
    box.reviveBox->gameObject()->AddComponent<BoxRevive>();

    // The lose view: a short white flash over the box.
    GameObject* loseView = GameObject::Create("CamLose", boardRoot);
    loseView->transform()->SetPosition({0, Layout::CameraY, 0});
    loseView->transform()->SetLocalScale({Layout::InnerHalfWidth * 2 / 0.08f * 1.5f, 19.2f / 0.08f, 1});
    auto* flash = loseView->AddComponent<SpriteRenderer>();
    flash->SetSpriteByName("Panel/White");
    flash->SetColor(Color(1, 1, 1, 0.6f));
    flash->SetSortingOrder(kLoseViewOrder);
    loseView->SetActive(false);

    // The selected theme's picture beside the rail.
    GameObject* themePicture = GameObject::Create("ThemePicture", boardRoot);
    themePicture->transform()->SetPosition({-Layout::InnerHalfWidth + 0.2f, Layout::RailY + 0.8f, 0});
    auto* tutFruit = themePicture->AddComponent<SpriteRenderer>();
    tutFruit->SetSortingOrder(Board::DrawOrder::Holder);

    // The bomb and the box's shake.
    Spine::SkeletonAnimation* bomb = Content::BuildBomb(boardRoot);
    // The bomb waits hidden until the booster shows it: build its skeleton now and dress it in its body
    // and fuse, so that its first flight shows them.
    bomb->Initialize(false);
    mixSkins->ChangeSkinSkeleton(bomb, Content::BombSkins);
    Content::ShakeParts shake = Content::BuildShake(box.board.get());

    auto* board = managers->AddComponent<GameplayManager>();
    board->_highestStartIndex = kHighestDroppedId;
    board->_posSpawnFruit = box.spawnPoint->transform();
    board->_posStayFruit = box.fruits->transform();
    board->_boxRevive = box.reviveBox->gameObject();
    board->_boxCheckLose = box.loseArea->gameObject();
    board->_warningArea = warning;
    board->_playerMovement = box.holder->gameObject();
    board->bomb = bomb;
    board->shakeAnimator = shake.animator;
    board->camLose = loseView;
    board->warningLine = box.warningLine->gameObject();
    board->tutSprite = box.dropGuide->gameObject();
    board->tutFruit = tutFruit;
    parts.board = board;
    if (AnimationCallback* callbacks = shake.callbacks.get()) {
        Ref<GameplayManager> ref(board);
        callbacks->callbackAction = [ref] {
            if (ref) ref->SetPosStayParent();
        };
        callbacks->callbackAction1 = [ref] {
            if (ref) ref->ResetPosStayParent();
        };
        callbacks->callbackAction2 = [ref] {
            if (ref) ref->EndBoosterShake();
        };
    }

    // The screens.
    GameObject* canvasObject = UIObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(box.camera.get());
    canvas->SetSortingOrder(kCanvasOrder);
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    auto* raycaster = canvasObject->AddComponent<GraphicRaycaster>();
    auto* manager = canvasObject->AddComponent<CanvasManager>();
    manager->startMenu = {"HomeMenuBase"};
    parts.canvas = manager;
    parts.uiRaycaster = raycaster;
    BuildRewardEffects();
    BuildToasts();
    // The reward flights follow the screen canvas from the start.
    Loomkit::Assistants::DesignPattern::EventDispatcher::PostEvent(
        Loomkit::Assistants::DesignPattern::EventID::UpdateCanvas);
    auto* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    holder->raycaster = raycaster;
    holder->eventSystem = events;
    return parts;
}

}  // namespace LoomkitSample::GamePlay
