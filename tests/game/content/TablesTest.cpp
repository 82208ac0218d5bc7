// The art tables "SO/FruitCollection" and "SO/ThemeCollection": the shipped ones name every fruit,
// theme and background picture, lookups take the first match and find nothing for what the tables lack,
// each lookup reads the table anew, and a damaged or missing table logs and finds nothing.
#include "game/gameplay/FruitCollection.h"
#include "tests/game/content/ContentFixture.h"

namespace ContentTesting {
namespace {

using LoomkitSample::GamePlay::FruitCollection;
using LoomkitSample::GamePlay::ThemeCollection;

using TablesTest = ContentTest;

// A null sprite becomes the text "(none)", so a lookup that finds nothing fails a name comparison
// with a readable message instead of dereferencing null.
std::string NameOf(const SpritePtr& sprite) {
    return sprite ? sprite->name() : "(none)";
}

TEST_F(TablesTest, TheFruitTableNamesEveryFruitOfBothThemes) {
    // Themes count from 0, while the fruit ids in the inner loop run from 1 to 12.
    for (int theme = 0; theme < Art::ThemeCount; ++theme)
        for (int id = 1; id <= 12; ++id) {
            EXPECT_EQ(NameOf(FruitCollection::GetFruitIcon(theme, id)), Art::FruitSpriteName(theme, id));
            EXPECT_FALSE(FruitCollection::GetFruitName(theme, id).empty()) << theme << "/" << id;
        }
    // The loop only asks for names that are not empty. These fixed names pin the order, so a list
    // shifted by one entry fails at id 1 or 12.
    EXPECT_EQ(FruitCollection::GetFruitName(0, 1), "Cherry");
    EXPECT_EQ(FruitCollection::GetFruitName(0, 12), "Dragon Fruit");
    EXPECT_EQ(FruitCollection::GetFruitName(1, 12), "Golden Candy");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(TablesTest, TheThemeTableNamesThePicturesOfEveryThemeAndBackground) {
    EXPECT_EQ(ThemeCollection::GetThemeCount(), Art::ThemeCount);
    EXPECT_EQ(ThemeCollection::GetBGCount(), Art::BackgroundCount);
    for (int t = 0; t < Art::ThemeCount; ++t) {
        EXPECT_EQ(NameOf(ThemeCollection::GetThemeImg(t)), "Theme/" + std::to_string(t) + "/Img");
        // The flag picks the list that the index refers to: true gives a theme's icon, false a
        // background's.
        EXPECT_EQ(NameOf(ThemeCollection::GetIcon(t, true)), "Theme/" + std::to_string(t) + "/Icon");
    }
    for (int b = 0; b < Art::BackgroundCount; ++b) {
        EXPECT_EQ(NameOf(ThemeCollection::GetBGImg(b)), Art::BackgroundSpriteName(b));
        EXPECT_EQ(NameOf(ThemeCollection::GetIcon(b, false)), Art::BackgroundSpriteName(b) + "/Icon");
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(TablesTest, WhatTheTablesLackIsNone) {
    // A theme or background the tables do not list: nothing, quietly.
    EXPECT_EQ(FruitCollection::GetFruitIcon(7, 1), nullptr);
    // A name lookup that finds nothing gives the empty string, where the sprite lookups give null.
    // A negative theme is treated like one that is too high.
    EXPECT_EQ(FruitCollection::GetFruitName(7, 1), "");
    EXPECT_EQ(FruitCollection::GetFruitName(-1, 3), "");
    EXPECT_EQ(ThemeCollection::GetThemeImg(2), nullptr);
    EXPECT_EQ(ThemeCollection::GetBGImg(3), nullptr);
    EXPECT_EQ(ThemeCollection::GetIcon(5, true), nullptr);
    EXPECT_EQ(ThemeCollection::GetIcon(-1, false), nullptr);
    // This has to come before the loop below, which clears the log and then expects errors.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // A fruit index outside the theme's lists: nothing, with an error naming it.
    for (int index : {0, 13, -4}) {
        // Clearing in each round limits the count below to the errors of one index.
        log.Clear();
        EXPECT_EQ(FruitCollection::GetFruitIcon(0, index), nullptr) << index;
        EXPECT_EQ(FruitCollection::GetFruitName(1, index), "") << index;
        // Two lookups were made, one for the icon and one for the name, so index 13 must give
        // exactly two errors with "for fruit 13".
        EXPECT_EQ(log.Count(LogLevel::Error, "for fruit " + std::to_string(index)), 2) << index;
    }
}

class TemporaryTablesTest : public ContentTest {
protected:
    void SetUp() override {
        // The tests of this fixture write and delete table files, so the switch to temporary
        // assets follows the base set-up in each of them.
        ContentTest::SetUp();
        UseTemporaryAssets();
    }
};

TEST_F(TemporaryTablesTest, LookupsTakeTheFirstMatchAndReadTheTableEachTime) {
    // Both rows carry Id 3 but differ in their sprite and name, so the result tells which row was
    // used.
    WriteAsset("SO/FruitCollection.json", R"({"fruitInfors": [
        {"Id": 3, "ListFruit": ["Coin"], "NameFruits": ["first"]},
        {"Id": 3, "ListFruit": ["Bomb"], "NameFruits": ["second"]}]})");
    WriteAsset("SO/ThemeCollection.json", R"({"listTheme": [{"Id": 4, "Icon": "Coin", "Img": "Bomb"},
        {"Id": 4, "Icon": "Box", "Img": "Box"}], "listBG": []})");
    // Fruit id 1 reads the first entry of a row's lists, the one at position 0 in the JSON array.
    EXPECT_EQ(FruitCollection::GetFruitName(3, 1), "first");
    EXPECT_EQ(NameOf(FruitCollection::GetFruitIcon(3, 1)), "Coin");
    EXPECT_EQ(NameOf(ThemeCollection::GetThemeImg(4)), "Bomb");
    EXPECT_EQ(NameOf(ThemeCollection::GetIcon(4, true)), "Coin");
    // The count is the number of rows, not of different ids: both rows with Id 4 are counted.
    EXPECT_EQ(ThemeCollection::GetThemeCount(), 2);
    EXPECT_EQ(ThemeCollection::GetBGCount(), 0);

    // An edited table shows at the next lookup.
    WriteAsset("SO/FruitCollection.json",
               R"({"fruitInfors": [{"Id": 3, "ListFruit": ["Rail"], "NameFruits": ["edited"]}]})");
    // The theme and id are the same as before the rewrite, so a table kept from the earlier lookup
    // would still give "first".
    EXPECT_EQ(FruitCollection::GetFruitName(3, 1), "edited");
    EXPECT_EQ(NameOf(FruitCollection::GetFruitIcon(3, 1)), "Rail");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(TemporaryTablesTest, ADamagedOrMissingTableLogsAndFindsNothing) {
    struct Case {
        const char* label;
        const char* fruits;  // nullptr: no file
        const char* themes;
    };
    // The cases cover an absent file, JSON that breaks off, and well-formed JSON with a string or
    // a number where another type belongs.
    for (Case c : {Case{"missing", nullptr, nullptr}, Case{"not JSON", "{\"fruitInfors\": [", "{oops"},
                   Case{"wrong types", R"({"fruitInfors": [{"Id": "zero"}]})", R"({"listTheme": 5})"}}) {
        SCOPED_TRACE(c.label);
        // With an error code passed in, remove does not throw when the file system refuses, and an
        // already absent file is no problem.
        std::error_code ignored;
        fs::remove(_assets / "SO" / "FruitCollection.json", ignored);
        fs::remove(_assets / "SO" / "ThemeCollection.json", ignored);
        if (c.fruits) WriteAsset("SO/FruitCollection.json", c.fruits);
        if (c.themes) WriteAsset("SO/ThemeCollection.json", c.themes);
        // Cleared after the files are in place and before the first lookup, so the counts below
        // cover the lookups of this case alone.
        log.Clear();
        EXPECT_EQ(FruitCollection::GetFruitIcon(0, 1), nullptr);
        EXPECT_EQ(FruitCollection::GetFruitName(0, 1), "");
        // Even the row whose Id has the wrong type must not survive into the loaded table.
        EXPECT_TRUE(FruitCollection::Load().fruitInfors.empty());
        EXPECT_EQ(ThemeCollection::GetThemeImg(0), nullptr);
        EXPECT_EQ(ThemeCollection::GetBGImg(0), nullptr);
        EXPECT_EQ(ThemeCollection::GetIcon(0, true), nullptr);
        EXPECT_EQ(ThemeCollection::GetThemeCount(), 0);
        EXPECT_EQ(ThemeCollection::GetBGCount(), 0);
        // Three calls above read the fruit table and five read the theme table. Each must log
        // anew, and the lower bounds leave room for a failure that logs more than one line.
        EXPECT_GE(log.Count(LogLevel::Error, "SO/FruitCollection"), 3);
        EXPECT_GE(log.Count(LogLevel::Error, "SO/ThemeCollection"), 5);
    }
}

}  // namespace
}  // namespace ContentTesting
