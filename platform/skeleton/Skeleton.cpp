/*
 * Holds one skeleton's pose as a slot list that runs parallel to the data's slots, so an index
 * into one is an index into the other. Each slot keeps the attachment name asked for and the
 * sprite name derived from it. A change of skin or a return to the setup pose derives the sprite
 * names again, through the same steps as a single attachment change. The skin, the scales and the
 * skeleton's own colour outlast a return to the setup pose.
 */
#include "platform/skeleton/Skeleton.h"

#include <cmath>
#include <memory>

#include "platform/engine/Log.h"

namespace Spine {

Skeleton::Skeleton(SkeletonDataPtr data) : _data(std::move(data)) {
    // The other methods use the data without a null check, so this has to come before the first
    // pose.
    if (!_data) _data = std::make_shared<const SkeletonData>();
    SetSlotsToSetupPose();
}

std::string Skeleton::skinName() const {
    if (_skin) return _skin->name();
    return _data->defaultSkin() ? "default" : "";
}

bool Skeleton::SetSkin(std::string_view name) {
    const Skin* found = _data->FindSkin(name);
    if (!found) {
        Debug::LogError("Skeleton: the skeleton '" + _data->name() + "' has no skin '" + std::string(name) +
                        "'");
        return false;
    }
    SetSkin(*found);
    return true;
}

void Skeleton::SetSkin(const Skin& skin) {
    _skin = skin;
    ResolveSprites();
}

void Skeleton::SetSlotsToSetupPose() {
    const auto& setup = _data->slots();
    // Fresh slots also bring the scale back to 1, which the setup data isn't asked for. The index
    // must be filled in before the sprites are resolved, as it picks the skin entry.
    _slots.assign(setup.size(), Slot{});
    for (size_t i = 0; i < setup.size(); ++i) {
        Slot& slot = _slots[i];
        slot.index = int(i);
        slot.offset = setup[i].offset;
        slot.color = setup[i].color;
        slot.attachmentName = setup[i].attachmentName;
    }
    ResolveSprites();
}

const std::string* Skeleton::ResolveAttachment(int slotIndex, std::string_view attachmentName) const {
    if (attachmentName.empty()) return nullptr;
    // A skin may cover only some slots: a key it lacks falls through to the default skin.
    if (_skin)
        if (const std::string* sprite = _skin->GetAttachment(slotIndex, attachmentName)) return sprite;
    if (const Skin* fallback = _data->defaultSkin())
        return fallback->GetAttachment(slotIndex, attachmentName);
    return nullptr;
}

void Skeleton::SetSlotAttachment(int slotIndex, std::string_view attachmentName) {
    if (slotIndex < 0 || size_t(slotIndex) >= _slots.size()) return;
    Slot& slot = _slots[size_t(slotIndex)];
    // When the sprites are resolved again, the argument is a view of this very string; it compares
    // equal and nothing is written.
    if (slot.attachmentName != attachmentName) slot.attachmentName = std::string(attachmentName);
    const std::string* sprite = ResolveAttachment(slotIndex, slot.attachmentName);
    if (sprite) {
        if (slot.spriteName != *sprite) slot.spriteName = *sprite;
    } else {
        // The attachment name stays even when no sprite is found, so a later skin that has it
        // makes the slot show again.
        slot.spriteName.clear();
    }
}

void Skeleton::SetSlotPose(int slotIndex, Vector2 offset, Vector2 scale, Color color) {
    if (slotIndex < 0 || size_t(slotIndex) >= _slots.size()) return;
    // All eight values are checked before one is written: a NaN in the tint leaves offset and
    // scale as they were too.
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y) || !std::isfinite(scale.x) ||
        !std::isfinite(scale.y) || !std::isfinite(color.r) || !std::isfinite(color.g) ||
        !std::isfinite(color.b) || !std::isfinite(color.a))
        return;
    Slot& slot = _slots[size_t(slotIndex)];
    slot.offset = offset;
    slot.scale = scale;
    slot.color = color;
}

const Slot* Skeleton::FindSlot(std::string_view name) const {
    const int index = _data->FindSlotIndex(name);
    return index < 0 ? nullptr : &_slots[size_t(index)];
}

void Skeleton::ResolveSprites() {
    for (Slot& slot : _slots)
        SetSlotAttachment(slot.index, slot.attachmentName);
}

const SlotData* Skeleton::slotData(int index) const {
    if (index < 0 || size_t(index) >= _data->slots().size()) return nullptr;
    return &_data->slots()[size_t(index)];
}

void Skeleton::SetScaleX(float scale) {
    if (!std::isfinite(scale)) {
        Debug::LogError("Skeleton: ignored a non-finite scale on '" + _data->name() + "'");
        return;
    }
    _scaleX = scale;
}

void Skeleton::SetScaleY(float scale) {
    if (!std::isfinite(scale)) {
        Debug::LogError("Skeleton: ignored a non-finite scale on '" + _data->name() + "'");
        return;
    }
    _scaleY = scale;
}

void Skeleton::SetColor(Color color) {
    // One bad channel rejects the whole colour. SetAlpha comes through here as well, so a NaN
    // alpha keeps the old opacity.
    if (!std::isfinite(color.r) || !std::isfinite(color.g) || !std::isfinite(color.b) ||
        !std::isfinite(color.a)) {
        Debug::LogError("Skeleton: ignored a non-finite colour on '" + _data->name() + "'");
        return;
    }
    _color = color;
}

}  // namespace Spine
