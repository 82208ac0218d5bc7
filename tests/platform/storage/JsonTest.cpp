/*
 * Checks the conversion between C++ records and JSON text. Small record types each cover a shape
 * of data, such as enums, nested records, lists, save and load hooks, very many members, or
 * members with their own JSON names; the tests write them, read them back, or feed in bad text.
 * The list given to the record macro decides which members reach the text and in what order.
 * Reading fills a fresh value and hands it over only on success, so the caller's object is either
 * replaced whole or left as it was. The plain functions log a failure, while the Try forms return
 * it in a string.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <map>

#include "platform/engine/Log.h"
#include "platform/storage/Json.h"

namespace {

// The numbers are what the text holds, so story is written as 2; renumbering the values would
// change the meaning of text already written.
enum class Mode { none = 0, main = 1, story = 2 };
// An unscoped enum with a negative value, to show that this kind converts too and keeps its sign.
enum Plain : int { PlainA = 0, PlainB = -7 };

struct LevelKey {
    int level = 0;
    Mode gameMode = Mode::none;
};
ORCHARD_JSON_RECORD(LevelKey, level, gameMode)

struct Booster {
    // The default is 1 and not 0, so a member missing from the text can be told apart from one
    // that was merely zeroed.
    int amount = 1;
    bool unlocked = false;
};
ORCHARD_JSON_RECORD(Booster, amount, unlocked)

struct Fruit {
    int IdFruit = 0;
    Vector3 LocalPosition;
    Quaternion LocalRotation;
};
ORCHARD_JSON_RECORD(Fruit, IdFruit, LocalPosition, LocalRotation)

struct FruitWrapper {
    // A list of records with nested records inside; the error tests use it to get paths such as
    // FruitList[0].LocalPosition.x.
    std::vector<Fruit> FruitList;
};
ORCHARD_JSON_RECORD(FruitWrapper, FruitList)

// Members deliberately not in alphabetical order.
struct Mixed {
    // Non-zero and non-empty defaults, such as "z", true and {0}, reveal a read that blanks
    // members the text does not mention.
    std::string zeta = "z";
    bool alpha = true;
    std::int64_t ticks = 1;
    float volume = 1.0f;
    double ratio = 0.5;
    Plain plain = PlainA;
    std::vector<int> ids = {0};
    Vector2 offset;
    Booster booster;
};
ORCHARD_JSON_RECORD(Mixed, zeta, alpha, ticks, volume, ratio, plain, ids, offset, booster)

// A map kept for the serializer as a mirror list, the way the game's dictionary is; the const hook
// refreshes the list on the object itself.
template <class K, class V>
class MirrorMap {
public:
    // A record with named members, so that each map entry becomes an object with "key" and "value"
    // in the text.
    struct Pair {
        K key{};
        V value{};
        ORCHARD_JSON_RECORD_FRIEND(Pair, key, value)
    };
    // Not in the record list below, so it never reaches the text itself: it must be copied into
    // the list before a save and rebuilt from it after a load.
    std::map<K, V> dict;
    size_t ListSize() const { return list.size(); }
    // Lets a test plant records that do not match the dictionary.
    void SetList(std::vector<Pair> pairs) { list = std::move(pairs); }
    // Resizes the list to exactly the dictionary's size before filling it. With nine old records
    // and two entries it shrinks to two; filling alone would leave seven stale records in the
    // text.
    void OnBeforeSerialize() const {
        list.assign(dict.size(), Pair{});
        Fill();
    }
    // The clear has to come first, since emplace does not overwrite: entries from before the load
    // would win over the loaded ones.
    void OnAfterDeserialize() {
        dict.clear();
        for (const Pair& p : list)
            dict.emplace(p.key, p.value);  // the first record of a key wins
    }

private:
    // Needs a list that already has one record per dictionary entry, as it assigns by index and
    // never grows it. The map iterates in key order, so the records come out sorted whatever the
    // order of insertion.
    void Fill() const {
        size_t i = 0;
        for (const auto& [k, v] : dict)
            list[i++] = Pair{k, v};
    }
    // Mutable because the const hook has to refresh it on a const object.
    mutable std::vector<Pair> list;
    ORCHARD_JSON_RECORD_FRIEND(MirrorMap, list)
};

// Puts the map one level down, so the hooks are checked on a member and not only on the outermost
// value.
struct Holder {
    MirrorMap<Mode, Booster> value;
};
ORCHARD_JSON_RECORD(Holder, value)

// A non-const before-save hook runs on a copy: the written text has it, the original is untouched.
struct Snapshot {
    int saved = 0;
    // Not in the record list: its value gets into the text only when the before-save hook copies
    // it to saved.
    int live = 0;
    // Also outside the text, so it counts runs of the after-load hook and nothing read from the
    // file.
    int loads = 0;
    void OnBeforeSerialize() { saved = live; }
    void OnAfterDeserialize() { ++loads; }
};
ORCHARD_JSON_RECORD(Snapshot, saved)

struct Wide {
    // Each default equals the member's own number, so a member that is dropped, doubled or swapped
    // shows as a wrong value at a known place.
    int m0 = 0;
    int m1 = 1;
    int m2 = 2;
    int m3 = 3;
    int m4 = 4;
    int m5 = 5;
    int m6 = 6;
    int m7 = 7;
    int m8 = 8;
    int m9 = 9;
    int m10 = 10;
    int m11 = 11;
    int m12 = 12;
    int m13 = 13;
    int m14 = 14;
    int m15 = 15;
    int m16 = 16;
    int m17 = 17;
    int m18 = 18;
    int m19 = 19;
    int m20 = 20;
    int m21 = 21;
    int m22 = 22;
    int m23 = 23;
    int m24 = 24;
    int m25 = 25;
    int m26 = 26;
    int m27 = 27;
    int m28 = 28;
    int m29 = 29;
    int m30 = 30;
    int m31 = 31;
    int m32 = 32;
    int m33 = 33;
    int m34 = 34;
    int m35 = 35;
    int m36 = 36;
    int m37 = 37;
    int m38 = 38;
    int m39 = 39;
    int m40 = 40;
    int m41 = 41;
    int m42 = 42;
    int m43 = 43;
    int m44 = 44;
    int m45 = 45;
    int m46 = 46;
    int m47 = 47;
    int m48 = 48;
    int m49 = 49;
    int m50 = 50;
    int m51 = 51;
    int m52 = 52;
    int m53 = 53;
    int m54 = 54;
    int m55 = 55;
    int m56 = 56;
    int m57 = 57;
    int m58 = 58;
    int m59 = 59;
    int m60 = 60;
    int m61 = 61;
    int m62 = 62;
    int m63 = 63;
    int m64 = 64;
    int m65 = 65;
    int m66 = 66;
    int m67 = 67;
    int m68 = 68;
    int m69 = 69;
};
// A member added to the struct must be added here as well, or it is neither written nor read.
ORCHARD_JSON_RECORD(Wide, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18,
                    m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36,
                    m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54,
                    m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68, m69)

// A sheet row whose columns carry names no C++ member can have, beside plain members.
struct SheetRow {
    int id = 0;
    std::string Display_Name;
    // The elements of a vector<bool> are proxies and not real bool objects, so reading and writing
    // this list cannot simply take a reference to each one.
    std::vector<bool> _nd;
    Booster booster;
};
// The second argument replaces the C++ name in the text. The quotes in the last name must be
// escaped when written and matched again when read.
ORCHARD_JSON_RECORD(SheetRow, id, ORCHARD_JSON_NAMED(Display_Name, "Display Name"), ORCHARD_JSON_NAMED(_nd, "2nd"),
                    ORCHARD_JSON_NAMED(booster, "the \"booster\""))

// The named form inside a class body, private members included.
class NamedInside {
public:
    int Level() const { return level; }

private:
    int level = 0;
    // Stands inside the class because the generated code needs access to the private member.
    ORCHARD_JSON_RECORD_FRIEND(NamedInside, ORCHARD_JSON_NAMED(level, "level (1-based)"))
};

}  // namespace

TEST(Json, RecordsAreWrittenInDeclaredMemberOrder) {
    // Whole floats keep a fraction, so -2 becomes -2.0, and 0.1f is written as 0.1 and not with
    // the extra digits it shows once widened to double.
    EXPECT_EQ(ToJsonText(Fruit{3, {1.5f, -2, 0.1f}, {0, 0, 0.5f, 1}}),
              R"({"IdFruit":3,"LocalPosition":{"x":1.5,"y":-2.0,"z":0.1},)"
              R"("LocalRotation":{"x":0.0,"y":0.0,"z":0.5,"w":1.0}})");
    EXPECT_EQ(ToJsonText(Mixed{}),
              R"({"zeta":"z","alpha":true,"ticks":1,"volume":1.0,"ratio":0.5,"plain":0,"ids":[0],)"
              R"("offset":{"x":0.0,"y":0.0},"booster":{"amount":1,"unlocked":false}})");
}

TEST(Json, RecordsRoundTripThroughText) {
    Mixed in;
    in.zeta = "Äpfel \"quoted\"";
    in.alpha = false;
    // The smallest 64-bit value has no positive counterpart, so a reader that parsed the digits
    // first and negated them later would overflow.
    in.ticks = std::numeric_limits<std::int64_t>::min();
    in.volume = 0.3f;
    // One third has no finite decimal form, so getting the same double back shows that enough
    // digits were written.
    in.ratio = 1.0 / 3.0;
    in.plain = PlainB;
    // Differs from the default {0}, so an empty list that was skipped on reading would be noticed.
    in.ids = {};
    in.offset = {-1, 2};
    in.booster = {0, true};
    Mixed out;
    ASSERT_TRUE(FromJsonText(ToJsonText(in), out));
    EXPECT_EQ(out.zeta, in.zeta);
    EXPECT_EQ(out.alpha, false);
    EXPECT_EQ(out.ticks, in.ticks);
    EXPECT_EQ(out.volume, 0.3f);
    EXPECT_EQ(out.ratio, in.ratio);
    EXPECT_EQ(out.plain, PlainB);
    EXPECT_TRUE(out.ids.empty());
    EXPECT_EQ(out.offset, Vector2(-1, 2));
    EXPECT_EQ(out.booster.amount, 0);
    EXPECT_TRUE(out.booster.unlocked);

    FruitWrapper board{{{3, {1, 2, 3}, Quaternion::Euler(0, 0, 30)}, {11, {-4, 5.25f, 0}, {}}}};
    FruitWrapper back;
    ASSERT_TRUE(FromJsonText(ToJsonText(board), back));
    ASSERT_EQ(back.FruitList.size(), 2u);
    EXPECT_EQ(back.FruitList[0].IdFruit, 3);
    EXPECT_EQ(back.FruitList[0].LocalPosition, Vector3(1, 2, 3));
    EXPECT_EQ(back.FruitList[0].LocalRotation, Quaternion::Euler(0, 0, 30));
    EXPECT_EQ(back.FruitList[1].LocalPosition, Vector3(-4, 5.25f, 0));
    EXPECT_EQ(ToJsonText(FruitWrapper{}), R"({"FruitList":[]})");
}

TEST(Json, AbsentMembersKeepTheTypesDefaults) {
    Booster booster{5, true};
    ASSERT_TRUE(FromJsonText("{}", booster));
    EXPECT_EQ(booster.amount, 1) << "a fresh value is read, not the caller's";
    EXPECT_FALSE(booster.unlocked);
    // A member the record does not know is skipped and is no error, so text with additional
    // members still loads.
    ASSERT_TRUE(FromJsonText(R"({"unlocked":true,"unknown":[1,2]})", booster));
    EXPECT_EQ(booster.amount, 1);
    EXPECT_TRUE(booster.unlocked);

    Fruit fruit;
    // The defaults hold inside nested records too: only y and z are given, and the other
    // components stay as their types set them.
    ASSERT_TRUE(FromJsonText(R"({"LocalPosition":{"y":2},"LocalRotation":{"z":0.5}})", fruit));
    EXPECT_EQ(fruit.IdFruit, 0);
    EXPECT_EQ(fruit.LocalPosition.x, 0.0f);
    EXPECT_EQ(fruit.LocalPosition.y, 2.0f);
    EXPECT_EQ(fruit.LocalRotation.w, 1.0f) << "the quaternion's default w stays";
    EXPECT_EQ(fruit.LocalRotation.z, 0.5f);

    Mixed mixed;
    ASSERT_TRUE(FromJsonText(R"({"zeta":"set"})", mixed));
    EXPECT_EQ(mixed.ids, std::vector<int>{0});
    EXPECT_EQ(mixed.volume, 1.0f);
}

TEST(Json, EnumsAreIntegers) {
    EXPECT_EQ(ToJsonText(LevelKey{3, Mode::story}), R"({"level":3,"gameMode":2})");
    LevelKey key;
    ASSERT_TRUE(FromJsonText(R"({"level":1,"gameMode":1})", key));
    EXPECT_EQ(key.gameMode, Mode::main);
    LogCapture log;
    EXPECT_FALSE(FromJsonText(R"({"gameMode":"main"})", key)) << "an enum is never read from its name";
}

TEST(Json, FloatsUseTheShortestFormAndNonFiniteValuesRoundTrip) {
    struct Case {
        float value;
        const char* text;
    };
    // JSON has no number for infinity, so it travels as a string. The list also holds the largest
    // finite float and the smallest positive one, where short forms are easiest to get wrong.
    const std::vector<Case> cases = {{0.1f, "0.1"},
                                     {1.0f, "1.0"},
                                     {-0.0f, "-0.0"},
                                     {3.4028235e38f, "3.4028235e+38"},
                                     {1e-45f, "1e-45"},
                                     {std::numeric_limits<float>::infinity(), "\"Infinity\""},
                                     {-std::numeric_limits<float>::infinity(), "\"-Infinity\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = ToJsonText(Mixed{.volume = c.value});
        // The comma is part of the search so that 0.1 does not match a longer number such as
        // 0.10000000149. It is there because ratio follows volume.
        EXPECT_NE(text.find(std::string("\"volume\":") + c.text + ","), std::string::npos) << text;
        Mixed back;
        ASSERT_TRUE(FromJsonText(text, back));
        // Minus zero compares equal to zero, so for that case only the text check above sees the
        // sign.
        EXPECT_EQ(back.volume, c.value);
    }
    Mixed edge;
    // The value is slightly above the largest float, about 3.40282347e38, but less than half a
    // step away, so it rounds down to it. 3.5e38 is far beyond that limit.
    ASSERT_TRUE(FromJsonText(R"({"volume":3.40282356e38})", edge)) << "rounds to the largest float";
    EXPECT_EQ(edge.volume, std::numeric_limits<float>::max());
    EXPECT_FALSE(FromJsonText(R"({"volume":3.5e38})", edge)) << "would round to infinity";
    Mixed nan;
    // NaN is unequal to itself and would fail the comparison in the table, so it is checked
    // separately with isnan.
    ASSERT_TRUE(FromJsonText(ToJsonText(Mixed{.volume = std::nanf("")}), nan));
    EXPECT_TRUE(std::isnan(nan.volume));
}

TEST(Json, TextThatYieldsNoObjectIsAFailure) {
    // Some texts are malformed, others are valid JSON whose top level is not an object. The last
    // one nests 100000 lists, where a reader that calls itself for each level could run out of
    // stack.
    const std::vector<std::string> texts = {"",
                                            "   \n",
                                            "42",
                                            "[1,2]",
                                            "\"text\"",
                                            "null",
                                            "true",
                                            "{",
                                            "{\"a\":1} trailing",
                                            "{'a':1}",
                                            std::string("{\"a\":\"\xff\"}"),
                                            std::string(100000, '[') + std::string(100000, ']')};
    for (const std::string& text : texts) {
        // Cut to 20 characters because the last text is 200000 long.
        SCOPED_TRACE(text.substr(0, 20));
        std::string error;
        EXPECT_FALSE(ParseJsonObject(text, error));
        EXPECT_FALSE(error.empty());
        // A new capture for each text, made after the first parse, so the counts of 1 below belong
        // to this pass alone.
        LogCapture log;
        // Neither value is a default, so a failed read that reset the object would be noticed as
        // well as one that filled it in part.
        Booster booster{7, true};
        EXPECT_FALSE(FromJsonText(text, booster));
        EXPECT_EQ(booster.amount, 7) << "a failed read leaves the value untouched";
        EXPECT_TRUE(booster.unlocked);
        EXPECT_EQ(log.Count(LogLevel::Error, "JSON: could not read the text: "), 1);
        EXPECT_FALSE(ParseJsonObject(text));
        EXPECT_EQ(log.Count(LogLevel::Error, "JSON: the text is not a JSON object: "), 1);
    }
    std::string error;
    EXPECT_FALSE(ParseJsonObject("42", error));
    EXPECT_EQ(error, "expected a JSON object, got number");
}

TEST(Json, WrongTypesAndRangesFailWithThePathOfTheMember) {
    struct Case {
        const char* text;
        // Only has to occur somewhere in the message, so a case may leave out the path or the end.
        const char* error;
    };
    // The limits are tried from both sides: 3000000000 fits 64 bits but not 32, and -2147483649 is
    // one below the smallest 32-bit integer. 1e300 is a whole number, so it fails on its range and
    // not on a fraction.
    const std::vector<Case> cases = {
        {R"({"FruitList":[{"IdFruit":3},{"IdFruit":"three"}]})", "FruitList[1].IdFruit: expected an integer"},
        {R"({"FruitList":[{"LocalPosition":{"x":true}}]})",
         "FruitList[0].LocalPosition.x: expected a number"},
        {R"({"FruitList":[{"IdFruit":3000000000}]})",
         "FruitList[0].IdFruit: out of the range of a 32-bit integer"},
        {R"({"FruitList":[{"IdFruit":-2147483649}]})", "out of the range of a 32-bit integer"},
        {R"({"FruitList":[{"IdFruit":1.5}]})", "FruitList[0].IdFruit: expected a whole number"},
        {R"({"FruitList":[{"IdFruit":1e300}]})", "out of the range"},
        {R"({"FruitList":[{"LocalRotation":{"w":1e300}}]})",
         "FruitList[0].LocalRotation.w: out of the range of a float"},
        {R"({"FruitList":{"IdFruit":1}})", "FruitList: expected a list, got object"},
        {R"({"FruitList":[7]})", "FruitList[0]: expected an object, got number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts with one fruit numbered 9. In the first case fruit 3 is read well before the
        // second one fails, yet the caller must still see only the 9.
        FruitWrapper out{{{9, {}, {}}}};
        std::string error;
        EXPECT_FALSE(TryFromJsonText(c.text, out, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        ASSERT_EQ(out.FruitList.size(), 1u);
        EXPECT_EQ(out.FruitList[0].IdFruit, 9);
    }
    Booster booster;
    std::string error;
    EXPECT_FALSE(TryFromJsonText(R"({"unlocked":1})", booster, error)) << "1 is not a boolean";
    EXPECT_NE(error.find("unlocked: expected true or false, got number"), std::string::npos) << error;
    FruitWrapper whole;
    // What counts is the value and not its spelling: 4.0 is accepted as 4, whereas 1.5 is refused
    // in the table above.
    EXPECT_TRUE(TryFromJsonText(R"({"FruitList":[{"IdFruit":4.0,"LocalPosition":{"x":2}}]})", whole, error))
        << "a float holding a whole number reads as an integer, an integer as a float";
    EXPECT_EQ(whole.FruitList.at(0).IdFruit, 4);
}

TEST(Json, MirrorHooksKeepTheDictionaryShape) {
    Holder holder;
    holder.value.SetList(
        std::vector<MirrorMap<Mode, Booster>::Pair>(9));  // left from an earlier, larger state
    // Inserted with story before main, but the text lists key 1 before key 2, because the map
    // sorts by the enum's value.
    holder.value.dict[Mode::story] = {3, true};
    holder.value.dict[Mode::main] = {1, false};
    EXPECT_EQ(ToJsonText(holder), R"({"value":{"list":[{"key":1,"value":{"amount":1,"unlocked":false}},)"
                                  R"({"key":2,"value":{"amount":3,"unlocked":true}}]}})");
    EXPECT_EQ(holder.value.ListSize(), 2u) << "a const hook refreshes the object's own mirror";

    Holder back;
    // Three records give two entries: key 2 occurs twice and keeps the amount 5, while key 0 names
    // no amount and gets the default 1.
    ASSERT_TRUE(
        FromJsonText(R"({"value":{"list":[{"key":2,"value":{"amount":5}},{"key":2,"value":{"amount":6}},)"
                     R"({"key":0,"value":{"unlocked":true}}]}})",
                     back));
    ASSERT_EQ(back.value.dict.size(), 2u);
    EXPECT_EQ(back.value.dict[Mode::story].amount, 5) << "the first record of a key wins";
    EXPECT_EQ(back.value.dict[Mode::none].amount, 1);
    EXPECT_TRUE(back.value.dict[Mode::none].unlocked);

    Holder empty;
    ASSERT_TRUE(FromJsonText(R"({"value":{"list":[]}})", empty));
    EXPECT_TRUE(empty.value.dict.empty());
    ASSERT_TRUE(FromJsonText(R"({})", empty));
    // An empty map is still written, as an empty list, and not left out.
    EXPECT_EQ(ToJsonText(empty), R"({"value":{"list":[]}})");

    Snapshot snap;
    snap.live = 42;
    EXPECT_EQ(ToJsonText(snap), R"({"saved":42})");
    EXPECT_EQ(snap.saved, 0) << "a non-const hook runs on a copy";
    ASSERT_TRUE(FromJsonText(R"({"saved":1})", snap));
    EXPECT_EQ(snap.saved, 1);
    // The counter of a fresh value starts at 0, so 1 means the after-load hook ran exactly once.
    EXPECT_EQ(snap.loads, 1);
}

TEST(Json, RecordsWithManyMembersKeepThemAll) {
    std::string text = ToJsonText(Wide{});
    std::optional<Json> j = ParseJsonObject(text);
    ASSERT_TRUE(j);
    ASSERT_EQ(j->size(), 70u);
    int i = 0;
    // The numbers must rise in step with the position. An object type that sorted its names would
    // give m0, m1, m10 and fail at the third member.
    for (const auto& [name, value] : j->items()) {
        EXPECT_EQ(name, "m" + std::to_string(i));
        EXPECT_EQ(value.get<int>(), i);
        ++i;
    }
    Wide wide;
    // The last member is given before the first, so members must be found by name and not by
    // position; m35 in the middle keeps its default.
    ASSERT_TRUE(FromJsonText(R"({"m69":-1,"m0":-2})", wide));
    EXPECT_EQ(wide.m69, -1);
    EXPECT_EQ(wide.m0, -2);
    EXPECT_EQ(wide.m35, 35);
}

TEST(Json, WritingTextThatIsNotUtf8FailsWithoutThrowing) {
    Mixed bad;
    // The byte c3 opens a two-byte character, but 28 is no continuation byte, so the string is not
    // valid UTF-8.
    bad.zeta = std::string("\xc3\x28", 2);
    std::string text, error;
    EXPECT_FALSE(TryToJsonText(bad, text, error));
    EXPECT_FALSE(error.empty());
    LogCapture log;
    // The empty string stands for failure here; a record that was written has at least its braces.
    EXPECT_EQ(ToJsonText(bad), "");
    EXPECT_EQ(log.Count(LogLevel::Error, "JSON: could not write the value: "), 1);
    // Covers a two-byte and a four-byte character, so the check may not simply refuse everything
    // beyond ASCII.
    EXPECT_TRUE(JsonDetail::IsValidUtf8("Äpfel \U0001F34E"));
    // The literals follow the order of the message. The last one opens a three-byte character but
    // brings only two bytes.
    for (const char* invalid : {"\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82"})
        EXPECT_FALSE(JsonDetail::IsValidUtf8(invalid)) << "overlong, surrogate, past U+10FFFF, cut short";
}

TEST(Json, NamedMembersUseTheirOwnJsonNames) {
    SheetRow row{7, "Pear", {true, false}, {2, true}};
    const std::string text = ToJsonText(row);
    EXPECT_EQ(text, R"({"id":7,"Display Name":"Pear","2nd":[true,false],)"
                    R"("the \"booster\"":{"amount":2,"unlocked":true}})");
    SheetRow back;
    ASSERT_TRUE(FromJsonText(text, back));
    EXPECT_EQ(back.id, 7);
    EXPECT_EQ(back.Display_Name, "Pear");
    EXPECT_EQ(back._nd, (std::vector<bool>{true, false}));
    EXPECT_EQ(back.booster.amount, 2);

    SheetRow cpp;
    ASSERT_TRUE(FromJsonText(R"({"Display_Name":"ignored","_nd":[true]})", cpp))
        << "a named member is not read under its C++ name";
    EXPECT_EQ(cpp.Display_Name, "");
    EXPECT_TRUE(cpp._nd.empty());

    std::string error;
    // Element 0 is fine and element 1 is a number, hence the path 2nd[1].
    EXPECT_FALSE(TryFromJsonText(R"({"2nd":[true,3]})", back, error));
    EXPECT_NE(error.find("2nd[1]: expected true or false"), std::string::npos)
        << "errors name the JSON name: " << error;

    NamedInside inside;
    // The raw strings use the delimiter j because the name ends in a parenthesis followed by a
    // quote, which would close a plain raw string too early.
    ASSERT_TRUE(FromJsonText(R"j({"level (1-based)":4})j", inside));
    EXPECT_EQ(inside.Level(), 4);
    EXPECT_EQ(ToJsonText(inside), R"j({"level (1-based)":4})j");
}
