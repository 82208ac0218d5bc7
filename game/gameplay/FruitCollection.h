// The two art tables of the board, read from the assets by name on every access (nothing is cached, so an
// edited table shows at the next lookup):
//   "SO/FruitCollection"  per theme, the fruit sprites and names indexed by fruit id - 1;
//   "SO/ThemeCollection"  the themes' and backgrounds' picker icons and scene pictures.
// Sprites are named as SpriteRegistry names them. A missing or damaged table logs an error and every
// lookup then finds nothing. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/storage/Json.h"

namespace LoomkitSample::GamePlay {

/// The fruits of one theme.
struct FruitInfor {
    int32_t Id = 0;                       ///< the theme id
    std::vector<std::string> ListFruit;   ///< sprite names, index fruit id - 1
    std::vector<std::string> NameFruits;  ///< display names, index fruit id - 1
};

class FruitCollection {
public:
    /// The name the table is loaded by.
    static constexpr const char* ResourceName = "SO/FruitCollection";

    std::vector<FruitInfor> fruitInfors;

    /// Reads the table; a missing or damaged one logs an error and gives an empty table.
    static FruitCollection Load();
    /// The sprite of fruit `index` (1..12) of the first entry of theme `theme`; none when no entry matches
    /// or the entry has no such fruit (logged), or the sprite is not registered (logged by the registry).
    static SpritePtr GetFruitIcon(int theme, int index);
    /// The name of fruit `index` of the first entry of theme `theme`; "" when no entry matches or the entry
    /// has no such fruit (logged).
    static std::string GetFruitName(int theme, int index);
};

/// The picker icon and the scene picture of a theme or a background.
struct ThemeInfor {
    int32_t Id = 0;
    std::string Icon;  ///< sprite name for pickers
    std::string Img;   ///< sprite name for the scene
};

class ThemeCollection {
public:
    /// The name the table is loaded by.
    static constexpr const char* ResourceName = "SO/ThemeCollection";

    std::vector<ThemeInfor> listTheme;
    std::vector<ThemeInfor> listBG;

    /// Reads the table; a missing or damaged one logs an error and gives an empty table.
    static ThemeCollection Load();
    /// The scene picture of the first theme with that id; none when there is no such theme.
    static SpritePtr GetThemeImg(int id);
    /// The scene picture of the first background with that id; none when there is no such background.
    static SpritePtr GetBGImg(int id);
    /// The picker icon of the first theme (isTheme) or background with that id; none when there is none.
    static SpritePtr GetIcon(int id, bool isTheme);
    /// How many themes the table lists.
    static int GetThemeCount();
    /// How many backgrounds the table lists.
    static int GetBGCount();
};

ORCHARD_JSON_RECORD(FruitInfor, Id, ListFruit, NameFruits)
ORCHARD_JSON_RECORD(FruitCollection, fruitInfors)
ORCHARD_JSON_RECORD(ThemeInfor, Id, Icon, Img)
ORCHARD_JSON_RECORD(ThemeCollection, listTheme, listBG)

}  // namespace LoomkitSample::GamePlay
