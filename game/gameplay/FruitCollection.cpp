/*
 * Turns a theme or background id into a sprite, a name or a count. A lookup loads its whole table
 * into a local, scans for the row by id, then reads a name from that row and, for pictures,
 * resolves it through SpriteRegistry. The helpers pass around pointers into that local table, so
 * nothing they return may outlive the call.
 */
#include "game/gameplay/FruitCollection.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"

namespace LoomkitSample::GamePlay {

namespace {

template <class T>
T LoadTable(const char* name) {
    T table;
    // A fresh T drops whatever a failed load may have left in table.
    if (!Resources::Load(name, table)) return T{};  // Resources logged why
    return table;
}

/// The sprite of a name; none for an empty name (a cell left empty).
SpritePtr SpriteOf(const std::string& name) {
    return name.empty() ? nullptr : SpriteRegistry::Find(name);
}

/// The first entry of theme `theme`, or nullptr.
const FruitInfor* FindTheme(const FruitCollection& table, int theme) {
    for (const FruitInfor& info : table.fruitInfors)
        if (info.Id == theme) return &info;
    // An unknown theme is not logged here, unlike a missing fruit in Cell.
    return nullptr;
}

/// The cell of fruit `index` (1-based) of a list, or nullptr with an error naming the list.
const std::string* Cell(const std::vector<std::string>& list, int index, int theme, const char* listName) {
    // Testing index >= 1 first keeps zero and negatives out of the size_t cast. Index 12 reads
    // list[11]; with 11 entries it is logged instead.
    if (index >= 1 && size_t(index) <= list.size()) return &list[size_t(index - 1)];
    Debug::LogError(std::string("FruitCollection: theme ") + std::to_string(theme) + " has no " + listName +
                    " entry for fruit " + std::to_string(index) + " (" + std::to_string(list.size()) +
                    " entries)");
    return nullptr;
}

const ThemeInfor* FindInfo(const std::vector<ThemeInfor>& list, int id) {
    for (const ThemeInfor& info : list)
        if (info.Id == id) return &info;
    return nullptr;
}

}  // namespace

FruitCollection FruitCollection::Load() {
    return LoadTable<FruitCollection>(ResourceName);
}

SpritePtr FruitCollection::GetFruitIcon(int theme, int index) {
    // Must stay a named local: info and name point into it until the result is built.
    const FruitCollection table = Load();
    const FruitInfor* info = FindTheme(table, theme);
    if (!info) return nullptr;
    const std::string* name = Cell(info->ListFruit, index, theme, "ListFruit");
    return name ? SpriteOf(*name) : nullptr;
}

std::string FruitCollection::GetFruitName(int theme, int index) {
    const FruitCollection table = Load();
    const FruitInfor* info = FindTheme(table, theme);
    if (!info) return "";
    const std::string* name = Cell(info->NameFruits, index, theme, "NameFruits");
    return name ? *name : std::string();
}

ThemeCollection ThemeCollection::Load() {
    return LoadTable<ThemeCollection>(ResourceName);
}

SpritePtr ThemeCollection::GetThemeImg(int id) {
    const ThemeCollection table = Load();
    const ThemeInfor* info = FindInfo(table.listTheme, id);
    return info ? SpriteOf(info->Img) : nullptr;
}

SpritePtr ThemeCollection::GetBGImg(int id) {
    const ThemeCollection table = Load();
    const ThemeInfor* info = FindInfo(table.listBG, id);
    return info ? SpriteOf(info->Img) : nullptr;
}

SpritePtr ThemeCollection::GetIcon(int id, bool isTheme) {
    const ThemeCollection table = Load();
    // Both branches are lvalues of one type, so FindInfo gets a reference into table, not a
    // temporary copy that would leave info dangling.
    const ThemeInfor* info = FindInfo(isTheme ? table.listTheme : table.listBG, id);
    return info ? SpriteOf(info->Icon) : nullptr;
}

int ThemeCollection::GetThemeCount() {
    // Counts rows, not distinct ids: ids 0, 0 and 5 give 3.
    return int(Load().listTheme.size());
}

int ThemeCollection::GetBGCount() {
    return int(Load().listBG.size());
}

}  // namespace LoomkitSample::GamePlay
