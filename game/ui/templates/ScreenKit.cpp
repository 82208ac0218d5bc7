/*
 * Builds UI objects in layers: a bare rectangle is made, placed by anchor or stretched over its
 * parent, and then given an image, text or button component. The larger builders are chains of the
 * smaller ones, so a change to Place, Fill or AddImage reaches nearly every widget. Nothing is
 * kept between calls. Call order matters, because later siblings lie over earlier ones: shades are
 * made before content and blockers after it.
 */
#include "game/ui/templates/ScreenKit.h"

#include "framework/canvas/AndroidBackButton.h"
#include "framework/canvas/ButtonScaler.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UIObject.h"

namespace LoomkitSample::GamePlay::UI::Templates::Kit {

using Loomkit::UI::Scripts::ItemUI::ButtonScaler;

// Channels run from 0 to 1. The float numerators matter, since 92 / 255 in integers would be 0.
Color Ink() {
    return Color(92.0f / 255, 58.0f / 255, 36.0f / 255, 1);
}

Color Cream() {
    return Color(1, 250.0f / 255, 236.0f / 255, 1);
}

Color DimColor() {
    return Color(12.0f / 255, 10.0f / 255, 24.0f / 255, 0.62f);
}

RectTransform* MakeRect(const std::string& name, Transform* parent) {
    return UIObject::CreateRect(name, parent);
}

// Both anchors sit on one point, so the size delta is the real size. The pivot matches the anchor,
// which makes `position` a margin: TopRight with {-40, -250} puts the top right corner 40 in and
// 250 down.
RectTransform* Place(RectTransform* rect, Vector2 anchor, Vector2 position, Vector2 size) {
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

RectTransform* PlaceCentre(RectTransform* rect, Vector2 anchor, Vector2 position, Vector2 size) {
    Place(rect, anchor, position, size);
    rect->SetPivot({0.5f, 0.5f});
    // Set again after the pivot change, so that the final position refers to the centre and not to
    // the edge pivot Place used.
    rect->SetAnchoredPosition(position);
    return rect;
}

// Stretching comes first, because the offsets act as margins only once the anchors span the
// parent. The upper offset is negative to move inwards.
RectTransform* Fill(RectTransform* rect, float inset) {
    UIObject::Stretch(rect);
    rect->SetOffsetMin({inset, inset});
    rect->SetOffsetMax({-inset, -inset});
    return rect;
}

// An empty `sprite` skips the lookup and leaves a flat coloured rectangle, as the shade and the
// blocker use. The raycast flag is written in both cases, so decoration doesn't take taps from a
// button under it.
Image* AddImage(RectTransform* rect, const std::string& sprite, bool sliced, bool raycast) {
    auto* image = rect->gameObject()->AddComponent<Image>();
    if (!sprite.empty()) image->SetSprite(SpriteRegistry::Find(sprite));
    if (sliced) image->SetType(Image::Type::Sliced);
    image->SetRaycastTarget(raycast);
    return image;
}

Image* MakeImage(const std::string& name, Transform* parent, const std::string& sprite, Vector2 anchor,
                 Vector2 position, Vector2 size, bool sliced) {
    return AddImage(Place(MakeRect(name, parent), anchor, position, size), sprite, sliced);
}

Text* MakeText(const std::string& name, Transform* parent, const std::string& text, float fontSize,
               Color color, bool bold, bool wrap) {
    RectTransform* rect = Fill(MakeRect(name, parent));
    auto* label = rect->gameObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetBold(bold);
    label->SetWordWrapping(wrap);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

Text* MakePlacedText(const std::string& name, Transform* parent, const std::string& text, float fontSize,
                     Color color, Vector2 anchor, Vector2 position, Vector2 size, bool bold, bool wrap) {
    Text* label = MakeText(name, parent, text, fontSize, color, bold, wrap);
    // Replaces the stretched anchors and offsets from MakeText, so the text no longer follows its
    // parent's size.
    Place(label->rectTransform(), anchor, position, size);
    return label;
}

// Uses PlaceCentre, unlike MakeImage, so the same anchor and position put a button elsewhere than
// an image. The face must accept the pointer, since captions and icons laid over it don't.
Button* MakeButton(const std::string& name, Transform* parent, const std::string& sprite, Vector2 anchor,
                   Vector2 position, Vector2 size, bool sliced) {
    RectTransform* rect = PlaceCentre(MakeRect(name, parent), anchor, position, size);
    Image* face = AddImage(rect, sprite, sliced, true);
    auto* button = rect->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(face);
    rect->gameObject()->AddComponent<ButtonScaler>();
    return button;
}

Button* MakeCaptionButton(const std::string& name, Transform* parent, const std::string& sprite,
                          const std::string& caption, float fontSize, Vector2 anchor, Vector2 position,
                          Vector2 size) {
    Button* button = MakeButton(name, parent, sprite, anchor, position, size, true);
    Text* label = MakeText("Caption", button->transform(), caption, fontSize, Cream());
    label->rectTransform()->SetOffsetMin({16, 14});  // the art's lower lip: the face sits a little higher
    // With 14 below and 6 above, the caption's centre ends up 4 above the button's.
    label->rectTransform()->SetOffsetMax({-16, -6});
    return button;
}

// Null is passed through, so the call can wrap a builder directly.
Button* AddBackKey(Button* button) {
    if (button) button->gameObject()->AddComponent<Loomkit::UI::Scripts::ItemUI::AndroidBackButton>();
    return button;
}

Image* MakeDim(Transform* parent) {
    RectTransform* rect = Fill(MakeRect("Dim", parent));
    Image* image = AddImage(rect, "", false, true);
    image->SetColor(DimColor());
    return image;
}

// Centred on the panel's top edge, so 66 of its 132 height stands above the panel and 66 covers
// its top.
void MakeTitleRibbon(RectTransform* panel, float width, const std::string& title) {
    RectTransform* ribbon = PlaceCentre(MakeRect("Title", panel), TopCenter, {0, 0}, {width, 132});
    AddImage(ribbon, "Panel/Title", true);
    Text* caption = MakeText("TitleTxt", ribbon, title, 60, Color::white());
    caption->rectTransform()->SetOffsetMin({24, 14});
}

RectTransform* MakePopupPanel(GameObject& root, Vector2 size, const std::string& title, bool dim) {
    Transform* rootT = root.transform();
    Fill(RectTransform::Of(&root));
    // Must come before the content, or the shade would cover the panel and take its taps.
    if (dim) MakeDim(rootT);
    RectTransform* content = PlaceCentre(MakeRect("Content", rootT), Center, {0, 0}, size);
    AddImage(content, "Panel/Popup", true, true);
    // For a panel 820 wide the ribbon is about 590.
    MakeTitleRibbon(content, size.x * 0.72f, title);
    return content;
}

GameObject* MakeBlocker(const std::string& name, Transform* parent) {
    RectTransform* rect = Fill(MakeRect(name, parent));
    Image* image = AddImage(rect, "", false, true);
    image->SetColor(Color(0, 0, 0, 0));
    // Starts inactive, because an active blocker would swallow every tap on what lies below it.
    // The caller gets the object to switch it on and off.
    rect->gameObject()->SetActive(false);
    return rect->gameObject();
}

}  // namespace LoomkitSample::GamePlay::UI::Templates::Kit
