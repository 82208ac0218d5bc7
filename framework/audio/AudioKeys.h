// The keys of the game's music and sounds. The names are also the row keys of the table "AudioTable", so
// they are spelled exactly as they stand here.
#pragma once

#include <cstdint>

#include "platform/engine/TypeName.h"

namespace Loomkit::Audio::Scripts {

/// A music track: one background track plays at a time.
enum class eMusicName : int32_t {
    None = 0,
    BG_Home = 1,  ///< the home screen, looping
    BG_Ingame = 2,
    BG_Gameplay = 3,  ///< the in-game screen, looping
};

/// A sound effect; every caller plays at volume 1.
enum class eSoundName : int32_t {
    None = 0,
    ButtonClick = 1,  ///< buttons with press feedback and the settings popup
    CollectCoin = 2,  ///< each coin arriving at its counter
    Lose = 3,
    SuccessReward = 4,   ///< rewards, boosters, upgrades
    MergeHighFruit = 5,  ///< a merge into a high fruit
    DailyReward = 6,
    FruitDrop = 7,         ///< a fruit's first contact after its drop
    FruitMerge = 8,        ///< every merge and removal
    CharacterTheme1 = 9,   ///< the voices of theme 0, one clip per fruit (index = fruit id - 1)
    CharacterTheme2 = 10,  ///< the voices of theme 1, the same way
};

}  // namespace Loomkit::Audio::Scripts

ORCHARD_ENUM_NAMES(Loomkit::Audio::Scripts::eMusicName, {Loomkit::Audio::Scripts::eMusicName::None, "None"},
                   {Loomkit::Audio::Scripts::eMusicName::BG_Home, "BG_Home"},
                   {Loomkit::Audio::Scripts::eMusicName::BG_Ingame, "BG_Ingame"},
                   {Loomkit::Audio::Scripts::eMusicName::BG_Gameplay, "BG_Gameplay"});

ORCHARD_ENUM_NAMES(Loomkit::Audio::Scripts::eSoundName, {Loomkit::Audio::Scripts::eSoundName::None, "None"},
                   {Loomkit::Audio::Scripts::eSoundName::ButtonClick, "ButtonClick"},
                   {Loomkit::Audio::Scripts::eSoundName::CollectCoin, "CollectCoin"},
                   {Loomkit::Audio::Scripts::eSoundName::Lose, "Lose"},
                   {Loomkit::Audio::Scripts::eSoundName::SuccessReward, "SuccessReward"},
                   {Loomkit::Audio::Scripts::eSoundName::MergeHighFruit, "MergeHighFruit"},
                   {Loomkit::Audio::Scripts::eSoundName::DailyReward, "DailyReward"},
                   {Loomkit::Audio::Scripts::eSoundName::FruitDrop, "FruitDrop"},
                   {Loomkit::Audio::Scripts::eSoundName::FruitMerge, "FruitMerge"},
                   {Loomkit::Audio::Scripts::eSoundName::CharacterTheme1, "CharacterTheme1"},
                   {Loomkit::Audio::Scripts::eSoundName::CharacterTheme2, "CharacterTheme2"});
