/*
 * Checks where the data folder lies, when it is refused, and how files are written, read, listed
 * and deleted in it by plain name. DataFolder is reached through static calls, so its root is
 * shared state: SetRoot redirects the calls that follow it. Start comes next in normal use; it
 * creates the folder, clears leftovers and proves that writing works. The tests look at the
 * result, the files on disk and the captured log together, since a quiet success and a single
 * clear error line are both part of the behaviour.
 */
#include <cerrno>
#include <functional>
#include <ostream>
#include <system_error>

#include "platform/storage/DataFolder.h"
#include "tests/platform/storage/StorageFixture.h"

using DataFolderTest = StorageTest;

// An absolute XDG_DATA_HOME gives its own "orchard" folder. When it is unset, empty or relative,
// the path is built from HOME instead: "/home/p" becomes "/home/p/.local/share/orchard".
TEST_F(DataFolderTest, DefaultFolderFollowsTheEnvironment) {
    struct Case {
        // nullopt stands for a variable that is not set, which is a different case from one set to
        // the empty string.
        std::optional<std::string> xdg, home;
        fs::path expected;
    };
    const std::vector<Case> cases = {
        {"/x/data", "/home/p", "/x/data/orchard"},
        {std::nullopt, "/home/p", "/home/p/.local/share/orchard"},
        {"", "/home/p", "/home/p/.local/share/orchard"},
        {"relative/data", "/home/p", "/home/p/.local/share/orchard"},  // only absolute paths count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.string());
        // Both guards live for one pass of the loop, so the variables of one case do not carry
        // over into the next.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DataFolder::DefaultPath(), c.expected);
    }
}

// The fixture has already set a root, which is why the path is Data() at first although
// XDG_DATA_HOME points elsewhere. The empty path removes that root.
TEST_F(DataFolderTest, SetRootOverridesAndEmptyGoesBackToTheDefault) {
    // Points below Temp(), so the default folder that Start creates stays inside the test's own
    // folder.
    ScopedEnv xdg("XDG_DATA_HOME", (Temp() / "xdg" / "deep").string());
    EXPECT_EQ(DataFolder::Path(), Data());
    DataFolder::SetRoot({});
    EXPECT_EQ(DataFolder::Path(), Temp() / "xdg" / "deep" / "orchard");
    // The default folder is created with its missing parents on start.
    ASSERT_TRUE(DataFolder::Start().ok);
    EXPECT_TRUE(fs::is_directory(Temp() / "xdg" / "deep" / "orchard"));
}

// Start recognises leftovers by the beginning of their name and does not look at their content, so
// a half-written file and an empty one both go. The finished file is not touched.
TEST_F(DataFolderTest, StartRemovesWhatAnInterruptedWriteLeftAndKeepsTheOldContent) {
    ASSERT_TRUE(DataFolder::Write("123.dat", "old content").ok);
    // A crash between writing the temporary file and renaming it leaves exactly this behind.
    WriteRaw(Data() / ".orchard-tmp-a1B2c3", "new cont");
    WriteRaw(Data() / ".orchard-tmp-Zz9999", "");
    // Has the marker in the middle of its name and not at the start, so it must survive.
    WriteRaw(Data() / "notes.orchard-tmp-keep", "not ours");
    ASSERT_TRUE(DataFolder::Start().ok);
    EXPECT_EQ(Entries(Data()), (std::vector<std::string>{"123.dat", "notes.orchard-tmp-keep"}));
    EXPECT_EQ(ReadRaw(Data() / "123.dat"), "old content");
    // One line for both files together, not one for each.
    EXPECT_EQ(log.Count(LogLevel::Warning, "removed 2 unfinished temporary file(s)"), 1);
    log.Clear();
    ASSERT_TRUE(DataFolder::Start().ok);
    EXPECT_EQ(log.Entries().size(), 0u) << "a clean folder logs nothing";
}

// Every kind of folder that cannot hold the player's data is refused at start with one line that names it
// and says why, and nothing is written there (nor anywhere else).
struct UnusableFolder {
    // Also becomes the end of the test's name, so it may hold only letters, digits and underscores
    // and must be unique in the list.
    std::string name;
    std::string reason;                                  // the end of the one error line
    std::function<fs::path(const fs::path& temp)> make;  // builds the case, returns the data folder
    // The default injects no failure, which suits the cases where the folder itself is at fault.
    // The seams are made anew by each call.
    std::function<FileIO::WriteSeams()> seams = [] { return FileIO::WriteSeams{}; };
};

void PrintTo(const UnusableFolder& c, std::ostream* os) {
    *os << c.name;
}

// StorageTest already brings in ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class DataFolderRefusalTest : public StorageTest, public ::testing::WithParamInterface<UnusableFolder> {};

// Builds the bad folder, runs Start on it and compares the disk before and after.
TEST_P(DataFolderRefusalTest, StartRefusesWithOneLineAndWritesNothing) {
    const UnusableFolder& c = GetParam();
    const fs::path folder = c.make(Temp());
    DataFolder::SetRoot(folder);
    // Taken after the case is built and before Start, so that a difference later can only come
    // from Start.
    const std::vector<std::string> before = Entries(Temp());
    FileResult result;
    {
        // The failing writes last for this block only; the checks after it run with the normal
        // ones back.
        ScopedSeams seams(c.seams());
        result = DataFolder::Start();
    }
    EXPECT_FALSE(result.ok);
    // Counts lines of all levels, so a warning beside the error fails too. It has to be an ASSERT,
    // because the next check reads the first error line.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Lines(LogLevel::Error).at(0),
              "DataFolder: the data folder '" + folder.string() + "' cannot be used: " + c.reason);
    EXPECT_EQ(Entries(Temp()), before);
    // With an error code the query answers false for a looping link instead of throwing.
    std::error_code ec;
    // Only the read-only and full-disk cases get in here, as the other paths do not lead to a
    // folder.
    if (fs::is_directory(folder, ec)) {
        EXPECT_TRUE(Entries(folder).empty()) << "the probe file is gone";
    }
}

// The first four cases are real states of the disk. The last two use an ordinary empty folder and
// let a write step fail: EROFS when the probe file is created, ENOSPC when it is written. In the
// full-disk case the probe file already exists by then, so Start has to remove it again.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DataFolderRefusalTest,
    ::testing::Values(UnusableFolder{"PlainFile", "it is not a folder",
                                     [](const fs::path& t) {
                                         WriteRaw(t / "file", "x");
                                         return t / "file";
                                     }},
                      UnusableFolder{"UnderAPlainFile", "a part of its path is not a folder",
                                     [](const fs::path& t) {
                                         WriteRaw(t / "file", "x");
                                         return t / "file" / "data";
                                     }},
                      UnusableFolder{"BrokenLink", "it is a link to nothing",
                                     [](const fs::path& t) {
                                         // The target is not created, so the link itself exists
                                         // but leads nowhere.
                                         fs::create_directory_symlink(t / "gone", t / "link");
                                         return t / "link";
                                     }},
                      UnusableFolder{"LoopingLink", "it is a link that loops",
                                     [](const fs::path& t) {
                                         // Each link points at the other, so following either one
                                         // does not end.
                                         fs::create_directory_symlink(t / "b", t / "a");
                                         fs::create_directory_symlink(t / "a", t / "b");
                                         return t / "a";
                                     }},
                      UnusableFolder{"ReadOnly", "it is read-only",
                                     [](const fs::path& t) {
                                         fs::create_directories(t / "data");
                                         return t / "data";
                                     },
                                     [] { return FailingWrites(EROFS, FileIO::WriteStep::Create); }},
                      UnusableFolder{"FullDisk", "the disk is full",
                                     [](const fs::path& t) {
                                         fs::create_directories(t / "data");
                                         return t / "data";
                                     },
                                     [] { return FailingWrites(ENOSPC, FileIO::WriteStep::Write); }}),
    [](const ::testing::TestParamInfo<UnusableFolder>& info) { return info.param.name; });

// Start is not called here: the first Write creates the folder by itself. Writing "a.dat" again
// replaces its content, and the list still holds it once.
TEST_F(DataFolderTest, FilesRoundTripAndTheFolderIsCreatedOnFirstWrite) {
    EXPECT_FALSE(fs::exists(Data()));
    EXPECT_FALSE(DataFolder::Exists("a.dat"));
    ASSERT_TRUE(DataFolder::Write("a.dat", "one").ok);
    ASSERT_TRUE(DataFolder::Write("b.dat", "two").ok);
    ASSERT_TRUE(DataFolder::Write("a.dat", "three").ok);
    EXPECT_TRUE(DataFolder::Exists("a.dat"));
    EXPECT_EQ(DataFolder::Read("a.dat").bytes, "three");
    EXPECT_EQ(DataFolder::PathOf("a.dat"), Data() / "a.dat");
    EXPECT_EQ(DataFolder::List().names, (std::vector<std::string>{"a.dat", "b.dat"}));
    ASSERT_TRUE(DataFolder::Delete("a.dat").ok);
    EXPECT_FALSE(DataFolder::Exists("a.dat"));
    ReadResult gone = DataFolder::Read("a.dat");
    EXPECT_FALSE(gone.ok);
    // A missing file is reported through the code alone; the log is still empty at the end of the
    // test.
    EXPECT_EQ(gone.code, ENOENT);
    EXPECT_EQ(DataFolder::List().names, std::vector<std::string>{"b.dat"});
    EXPECT_EQ(log.Entries().size(), 0u);
}

// Once Start has run, a write does not bring a vanished folder back, unlike the first write
// without Start. It fails with ENOENT and leaves the decision to the caller.
TEST_F(DataFolderTest, AWriteIntoAFolderRemovedSinceStartFailsWithTheMessage) {
    ASSERT_TRUE(DataFolder::Start().ok);
    fs::remove_all(Data());
    FileResult result = DataFolder::Write("a.dat", "x");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.code, ENOENT);
    EXPECT_NE(result.error.find("No such file or directory"), std::string::npos) << result.error;
}

TEST_F(DataFolderTest, NamesThatLeaveTheFolderAreRefused) {
    ASSERT_TRUE(DataFolder::Start().ok);
    // A real file just outside the folder, so that "../outside" would reach something if it got
    // through.
    WriteRaw(Temp() / "outside", "secret");
    // The name with a zero byte is given its length of 3, because a plain literal would end at
    // that byte and become the valid name "a". The last name is refused because it starts like a
    // temporary file, which Start would delete.
    const std::vector<std::string> bad = {"",
                                          ".",
                                          "..",
                                          "../outside",
                                          "sub/a.dat",
                                          "/etc/passwd",
                                          "a\\b",
                                          std::string("a\0b", 3),
                                          ".orchard-tmp-abcdef"};
    for (const std::string& name : bad) {
        SCOPED_TRACE(name);
        // Cleared for each name, so the count below belongs to this name alone.
        log.Clear();
        EXPECT_FALSE(DataFolder::IsValidFileName(name));
        EXPECT_FALSE(DataFolder::Write(name, "x").ok);
        EXPECT_FALSE(DataFolder::WriteNew(name, "x").ok);
        ReadResult read = DataFolder::Read(name);
        EXPECT_FALSE(read.ok);
        EXPECT_TRUE(read.bytes.empty());
        EXPECT_FALSE(DataFolder::Delete(name).ok);
        EXPECT_FALSE(DataFolder::Exists(name));
        // The old name is valid, so the refusal can only come from the new one.
        EXPECT_FALSE(DataFolder::Rename("a.dat", name).ok);
        EXPECT_TRUE(DataFolder::PathOf(name).empty());
        // Seven operations were given the bad name, one line each; the plain question
        // IsValidFileName adds none.
        EXPECT_EQ(log.Count(LogLevel::Error, "DataFolder: refused the file name"), 7);
    }
    EXPECT_EQ(ReadRaw(Temp() / "outside"), "secret");
    EXPECT_TRUE(Entries(Data()).empty());
    // Two dots inside a longer name are fine: "a..b" does not lead out of the folder.
    for (const char* good : {"123.dat", "prefs.json", "device-id", "a..b", "prefs.json.damaged"})
        EXPECT_TRUE(DataFolder::IsValidFileName(good)) << good;
}
