/*
 * Builds the cross-promotion's views out of engine components and hands the builders to Prefabs
 * under fixed names. Each builder gets an object with a RectTransform, adds its graphics and
 * buttons, and stores them in the public fields of the view's controller component, which is how
 * the controller reaches its parts. No picture, game name or click handler is set here.
 */
#include "services/cross_promotion/MoregameTemplates.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIObject.h"
#include "services/common/PopupKit.h"
#include "services/cross_promotion/MoreGameFullManager.h"
#include "services/cross_promotion/MoregameItemUi.h"
#include "services/cross_promotion/MoregameScrollSlotController.h"

namespace MoregameTemplates {

namespace {

namespace Kit = Loomkit::APIs::Scripts::PopupKit;

/// A picture view stretched over `parent` with a margin, keeping the picture's shape.
Image* MakePicture(const std::string& name, RectTransform* parent, float margin) {
    // Stretching ties the rect to its parent's edges, then the offsets pull each side inward: a
    // margin of 20 in a 1000 by 600 panel leaves 960 by 560.
    RectTransform* rect = UIObject::CreateRect(name, parent);
    UIObject::Stretch(rect);
    rect->SetOffsetMin({margin, margin});
    rect->SetOffsetMax({-margin, -margin});
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

/// One content of the full view: a panel of `size` holding the picture.
RectTransform* MakeContent(const std::string& name, RectTransform* root, Vector2 size, Image*& picture) {
    RectTransform* content = Kit::MakePanel(root, size);
    content->gameObject()->SetName(name);
    picture = MakePicture("Picture", content, 20);
    return content;
}

void BuildFull(GameObject& object) {
    auto* root = RectTransform::Of(&object);
    UIObject::Stretch(root);
    // The shade covers the whole root and takes touches, so taps beside the panels do not reach
    // what lies under the view.
    auto* shade = object.AddComponent<Image>();
    shade->SetColor(Color(12.0f / 255, 10.0f / 255, 24.0f / 255, 0.8f));
    shade->SetRaycastTarget(true);
    auto* view = object.AddComponent<MoreGameFullManager>();
    view->contentScrollView = root;
    Image* landscape = nullptr;
    Image* portrait = nullptr;
    // Both orientations are built and neither is hidden here; the controller receives both
    // contents and both pictures.
    view->landscapeContent = MakeContent("LandscapeContent", root, {1000, 600}, landscape)->gameObject();
    view->portraitContent = MakeContent("PortraitContent", root, {900, 1500}, portrait)->gameObject();
    view->ImgLandscape = landscape;
    view->ImgPortrait = portrait;
    view->downloadBtn = Kit::MakeButton("DownloadButton", root, "PLAY NOW", Kit::Green(), {0, -820});
    view->closeBtn = Kit::MakeButton("CloseButton", root, "X", Kit::Grey(), {440, 820}, {120, 120});
}

void BuildItem(GameObject& object) {
    auto* root = RectTransform::Of(&object);
    root->SetSizeDelta({130, 150});
    auto* face = object.AddComponent<Image>();
    face->SetColor(Kit::Cream());
    auto* button = object.AddComponent<Button>();
    button->SetTargetGraphic(face);
    auto* item = object.AddComponent<MoregameItemUi>();
    item->button = button;
    RectTransform* iconRect = UIObject::CreateRect("Icon", root);
    iconRect->SetSizeDelta({110, 110});
    iconRect->SetAnchoredPosition({0, 15});
    auto* icon = iconRect->gameObject()->AddComponent<Image>();
    // The icon takes no touches, so a tap on it goes to the face that carries the button. It
    // starts disabled so that an item without a picture shows no blank square.
    icon->SetRaycastTarget(false);
    icon->SetEnabled(false);
    item->IconView = icon;
    item->gameNameText = Kit::MakeLabel("Name", root, "", 20, {0, -60}, {128, 30});
}

void BuildSlot(GameObject& object) {
    auto* root = RectTransform::Of(&object);
    root->SetSizeDelta({160, 160});
    // Here the icon itself is the button's graphic, so its raycast setting is left alone, unlike
    // the item's icon.
    auto* icon = object.AddComponent<Image>();
    icon->SetEnabled(false);
    auto* button = object.AddComponent<Button>();
    button->SetTargetGraphic(icon);
    auto* slot = object.AddComponent<MoregameScrollSlotController>();
    slot->iconImage = icon;
    slot->slotButton = button;
}

void RegisterOne(const char* name, Prefabs::Builder builder) {
    // A name already known keeps its first builder, so a repeated Register replaces nothing.
    if (!Prefabs::Has(name)) Prefabs::RegisterWith<RectTransform>(name, std::move(builder));
}

}  // namespace

void Register() {
    RegisterOne(kFull, BuildFull);
    RegisterOne(kItem, BuildItem);
    RegisterOne(kSlot, BuildSlot);
}

}  // namespace MoregameTemplates
