// The keys of the object pool. The names are also the row keys of the table "PoolingTable", so they are
// spelled exactly as they stand here.
#pragma once

#include <cstdint>

#include "platform/engine/TypeName.h"

namespace Loomkit::ObjectPool::Scripts {

/// A pool key: one kind of pooled object, with one or more template variants.
enum class ePoolKey : int32_t {
    None = 0,
    ItemRewardUIShow = 1,    ///< reward banner of the fly-to-counter effect
    ItemShowUIIcon = 2,      ///< flying UI icon
    ItemShowSpriteIcon = 3,  ///< flying world sprite
    ToastDisplayItem = 4,
    CoinHome = 5,
    StarFlyHome = 6,
    ToastDisplayItem2 = 7,
    ItemFruitShop = 8,
    Fruit1 = 9,  ///< Fruit1..Fruit12: the fruits of ids 1 to 12; the variant is the selected theme
    Fruit2 = 10,
    Fruit3 = 11,
    Fruit4 = 12,
    Fruit5 = 13,
    Fruit6 = 14,
    Fruit7 = 15,
    Fruit8 = 16,
    Fruit9 = 17,
    Fruit10 = 18,
    Fruit11 = 19,
    Fruit12 = 20,
    ItemBGShop = 21,
    ItemMascotShop = 22,
    Target = 23,             ///< target marker on a fruit
    VfxFruit = 24,           ///< merge effect
    VfxRemove = 25,          ///< remove effect
    NotificationLabel = 26,  ///< rising toast text on the HUD
    Coin = 27,               ///< flying coin
    VfxCollectCoin = 28,     ///< coin arrival effect
    Combo = 29,              ///< combo banner; the variant is the banner drawn by the caller
    CoinHighFruitVfx = 30,   ///< coin effect of a high merge
    ItemSkinShop = 31,
};

}  // namespace Loomkit::ObjectPool::Scripts

ORCHARD_ENUM_NAMES(Loomkit::ObjectPool::Scripts::ePoolKey,
                   {Loomkit::ObjectPool::Scripts::ePoolKey::None, "None"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::ItemRewardUIShow, "ItemRewardUIShow"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::ItemShowUIIcon, "ItemShowUIIcon"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::ItemShowSpriteIcon, "ItemShowSpriteIcon"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::ToastDisplayItem, "ToastDisplayItem"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::CoinHome, "CoinHome"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::StarFlyHome, "StarFlyHome"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::ToastDisplayItem2, "ToastDisplayItem2"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::ItemFruitShop, "ItemFruitShop"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::Fruit1, "Fruit1"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::Fruit2, "Fruit2"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::Fruit3, "Fruit3"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::Fruit4, "Fruit4"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::Fruit5, "Fruit5"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::Fruit6, "Fruit6"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::Fruit7, "Fruit7"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::Fruit8, "Fruit8"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::Fruit9, "Fruit9"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::Fruit10, "Fruit10"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::Fruit11, "Fruit11"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::Fruit12, "Fruit12"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::ItemBGShop, "ItemBGShop"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::ItemMascotShop, "ItemMascotShop"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::Target, "Target"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::VfxFruit, "VfxFruit"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::VfxRemove, "VfxRemove"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::NotificationLabel, "NotificationLabel"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::Coin, "Coin"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::VfxCollectCoin, "VfxCollectCoin"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::Combo, "Combo"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::CoinHighFruitVfx, "CoinHighFruitVfx"},
                   {Loomkit::ObjectPool::Scripts::ePoolKey::ItemSkinShop, "ItemSkinShop"});
