#include "platform/skeleton/Skeleton.h"

#include <cmath>
#include <memory>

#include "platform/engine/Log.h"

namespace Spine {

Skeleton::Skeleton(SkeletonDataPtr data) : _data(std::move(data)) {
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
    _slots.assign(setup.size(), Slot{});
    for (size_t i = 0; i < setup.size(); ++i) {
        _slots[i].index = int(i);
        _slots[i].color = setup[i].color;
    }
    ResolveSprites();
}

void Skeleton::ResolveSprites() {
    const Skin* fallback = _data->defaultSkin();
    for (Slot& slot : _slots) {
        const std::string* sprite = _skin ? _skin->GetAttachment(slot.index) : nullptr;
        if (!sprite && fallback) sprite = fallback->GetAttachment(slot.index);
        slot.spriteName = sprite ? *sprite : std::string();
    }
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
    if (!std::isfinite(color.r) || !std::isfinite(color.g) || !std::isfinite(color.b) ||
        !std::isfinite(color.a)) {
        Debug::LogError("Skeleton: ignored a non-finite colour on '" + _data->name() + "'");
        return;
    }
    _color = color;
}

}  // namespace Spine
