/*
 * Builds popup parts in code. Each builder creates a rectangle under the given parent, adds a
 * coloured face or a text, and returns the part for the caller to nest or adjust. The usual order
 * is screen, then panel, then labels and buttons, and no state is kept between calls.
 */
#include "services/common/PopupKit.h"

#include "platform/ui/Image.h"
#include "platform/ui/UIObject.h"

namespace Loomkit::APIs::Scripts::PopupKit {

namespace {

Image* AddFace(RectTransform* rect, Color color, bool raycast) {
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    image->SetRaycastTarget(raycast);
    return image;
}

RectTransform* Centred(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
    RectTransform* rect = UIObject::CreateRect(name, parent);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

}  // namespace

Color Ink() {
    // Colour channels run from 0 to 1, so a byte value is divided by 255: 92 becomes about 0.36.
    return Color(92.0f / 255, 58.0f / 255, 36.0f / 255, 1);
}

Color Cream() {
    return Color(1, 250.0f / 255, 236.0f / 255, 1);
}

Color Green() {
    return Color(92.0f / 255, 178.0f / 255, 72.0f / 255, 1);
}

Color Grey() {
    return Color(150.0f / 255, 140.0f / 255, 132.0f / 255, 1);
}

RectTransform* MakeScreen(const std::string& name, Transform* parent) {
    RectTransform* root = UIObject::CreateRect(name, parent);
    UIObject::Stretch(root);
    // At alpha 0.62 about 38% of the picture behind still shows, and the raycast flag makes the
    // shade catch presses.
    AddFace(root, Color(12.0f / 255, 10.0f / 255, 24.0f / 255, 0.62f), true);
    return root;
}

RectTransform* MakePanel(RectTransform* screen, Vector2 size) {
    RectTransform* panel = Centred("Panel", screen, {0, 0}, size);
    AddFace(panel, Cream(), true);
    return panel;
}

Text* MakeLabel(const std::string& name, RectTransform* parent, const std::string& text, float fontSize,
                Vector2 position, Vector2 size, bool wrap) {
    RectTransform* rect = Centred(name, parent, position, size);
    auto* label = rect->gameObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(Ink());
    label->SetBold(true);
    label->SetWordWrapping(wrap);
    label->SetAlignment(TextAnchor::MiddleCenter);
    // A button's caption is as large as its face, so a label that took the pointer would cover the
    // whole button.
    label->SetRaycastTarget(false);
    return label;
}

Button* MakeButton(const std::string& name, RectTransform* parent, const std::string& caption, Color color,
                   Vector2 position, Vector2 size) {
    RectTransform* rect = Centred(name, parent, position, size);
    Image* face = AddFace(rect, color, true);
    auto* button = rect->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(face);
    Text* label = MakeLabel("Caption", rect, caption, 60, {0, 0}, size);
    // MakeLabel colours text in Ink for the light panel, so the caption is recoloured to stand out
    // on the button.
    label->SetColor(Cream());
    return button;
}

}  // namespace Loomkit::APIs::Scripts::PopupKit
