// Where the pool's keys and templates come from: the key names, the table "PoolingTable" read on a key's
// first use, the optional pool asset, and what bad rows, missing tables and wrong variant indexes give.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Find.h"
#include "tests/framework/pool/PoolFixture.h"

namespace pooltest {
namespace {

// A key exists in two written forms: table rows hold its name, pool asset rows its number.
// Reordering the enum therefore changes what stored asset rows mean, and renaming a key breaks its
// table row.
TEST(PoolKeyTest, KeysHaveTheValuesAndNamesTheTableRowsUse) {
    // The position in this list is the expected number: "None" is 0, "Fruit1" is 9, "Coin" is 27
    // and "ItemSkinShop", the last, is 31. A new key needs its name here at the same position as
    // its value.
    const std::vector<std::string> names{"None",
                                         "ItemRewardUIShow",
                                         "ItemShowUIIcon",
                                         "ItemShowSpriteIcon",
                                         "ToastDisplayItem",
                                         "CoinHome",
                                         "StarFlyHome",
                                         "ToastDisplayItem2",
                                         "ItemFruitShop",
                                         "Fruit1",
                                         "Fruit2",
                                         "Fruit3",
                                         "Fruit4",
                                         "Fruit5",
                                         "Fruit6",
                                         "Fruit7",
                                         "Fruit8",
                                         "Fruit9",
                                         "Fruit10",
                                         "Fruit11",
                                         "Fruit12",
                                         "ItemBGShop",
                                         "ItemMascotShop",
                                         "Target",
                                         "VfxFruit",
                                         "VfxRemove",
                                         "NotificationLabel",
                                         "Coin",
                                         "VfxCollectCoin",
                                         "Combo",
                                         "CoinHighFruitVfx",
                                         "ItemSkinShop"};
    // The loop walks the names only, so a key added to the enum but not to the list would go
    // unnoticed without this comparison of sizes.
    ASSERT_EQ(EnumValues<ePoolKey>().size(), names.size());
    for (size_t value = 0; value < names.size(); ++value) {
        SCOPED_TRACE(names[value]);
        const auto key = static_cast<ePoolKey>(value);
        EXPECT_EQ(EnumName(key), names[value]);
        // For "None" the starting value already equals the expected one, so there only the
        // returned bool shows that the parse worked.
        ePoolKey parsed = ePoolKey::None;
        ASSERT_TRUE(EnumParse(names[value], parsed));
        EXPECT_EQ(parsed, key);
    }
}

// A plain TEST without the fixture, so no temporary assets folder is set up and the table comes
// from the regular resource root.
TEST(PoolTableAssetTest, TheShippedTableIsReadableAndNamesKnownKeysOnce) {
    PoolingTable table;
    ASSERT_TRUE(Resources::Load(PoolingTable::ResourceName, table));
    std::set<std::string> seen;
    for (const PoolSerializer& row : table.Serializers) {
        ePoolKey key = ePoolKey::None;
        // "None" is a valid enum name and parses, so it has to be ruled out separately.
        EXPECT_TRUE(EnumParse(row.key, key) && key != ePoolKey::None) << row.key;
        // The insert reports false for a name already in the set. A repeated row would go unused
        // as long as the earlier row of its key is usable.
        EXPECT_TRUE(seen.insert(row.key).second) << row.key << " is listed twice";
    }
}

using PoolingTableTest = PoolTest;

TEST_F(PoolingTableTest, AKeyIsRegisteredFromTheTableOnItsFirstUseWithNothingPrewarmed) {
    // This replaces the table from SetUp and comes before the key's first use, which is when the
    // table is read. "Banana" is no pool key, and its row must be passed over without an error.
    // The two Coin rows build different labels, "coin" and "A", so the label tells which row was
    // taken.
    WriteTable(R"({"Serializers": [
        {"key": "Banana", "ItemPooling": {"resourcePaths": ["Pool/FruitB"]}},
        {"key": "Coin", "ItemPooling": {"resourcePaths": ["Pool/Coin"]}},
        {"key": "Coin", "ItemPooling": {"resourcePaths": ["Pool/FruitA"]}}
    ]})");
    PoolingManager* pool = MakeManager({}, Vector3{3, 3, 0});
    // Building the manager registers no key and makes no holder; both wait for the first
    // retrieval.
    EXPECT_FALSE(pool->IsRegistered(ePoolKey::Coin));
    EXPECT_EQ(pool->transform()->childCount(), 0);

    BasePooling* coin = pool->GetObject(ePoolKey::Coin);
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(pool->IsRegistered(ePoolKey::Coin));
    EXPECT_EQ(pool->VariantCount(ePoolKey::Coin), 1);
    EXPECT_EQ(AsTest(coin)->label, "coin");  // the first row of the key wins
    Transform* holder = pool->Holder(ePoolKey::Coin);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "CoinParent");
    EXPECT_EQ(holder->parent(), pool->transform());
    // The manager stands at (3, 3, 0), yet the holder sits at the world origin, so its local
    // position has to make up for its parent's.
    EXPECT_EQ(holder->position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(coin->transform()->parent(), holder);
    EXPECT_EQ(coin->poolName, ePoolKey::Coin);
    EXPECT_EQ(coin->poolNameString, "Coin");
    EXPECT_EQ(coin->index, 0);
    EXPECT_EQ(coin->parrentTrans.get(), holder);
    EXPECT_EQ(pool->Objects(ePoolKey::Coin), (std::vector<BasePooling*>{coin}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PoolingTableTest, BadRowsAndTablesGiveNothingWithAnError) {
    struct Case {
        const char* what;
        const char* table;  // nullptr: no table file at all
        bool gives;         // whether Coin still gives an object (from a later row)
        // One fragment per expected error, in the order they are logged; the number of errors must
        // match exactly.
        std::vector<std::string> errors;
    };
    // A row is taken whole or not at all: in the first case "Pool/Coin" exists, but "Pool/Gone"
    // beside it discards the row. When no usable row is left, a second error follows for the key
    // itself, so the second case expects two. The last case fails because a table row names its
    // key as text, not as the number 27.
    const std::vector<Case> cases{
        {"a row naming a missing template is skipped for a later row",
         R"({"Serializers": [{"key": "Coin", "ItemPooling": {"resourcePaths": ["Pool/Coin", "Pool/Gone"]}},
                             {"key": "Coin", "ItemPooling": {"resourcePaths": ["Pool/Coin"]}}]})",
         true,
         {"PoolingManager: the row of Coin in \"PoolingTable\" names the missing template 'Pool/Gone'; the "
          "row "
          "is skipped"}},
        {"the only row names a missing template",
         R"({"Serializers": [{"key": "Coin", "ItemPooling": {"resourcePaths": ["Pool/Gone"]}}]})",
         false,
         {"PoolingManager: the row of Coin in \"PoolingTable\" names the missing template 'Pool/Gone'; the "
          "row "
          "is skipped",
          "PoolingManager: the pool key Coin is listed neither in the pool asset nor in \"PoolingTable\"; it "
          "cannot be used"}},
        {"the key is not listed",
         R"({"Serializers": []})",
         false,
         {"PoolingManager: the pool key Coin is listed neither in the pool asset nor in \"PoolingTable\"; it "
          "cannot be used"}},
        {"the table is damaged",
         R"({"Serializers": [)",
         false,
         {"Resources: the table 'PoolingTable'", "Coin"}},
        {"the table is missing", nullptr, false, {"Resources: could not load 'PoolingTable'", "Coin"}},
        {"the row does not fit the record",
         R"({"Serializers": [{"key": 27}]})",
         false,
         {"does not fit its record", "Coin"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A key stays registered with its manager, so each case restarts the engine and builds a
        // new manager that has to read the new table.
        Engine::Shutdown();
        Engine::Init({});
        RegisterTemplates();
        // SetUp and the earlier cases have left a table in the folder, so the case without one
        // must delete the file.
        if (c.table)
            WriteTable(c.table);
        else
            RemoveTable();
        PoolingManager* pool = MakeManager();
        // Drops whatever set-up logged, so that the errors counted below come from the retrieval.
        log.Clear();
        BasePooling* coin = pool->GetObject(ePoolKey::Coin);
        EXPECT_EQ(coin != nullptr, c.gives);
        EXPECT_EQ(pool->IsRegistered(ePoolKey::Coin), c.gives);
        const std::vector<std::string> errors = log.Lines(LogLevel::Error);
        // Stops the test on a mismatch, since the loop below uses the same index for both lists.
        ASSERT_EQ(errors.size(), c.errors.size());
        for (size_t i = 0; i < errors.size(); ++i)
            EXPECT_NE(errors[i].find(c.errors[i]), std::string::npos) << errors[i];
    }
}

// An empty template list still counts as a listed key: it is registered with 0 variants, unlike an
// unlisted key, which stays unregistered and logs an error. A registered key can therefore still
// give null.
TEST_F(PoolingTableTest, ARowWithoutTemplatesGivesNothingQuietly) {
    WriteTable(R"({"Serializers": [{"key": "Coin", "ItemPooling": {"resourcePaths": []}}]})");
    PoolingManager* pool = MakeManager();
    EXPECT_EQ(pool->GetObject(ePoolKey::Coin), nullptr);
    EXPECT_TRUE(pool->IsRegistered(ePoolKey::Coin));
    EXPECT_EQ(pool->VariantCount(ePoolKey::Coin), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PoolingTableTest, ATemplateWithoutAPooledComponentGivesNothing) {
    WriteTable(R"({"Serializers": [{"key": "Coin", "ItemPooling": {"resourcePaths": ["Pool/Plain"]}}]})");
    PoolingManager* pool = MakeManager();
    EXPECT_EQ(pool->GetObject(ePoolKey::Coin), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "'Pool/Plain' of Coin has no pooled component"), 1);
    // Destroyed objects go away at the flush, so the search for a leftover copy has to come after
    // it.
    Engine::FlushDestroys();
    EXPECT_EQ(GameObject::Find("Pool/Plain(Clone)"), nullptr);
    EXPECT_TRUE(pool->Objects(ePoolKey::Coin).empty());
}

TEST_F(PoolingTableTest, AVariantIndexOutOfRangeGivesNothing) {
    PoolingManager* pool = MakeManager();
    // With two variants, 0 and 1 are valid and 2 is the first index too high. Since -1 asks for a
    // random variant, -2 is the first one too low. The two extremes catch index arithmetic that
    // would overflow.
    for (int index : {2, 3, -2, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(index);
        log.Clear();
        EXPECT_EQ(pool->GetObject(ePoolKey::Fruit1, nullptr, index), nullptr);
        EXPECT_EQ(log.Lines(LogLevel::Error),
                  (std::vector<std::string>{"PoolingManager: variant " + std::to_string(index) +
                                            " of Fruit1 is out of range (2 variants); nothing is taken"}));
    }
    // The failed calls registered the key, as the "2 variants" in the message shows, but made no
    // object.
    EXPECT_TRUE(pool->Objects(ePoolKey::Fruit1).empty());

    // -1 draws the variant at random, over every variant.
    std::set<std::string> drawn;
    // Nothing is given back, so each round adds a new object. If both variants are equally likely,
    // 40 draws all landing on one have a chance of 2 in 2^40, so the check below practically never
    // fails by luck.
    for (int i = 0; i < 40; ++i) {
        BasePooling* fruit = pool->GetObject(ePoolKey::Fruit1, nullptr, -1);
        ASSERT_NE(fruit, nullptr);
        drawn.insert(AsTest(fruit)->label);
        // The object must carry the variant actually drawn, not the -1 asked for, because its
        // index picks the queue it returns to.
        EXPECT_EQ(AsTest(fruit)->label, fruit->index == 0 ? "A" : "B");
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"A", "B"}));
}

TEST_F(PoolingTableTest, AnObjectNamingAMissingVariantIsNotPooled) {
    PoolingManager* pool = MakeManager();
    BasePooling* fruit = pool->GetObject(ePoolKey::Fruit1, nullptr, 1);
    ASSERT_NE(fruit, nullptr);
    // The index is read again when the object is given back, so a change made while it is in use
    // counts.
    fruit->index = 7;
    log.Clear();
    fruit->Disable();
    EXPECT_FALSE(fruit->IsInPool());
    EXPECT_EQ(log.Count(LogLevel::Error, "names variant 7 of Fruit1, which has 2; it is not pooled"), 1);
    // The bad index is neither clamped to 1 nor replaced by 0: the object lands in no queue and
    // will not be handed out again.
    EXPECT_TRUE(pool->IdleQueue(ePoolKey::Fruit1, 0).empty());
    EXPECT_TRUE(pool->IdleQueue(ePoolKey::Fruit1, 1).empty());
}

// On return the key is worked out from poolNameString, and poolName is then overwritten to match.
// Here the text "Coin" beats the value Combo: the object joins Coin's queue, and Combo is not even
// looked up.
TEST_F(PoolingTableTest, TheKeyTextOfAnObjectWinsOverItsKeyValue) {
    PoolingManager* pool = MakeManager();
    BasePooling* coin = pool->GetObject(ePoolKey::Coin);
    coin->poolName = ePoolKey::Combo;  // disagrees with its text "Coin"
    coin->Disable();
    EXPECT_EQ(coin->poolName, ePoolKey::Coin);
    EXPECT_EQ(pool->IdleQueue(ePoolKey::Coin, 0), (std::vector<BasePooling*>{coin}));
    EXPECT_FALSE(pool->IsRegistered(ePoolKey::Combo));
}

TEST_F(PoolingTableTest, AnAssetRowNamingAMissingTemplateIsSkippedForTheNextRowOfItsKey) {
    PoolAsset asset;
    asset.poolAsset = {
        {ePoolKey::Coin, {"Pool/Gone"}, 4},
        {ePoolKey::Coin, {"Pool/FruitA"}, 2},
        {ePoolKey::Target, {"Pool/Gone"}, 1},
    };
    // Prewarming runs before MakeManager returns, so the row errors are already in the log.
    PoolingManager* pool = MakeManager(asset);
    EXPECT_EQ(log.Count(LogLevel::Error, "the pool asset row of Coin names the missing template 'Pool/Gone'"),
              1);
    EXPECT_EQ(log.Count(LogLevel::Error, "the pool asset row of Target names the missing template"), 1);
    std::vector<BasePooling*> idle = pool->IdleQueue(ePoolKey::Coin, 0);
    // The amount comes from the row that is used: 2, not the skipped row's 4 or the sum of 6. The
    // label "A" also shows that the asset row takes precedence over the table, whose Coin row
    // would give "coin".
    ASSERT_EQ(idle.size(), 2u);
    EXPECT_EQ(AsTest(idle[0])->label, "A");
    // A key whose every asset row was skipped is looked up in the table, which does not list Target.
    EXPECT_FALSE(pool->IsRegistered(ePoolKey::Target));
    // Only this retrieval consults the table; the IsRegistered call before it logs nothing, which
    // is why the error is counted once.
    EXPECT_EQ(pool->GetObject(ePoolKey::Target), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "the pool key Target is listed neither"), 1);
}

// In JSON an asset row gives its key by number and its templates under "ListPooling", unlike the
// table's "key" text and "resourcePaths".
TEST_F(PoolingTableTest, TheAssetRowsReadFromJson) {
    PoolAsset asset;
    std::string error;
    ASSERT_TRUE(TryFromJson(Json::parse(R"({"poolAsset": [{"key": 27, "ListPooling": ["Pool/Coin"]}]})"),
                            asset, error))
        << error;
    ASSERT_EQ(asset.poolAsset.size(), 1u);
    EXPECT_EQ(asset.poolAsset[0].key, ePoolKey::Coin);
    EXPECT_EQ(asset.poolAsset[0].amount, 10);  // the default amount
    PoolingManager* pool = MakeManager(asset);
    // The amount left out of the JSON takes full effect: ten objects lie idle before anything is
    // retrieved.
    EXPECT_EQ(pool->IdleQueue(ePoolKey::Coin, 0).size(), 10u);
}

}  // namespace
}  // namespace pooltest
