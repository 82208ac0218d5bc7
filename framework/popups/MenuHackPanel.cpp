/*
 * Builds the debug panel's objects in code rather than from a template. The small helpers each
 * make a rect, hang an image, text or control on it and return the control, and BuildMenuHackPanel
 * lays these out from the canvas down, storing them in the MenuHack component's fields. That
 * component finds its parts only through those fields, so they have to be filled before its
 * creation hook runs; a build scope holds the hook back until then.
 */
#include "framework/popups/MenuHackPanel.h"

#include <string>

#include "platform/engine/Build.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObject.h"

namespace LoomkitSample::_menuhack {

namespace {

const Color kPanel{0.08f, 0.09f, 0.12f, 0.94f};
const Color kButton{0.27f, 0.47f, 0.85f, 1};
const Color kField{1, 1, 1, 1};
const Color kFieldText{0.1f, 0.1f, 0.12f, 1};
const Color kHint{0.55f, 0.55f, 0.6f, 1};

// The size is stored as a size delta, which equals the real size only while the anchors meet in
// one point; with spread anchors it would be added to the parent's size.
RectTransform* Rect(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
    RectTransform* rect = UIObject::CreateRect(name, parent);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// The text fills its parent, so the parent decides its place and size. It takes no raycasts: taps
// pass through to the image of the button or field behind it.
TextMeshProUGUI* Label(const std::string& name, Transform* parent, const std::string& text, float size,
                       Color color, TextAnchor alignment = TextAnchor::MiddleCenter) {
    RectTransform* rect = UIObject::CreateRect(name, parent);
    UIObject::Stretch(rect);
    auto* label = rect->gameObject()->AddComponent<TextMeshProUGUI>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    if (alignment == TextAnchor::MiddleLeft) {  // a margin inside a field
        // Has to follow Stretch, which sets the rect these offsets narrow. A field 390 wide keeps
        // 350 for its text.
        rect->SetOffsetMin({20, 0});
        rect->SetOffsetMax({-20, 0});
    }
    return label;
}

Button* MakeButton(const std::string& name, Transform* parent, const std::string& caption, Vector2 position,
                   Vector2 size) {
    RectTransform* rect = Rect(name, parent, position, size);
    rect->gameObject()->AddComponent<Image>()->SetColor(kButton);
    auto* button = rect->gameObject()->AddComponent<Button>();
    Label("Text", rect, caption, 36, Color::white());
    return button;
}

InputField* MakeField(const std::string& name, Transform* parent, const std::string& hint, Vector2 position,
                      Vector2 size) {
    RectTransform* rect = Rect(name, parent, position, size);
    rect->gameObject()->AddComponent<Image>()->SetColor(kField);
    auto* field = rect->gameObject()->AddComponent<InputField>();
    // For example "-2147483648" has 11 characters. Spaces count too, although the parser accepts
    // them around the number.
    field->SetCharacterLimit(11);  // the longest 32-bit whole number, with its sign
    // The hint is made before the typed text, and both fill the same rect with the same margin, so
    // the typed text starts exactly where the hint did.
    field->SetPlaceholder(Label("Placeholder", rect, hint, 36, kHint, TextAnchor::MiddleLeft));
    field->SetTextComponent(Label("Text", rect, "", 36, kFieldText, TextAnchor::MiddleLeft));
    return field;
}

// Positions inside the 640 wide row count from its middle: the box covers -300 to -240 and the
// caption -210 to 310, which leaves a gap of 30 between them and 10 at the right edge.
Toggle* MakeToggle(const std::string& name, Transform* parent, const std::string& caption, Vector2 position) {
    RectTransform* rect = Rect(name, parent, position, {640, 90});
    rect->gameObject()->AddComponent<Image>()->SetColor(Color(1, 1, 1, 0.12f));
    auto* toggle = rect->gameObject()->AddComponent<Toggle>();
    RectTransform* box = Rect("Background", rect, {-270, 0}, {60, 60});
    box->gameObject()->AddComponent<Image>()->SetColor(kField);
    RectTransform* check = Rect("Checkmark", box, {0, 0}, {40, 40});
    auto* mark = check->gameObject()->AddComponent<Image>();
    mark->SetColor(kButton);
    mark->SetRaycastTarget(false);
    // The toggle shows this mark while it is on and hides it while off; the box around it stays
    // visible.
    toggle->SetGraphic(mark);
    RectTransform* text = Rect("Label", rect, {50, 0}, {520, 90});
    auto* label = text->gameObject()->AddComponent<TextMeshProUGUI>();
    label->SetText(caption);
    label->SetFontSize(36);
    label->SetAlignment(TextAnchor::MiddleLeft);
    label->SetRaycastTarget(false);
    return toggle;
}

}  // namespace

MenuHackSetting LoadMenuHackSetting() {
    // Starts from the struct's defaults, so a failed load needs no return of its own.
    MenuHackSetting setting;
    if (!Resources::Load("MenuHackSetting", setting))
        Debug::LogWarning("MenuHack: the setting 'MenuHackSetting' cannot be read; advertisements stay as "
                          "they are (canRemoveAds false)");
    return setting;
}

MenuHack* BuildMenuHackPanel() {
    // Has to be declared before the first object and live to the end of the function: canRemoveAds
    // is set last, and Awake passes it on to the services hub.
    BuildScope scope;  // the panel's hooks run once every member below is set
    GameObject* root = UIObject::Create("MenuHack");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kMenuHackCanvasOrder);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // The positions and sizes below are in units of a 1080 x 1920 screen, which the scaler fits to
    // the real one.
    scaler->SetReferenceResolution({1080, 1920});
    root->AddComponent<GraphicRaycaster>();
    auto* panel = root->AddComponent<MenuHack>();
    Transform* top = root->transform();

    // The open button: left edge, at mid height.
    Button* open = MakeButton("BtnDebug", top, "Debug", {0, 0}, {150, 64});
    auto* openRect = static_cast<RectTransform*>(open->transform());
    // Both anchors go to the bottom left corner, so the position counts from there. With a centred
    // pivot the button covers 7 to 157 across, and 980 lies just above the middle of a 1920 high
    // screen.
    openRect->SetAnchorMin({0, 0});
    openRect->SetAnchorMax({0, 0});
    openRect->SetAnchoredPosition({82, 980});
    panel->_btnOpenMenu = open;

    // The body.
    RectTransform* body = Rect("Content", top, {0, 80}, {780, 900});
    body->gameObject()->AddComponent<Image>()->SetColor(kPanel);
    Label("Title", Rect("Title", body, {0, 380}, {700, 80}), "Debug panel", 44, Color::white());
    // Field and button share a row 700 wide: the field covers -350 to 40, the button 70 to 350.
    // The rows lie 130 apart, so a row 96 high leaves 34 free.
    panel->_inputCoin = MakeField("InputCoin", body, "Coins", {-155, 250}, {390, 96});
    panel->_btnSetCoin = MakeButton("BtnSetCoin", body, "Set coins", {210, 250}, {280, 96});
    panel->_inputLevel = MakeField("InputLevel", body, "Level", {-155, 120}, {390, 96});
    panel->_btnLoadLevel = MakeButton("BtnLoadLevel", body, "Load level", {210, 120}, {280, 96});
    panel->_btnPreLevel = MakeButton("BtnPreLevel", body, "Previous level", {-175, -10}, {330, 96});
    panel->_btnNextLevel = MakeButton("BtnNextLevel", body, "Next level", {175, -10}, {330, 96});
    panel->_toggleHideUI = MakeToggle("ToggleHideUI", body, "Hide the screens", {0, -150});
    panel->_btnHide = MakeButton("BtnClose", body, "Close", {0, -350}, {300, 96});
    panel->Content = body->gameObject();
    // Only the body is switched off. The root stays active, so the open button shows and the
    // component's Update keeps running.
    body->gameObject()->SetActive(false);

    panel->canRemoveAds = LoadMenuHackSetting().canRemoveAds;
    return panel;
}

}  // namespace LoomkitSample::_menuhack
