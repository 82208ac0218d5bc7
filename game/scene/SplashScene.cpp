/*
 * Brings up the splash in a fixed order: art, persistent objects, then one canvas whose picture,
 * bar and label are created back to front. One fill image is shared by the ProgressBar, the
 * SplashSceneManager and the returned parts, so they all refer to the same bar. Everything on the
 * canvas is built inside one BuildScope, which lets the manager be added first and wired
 * afterwards.
 */
#include "game/scene/SplashScene.h"

#include "core/components/RoutineRunner.h"
#include "core/time/DateTimeManager.h"
#include "core/time/DateTimeSettings.h"
#include "core/ui/ProgressBar.h"
#include "framework/data/GameData.h"
#include "framework/scenes/LoadingTransitionFX.h"
#include "framework/scenes/SceneLoadManager.h"
#include "framework/scenes/SplashSceneController.h"
#include "game/art/GameArt.h"
#include "platform/engine/Build.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObject.h"
#include "services/hub/API.h"
#include "services/hub/ServicesObject.h"

namespace LoomkitSample::GamePlay {

namespace {

using Loomkit::Assistants::SplashSceneManager;
using Loomkit::TransitionFX::Scripts::LoadingTransitionFX;
using LoomkitSample::GameDataScripts::Scripts::GameData;
using LoomkitSample::Scripts::LoadScene::SceneLoadManager;
using LoomkitSample::Scripts::SplashScene::SplashSceneController;
using QuorrinUlts::DateTimeScripts::DateTimeManager;

// The bar's place on the 1080 x 1920 reference canvas: low on the screen, below the fruits.
constexpr float kBarAnchorY = 0.14f;
constexpr float kBarWidth = 760, kBarHeight = 64;
// Margin between groove and fill on each side, so the fill measures 760 - 28 = 732 by 64 - 28 = 36
// units.
constexpr float kFillInset = 14;
const Color kSplashClear{0.38f, 0.67f, 0.94f, 1};

// Sprites are found by name, so the art must be registered before this runs. Raycasts are off
// because the splash pictures take no touches.
Image* AddImage(RectTransform* rect, const char* sprite) {
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->SetSprite(SpriteRegistry::Find(sprite));
    image->SetRaycastTarget(false);
    return image;
}

}  // namespace

void BuildPersistentObjects() {
    // The time service with its settings from assets/ and the network sources installed.
    QuorrinUlts::DateTimeScripts::CreateDateTimeManager();
    // From here to the scene loader, the instance test keeps a repeated call from adding a second
    // copy.
    if (!GameData::IsInstanceValid()) GameObject::Create("GameData")->AddComponent<GameData>();
    if (!RoutineRunner::IsInstanceValid()) GameObject::Create("RoutineRunner")->AddComponent<RoutineRunner>();
    if (!Loomkit::APIs::Scripts::API::IsInstanceValid()) Loomkit::APIs::Scripts::BuildServicesObject();
    if (!SceneLoadManager::IsInstanceValid())
        GameObject::Create("SceneLoadManager")->AddComponent<SceneLoadManager>();
    LoadingTransitionFX::Create();
}

SplashSceneParts BuildSplashScene() {
    // Must come before the AddImage calls below, which look their sprites up by name.
    Art::RegisterGameArt();
    Renderer::Get().SetClearColor(kSplashClear);
    BuildPersistentObjects();

    SplashSceneParts parts;
    BuildScope scene;  // the sequence starts with every field set
    GameObject* root = UIObject::Create("SplashCanvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    root->AddComponent<SplashSceneController>();

    RectTransform* pictureRect = UIObject::CreateRect("Picture", root->transform());
    UIObject::Stretch(pictureRect);
    parts.picture = AddImage(pictureRect, "Splash/Picture");

    // On the reference canvas the anchor lies 0.14 x 1920 = 268.8 units above the bottom edge.
    RectTransform* barRect =
        UIObject::CreateAt("ProgressBar", root->transform(), {0.5f, kBarAnchorY}, {kBarWidth, kBarHeight});
    Image* groove = AddImage(barRect, "Splash/BarBack");
    groove->SetType(Image::Type::Sliced);
    // A child of the groove's rect, so it draws over the groove and follows it when the bar is
    // moved or resized.
    RectTransform* fillRect = UIObject::CreateRect("Fill", barRect);
    UIObject::Stretch(fillRect);
    // On a stretched rect the size delta is relative to the parent, so a negative value shrinks
    // the fill.
    fillRect->SetSizeDelta({-2 * kFillInset, -2 * kFillInset});
    Image* fill = AddImage(fillRect, "Splash/Fill");
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillOrigin(0);
    // Starts empty, so no full bar shows before the sequence reports its first progress.
    fill->SetFillAmount(0);
    parts.fill = fill;
    auto* bar = barRect->gameObject()->AddComponent<QuorrinUlts::UI_Utility::ProgressBar>();
    bar->SetMax(groove);
    bar->SetCurrent(fill);

    RectTransform* labelRect =
        UIObject::CreateAt("TxtProgress", root->transform(), {0.5f, kBarAnchorY}, {700, 80});
    // Shares the bar's anchor and is lifted from it. With centred pivots the label's lower edge is
    // at 90 - 40 = 50, clear of the bar's top at 32.
    labelRect->SetAnchoredPosition({0, 90});
    auto* label = labelRect->gameObject()->AddComponent<Text>();
    label->SetText("LOADING...");
    label->SetFontSize(48);
    label->SetColor(Color(1, 1, 1, 1));
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);

    auto* manager = root->AddComponent<SplashSceneManager>();
    // These fields are set after AddComponent, which works because the build scope is still open.
    manager->fillImage = fill;
    manager->_progressBar = bar;
    manager->_txtProgress = label;
    parts.manager = manager;
    return parts;
}

}  // namespace LoomkitSample::GamePlay
