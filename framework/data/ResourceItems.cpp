/*
 * Finds the icon entry of a resource kind in a table read from the resource store, and sorts kinds
 * into analytics categories without needing that table.
 */
#include "framework/data/ResourceItems.h"

#include "platform/storage/Resources.h"

namespace LoomkitSample::Scripts::UI::ResourcesItems {

ItemResourceData ItemResourceData::Instance() {
    ItemResourceData table;
    Resources::Load(ResourceName, table);  // logs its own error and leaves the table empty on failure
    return table;
}

std::optional<ItemResourceInfo> ItemResourceData::GetItemResourceInfo(ItemResourceType type) const {
    // A linear scan that returns a copy, so the result stays valid after the table itself is gone.
    for (const ItemResourceInfo& info : listItemResource)
        if (info.type == type) return info;
    return std::nullopt;
}

std::string ItemResourceData::GetTypeItem(ItemResourceType type) {
    switch (type) {
        case ItemResourceType::Coin:
        case ItemResourceType::Diamond:
            return "currency";
        case ItemResourceType::BoosterBomb:
        case ItemResourceType::BoosterShake:
        case ItemResourceType::BoosterUpgrade:
        case ItemResourceType::BoosterRemove:
            return "booster";
        default:
            return "other";
    }
}

}  // namespace LoomkitSample::Scripts::UI::ResourcesItems
