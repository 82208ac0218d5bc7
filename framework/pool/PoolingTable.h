// The data the object pool takes its templates from: the table "PoolingTable" (assets/PoolingTable.json),
// read lazily per key, and the optional pool asset a scene sets on the manager, prewarmed at its creation.
// A template is named by the name it is registered under with Prefabs::Register; its root carries the
// pooled component (a BasePooling).
//
//   {"Serializers": [{"key": "Coin", "ItemPooling": {"resourcePaths": ["Pool/Coin"]}}]}
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/pool/ePoolKey.h"
#include "platform/storage/Json.h"

namespace Loomkit::ObjectPool::Scripts {

/// The templates of one key, one per variant, in variant order.
struct ItemPooling {
    std::vector<std::string> resourcePaths;
};

/// One row of the table: a key by its enumeration name and its templates.
struct PoolSerializer {
    std::string key;
    ::Loomkit::ObjectPool::Scripts::ItemPooling ItemPooling;
};

/// The table "PoolingTable": the first row of a key is the one used.
struct PoolingTable {
    /// The name the table is loaded by.
    static constexpr const char* ResourceName = "PoolingTable";
    std::vector<PoolSerializer> Serializers;
};

/// One row of the pool asset: a key, its templates (the variants in order) and how many objects of each
/// variant are made when the manager is created.
struct PoolAssetItem {
    ePoolKey key = ePoolKey::None;
    std::vector<std::string> ListPooling;
    int32_t amount = 10;
};

/// The optional pool asset of the manager: the first row of a key wins.
struct PoolAsset {
    std::vector<PoolAssetItem> poolAsset;
};

ORCHARD_JSON_RECORD(ItemPooling, resourcePaths)
ORCHARD_JSON_RECORD(PoolSerializer, key, ItemPooling)
ORCHARD_JSON_RECORD(PoolingTable, Serializers)
ORCHARD_JSON_RECORD(PoolAssetItem, key, ListPooling, amount)
ORCHARD_JSON_RECORD(PoolAsset, poolAsset)

}  // namespace Loomkit::ObjectPool::Scripts
