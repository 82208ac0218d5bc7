// Rewards and costs as values (`CurrencyInfo`), lists of them, and the table of resource icons
// ("ItemResourceData") with the analytics category of every resource kind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/enums/ItemResourceType.h"
#include "platform/storage/Json.h"

namespace LoomkitSample::Scripts::UI::ResourcesItems {

/// An amount of one resource kind; passed by value to collect and spend, popups and the reward effect.
struct CurrencyInfo {
    ItemResourceType itemResourceType = ItemResourceType::None;
    int32_t value = 0;

    /// No resource, amount 0 (for reading from JSON).
    CurrencyInfo() = default;
    /// `value` of resource kind `itemResourceType`.
    CurrencyInfo(ItemResourceType itemResourceType, int32_t value)
        : itemResourceType(itemResourceType), value(value) {}

    /// Equal when kind and amount are equal.
    bool operator==(const CurrencyInfo& other) const = default;
};
ORCHARD_JSON_RECORD(CurrencyInfo, itemResourceType, value)

/// A stored list of rewards.
class ListCurrencyInfo {
public:
    /// A copy of the list.
    std::vector<CurrencyInfo> List() const { return list; }
    /// Replaces the list.
    void SetList(std::vector<CurrencyInfo> value) { list = std::move(value); }

    ORCHARD_JSON_RECORD_FRIEND(ListCurrencyInfo, list)

private:
    std::vector<CurrencyInfo> list;
};

/// The icon of one resource kind; `icon` names a sprite of the sprite registry.
struct ItemResourceInfo {
    ItemResourceType type = ItemResourceType::None;
    std::string icon;
};
ORCHARD_JSON_RECORD(ItemResourceInfo, type, icon)

/// The resource table loaded by the name "ItemResourceData".
struct ItemResourceData {
    std::vector<ItemResourceInfo> listItemResource;

    /// The resource name of the table.
    static constexpr const char* ResourceName = "ItemResourceData";

    /// Loads the table afresh at every call (no caching); a missing or damaged table logs an error and
    /// gives an empty table.
    static ItemResourceData Instance();
    /// The first entry of kind `type`, or nothing.
    std::optional<ItemResourceInfo> GetItemResourceInfo(ItemResourceType type) const;
    /// The analytics category of a kind: "currency" (Coin, Diamond), "booster" (the four boosters) or
    /// "other" (every other value, unnamed ones included).
    static std::string GetTypeItem(ItemResourceType type);
};
ORCHARD_JSON_RECORD(ItemResourceData, listItemResource)

}  // namespace LoomkitSample::Scripts::UI::ResourcesItems
