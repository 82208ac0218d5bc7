// A pooled world-space sprite of the reward effect (pool key ItemShowSpriteIcon). Main thread only.
#pragma once

#include "core/enums/ItemResourceType.h"
#include "framework/pool/BasePooling.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace Loomkit::UI::Scripts::ItemUI {

using LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType;

class ItemShowSpriteController : public Loomkit::ObjectPool::Scripts::BasePooling {
    ORCHARD_TYPE(ItemShowSpriteController, "Loomkit.UI.Scripts.ItemUI.ItemShowSpriteController")

public:
    using BasePooling::Disable;

    ItemResourceType itemResourceType = ItemResourceType::Coin;
    Ref<SpriteRenderer> displayImage;

    /// Stores the type and shows its icon from the effect manager's resource table.
    void SetItemType(ItemResourceType type);
    void SetImageDisplay(const SpritePtr& sprite);
    void EnableDisplayImage(bool on);
    /// Grows to endScale + 0.5 and fades out in 0.5 s (unscaled), then stops its tweens, scale 1, opaque
    /// white, back to the pool. `time` is accepted for the call's shape and not used.
    void SetEffectMoveDone(float endScale, float time);
    /// Stops the tweens of its transform and its renderer, then goes back to the pool.
    void Disable() override;
};

}  // namespace Loomkit::UI::Scripts::ItemUI
