// The skeleton: one posed instance of skeleton data, with its current skin, its slots (which attachment
// each shows, resolved to a sprite, where, how large and with which tint), its scale and its colour. This
// runtime has no bone hierarchy: each slot acts as its own one-level bone, posed by the setup pose and by
// the keyed slot timelines the animation state applies.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/skeleton/SkeletonData.h"

namespace Spine {

/// A slot of a posed skeleton: the attachment it shows and the sprite that resolves to (empty: none), its
/// offset from the skeleton's origin, its scale about that offset and its tint.
struct Slot {
    int index = 0;
    std::string attachmentName;
    std::string spriteName;
    Vector2 offset;
    Vector2 scale{1, 1};
    Color color = Color::white();
};

class Skeleton {
public:
    /// A skeleton of `data` in its setup pose (a null data is taken as empty data).
    explicit Skeleton(SkeletonDataPtr data);

    const SkeletonDataPtr& data() const { return _data; }
    /// The current skin; nullptr when none is set (then only the default skin shows).
    const Skin* skin() const { return _skin ? &*_skin : nullptr; }
    /// The name of the current skin ("default" when none is set and the data has a default skin; else
    /// empty).
    std::string skinName() const;
    /// Sets the data's skin of that name. An unknown name logs an error, changes nothing and gives false.
    bool SetSkin(std::string_view name);
    /// Sets a skin built by the caller (for instance a mix of the data's skins); it is copied. Each slot's
    /// attachment resolves through it, then through the default skin.
    void SetSkin(const Skin& skin);
    /// Puts every slot in its setup pose: the setup offset, scale 1, the setup tint and the setup
    /// attachment, resolved through the current skin, then the default skin.
    void SetSlotsToSetupPose();
    /// The sprite the attachment `attachmentName` of a slot draws: the current skin's entry for that key,
    /// else the default skin's; nullptr when neither has one (or the name is empty).
    const std::string* ResolveAttachment(int slotIndex, std::string_view attachmentName) const;
    /// Makes a slot show the attachment `attachmentName` (empty: nothing), resolved as above. An index out
    /// of range is ignored.
    void SetSlotAttachment(int slotIndex, std::string_view attachmentName);
    /// Sets a slot's offset, scale and tint (an index out of range or a non-finite value is ignored).
    void SetSlotPose(int slotIndex, Vector2 offset, Vector2 scale, Color color);
    /// Puts the whole skeleton in its setup pose (here: its slots).
    void SetToSetupPose() { SetSlotsToSetupPose(); }

    const std::vector<Slot>& slots() const { return _slots; }
    /// A slot by name; nullptr when none.
    const Slot* FindSlot(std::string_view name) const;
    /// The setup data of a slot (index checked; nullptr when out of range).
    const SlotData* slotData(int index) const;

    float scaleX() const { return _scaleX; }
    float scaleY() const { return _scaleY; }
    /// Sets the horizontal scale (negative mirrors); a non-finite value logs an error and is ignored.
    void SetScaleX(float scale);
    /// Sets the vertical scale (negative mirrors); a non-finite value logs an error and is ignored.
    void SetScaleY(float scale);
    /// The tint of the whole skeleton (its alpha is the skeleton's opacity).
    Color color() const { return _color; }
    /// Sets the tint; a non-finite channel logs an error and is ignored.
    void SetColor(Color color);
    /// Sets the opacity only.
    void SetAlpha(float alpha) { SetColor({_color.r, _color.g, _color.b, alpha}); }

private:
    void ResolveSprites();

    SkeletonDataPtr _data;
    std::optional<Skin> _skin;
    std::vector<Slot> _slots;
    float _scaleX = 1, _scaleY = 1;
    Color _color = Color::white();
};

}  // namespace Spine
