// The per-key save files: names and bytes scrambled with the device identifier, {"value":...} round trips
// of every value type the game data stores, and what missing, damaged, unreadable and unwritable files do.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/utils/Dict.h"
#include "framework/save/SaveGameData.h"
#include "framework/save/SaveGameManager.h"
#include "framework/save/SaveUtility.h"
#include "platform/storage/Json.h"
#include "tests/platform/storage/StorageFixture.h"

namespace SaveTests {

// Names as the game data declares them (the values do not matter to the files).
enum class Key {
    // What counts is the text tied to each name by ORCHARD_ENUM_NAMES below: Key::Coin becomes
    // "Coin", and the file name is worked out from that text.
    None = 0,
    Coin = 23,
    DictBoosterData = 25,
    ListFruitSave = 33,
    ListLevelUnlockID = 41,
    _first_launched_time = 91
};

// Both enums here are stored as their numbers, so the numbers are part of the expected JSON: Erase
// is written as 6 and Mode::main as 1.
enum class Resource { None = 0, Erase = 6, Hint = 7 };
enum class Mode { none = 0, main = 1, story = 2 };

// The defaults show up in the expected texts: a Booster made with {} is stored as amount 1,
// unlocked false. The round trip compares whole values, hence the equality operator.
struct Booster {
    int amount = 1;
    bool unlocked = false;
    bool operator==(const Booster&) const = default;
};
ORCHARD_JSON_RECORD(Booster, amount, unlocked)

struct LevelKey {
    int level = 0;
    Mode gameMode = Mode::none;
    bool operator==(const LevelKey&) const = default;
};
ORCHARD_JSON_RECORD(LevelKey, level, gameMode)

struct Fruit {
    // There is no equality operator here, so the round trip of the board compares single fields.
    int IdFruit = 0;
    Vector3 LocalPosition;
    Quaternion LocalRotation;
};
ORCHARD_JSON_RECORD(Fruit, IdFruit, LocalPosition, LocalRotation)

}  // namespace SaveTests

// Placed outside the namespace, with full names. Only Key gets texts; Resource and Mode have none
// and appear in the JSON as numbers.
ORCHARD_ENUM_NAMES(SaveTests::Key, {SaveTests::Key::None, "None"}, {SaveTests::Key::Coin, "Coin"},
                   {SaveTests::Key::DictBoosterData, "DictBoosterData"},
                   {SaveTests::Key::ListFruitSave, "ListFruitSave"},
                   {SaveTests::Key::ListLevelUnlockID, "ListLevelUnlockID"},
                   {SaveTests::Key::_first_launched_time, "_first_launched_time"});

// A specialisation of a std template cannot be written inside SaveTests, so it stands between the
// two namespaces, ahead of the first use of LevelKey as a dictionary key.
template <>
struct std::hash<SaveTests::LevelKey> {
    // Both fields that equality compares go into the hash, and nothing else does, so equal keys
    // hash alike. Where std::hash<int> returns its input, {1, main} gives 1 * 31 + 1 = 32.
    std::size_t operator()(const SaveTests::LevelKey& k) const noexcept {
        return std::hash<int>()(k.level) * 31 + static_cast<std::size_t>(k.gameMode);
    }
};

namespace {

using namespace Loomkit::GameDataScripts;
using Loomkit::Assistants::DictionarySerialize::Dict;
using SaveTests::Key;

/// The scrambling as the save format defines it, written out independently of the code under test.
std::string Xor(const std::string& data, const std::string& key) {
    // Applying the same key twice gives the input back, so this one function both scrambles and
    // unscrambles. The key needs at least one byte, since the index is taken modulo its size.
    std::string out = data;
    // The key repeats along the data. With "ab", the opening brace meets 'a' (123 ^ 97 = 26) and
    // the quote after it meets 'b' (34 ^ 98 = 64).
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^
                                   static_cast<unsigned char>(key[i % key.size()]));
    return out;
}

// Fixes the device identifier so that names and bytes can be worked out by hand. The helpers
// scramble contents with the test's own Xor but take file names from SaveUtility, which the first
// test pins to literal values.
class SaveFilesTest : public StorageTest {
protected:
    static constexpr const char* DeviceKey = "ab";

    void SetUp() override {
        StorageTest::SetUp();
        // Set anew before each test, because several tests switch to another identifier and do not
        // switch back.
        DeviceId::Override(std::string(DeviceKey));
    }

    // The path follows the identifier in force at the time of the call, so after an Override the
    // same key name leads to another file. The type argument plays no part in the name.
    fs::path FileOf(const std::string& keyName) const { return Data() / SaveUtility<int>::FileName(keyName); }
    /// The unscrambled text of a key's file.
    std::string StoredText(const std::string& keyName, const std::string& key = DeviceKey) const {
        return Xor(ReadRaw(FileOf(keyName)), key);
    }
    void StoreText(const std::string& keyName, const std::string& text) {
        // The data folder need not exist before the first save, so a test that plants a file has
        // to make it.
        fs::create_directories(Data());
        WriteRaw(FileOf(keyName), Xor(text, DeviceKey));
    }

    // Every type goes through the same key, each call overwriting the value before it. The
    // comparison is passed in because not every type has an equality operator, and the stored text
    // is checked before loading, so a matching error in writing and reading cannot hide.
    template <class T>
    void ExpectRoundTrip(const T& value, const std::string& json, const std::function<bool(const T&)>& same) {
        SCOPED_TRACE(json);
        SaveGameData::SaveData(Key::Coin, value);
        EXPECT_EQ(StoredText("Coin"), json);
        T loaded{};
        SaveGameData::LoadData(Key::Coin, loaded);
        EXPECT_TRUE(same(loaded));
    }
};

// One expected file name: the decimal value of each scrambled byte, joined without separators or
// padding, then the extension.
struct NameCase {
    std::string deviceId;
    std::string keyName;
    std::string fileName;
};

}  // namespace

TEST_F(SaveFilesTest, FileNamesAreTheDecimalBytesOfTheScrambledKeyName) {
    // Worked out by hand: 'C'^'a' = 34, 'o'^'b' = 13, 'i'^'a' = 8, 'n'^'b' = 12, and so on.
    const std::vector<NameCase> cases{
        {"ab", "Coin", "3413812.dat"},         // the key restarts after two bytes
        {"abcdefgh", "Coin", "34131010.dat"},  // a key longer than the name
        {"C", "Coin", "0444245.dat"},          // a byte equal to the key's gives the digit 0
        {"1", "_first_launched_time", "1108788676669110938068958289848511069889284.dat"},  // 3-digit bytes
    };
    for (const NameCase& c : cases) {
        // The identifier has to be in force before the name is asked for. For "abcdefgh" the bytes
        // are 34, 13, 10 and 10, hence 34131010.
        DeviceId::Override(c.deviceId);
        EXPECT_EQ(SaveUtility<bool>::FileName(c.keyName), c.fileName) << c.deviceId << " " << c.keyName;
    }
    // The loop ends with identifier "1", so the usual one is put back before the checks on fixed
    // names.
    DeviceId::Override(std::string("ab"));
    EXPECT_EQ(SaveGameData::FileNameOf(Key::Coin), "3413812.dat");

    SaveGameData::SaveData(Key::Coin, 1);
    EXPECT_EQ(Entries(Data()), std::vector<std::string>{"3413812.dat"}) << "one file, no temporary left";
}

TEST_F(SaveFilesTest, ContentIsTheScrambledValueWrapper) {
    SaveGameData::SaveData(Key::Coin, 120);
    const std::string raw = ReadRaw(Data() / "3413812.dat");
    // The bytes are written out as numbers, independent of the Xor helper. The digits '1' and '2'
    // both become 83, because one meets 'b' and the other 'a'.
    const std::vector<int> expected{26, 64, 23, 3,  13, 23, 4,
                                    64, 91, 83, 83, 82, 28};  // "{\"value\":120}" ^ "ab"
    // Text and key are both ASCII, so each scrambled byte stays below 128 and turns into the same
    // int whether char is signed or not.
    EXPECT_EQ(std::vector<int>(raw.begin(), raw.end()), expected);
    EXPECT_FALSE(Json::accept(raw)) << "the bytes are not readable JSON";
    EXPECT_EQ(StoredText("Coin"), R"({"value":120})");

    int coin = 0;
    SaveGameData::LoadData(Key::Coin, coin);
    EXPECT_EQ(coin, 120);
    EXPECT_TRUE(log.Entries().empty());

    // ByteToString undoes the scrambling as well as converting: 26 and 64 become a brace and a
    // quote. ToByte goes the other way, and ByteString joins 34 and 13 into "3413".
    Bytes bytes{26, 64};
    EXPECT_EQ(SaveUtility<int>::ByteToString(bytes), "{\"");
    EXPECT_EQ(SaveUtility<int>::ByteString(SaveUtility<int>::ToByte("Co")), "3413");
}

TEST_F(SaveFilesTest, EveryStoredValueTypeRoundTripsInItsJsonShape) {
    ExpectRoundTrip<bool>(true, R"({"value":true})", [](bool v) { return v; });
    ExpectRoundTrip<int>(-12, R"({"value":-12})", [](int v) { return v == -12; });
    // A whole float keeps its ".0" in the file, and 0.1f is written as 0.1 rather than with the
    // extra digits it would show as a double.
    ExpectRoundTrip<float>(1.0f, R"({"value":1.0})", [](float v) { return v == 1.0f; });
    ExpectRoundTrip<float>(0.1f, R"({"value":0.1})", [](float v) { return v == 0.1f; });
    ExpectRoundTrip<float>(-1.0f, R"({"value":-1.0})", [](float v) { return v == -1.0f; });
    // The number is far beyond the range of a 32-bit int and must be written in full, without an
    // exponent.
    ExpectRoundTrip<std::int64_t>(638400000000000000, R"({"value":638400000000000000})",
                                  [](std::int64_t v) { return v == 638400000000000000; });
    // The accented letter is stored as it is, while the inner quotes are escaped.
    ExpectRoundTrip<std::string>("héllo \"q\"", R"({"value":"héllo \"q\""})",
                                 [](const std::string& v) { return v == "héllo \"q\""; });
    ExpectRoundTrip<std::vector<int>>({0, 3}, R"({"value":[0,3]})", [](const std::vector<int>& v) {
        return v == std::vector<int>{0, 3};
    });
    // The target starts out empty too, so here it is the stored text that proves the empty list
    // was really written.
    ExpectRoundTrip<std::vector<int>>({}, R"({"value":[]})",
                                      [](const std::vector<int>& v) { return v.empty(); });

    // The fields that are zero are checked only through the JSON text; the comparison after
    // loading looks at the others.
    std::vector<SaveTests::Fruit> board{{3, {1.5f, -2.0f, 0.0f}, {0.0f, 0.0f, 0.5f, 1.0f}}};
    ExpectRoundTrip<std::vector<SaveTests::Fruit>>(
        board,
        R"({"value":[{"IdFruit":3,"LocalPosition":{"x":1.5,"y":-2.0,"z":0.0},"LocalRotation":{"x":0.0,"y":0.0,"z":0.5,"w":1.0}}]})",
        [](const std::vector<SaveTests::Fruit>& v) {
            return v.size() == 1 && v[0].IdFruit == 3 && v[0].LocalPosition.x == 1.5f &&
                   v[0].LocalPosition.y == -2.0f && v[0].LocalRotation.z == 0.5f &&
                   v[0].LocalRotation.w == 1.0f;
        });

    using Boosters = Dict<SaveTests::Resource, SaveTests::Booster>;
    // A dictionary is stored as a list of key and value pairs. JSON object names can only be
    // strings, and the keys here are enums and, further down, a whole record.
    Boosters boosters;
    // An entry holding only defaults is still written out in full, not left out.
    boosters.Add(SaveTests::Resource::Erase, {});
    boosters.Add(SaveTests::Resource::Hint, {4, true});
    ExpectRoundTrip<Boosters>(
        boosters,
        R"({"value":{"list":[{"key":6,"value":{"amount":1,"unlocked":false}},{"key":7,"value":{"amount":4,"unlocked":true}}]}})",
        [](const Boosters& v) {
            return v.Count() == 2 && v[SaveTests::Resource::Erase] == SaveTests::Booster{} &&
                   v[SaveTests::Resource::Hint] == (SaveTests::Booster{4, true});
        });

    using Levels = Dict<SaveTests::LevelKey, int>;
    Levels levels;
    // The record key is stored as an object inside the pair, with its enum field as a number.
    levels.Add({1, SaveTests::Mode::main}, 9);
    ExpectRoundTrip<Levels>(levels, R"({"value":{"list":[{"key":{"level":1,"gameMode":1},"value":9}]}})",
                            [](const Levels& v) {
                                return v.Count() == 1 && v[{1, SaveTests::Mode::main}] == 9;
                            });

    using Stories = Dict<int, int>;
    ExpectRoundTrip<Stories>(Stories{}, R"({"value":{"list":[]}})",
                             [](const Stories& v) { return v.Count() == 0; });
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SaveFilesTest, MissingFileIsCreatedWithTheCallersDefault) {
    // LoadData takes the default in through the same variable that receives the result. With no
    // file it leaves the variable alone and stores its value.
    std::vector<int> unlocked{0};
    SaveGameData::LoadData(Key::ListLevelUnlockID, unlocked);
    EXPECT_EQ(unlocked, std::vector<int>{0});
    EXPECT_EQ(StoredText("ListLevelUnlockID"), R"({"value":[0]})");

    // A key can also be given as plain text, without an entry in the enum.
    float volume = 1.0f;
    SaveGameData::LoadData("MasterVolume", volume);
    EXPECT_EQ(StoredText("MasterVolume"), R"({"value":1.0})");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SaveFilesTest, DamagedOrEmptyFileLoadsTheDefaultLogsTheKeyAndIsRewritten) {
    struct Case {
        const char* what;
        std::string text;  // unscrambled content put in the file
    };
    // The range case exceeds the int limit of 2147483647. The last case is scrambled here and
    // again by StoreText, which cancels out, so the file holds plain JSON that loading turns into
    // nonsense.
    const std::vector<Case> cases{
        {"empty", ""},
        {"half-written", R"({"valu)"},
        {"not JSON", "garbage"},
        {"not an object", "12"},
        {"wrong type", R"({"value":"twelve"})"},
        {"out of range", R"({"value":99999999999})"},
        {"written unscrambled", Xor(R"({"value":5})", DeviceKey)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreText("Coin", c.text);
        // Cleared in each round so that the two lines below belong to this load alone.
        log.Clear();
        int coin = 7;
        SaveGameData::LoadData(Key::Coin, coin);
        EXPECT_EQ(coin, 7);
        EXPECT_EQ(StoredText("Coin"), R"({"value":7})");
        std::vector<LogEntry> lines = log.Entries();
        // Fatal, because the entries are read by index next. Damage gives an Info line with the
        // bare key, then an Error line with the reason.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].level, LogLevel::Info);
        EXPECT_EQ(lines[0].text, "Coin");
        EXPECT_EQ(lines[1].level, LogLevel::Error);
        EXPECT_EQ(lines[1].text.rfind("Coin : ", 0), 0u) << lines[1].text;
        // The prefix "Coin : " is exactly 7 characters long, so anything longer carries a reason.
        EXPECT_GT(lines[1].text.size(), 7u) << "the line says why";
    }
}

TEST_F(SaveFilesTest, ValidFileWithoutTheValueLoadsTheTypesEmptyValue) {
    // Unlike a missing or damaged file, valid JSON without the value does not keep the caller's
    // default: the 7 becomes 0, the list loses its element and the dictionary its entry.
    StoreText("Coin", "{}");
    int coin = 7;
    SaveGameData::LoadData(Key::Coin, coin);
    EXPECT_EQ(coin, 0);

    StoreText("ListLevelUnlockID", R"({"other":1})");
    std::vector<int> unlocked{0};
    SaveGameData::LoadData(Key::ListLevelUnlockID, unlocked);
    EXPECT_TRUE(unlocked.empty());

    StoreText("DictBoosterData", "{}");
    Dict<SaveTests::Resource, SaveTests::Booster> boosters;
    // The entry put in beforehand must be gone after the load, which shows that the dictionary is
    // replaced and not merged.
    boosters.Add(SaveTests::Resource::Hint, {});
    SaveGameData::LoadData(Key::DictBoosterData, boosters);
    EXPECT_EQ(boosters.Count(), 0);
    EXPECT_FALSE(boosters.ContainsKey(SaveTests::Resource::Hint));
    EXPECT_EQ(ToJsonText(boosters), R"({"list":[]})");

    StoreText("ListFruitSave", R"({"value":{}})");
    Dict<int, int> stories;
    SaveGameData::LoadData(Key::ListFruitSave, stories);
    EXPECT_EQ(stories.Count(), 0) << "a dictionary without its list loads empty";

    EXPECT_TRUE(log.Entries().empty());
    // The load gave 0, yet the file still holds the bare object.
    EXPECT_EQ(StoredText("Coin"), "{}") << "a readable file is not rewritten by a load";
}

TEST_F(SaveFilesTest, UnreadableFileKeepsTheDefaultAndIsLeftUntouched) {
    // Reading fails: the key's name is taken by a folder, or by a pipe (root reads any plain file, so
    // a permission case runs only for other users).
    fs::create_directories(Data());
    // A folder with something in it shows that the load neither removes nor replaces what stands
    // in the file's place.
    fs::create_directory(FileOf("Coin"));
    WriteRaw(FileOf("Coin") / "inside", "kept");
    // A blocking open of a pipe that nobody writes to would wait without end, so a load doing that
    // would hang here instead of failing.
    ASSERT_EQ(::mkfifo(FileOf("ListFruitSave").c_str(), 0600), 0);

    int coin = 7;
    EXPECT_NO_THROW(SaveGameData::LoadData(Key::Coin, coin));
    EXPECT_EQ(coin, 7);
    EXPECT_TRUE(fs::is_directory(FileOf("Coin")));
    EXPECT_EQ(ReadRaw(FileOf("Coin") / "inside"), "kept");

    std::vector<int> fruits{1};
    EXPECT_NO_THROW(SaveGameData::LoadData(Key::ListFruitSave, fruits));
    EXPECT_EQ(fruits, std::vector<int>{1});
    EXPECT_TRUE(fs::is_fifo(FileOf("ListFruitSave")));

    if (::geteuid() != 0) {
        StoreText("DictBoosterData", R"({"value":{"list":[]}})");
        const std::string before = ReadRaw(FileOf("DictBoosterData"));
        fs::permissions(FileOf("DictBoosterData"), fs::perms::none);
        Dict<int, int> d;
        // The stored dictionary is empty and this one has an entry, so a count of 1 means the
        // default was kept.
        d.Add(1, 1);
        SaveGameData::LoadData(Key::DictBoosterData, d);
        EXPECT_EQ(d.Count(), 1);
        // Reading the file back needs the permission again, so it is restored before the
        // comparison.
        fs::permissions(FileOf("DictBoosterData"), fs::perms::owner_all);
        EXPECT_EQ(ReadRaw(FileOf("DictBoosterData")), before);
    }

    // The Info line with the bare key is the mark of a damaged file; a file that cannot be read
    // gives Error lines only.
    EXPECT_EQ(log.Count(LogLevel::Info), 0) << "not reported as damaged";
    std::vector<std::string> errors = log.Lines(LogLevel::Error);
    // At least two: the permission case adds a key of its own when the test does not run as root.
    ASSERT_GE(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("Coin : ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("ListFruitSave : ", 0), 0u) << errors[1];
}

TEST_F(SaveFilesTest, WriteFailureIsLoggedAndNothingThrows) {
    // A folder cannot be created below a plain file, which makes every write fail, even for root.
    WriteRaw(Temp() / "plain-file", "x");
    DataFolder::SetRoot(Temp() / "plain-file" / "data");  // the folder cannot be made
    EXPECT_NO_THROW(SaveGameData::SaveData(Key::Coin, 5));
    int coin = 3;
    // Here the load finds no file and cannot store the default either, yet the caller's 3 stays.
    EXPECT_NO_THROW(SaveGameData::LoadData(Key::Coin, coin));
    EXPECT_EQ(coin, 3);
    std::vector<std::string> errors = log.Lines(LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    for (const std::string& line : errors)
        EXPECT_EQ(line.rfind("Coin : ", 0), 0u) << line;
}

TEST_F(SaveFilesTest, ValueThatCannotBeWrittenAsJsonLeavesTheStoredFileAlone) {
    SaveGameData::SaveData(Key::Coin, std::string("good"));
    // The bytes FF and FE never occur in UTF-8, so no JSON text can be made, and that has to come
    // out before the good file is touched.
    SaveGameData::SaveData(Key::Coin, std::string("\xff\xfe"));  // not UTF-8
    EXPECT_EQ(StoredText("Coin"), R"({"value":"good"})");
    std::vector<std::string> errors = log.Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Coin : ", 0), 0u) << errors[0];
}

TEST_F(SaveFilesTest, AnotherDeviceIdentifierFindsNoFilesAndStartsFromDefaults) {
    SaveGameData::SaveData(Key::Coin, 120);
    DeviceId::Override(std::string("cd"));
    int coin = 0;
    // Under "cd" the name becomes 32111010.dat, which does not exist, so the default is kept and
    // stored there as a second file.
    SaveGameData::LoadData(Key::Coin, coin);
    EXPECT_EQ(coin, 0);
    EXPECT_EQ(Entries(Data()).size(), 2u) << "the first device's file stays";
    // The path is spelled out because FileOf now follows the identifier "cd".
    EXPECT_EQ(Xor(ReadRaw(Data() / "3413812.dat"), "ab"), R"({"value":120})");

    DeviceId::Override(std::string("ab"));
    SaveGameData::LoadData(Key::Coin, coin);
    EXPECT_EQ(coin, 120);
}

TEST_F(SaveFilesTest, EmptyDeviceIdentifierScramblesWithTheFallbackKey) {
    (void)SaveUtility<int>::FileName("Coin");  // a good identifier seen first, whatever ran before
    log.Clear();
    DeviceId::Override(std::string());
    const std::string fallback(FallbackScrambleKey);
    // The expected name is built by the test from the fallback key, by the same rule of joined
    // decimal bytes as in the first test.
    const std::string name = Xor("Coin", fallback);
    std::string expectedName;
    for (char c : name)
        expectedName += std::to_string(static_cast<unsigned char>(c));
    expectedName += ".dat";

    EXPECT_NO_THROW(SaveGameData::SaveData(Key::Coin, 42));
    int coin = 0;
    EXPECT_NO_THROW(SaveGameData::LoadData(Key::Coin, coin));
    EXPECT_EQ(coin, 42);
    // The identifier itself is still handed out empty; the fallback takes part only in the
    // scrambling.
    EXPECT_EQ(SaveUtility<int>::GetUDID(), "");
    ASSERT_TRUE(fs::exists(Data() / expectedName));
    EXPECT_EQ(Xor(ReadRaw(Data() / expectedName), fallback), R"({"value":42})");
    EXPECT_EQ(log.Count(LogLevel::Error, "device identifier is empty"), 1) << "reported once, not per file";
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    // One save under a good identifier arms the report again. The log is not cleared in between,
    // so the count rises from 1 to 2.
    DeviceId::Override(std::string("ab"));
    SaveGameData::SaveData(Key::Coin, 1);
    DeviceId::Override(std::string());
    SaveGameData::SaveData(Key::Coin, 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "device identifier is empty"), 2)
        << "reported again after a good one";
}

TEST_F(SaveFilesTest, DeleteAllSaveRemovesEveryDatFileAndNothingElse) {
    SaveGameData::SaveData(Key::Coin, 1);
    SaveGameData::SaveData(Key::ListLevelUnlockID, std::vector<int>{0});
    // Files go by their extension, whoever wrote them, so this one is deleted. "backup.dat.old"
    // ends differently and "folder.dat" is a folder, so both stay.
    WriteRaw(Data() / "stranger.dat", "not ours");
    WriteRaw(Data() / "notes.txt", "keep");
    WriteRaw(Data() / "backup.dat.old", "keep");
    WriteRaw(Data() / "prefs.json", "{}");
    fs::create_directory(Data() / "folder.dat");
    // Dropping the override makes Get supply an identifier of its own, which is where the
    // "device-id" entry comes from; deleting the saves must not remove it.
    DeviceId::Override(std::nullopt);
    ASSERT_FALSE(DeviceId::Get().empty());

    SaveGameManager::DeleteAllSave();
    EXPECT_EQ(Entries(Data()), (std::vector<std::string>{"backup.dat.old", "device-id", "folder.dat",
                                                         "notes.txt", "prefs.json"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // A data folder that does not exist is no error, and deleting must not create it.
    DataFolder::SetRoot(Temp() / "never-made");
    EXPECT_NO_THROW(SaveGameManager::DeleteAllSave());
    EXPECT_FALSE(fs::exists(Temp() / "never-made"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SaveFilesTest, KeyWithoutANameIsRefused) {
    int value = 4;
    // An empty name is turned down before anything happens: the value keeps its 4, no folder is
    // made, and the load and the save log one error each.
    SaveUtility<int>().LoadData(std::string_view(), value);
    SaveUtility<int>().SaveData(std::string_view(), 5);
    EXPECT_EQ(value, 4);
    EXPECT_FALSE(fs::exists(Data()));
    EXPECT_EQ(log.Count(LogLevel::Error, "a save key needs a name"), 2);
}

TEST_F(SaveFilesTest, ADamagedFileIsKeptBesideItOncePerKeyAcrossLaunches) {
    // The copy's name is the save file's name with a suffix added, so it stays the same from
    // launch to launch and a newer copy replaces the older one.
    const fs::path kept = Data() / (SaveUtility<int>::FileName("Coin") + ".damaged");
    // Three launches, each finding the file damaged again: one copy, holding the newest damage.
    for (const char* damage : {R"({"value":12)", "garbage", R"({"value":"twelve"})"}) {
        SCOPED_TRACE(damage);
        StoreText("Coin", damage);
        int coin = 7;
        SaveGameData::LoadData(Key::Coin, coin);
        EXPECT_EQ(coin, 7);
        EXPECT_EQ(StoredText("Coin"), R"({"value":7})");
        // The copy is still scrambled, so it has to be unscrambled before it can be compared.
        EXPECT_EQ(Xor(ReadRaw(kept), DeviceKey), damage) << "the damaged bytes are kept as they were";
        EXPECT_EQ(Entries(Data()).size(), 2u) << "the key's file and its one copy";
    }
    // An empty file has nothing to keep, and does not replace the copy kept before.
    StoreText("Coin", "");
    int coin = 7;
    SaveGameData::LoadData(Key::Coin, coin);
    EXPECT_EQ(Xor(ReadRaw(kept), DeviceKey), R"({"value":"twelve"})");
    // A damaged file that cannot be kept aside is not replaced by the default either.
    StoreText("Coin", "still damaged");
    {
        // Only the rename to the ".damaged" name fails, while other writes would work, so the
        // unchanged file below shows that the default was held back on purpose.
        ScopedSeams failing(FailingWrites(EIO, FileIO::WriteStep::Rename, ".damaged"));
        coin = 7;
        SaveGameData::LoadData(Key::Coin, coin);
    }
    EXPECT_EQ(coin, 7);
    EXPECT_EQ(StoredText("Coin"), "still damaged");
    EXPECT_EQ(Xor(ReadRaw(kept), DeviceKey), R"({"value":"twelve"})");
    EXPECT_EQ(log.Count(LogLevel::Error, "the damaged file could not be kept"), 1);
    // The copy is not a save file: loading and deleting the saves leave it alone.
    SaveGameManager::DeleteAllSave();
    // The copy's extension is ".damaged", not ".dat", so deleting the saves passes it over.
    EXPECT_EQ(Entries(Data()), std::vector<std::string>{kept.filename().string()});
}

TEST_F(SaveFilesTest, LogLinesNameTheKeyButNeverItsFileName) {
    // The key and its scrambled file name together would give away part of the device identifier.
    const std::string fileName = SaveUtility<int>::FileName("Coin");
    // Cuts off the four characters of ".dat", so that a log line quoting only the digits is caught
    // too.
    const std::string digits = fileName.substr(0, fileName.size() - 4);
    StoreText("Coin", "garbage");
    int coin = 0;
    SaveGameData::LoadData(Key::Coin, coin);  // damaged
    {
        // Failing at the first step of a write leaves the file from the load before in place,
        // which is why it is removed next.
        ScopedSeams full(FailingWrites(ENOSPC, FileIO::WriteStep::Create));
        SaveGameData::SaveData(Key::Coin, 5);  // the save cannot start
    }
    fs::remove(FileOf("Coin"));
    fs::create_directory(FileOf("Coin"));
    SaveGameData::LoadData(Key::Coin, coin);  // unreadable
    const std::vector<LogEntry> lines = log.Entries();
    // Two lines for the damaged file, one for the failed save and one for the folder that cannot
    // be read.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].text, "Coin : the save file could not be written: No space left on device");
    EXPECT_EQ(lines[3].text, "Coin : the save file could not be read: Is a directory");
    for (const LogEntry& line : lines) {
        EXPECT_EQ(line.text.find(digits), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(Data().string()), std::string::npos) << line.text;
    }
}

TEST_F(SaveFilesTest, AKeyThatCannotBeWrittenLogsOnceAndStaysUnsavedUntilAWriteSucceeds) {
    SaveGameData::SaveData(Key::Coin, 1);
    {
        ScopedSeams full(FailingWrites(ENOSPC));
        // 29 rounds make 58 failed saves, yet only the first failure of each key is logged.
        for (int i = 2; i <= 30; ++i) {  // a property saved again and again on a full disk
            SaveGameData::SaveData(Key::Coin, i);
            SaveGameData::SaveData(Key::ListLevelUnlockID, std::vector<int>{0, i});
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 2);
        EXPECT_EQ(log.Count(LogLevel::Error, "Coin : "), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, "ListLevelUnlockID : "), 1);
        EXPECT_EQ(WriteFailures::Unsaved(), (std::vector<std::string>{"Coin", "ListLevelUnlockID"}));
        EXPECT_EQ(StoredText("Coin"), R"({"value":1})") << "the last good value stays on disk";
    }
    // The disk works again and only Coin is saved, so only Coin leaves the list; the other key
    // stays until its own write succeeds.
    SaveGameData::SaveData(Key::Coin, 31);
    EXPECT_EQ(WriteFailures::Unsaved(), std::vector<std::string>{"ListLevelUnlockID"});
    EXPECT_EQ(StoredText("Coin"), R"({"value":31})");
}

TEST_F(SaveFilesTest, DefaultsAreWrittenWithoutFlushingAndChangesDurably) {
    // The counter is a running total, so the test compares differences and not absolute values.
    const std::uint64_t start = FileIO::SyncCount();
    int coin = 0;
    SaveGameData::LoadData(Key::Coin, coin);  // missing: the default
    StoreText("ListLevelUnlockID", "garbage");
    std::vector<int> unlocked{0};
    SaveGameData::LoadData(Key::ListLevelUnlockID, unlocked);  // damaged: kept aside, then the default
    const std::uint64_t afterDefaults = FileIO::SyncCount();
    // A default lost before reaching the disk would simply be made again by the next load, so it
    // needs no flush. A changed value could not be recovered like that.
    EXPECT_LE(afterDefaults - start, 1u) << "only keeping the damaged copy flushes (the folder)";
    EXPECT_EQ(StoredText("Coin"), R"({"value":0})");
    SaveGameData::SaveData(Key::Coin, 5);
    EXPECT_EQ(FileIO::SyncCount() - afterDefaults, 2u) << "a change: the file, then the folder";
}
