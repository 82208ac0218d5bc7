/*
 * Four builders, each of which dresses an empty root object as one small UI piece.
 * RegisterSmallUITemplates passes them to Prefabs by way of RegisterOnce. A builder takes the
 * root's RectTransform, adds images and child objects to it, then adds the framework component and
 * puts the children into that component's fields. The builders share no state, so whatever a
 * component refers to belongs to its own instance, except the follower's camera.
 */
#include "game/ui/templates/SmallUITemplates.h"

#include <string>

#include "framework/canvas/CloseBtn.h"
#include "framework/canvas/FollowFromManyCanvas.h"
#include "framework/canvas/ScrollSnapRect3.h"
#include "framework/canvas/ToggleObject.h"
#include "game/ui/templates/ScreenKit.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"

namespace LoomkitSample::GamePlay::UI {

namespace {

namespace Kit = Templates::Kit;

/// A 220 x 110 switch: grey while off with its "Off" mark, green with a star while on.
void BuildToggleObject(GameObject& root) {
    RectTransform* rect = RectTransform::Of(&root);
    rect->SetSizeDelta({220, 110});
    Kit::AddImage(rect, "Button/Grey", true, true);
    GameObject* on =
        Kit::MakeImage("On", rect, "Button/Green", Kit::Center, {0, 0}, {220, 110}, true)->gameObject();
    GameObject* off =
        Kit::MakeImage("Off", rect, "Panel/White", Kit::Center, {-50, 0}, {90, 90})->gameObject();
    Image* check = Kit::MakeImage("Checkmark", rect, "Icon/Star", Kit::Center, {50, 0}, {90, 90});
    // The switch is built in its off look: the green plate is hidden and the Off mark stays
    // active.
    on->SetActive(false);
    auto* toggle = root.AddComponent<Toggle>();
    // The star is the toggle's own graphic and is in neither list; ToggleObject gets just the
    // green plate and the Off mark.
    toggle->SetGraphic(check);
    auto* lists = root.AddComponent<ToggleObject>();
    lists->ListActive().emplace_back(on);
    lists->ListDeactive().emplace_back(off);
}

/// An 800 x 600 panel closed by the cross at its top-right corner.
void BuildCloseBtnPanel(GameObject& root) {
    RectTransform* rect = RectTransform::Of(&root);
    rect->SetSizeDelta({800, 600});
    Kit::AddImage(rect, "Panel/Popup", true, true);
    Button* button = Kit::MakeButton("CloseBtn", rect, "Button/Close", Kit::TopRight, {-40, -40}, {112, 112});
    auto* close = button->gameObject()->AddComponent<CloseBtn>();
    close->closeBtn = button;
    // The component sits on the button but closes the root, so the cross disappears together with
    // the panel.
    close->popUpClose = &root;
}

/// A coin icon that hides itself half a second after its target goes away; it sees through the main camera.
void BuildFollower(GameObject& root) {
    RectTransform* rect = RectTransform::Of(&root);
    rect->SetSizeDelta({96, 96});
    Image* icon = Kit::AddImage(rect, "icon_coin");
    // The icon takes no raycasts, so it does not block taps meant for what lies under it.
    icon->SetRaycastTarget(false);
    auto* follow = root.AddComponent<_Vellhop::GamePlay::FollowFromManyCanvas>();
    follow->_disableOnTargetDisable = true;
    follow->_delayDisable = 0.5f;
    // The camera is looked up once, while the icon is being built; a main camera chosen later is
    // not picked up here.
    follow->SetCamera(Camera::main());
}

/// A full-screen masked view of three pages side by side, three dots above its bottom edge and the two
/// arrows at its sides.
void BuildScrollSnapRect3(GameObject& root) {
    RectTransform* rect = RectTransform::Of(&root);
    Kit::Fill(rect);
    Kit::AddImage(rect, "Panel/White", false, true);
    root.AddComponent<RectMask2D>();
    auto* scroll = root.AddComponent<ScrollRect>();
    scroll->SetVertical(false);
    RectTransform* content = Kit::MakeRect("Content", rect);
    content->SetSizeDelta({1080, 1920});
    scroll->SetContent(content);
    // The pages are children of the content and move with it, while the dots and arrows below are
    // children of the root and stay in place.
    for (int i = 0; i < 3; ++i) {
        RectTransform* page = Kit::MakeRect("Page" + std::to_string(i), content);
        Kit::AddImage(page, "Panel/Cell", true);
        Kit::MakeImage("Icon", page, "Icon/Star", Kit::Center, {0, 0}, {300, 300});
    }
    auto* pager = root.AddComponent<ScrollSnapRect3>();
    for (int i = 0; i < 3; ++i) {
        // Dots 0, 1 and 2 land at x = -80, 0 and 80, centred as a group. They are added in page
        // order, so pageDots[i] stands for page i.
        RectTransform* dot = Kit::PlaceCentre(Kit::MakeRect("Dot" + std::to_string(i), rect),
                                              Kit::BottomCenter, {-80.0f + 80.0f * float(i), 120}, {48, 48});
        Kit::MakeImage("Off", dot, "Icon/StarEmpty", Kit::Center, {0, 0}, {48, 48});
        // Both stars share one spot and the full one starts hidden, so all the dots look empty
        // when built.
        Kit::MakeImage("Selected", dot, "Icon/Star", Kit::Center, {0, 0}, {48, 48})
            ->gameObject()
            ->SetActive(false);
        pager->pageDots.emplace_back(dot->gameObject());
    }
    pager->prevButton =
        Kit::MakeButton("Prev", rect, "Button/Blue", {0, 0.5f}, {90, 0}, {120, 120})->gameObject();
    pager->nextButton =
        Kit::MakeButton("Next", rect, "Button/Blue", {1, 0.5f}, {-90, 0}, {120, 120})->gameObject();
}

void RegisterOnce(const char* name, Prefabs::Builder builder) {
    // The first registration of a name wins, so a builder registered earlier under the same name
    // is kept and repeated calls change nothing.
    if (!Prefabs::Has(name)) Prefabs::RegisterWith<RectTransform>(name, std::move(builder));
}

}  // namespace

void RegisterSmallUITemplates() {
    RegisterOnce(kToggleObjectTemplate, BuildToggleObject);
    RegisterOnce(kCloseBtnTemplate, BuildCloseBtnPanel);
    RegisterOnce(kFollowFromManyCanvasTemplate, BuildFollower);
    RegisterOnce(kScrollSnapRect3Template, BuildScrollSnapRect3);
}

}  // namespace LoomkitSample::GamePlay::UI
