/*
 * Builds objects carrying a RectTransform; CreateAt and CreateRect both go through Create, so all
 * start at position zero.
 */
#include "platform/ui/UIObject.h"

#include <utility>

GameObject* UIObject::Create(std::string name, Transform* parent) {
    GameObject* go = GameObject::CreateWith<RectTransform>(std::move(name), parent);
    if (auto* rt = RectTransform::Of(go)) rt->SetAnchoredPosition3D({0, 0, 0});
    return go;
}

RectTransform* UIObject::CreateRect(std::string name, Transform* parent) {
    return RectTransform::Of(Create(std::move(name), parent));
}

RectTransform* UIObject::CreateAt(std::string name, Transform* parent, Vector2 anchor, Vector2 size) {
    RectTransform* rect = CreateRect(std::move(name), parent);
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0, 0});
    // With both anchors on one point the size delta is the size itself: {100, 40} gives 100 by 40
    // under any parent.
    rect->SetSizeDelta(size);
    return rect;
}

void UIObject::Stretch(RectTransform* rect) {
    if (!rect) return;
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 0.5f});
    // Offsets count from the anchors, now the parent's corners, so zero keeps the edges together
    // when the parent resizes.
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
}
