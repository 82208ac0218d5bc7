// The skeleton: one posed instance of skeleton data, with its current skin, its slots (what sprite each
// shows, with which tint), its scale and its colour. This runtime has no bones: a slot's sprite sits at the
// slot's setup offset, and animations move time and fire events rather than moving parts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/skeleton/SkeletonData.h"

namespace Spine {

/// A slot of a posed skeleton: the sprite it shows (empty: none) and its tint.
struct Slot {
    int index = 0;
    std::string spriteName;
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
    /// Sets a skin built by the caller (for instance a mix of the data's skins); it is copied. The slots
    /// show its sprites, and the default skin's where it has none.
    void SetSkin(const Skin& skin);
    /// Puts every slot in its setup pose: the setup tint and the current skin's sprite (else the default
    /// skin's).
    void SetSlotsToSetupPose();
    /// Puts the whole skeleton in its setup pose (here: its slots).
    void SetToSetupPose() { SetSlotsToSetupPose(); }

    const std::vector<Slot>& slots() const { return _slots; }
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
