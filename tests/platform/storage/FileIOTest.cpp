#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "platform/storage/FileIO.h"
#include "tests/platform/storage/StorageFixture.h"

using FileIOTest = StorageTest;

TEST_F(FileIOTest, ReplaceAtomicCreatesAndReplacesContentWithoutLeavingTemporaryFiles) {
    fs::create_directories(Data());
    fs::path target = Data() / "123.dat";
    // Longer, shorter, empty and binary contents in a row: each one must replace the previous whole.
    const std::vector<std::string> contents = {"first version", "2nd", "", std::string("\0\xff\x01 bytes", 9),
                                               std::string(100000, 'x')};
    for (const std::string& bytes : contents) {
        FileResult result = FileIO::ReplaceAtomic(target, bytes);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(ReadRaw(target), bytes);
        ReadResult read = FileIO::ReadAll(target);
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_EQ(read.bytes, bytes);
        EXPECT_EQ(Entries(Data()), std::vector<std::string>{"123.dat"});
    }
}

TEST_F(FileIOTest, FailedReplaceKeepsTheOldStateAndRemovesItsTemporaryFile) {
    fs::create_directories(Data() / "folder.dat");
    WriteRaw(Data() / "keep.dat", "old");
    FileResult result = FileIO::ReplaceAtomic(Data() / "folder.dat", "new");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.code, EISDIR);
    EXPECT_NE(result.error.find((Data() / "folder.dat").string()), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("Is a directory"), std::string::npos) << result.error;
    EXPECT_EQ(Entries(Data()), (std::vector<std::string>{"folder.dat", "keep.dat"}));
    EXPECT_EQ(ReadRaw(Data() / "keep.dat"), "old");
}

TEST_F(FileIOTest, FailuresCarryTheSystemMessage) {
    fs::create_directories(Data());
    WriteRaw(Data() / "plain", "a file, not a folder");
    struct Case {
        const char* what;
        std::function<FileResult()> call;
        int code;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"read a missing file", [&] { return FileResult(FileIO::ReadAll(Data() / "missing.dat")); }, ENOENT,
         "No such file or directory"},
        {"read a folder", [&] { return FileResult(FileIO::ReadAll(Data())); }, EISDIR, "Is a directory"},
        {"write in a missing folder",
         [&] { return FileIO::ReplaceAtomic(Data() / "nowhere" / "a.dat", "x"); }, ENOENT,
         "No such file or directory"},
        {"write under a file", [&] { return FileIO::ReplaceAtomic(Data() / "plain" / "a.dat", "x"); },
         ENOTDIR, "Not a directory"},
        {"create a folder under a file", [&] { return FileIO::EnsureFolder(Data() / "plain" / "sub"); },
         ENOTDIR, "Not a directory"},
        {"create exclusively in a missing folder",
         [&] { return FileIO::CreateExclusive(Data() / "nowhere" / "id", "x"); }, ENOENT,
         "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileResult result = c.call();
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.code, c.code);
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
    }
    EXPECT_EQ(Entries(Data()), std::vector<std::string>{"plain"});
}

TEST_F(FileIOTest, WriteInAnUnwritableFolderFailsWithPermissionDenied) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    fs::create_directories(Data());
    WriteRaw(Data() / "a.dat", "old");
    fs::permissions(Data(), fs::perms::owner_read | fs::perms::owner_exec);
    FileResult result = FileIO::ReplaceAtomic(Data() / "a.dat", "new");
    fs::permissions(Data(), fs::perms::owner_all);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.code, EACCES);
    EXPECT_NE(result.error.find("Permission denied"), std::string::npos) << result.error;
    EXPECT_EQ(ReadRaw(Data() / "a.dat"), "old");
}

TEST_F(FileIOTest, CreateExclusiveNeverReplacesAnExistingFile) {
    fs::create_directories(Data());
    ASSERT_TRUE(FileIO::CreateExclusive(Data() / "device-id", "first").ok);
    FileResult second = FileIO::CreateExclusive(Data() / "device-id", "second");
    EXPECT_FALSE(second.ok);
    EXPECT_EQ(second.code, EEXIST);
    EXPECT_EQ(ReadRaw(Data() / "device-id"), "first");
    EXPECT_EQ(Entries(Data()), std::vector<std::string>{"device-id"});
}

TEST_F(FileIOTest, ListingShowsRegularFilesSortedWithoutTemporaryFiles) {
    EXPECT_TRUE(FileIO::ListFiles(Data()).ok) << "a missing folder lists as empty";
    EXPECT_TRUE(FileIO::ListFiles(Data()).names.empty());
    fs::create_directories(Data() / "sub");
    for (const char* name : {"b.dat", "a.dat", "prefs.json", ".orchard-tmp-Xy12ab"})
        WriteRaw(Data() / name, "x");
    ListResult list = FileIO::ListFiles(Data());
    ASSERT_TRUE(list.ok) << list.error;
    EXPECT_EQ(list.names, (std::vector<std::string>{"a.dat", "b.dat", "prefs.json"}));
}

TEST_F(FileIOTest, RemoveDeletesAndTreatsAMissingFileAsDeleted) {
    fs::create_directories(Data());
    WriteRaw(Data() / "a.dat", "x");
    EXPECT_TRUE(FileIO::Remove(Data() / "a.dat").ok);
    EXPECT_FALSE(fs::exists(Data() / "a.dat"));
    EXPECT_TRUE(FileIO::Remove(Data() / "a.dat").ok);
    FileResult folder = FileIO::Remove(Data());
    EXPECT_FALSE(folder.ok) << "a folder is not a file";
}

TEST_F(FileIOTest, ReadingAPipeFailsInsteadOfBlocking) {
    fs::create_directories(Data());
    ASSERT_EQ(::mkfifo((Data() / "pipe.dat").c_str(), 0600), 0);
    ReadResult read = FileIO::ReadAll(Data() / "pipe.dat");
    EXPECT_FALSE(read.ok);
    EXPECT_FALSE(FileIO::IsFile(Data() / "pipe.dat"));
}
