/*
 * Checks a typed key and value store that lives in memory and is saved as one JSON object,
 * prefs.json, in the data folder. Setters and deletes change only the memory; Save writes the
 * file, and Reload forgets the memory so that the next access reads the file again. Tests
 * therefore call Reload to play a new launch and then need some access, such as HasKey, before
 * they look at the folder or the log. The store and the data folder are shared state reached
 * through static calls, and the log comes from the fixture.
 */
#include <climits>
#include <cmath>
#include <limits>
#include <thread>

#include "platform/storage/Json.h"
#include "platform/storage/PlayerPrefs.h"
#include "tests/platform/storage/StorageFixture.h"

using PlayerPrefsTest = StorageTest;

TEST_F(PlayerPrefsTest, ValuesOfAllThreeTypesSurviveSaveAndReload) {
    PlayerPrefs::SetInt("RatedTime", 1);
    // The extremes of both number types, down to the smallest positive float, would reveal
    // rounding or clipping on the way through text.
    PlayerPrefs::SetInt("min", INT_MIN);
    PlayerPrefs::SetInt("max", INT_MAX);
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetFloat("one", 1.0f);
    PlayerPrefs::SetFloat("huge", -1.5e30f);
    PlayerPrefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    const std::string board = R"({"FruitList":[{"IdFruit":3}]})";
    PlayerPrefs::SetString("FruitList", board);
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("unicode", "Äpfel \"und\" Birnen\n\U0001F34E");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(Entries(Data()), std::vector<std::string>{"prefs.json"});

    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("RatedTime"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("one"), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("huge"), -1.5e30f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(PlayerPrefs::GetString("FruitList"), board);
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // The default differs from the stored text, so an empty string that was lost or taken for
    // absent would return "default".
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_EQ(PlayerPrefs::GetString("unicode"), "Äpfel \"und\" Birnen\n\U0001F34E");

    // The file is one plain JSON object; a float stays a float even when it is a whole number.
    std::optional<Json> file = ParseJsonObject(ReadRaw(Data() / "prefs.json"));
    ASSERT_TRUE(file);
    // The kind of number is all that tells the two types apart in the file. Were 1.0 written as 1,
    // it would come back as an int and GetFloat would return its default.
    EXPECT_TRUE((*file)["one"].is_number_float());
    EXPECT_TRUE((*file)["RatedTime"].is_number_integer());
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(PlayerPrefsTest, GettingAbsentKeysOrOtherTypesGivesTheDefault) {
    PlayerPrefs::SetInt("i", 5);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetString("s", "text");
    EXPECT_EQ(PlayerPrefs::GetInt("absent", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("absent"), 0);
    // Numbers are not converted between types: 2.5 asked for as an int gives the default -1 and
    // not 2.
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetString("f", "d"), "d");
    // Setting another type replaces the value and its type.
    PlayerPrefs::SetString("i", "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("i", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("i"), "now text");
}

TEST_F(PlayerPrefsTest, HasKeyDeleteKeyAndDeleteAllReachTheFileOnSave) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetInt("c", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("b");
    // Deleting a key that does not exist is allowed and changes nothing.
    PlayerPrefs::DeleteKey("never-there");
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::HasKey("c"));

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    // The file still holds a and c from the last Save, so they return although DeleteAll had
    // emptied the memory.
    PlayerPrefs::Reload();
    EXPECT_TRUE(PlayerPrefs::HasKey("a")) << "changes without Save are dropped by Reload";
    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    // Saving an empty store writes an empty object and does not delete the file.
    EXPECT_EQ(ReadRaw(Data() / "prefs.json"), "{}");
}

TEST_F(PlayerPrefsTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Covers JSON that is cut short, an empty file, valid JSON that is not an object, and bytes
    // that are not UTF-8.
    const std::vector<std::string> damaged = {
        "{\"RatedTime\":1", "", "42", "[1,2]", "\"text\"", "null", std::string("\xff\xfe{", 3)};
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes);
        // Removes the copy and the saved file of the previous pass, so the entries checked below
        // come from this text alone.
        fs::remove_all(Data());
        fs::create_directories(Data());
        WriteRaw(Data() / "prefs.json", bytes);
        PlayerPrefs::Reload();
        // Cleared between Reload and the first access because it is that access which reads the
        // file and logs; messages of earlier passes must not be counted.
        log.Clear();

        // This access triggers the read that moves the damaged file aside.
        EXPECT_FALSE(PlayerPrefs::HasKey("RatedTime"));
        EXPECT_EQ(
            log.Count(LogLevel::Error, "PlayerPrefs: '" + (Data() / "prefs.json").string() + "' is damaged"),
            1);
        EXPECT_EQ(log.Count(LogLevel::Error, "kept as 'prefs.json.damaged'"), 1);
        // The file was moved and not copied: prefs.json is gone until the next Save creates it
        // anew.
        EXPECT_EQ(Entries(Data()), std::vector<std::string>{"prefs.json.damaged"});
        EXPECT_EQ(ReadRaw(Data() / "prefs.json.damaged"), bytes);

        PlayerPrefs::SetInt("RatedTime", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("RatedTime"), 1);
    }
}

TEST_F(PlayerPrefsTest, ADamagedFileKeepsOneCopyHowEverManyLaunchesFindIt) {
    // Damaged at every launch: the folder keeps one copy, the newest damage, instead of one per launch.
    fs::create_directories(Data());
    for (const char* damage : {"first damage", "second damage", "third damage"}) {
        SCOPED_TRACE(damage);
        WriteRaw(Data() / "prefs.json", damage);
        PlayerPrefs::Reload();
        // Needed to make the store read the file; Reload alone would leave the damaged prefs.json
        // where it is.
        EXPECT_FALSE(PlayerPrefs::HasKey("x"));
        EXPECT_EQ(Entries(Data()), std::vector<std::string>{"prefs.json.damaged"});
        EXPECT_EQ(ReadRaw(Data() / "prefs.json.damaged"), damage);
    }
    // Entries the store cannot hold leave the file in place until the next Save, so every launch finds
    // them again: the copy is made once and not written again.
    const std::string bytes = R"({"a":1,"b":true})";
    // Only b has a type the store cannot hold. The file is readable as a whole, so it is copied
    // and not moved, and a stays usable.
    WriteRaw(Data() / "prefs.json", bytes);
    int writes = 0;
    FileIO::WriteSeams seams;
    // Runs after each finished change on disk, so it would also count a second copy with the same
    // bytes, which a look at the folder could not reveal.
    seams.done = [&](const fs::path&) { ++writes; };
    ScopedSeams counted(std::move(seams));
    // Each pass plays one launch: Reload drops the memory and GetInt reads the file again.
    for (int launch = 0; launch < 3; ++launch) {
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    }
    EXPECT_EQ(writes, 1) << "one copy, written by the first launch only";
    EXPECT_EQ(Entries(Data()), (std::vector<std::string>{"prefs.json", "prefs.json.damaged"}));
    EXPECT_EQ(ReadRaw(Data() / "prefs.json.damaged"), bytes);
}

TEST_F(PlayerPrefsTest, SavesThatKeepFailingLogOnceAndCountAsUnsavedUntilOneSucceeds) {
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    {
        ScopedSeams full(FailingWrites(ENOSPC));
        // Ten saves fail, with values from 2 to 11, but only the first is logged; a full disk
        // would otherwise fill the log with the same line.
        for (int i = 2; i < 12; ++i) {
            PlayerPrefs::SetInt("a", i);
            EXPECT_FALSE(PlayerPrefs::Save());
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, "PlayerPrefs.Save: could not write prefs.json: "), 1);
        EXPECT_EQ(WriteFailures::Unsaved(), std::vector<std::string>{"prefs.json"});
        EXPECT_EQ(ReadRaw(Data() / "prefs.json"), R"({"a":1})") << "the last good file stays";
    }
    // No value is set after the failures: the 11 is still pending in memory, and this Save has to
    // write it.
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(WriteFailures::Unsaved().empty());
    // Drops the memory, so the 11 checked next must come from the file.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 11);
}

TEST_F(PlayerPrefsTest, EntriesOfUnsupportedTypesAreLeftOutAndTheOriginalIsKept) {
    fs::create_directories(Data());
    const std::string bytes =
        R"({"a":1,"b":true,"c":[1],"d":"x","e":1e300,"f":3000000000,"g":null,"h":{"k":1},"i":-2.5})";
    // The values 1e300 and 3000000000 are numbers, but too large for a float and a 32-bit int, so
    // they are left out just like the true, the list, the null and the object.
    WriteRaw(Data() / "prefs.json", bytes);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("d"), "x");
    EXPECT_EQ(PlayerPrefs::GetFloat("i"), -2.5f);
    for (const char* key : {"b", "c", "e", "f", "g", "h"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    // One message names all six keys. The assertion stops the test here if there is none, because
    // the next check prints the first line.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "('b', 'c', 'e', 'f', 'g', 'h')"), 1)
        << log.Lines(LogLevel::Error)[0];
    // Holds the whole original text, so the entries that were left out are still there after a
    // later Save rewrites prefs.json.
    EXPECT_EQ(ReadRaw(Data() / "prefs.json.damaged"), bytes);
    EXPECT_EQ(ReadRaw(Data() / "prefs.json"), bytes) << "untouched until the next Save";
}

TEST_F(PlayerPrefsTest, AFailedSaveIsLoggedAndKeepsTheValuesPending) {
    WriteRaw(Temp() / "file", "x");
    // The new root lies beneath a plain file, so its folder cannot be created and the save fails
    // with "Not a directory".
    DataFolder::SetRoot(Temp() / "file" / "data");
    PlayerPrefs::SetInt("a", 4);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(log.Count(LogLevel::Error, "PlayerPrefs.Save: could not write prefs.json: "), 1);
    EXPECT_NE(log.Lines(LogLevel::Error)[0].find("Not a directory"), std::string::npos);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 4);
}

TEST_F(PlayerPrefsTest, ValuesJsonCannotHoldAreRefusedAndTheOldValueStays) {
    PlayerPrefs::SetFloat("f", 1.5f);
    PlayerPrefs::SetString("s", "ok");
    // From here on each call must be refused: two floats without a JSON number, a text that is not
    // UTF-8, and a key that is not. That makes the four messages counted below.
    PlayerPrefs::SetFloat("f", std::nanf(""));
    PlayerPrefs::SetFloat("f", std::numeric_limits<float>::infinity());
    PlayerPrefs::SetString("s", std::string("\xc3\x28", 2));
    PlayerPrefs::SetInt(std::string("\xff", 1), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "ok");
    EXPECT_EQ(log.Count(LogLevel::Error, "refused"), 4);
    // Succeeds because nothing refused got into the store; a single string that is not UTF-8 would
    // make writing the whole object fail.
    ASSERT_TRUE(PlayerPrefs::Save());
}

TEST_F(PlayerPrefsTest, SwitchingTheDataFolderReadsThatFoldersFile) {
    PlayerPrefs::SetInt("where", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // No Reload is called: changing the root is enough to make the next access read the other
    // folder's file.
    DataFolder::SetRoot(Temp() / "other");
    EXPECT_FALSE(PlayerPrefs::HasKey("where"));
    PlayerPrefs::SetInt("where", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    DataFolder::SetRoot(Data());
    // Still 1, so the 2 went to the other folder only.
    EXPECT_EQ(PlayerPrefs::GetInt("where"), 1);
}

TEST_F(PlayerPrefsTest, ConcurrentWritersLoseNoValue) {
    std::vector<std::thread> threads;
    // Four threads with 200 keys each set 800 different keys, so no thread overwrites another's
    // value and a missing one is a real loss.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) {
                PlayerPrefs::SetInt("k" + std::to_string(t) + "_" + std::to_string(i), i);
                // Saves at i = 0, 50, 100 and 150 overlap with the other threads' setters. A value
                // set while a save is under way must still reach a later one.
                if (i % 50 == 0) PlayerPrefs::Save();
            }
        });
    // The final Save has to wait for all threads, or it could miss their last values.
    for (auto& thread : threads)
        thread.join();
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    // The default -1 is a value no thread sets, so a lost key is noticed even for i = 0, where the
    // usual default of 0 would hide it.
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(PlayerPrefs::GetInt("k" + std::to_string(t) + "_" + std::to_string(i), -1), i);
}
