// A pooled UI icon of the reward effect: the banner (pool key ItemRewardUIShow) and every flying icon
// (ItemShowUIIcon) are this class. Main thread only.
#pragma once

#include <string>

#include "core/enums/ItemResourceType.h"
#include "framework/pool/BasePooling.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Loomkit::UI::Scripts::ItemUI {

using LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType;

class ItemShowUIController : public Loomkit::ObjectPool::Scripts::BasePooling {
    ORCHARD_TYPE(ItemShowUIController, "Loomkit.UI.Scripts.ItemUI.ItemShowUIController")

public:
    using BasePooling::Disable;

    ItemResourceType itemResourceType = ItemResourceType::Coin;
    Ref<RectTransform> rectTrans;
    Ref<Image> displayImage;
    Ref<TextGraphic> valueText;

    /// Its rectangle (nullptr when unset).
    RectTransform* rect() const { return rectTrans.get(); }
    /// Its anchored position ((0, 0) without a rectangle).
    Vector2 AnchorPos() const;
    void SetAnchorPos(Vector2 value);
    Vector3 AnchorPos3D() const;
    void SetAnchorPos3D(Vector3 value);

    /// Stores the type and shows its icon from the effect manager's resource table (none: an empty image).
    void SetItemType(ItemResourceType type);
    void SetImageDisplay(const SpritePtr& sprite);
    void EnableDisplayImage(bool on);
    void SetValueText(const std::string& text);
    /// Image white at alpha 0, then to alpha 1 over `time` seconds, linear, on unscaled time.
    void FadeInEffect(float time);
    /// The end of a flight: with `effectMoveDone`, grows to 1.2 and fades out in 0.5 s (unscaled), then
    /// MoveDone; without, MoveDone at once.
    void SetEffectMoveDone(float endScale, float plusValue, bool effectMoveDone);
    /// Stops its tweens, scale 1, opaque white image, back to the pool.
    void MoveDone();
};

}  // namespace Loomkit::UI::Scripts::ItemUI
