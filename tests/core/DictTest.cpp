// The storable map: its map operations and errors, and its stored form {"list":[{"key":..,"value":..}]}
// with the before-save and after-load steps.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/utils/Dict.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/storage/Json.h"

namespace DictTests {

// Saved records hold the number (Hint is stored as 7), while error texts use the name registered
// below, so a change to either one breaks different checks.
enum class Item { None = 0, Coin = 1, Erase = 6, Hint = 7 };

// The defaults show up in the expected text: Booster{} is saved as {"amount":1,"unlocked":false}.
struct Booster {
    int amount = 1;
    bool unlocked = false;
    bool operator==(const Booster&) const = default;
};
ORCHARD_JSON_RECORD(Booster, amount, unlocked)

struct LevelKey {
    int level = 0;
    int gameMode = 0;
    // Key equality and the hash below use the same two fields, so equal keys get equal hashes, as
    // a hashed lookup requires.
    bool operator==(const LevelKey&) const = default;
};
ORCHARD_JSON_RECORD(LevelKey, level, gameMode)

}  // namespace DictTests

ORCHARD_ENUM_NAMES(DictTests::Item, {DictTests::Item::None, "None"}, {DictTests::Item::Coin, "Coin"},
                   {DictTests::Item::Erase, "Erase"}, {DictTests::Item::Hint, "Hint"});

// This specialisation has to come before the first use of a Dict keyed by LevelKey, since the
// language forbids specialising a template after it has been instantiated.
template <>
struct std::hash<DictTests::LevelKey> {
    std::size_t operator()(const DictTests::LevelKey& k) const noexcept {
        // Multiplying by 31 makes the order of the fields count. Where std::hash<int> returns the
        // number itself, {3, 1} gives 94 and {3, 2} gives 95. {1, 32} and {2, 1} then both give
        // 63, and equality tells them apart.
        return std::hash<int>()(k.level) * 31 + std::hash<int>()(k.gameMode);
    }
};

namespace {

using DictTests::Booster;
using DictTests::Item;
using DictTests::LevelKey;
using Loomkit::Assistants::DictionarySerialize::Dict;
using Loomkit::Assistants::DictionarySerialize::SerialKVPair;
using IntDict = Dict<int, int>;

std::vector<int> KeysOf(const IntDict& d) {
    return d.Keys();
}

// Reads the saved records and not the live map, so the result reflects the last save step, not
// later adds or removes.
std::vector<int> StoredKeys(const IntDict& d) {
    std::vector<int> keys;
    for (const auto& record : d.SerializedList())
        keys.push_back(record.key);
    return keys;
}

IntDict Parse(const std::string& text) {
    IntDict d;
    std::string error;
    // EXPECT is used because the ASSERT macros need a function that returns void. After a failed
    // read the test is marked as failed but goes on with the returned map.
    EXPECT_TRUE(TryFromJsonText(text, d, error)) << error;
    return d;
}

}  // namespace

TEST(DictTest, MapOperationsWorkOnTheRunTimeMapInInsertionOrder) {
    IntDict d;
    EXPECT_EQ(d.Count(), 0);
    EXPECT_FALSE(d.IsReadOnly());
    d.Add(5, 50);
    d.Add({2, 20});
    // Both setters insert when the key is absent, which is why 9 and 1 follow 5 and 2 in the order
    // below.
    d.Item(9, 90);
    d.SetElementAtKey(1, 10);
    EXPECT_EQ(KeysOf(d), (std::vector<int>{5, 2, 9, 1}));
    EXPECT_EQ(d.Values(), (std::vector<int>{50, 20, 90, 10}));

    d.Item(2, 21);  // replacing keeps the entry's place
    d[9] += 1;      // a present entry can be changed in place
    EXPECT_EQ(d.GetElementAtKey(2), 21);
    EXPECT_EQ(d.Item(9), 91);
    EXPECT_EQ(KeysOf(d), (std::vector<int>{5, 2, 9, 1}));

    int out = -1;
    EXPECT_TRUE(d.TryGetValue(5, out));
    EXPECT_EQ(out, 50);
    // out still holds 50 from the hit above, so the 0 checked next was written by the miss.
    EXPECT_FALSE(d.TryGetValue(4, out));
    EXPECT_EQ(out, 0) << "a missed lookup leaves the default";

    EXPECT_TRUE(d.ContainsKey(1));
    EXPECT_TRUE(d.Contains(std::pair{1, 10}));
    // A pair matches when both key and value agree: key 1 is present, but with 10.
    EXPECT_FALSE(d.Contains(std::pair{1, 11}));
    // A bare value is looked up among the values: 91 belongs to key 9 and is no key itself.
    EXPECT_TRUE(d.Contains(91));
    EXPECT_FALSE(d.Contains(11));

    EXPECT_TRUE(d.Remove(5));
    EXPECT_FALSE(d.Remove(5));
    d.Add(5, 55);  // a key added again goes to the end
    EXPECT_EQ(KeysOf(d), (std::vector<int>{2, 9, 1, 5}));

    std::vector<std::pair<int, int>> seen;
    for (const auto& [k, v] : d)
        seen.emplace_back(k, v);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{2, 21}, {9, 91}, {1, 10}, {5, 55}}));

    d.Clear();
    EXPECT_EQ(d.Count(), 0);
    EXPECT_FALSE(d.ContainsKey(2));
}

TEST(DictTest, RemovingAPairRemovesItsKeyWhateverTheValue) {
    IntDict d;
    d.Add(3, 30);
    // The value 999 differs from the stored 30 and is ignored here, unlike in Contains with a
    // pair.
    EXPECT_TRUE(d.Remove(std::pair{3, 999}));
    EXPECT_FALSE(d.ContainsKey(3));
    EXPECT_FALSE(d.Remove(std::pair{3, 30}));
}

TEST(DictTest, AddingAPresentKeyKeepsTheEntryAndLogsTheKeysText) {
    // The capture has to exist before the refused adds, because their log lines are compared at
    // the end.
    LogCapture log;
    Dict<Item, int> byItem;
    byItem.Add(Item::Erase, 1);
    byItem.Add(Item::Erase, 2);
    // The pair form of Add is refused in the same way and accounts for the second Erase line.
    byItem.Add({Item::Erase, 3});
    EXPECT_EQ(byItem[Item::Erase], 1);
    EXPECT_EQ(byItem.Count(), 1);

    IntDict byNumber;
    byNumber.Add(-42, 1);
    byNumber.Add(-42, 2);
    EXPECT_EQ(byNumber[-42], 1);

    Dict<std::string, int> byText;
    byText.Add("apple", 1);
    byText.Add("apple", 2);

    // Four refused adds give four lines in call order. The first add of a key logs nothing, or the
    // exact comparison would fail.
    EXPECT_EQ(log.Lines(LogLevel::Error), (std::vector<std::string>{
                                              "The dictionary already contains the key Erase",
                                              "The dictionary already contains the key Erase",
                                              "The dictionary already contains the key -42",
                                              "The dictionary already contains the key apple",
                                          }));
}

TEST(DictTest, MissingKeysEmptyMapsAndBadCopyTargetsFailWithTheirErrors) {
    IntDict d;
    // Reading through a const reference picks the const operator[], so both versions are checked
    // for the error.
    const IntDict& constD = d;
    EXPECT_THROW(d.GetRandomElement(), std::out_of_range);
    // A try block is used because EXPECT_THROW checks the type but gives no access to the message
    // text.
    try {
        (void)d[7];
        ADD_FAILURE() << "no error for a missing key";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "The given key '7' was not present in the dictionary.");
    }
    EXPECT_THROW((void)constD[7], std::out_of_range);
    EXPECT_THROW((void)d.GetElementAtKey(7), std::out_of_range);
    EXPECT_EQ(d.Count(), 0) << "a failed read adds nothing";

    Dict<Item, int> byItem;
    try {
        (void)byItem.Item(Item::Hint);
        ADD_FAILURE() << "no error for a missing key";
    } catch (const std::out_of_range& e) {
        // An enum key appears by its registered name, not as the number 7.
        EXPECT_STREQ(e.what(), "The given key 'Hint' was not present in the dictionary.");
    }

    d.Add(1, 10);
    d.Add(2, 20);
    // Three slots for two entries: index 1 fits exactly, and index 2 is inside the target but
    // leaves one slot. That is a different error from the indexes -1 and 4, which lie outside it.
    std::vector<std::pair<int, int>> target(3, {0, 0});
    EXPECT_THROW(d.CopyTo(target, -1), std::out_of_range);
    EXPECT_THROW(d.CopyTo(target, 4), std::out_of_range);
    EXPECT_THROW(d.CopyTo(target, 2), std::invalid_argument);
    EXPECT_EQ(target, (std::vector<std::pair<int, int>>(3, {0, 0}))) << "a refused copy writes nothing";
    d.CopyTo(target, 1);
    EXPECT_EQ(target, (std::vector<std::pair<int, int>>{{0, 0}, {1, 10}, {2, 20}}));
}

TEST(DictTest, ChangingTheKeysWhileEnumeratingFailsInsteadOfReadingFreedEntries) {
    IntDict d;
    for (int i = 0; i < 4; ++i)
        d.Add(i, i);
    // The first Remove succeeds and the walk then throws before a second one, so 4 entries become
    // 3.
    EXPECT_THROW(
        {
            for (const auto& entry : d)
                d.Remove(entry.first);
        },
        std::logic_error);
    EXPECT_EQ(d.Count(), 3) << "the first removal happened, then the walk stopped";

    EXPECT_THROW(
        {
            for (const auto& entry : d)
                d.Add(entry.first + 100, 0);
        },
        std::logic_error);

    // Replacing values of present keys is no change of the key set.
    for (auto& entry : d)
        d.Item(entry.first, entry.second + 1);
    // Dereferencing the end position throws too, so it can be tested without undefined behaviour.
    EXPECT_THROW((void)*d.end(), std::out_of_range);
}

TEST(DictTest, RandomElementIsTheEntryAtTheEnginesDrawnPosition) {
    IntDict d;
    for (int k : {40, 10, 30, 20})
        d.Add(k, k * 2);
    // The insertion order is neither ascending nor descending, so picking from sorted keys would
    // give other results.
    const std::vector<int> order = d.Keys();
    for (unsigned seed : {1u, 7u, 12345u}) {
        Random::InitState(seed);
        int r = Random::Range(0, d.Count());
        // Seeding again with the same number replays the draw made by hand above. This works as
        // long as GetRandomElement takes its position from the first draw, over the range 0 to
        // Count.
        Random::InitState(seed);
        auto picked = d.GetRandomElement();
        EXPECT_EQ(picked.first, order.at(static_cast<std::size_t>(r))) << "seed " << seed;
        EXPECT_EQ(picked.second, picked.first * 2);
    }
}

TEST(DictTest, BeforeSaveLeavesExactlyOneRecordPerEntryInEnumerationOrder) {
    IntDict d;
    for (int k = 1; k <= 9; ++k)
        d.Add(k, k);
    d.OnBeforeSerialize();
    ASSERT_EQ(d.SerializedList().size(), 9u);

    // Five entries are now saved over nine old records, so the four surplus ones have to go.
    for (int k : {2, 4, 6, 8})
        d.Remove(k);  // a smaller map saved into the larger, earlier list
    d.OnBeforeSerialize();
    EXPECT_EQ(StoredKeys(d), (std::vector<int>{1, 3, 5, 7, 9}));
    // The third remaining key is 5, so a stale record 3 at this index would be noticed.
    EXPECT_EQ(d.SerializedList()[2].value, 5);

    IntDict fresh;
    for (int k : {30, 10, 20})
        fresh.Add(k, -k);
    fresh.OnBeforeSerialize();  // an empty list gets every record appended
    EXPECT_EQ(StoredKeys(fresh), (std::vector<int>{30, 10, 20}));
    EXPECT_EQ(fresh.SerializedList()[0].value, -30);

    fresh.Clear();
    EXPECT_EQ(fresh.SerializedList().size(), 3u) << "the list changes only when the map is saved";
    // Writing the text runs the save step first, which drops the three old records still in the
    // list.
    EXPECT_EQ(ToJsonText(fresh), R"({"list":[]})");
}

TEST(DictTest, StoredFormIsTheRecordListWithKeysAndValuesInTheirNormalForms) {
    Dict<Item, Booster> boosters;
    // Hint goes in before Erase although its number is larger, so the text shows insertion order,
    // not enum order.
    boosters.Add(Item::Hint, Booster{3, true});
    boosters.Add(Item::Erase, Booster{});
    EXPECT_EQ(
        ToJsonText(boosters),
        R"({"list":[{"key":7,"value":{"amount":3,"unlocked":true}},{"key":6,"value":{"amount":1,"unlocked":false}}]})");

    Dict<LevelKey, int> levels;
    levels.Add(LevelKey{1, 1}, 4);
    EXPECT_EQ(ToJsonText(levels), R"({"list":[{"key":{"level":1,"gameMode":1},"value":4}]})");

    Dict<std::string, std::vector<std::string>> units;
    units.Add("banner", {"a", "b"});
    EXPECT_EQ(ToJsonText(units), R"({"list":[{"key":"banner","value":["a","b"]}]})");

    EXPECT_EQ(ToJsonText(IntDict{}), R"({"list":[]})");
}

TEST(DictTest, LoadingRebuildsTheMapAndTheFirstRecordOfAKeyWins) {
    IntDict dup = Parse(R"({"list":[{"key":1,"value":10},{"key":2,"value":20},{"key":1,"value":99}]})");
    EXPECT_EQ(dup.Count(), 2);
    // The later record with 99 is dropped, and key 1 also keeps its first place in the order.
    EXPECT_EQ(dup[1], 10);
    EXPECT_EQ(KeysOf(dup), (std::vector<int>{1, 2}));

    EXPECT_EQ(Parse(R"({"list":[]})").Count(), 0);
    EXPECT_EQ(Parse(R"({})").Count(), 0) << "an absent list loads as an empty map";
    // The record has no key, so it loads under the int default 0 with its value 5.
    EXPECT_EQ(Parse(R"({"list":[{"value":5}]})")[0], 5) << "an absent key reads as its default";

    Dict<LevelKey, Booster> round;
    round.Add(LevelKey{3, 1}, Booster{2, true});
    round.Add(LevelKey{3, 2}, Booster{5, false});
    Dict<LevelKey, Booster> back;
    ASSERT_TRUE(FromJsonText(ToJsonText(round), back));
    EXPECT_EQ(back.Count(), 2);
    // The extra parentheses are needed because the preprocessor splits macro arguments at commas
    // inside braces or square brackets, but not inside round ones.
    EXPECT_EQ(back[(LevelKey{3, 1})], (Booster{2, true}));
    EXPECT_EQ(back[(LevelKey{3, 2})], (Booster{5, false}));

    // An entry is put in first, so a read that cleared the map before failing would be caught.
    IntDict kept;
    kept.Add(1, 1);
    std::string error;
    EXPECT_FALSE(TryFromJsonText(R"({"list":[{"key":"one","value":1}]})", kept, error));
    EXPECT_NE(error.find("list[0].key"), std::string::npos) << error;
    EXPECT_EQ(kept[1], 1) << "a failed read leaves the map as it was";
}

TEST(DictTest, CopiesAreIndependentAndKeepTheirOrder) {
    IntDict a;
    for (int k : {3, 1, 2})
        a.Add(k, k);
    IntDict b = a;
    // The copy is changed by a removal and a replacement, and the checks on a show that neither
    // reached it.
    b.Remove(1);
    b.Item(3, 33);
    EXPECT_EQ(KeysOf(a), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(a[3], 3);
    EXPECT_EQ(KeysOf(b), (std::vector<int>{3, 2}));

    IntDict moved = std::move(b);
    EXPECT_EQ(moved[3], 33);
    // Adding after the move checks that the new owner is still usable and keeps appending at the
    // end.
    moved.Add(7, 7);
    EXPECT_EQ(KeysOf(moved), (std::vector<int>{3, 2, 7}));
    // Assignment replaces the old contents: the order 3, 1, 2 becomes 3, 2, 7 with nothing merged.
    a = moved;
    EXPECT_EQ(KeysOf(a), (std::vector<int>{3, 2, 7}));
}

TEST(DictTest, RecordResetClearsOnlyTheKey) {
    SerialKVPair<int, std::string> record(4, "four");
    // Reset returns the record itself, which the address comparison proves. The key falls back to
    // the int default 0.
    SerialKVPair<int, std::string>& same = record.Reset();
    EXPECT_EQ(&same, &record);
    EXPECT_EQ(record.key, 0);
    EXPECT_EQ(record.value, "four");
}
