// Making UI objects: game objects whose transform is a rectangle transform.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

class UIObject {
public:
    /// Makes an active object with a rectangle transform under `parent` (owned by the world): anchors and
    /// pivot at the centre, size 100 x 100, anchored position 0, scale 1.
    static GameObject* Create(std::string name = "New UI Object", Transform* parent = nullptr);
    /// The same, returning the rectangle.
    static RectTransform* CreateRect(std::string name = "New UI Object", Transform* parent = nullptr);
    /// A rectangle of `size` centred on one point of its parent: both anchors at `anchor` (0..1 of the
    /// parent), pivot at the centre, anchored position 0.
    static RectTransform* CreateAt(std::string name, Transform* parent, Vector2 anchor, Vector2 size);
    /// Sets a rectangle to cover its parent: anchors 0 to 1, pivot at the centre, offsets 0.
    static void Stretch(RectTransform* rect);
};
