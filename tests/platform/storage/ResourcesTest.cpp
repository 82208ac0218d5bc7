/*
 * Exercises name-based loading of JSON tables and text files against real files in a temporary
 * folder. Each test starts with a freshly written assets folder installed as the static root of
 * Resources, and the root is cleared again afterwards, so the tests do not depend on each other.
 * The two records mirror the JSON written there, and the typed load fills them through their
 * ORCHARD_JSON_RECORD declarations. The log capture lets a test check what was reported as well as
 * what was returned.
 */
#include "platform/storage/Resources.h"
#include "tests/platform/storage/StorageFixture.h"

namespace {

// The numbers are what the tables store: "type":1 reads back as Coin, while the string "Coin" is
// rejected as a mismatch.
enum class ItemResourceType { None = 0, Coin = 1, Diamond = 2 };

struct ItemResourceInfo {
    ItemResourceType type = ItemResourceType::None;
    std::string icon;
};
ORCHARD_JSON_RECORD(ItemResourceInfo, type, icon)

struct ItemResourceTable {
    std::vector<ItemResourceInfo> listItemResource;
};
ORCHARD_JSON_RECORD(ItemResourceTable, listItemResource)

/// An assets folder of its own with a few tables; a file outside it that no name may reach.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty path means mkdtemp failed; going on would create "assets" relative to the
        // working directory.
        ASSERT_FALSE(_temp.Path().empty());
        fs::create_directories(Assets() / "SO");
        WriteRaw(Assets() / "ItemResourceData.json",
                 R"({"listItemResource":[{"type":1,"icon":"coin"},{"type":2,"icon":"diamond"}]})");
        WriteRaw(Assets() / "SO" / "FruitCollection.json", R"({"fruits":[1,2,3]})");
        WriteRaw(Assets() / "notes.txt", "plain text\n");
        // This file really exists beside the assets folder, so a refused "../secret" cannot be
        // confused with a file that is merely missing.
        WriteRaw(_temp.Path() / "secret.json", R"({"secret":true})");
        Resources::SetRoot(Assets());
    }
    // The root is static and outlives the fixture, so it is cleared before _temp deletes the
    // folder it points to.
    void TearDown() override { Resources::SetRoot({}); }
    fs::path Assets() const { return _temp.Path() / "assets"; }

    TempFolder _temp;
    LogCapture log;
};

}  // namespace

TEST_F(ResourcesTest, TablesAreFoundByNameIncludingSubfolders) {
    std::optional<Json> items = Resources::LoadJson("ItemResourceData");
    ASSERT_TRUE(items);
    EXPECT_EQ((*items)["listItemResource"][1]["icon"], "diamond");
    std::optional<Json> fruits = Resources::LoadJson("SO/FruitCollection");
    ASSERT_TRUE(fruits);
    EXPECT_EQ((*fruits)["fruits"].size(), 3u);
    EXPECT_EQ(Resources::PathOf("SO/FruitCollection", ".json"), Assets() / "SO" / "FruitCollection.json");
    EXPECT_EQ(Resources::LoadText("notes", ".txt"), "plain text\n");
    // The extension works with or without its leading dot.
    EXPECT_EQ(Resources::LoadText("notes", "txt"), "plain text\n");
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(ResourcesTest, TypedLoadReadsTheRecord) {
    ItemResourceTable table;
    ASSERT_TRUE(Resources::Load("ItemResourceData", table));
    ASSERT_EQ(table.listItemResource.size(), 2u);
    EXPECT_EQ(table.listItemResource[0].type, ItemResourceType::Coin);
    EXPECT_EQ(table.listItemResource[1].icon, "diamond");
}

TEST_F(ResourcesTest, MissingDamagedOrMismatchedTablesLogAndGiveNothing) {
    // Three different failures: Broken never closes its array and does not parse, List parses but
    // is no object, and Mismatch is an object whose enum is a string.
    WriteRaw(Assets() / "Broken.json", R"({"listItemResource":[)");
    WriteRaw(Assets() / "List.json", "[1,2]");
    WriteRaw(Assets() / "Mismatch.json", R"({"listItemResource":[{"type":"Coin"}]})");
    struct Case {
        const char* name;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"Missing", "Resources: could not load 'Missing': "},
        {"SO/Missing", "No such file or directory"},
        {"Broken", "Resources: the table 'Broken' is damaged: "},
        {"List", "Resources: the table 'List' is damaged: expected a JSON object, got array"},
        {"Mismatch", "Resources: the table 'Mismatch' does not fit its record: listItemResource[0].type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // The target starts with one entry, so the checks below show that a failed load leaves the
        // caller's record untouched.
        ItemResourceTable table{{{ItemResourceType::Diamond, "kept"}}};
        EXPECT_FALSE(Resources::Load(c.name, table));
        ASSERT_EQ(table.listItemResource.size(), 1u);
        EXPECT_EQ(table.listItemResource[0].icon, "kept");
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, c.error), 1) << log.Lines(LogLevel::Error).at(0);
    }
}

TEST_F(ResourcesTest, NamesThatLeaveTheAssetsFolderAreRefused) {
    const std::vector<std::string> bad = {
        "../secret",
        "SO/../../secret",
        "/tmp/secret",
        "",
        "SO//FruitCollection",
        "SO/",
        "./ItemResourceData",
        "SO\\FruitCollection",
        std::string("Item\0x", 6),
        "..",
    };
    for (const std::string& name : bad) {
        SCOPED_TRACE(name);
        log.Clear();
        EXPECT_FALSE(Resources::IsValidName(name));
        EXPECT_FALSE(Resources::LoadJson(name));
        EXPECT_FALSE(Resources::LoadText(name, ".json"));
        EXPECT_FALSE(Resources::PathOf(name, ".json"));
        // One refusal each from LoadJson, LoadText and PathOf; IsValidName only answers.
        EXPECT_EQ(log.Count(LogLevel::Error, "Resources: refused the name"), 3);
    }
    // The name is valid here, so the extension alone makes each load fail.
    for (const char* extension : {"", ".", "/json", "../json", "j.son"}) {
        SCOPED_TRACE(extension);
        EXPECT_FALSE(Resources::LoadText("ItemResourceData", extension));
    }
}

TEST_F(ResourcesTest, TheDefaultRootComesFromTheEnvironment) {
    {
        ScopedEnv env("ORCHARD_ASSETS", Assets().string());
        Resources::SetRoot({});
        EXPECT_EQ(Resources::Root(), Assets());
        EXPECT_TRUE(Resources::LoadJson("ItemResourceData"));
    }
    // No SetRoot follows this change, so Root() has to look at the environment when it is called.
    ScopedEnv unset("ORCHARD_ASSETS", std::nullopt);
    EXPECT_EQ(Resources::Root(), fs::path("assets"));
}
