/*
 * Builds the two pieces of interface by hand: a screen-space canvas under the hub, then a dimmed
 * loading panel with a centred caption beneath the canvas. Build comes first, since its object's
 * transform is the parent the overlay needs. Nothing is kept here; the caller holds the returned
 * pointers and switches the overlay on.
 */
#include "services/hub/APICanvas.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObject.h"
#include "services/hub/API.h"

namespace Loomkit::APIs::Scripts {

GameObject* APICanvas::Build(GameObject* hub) {
    GameObject* object = UIObject::Create(API::kCanvasName, hub->transform());
    object->transform()->SetAsFirstSibling();
    auto* canvas = object->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kSortingOrder);
    auto* scaler = object->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    object->AddComponent<GraphicRaycaster>();
    return object;
}

APICanvas::Overlay APICanvas::BuildLoadingOverlay(Transform* canvas) {
    RectTransform* root = UIObject::CreateRect("Loading", canvas);
    UIObject::Stretch(root);
    auto* panel = root->gameObject()->AddComponent<Image>();
    // Alpha 0.7 leaves 30% of the game's picture showing through.
    panel->SetColor(Color(0, 0, 0, 0.7f));
    panel->SetRaycastTarget(true);
    RectTransform* captionRect = UIObject::CreateRect("LoadingInfo", root);
    // Both anchors meet at the centre, so the size delta is the full size: 900 of the 1080
    // reference units, leaving 90 on either side.
    captionRect->SetAnchorMin({0.5f, 0.5f});
    captionRect->SetAnchorMax({0.5f, 0.5f});
    captionRect->SetPivot({0.5f, 0.5f});
    captionRect->SetSizeDelta({900, 160});
    captionRect->SetAnchoredPosition({0, 0});
    auto* caption = captionRect->gameObject()->AddComponent<Text>();
    caption->SetText(API::kLoadingCaption);
    caption->SetFontSize(70);
    caption->SetColor(Color(1, 1, 1, 1));
    caption->SetBold(true);
    caption->SetAlignment(TextAnchor::MiddleCenter);
    // Presses pass the caption by and land on the panel behind.
    caption->SetRaycastTarget(false);
    root->gameObject()->SetActive(false);
    return {root->gameObject(), caption};
}

}  // namespace Loomkit::APIs::Scripts
