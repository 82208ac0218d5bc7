/*
 * Exercises the file layer on real folders: atomic replace, exclusive create, read, list, rename,
 * remove and the write probe. A test prepares its state under Data(), calls FileIO, then looks at
 * the result, the raw bytes or the folder's entries, where a leftover temporary file would show up
 * as an extra name. Failures come either from real causes, such as a missing folder or a pipe, or
 * from seams that inject a chosen errno at a chosen write step. The seams are held by a scope
 * object, so writing is back to normal only after that object is gone.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <system_error>
#include <utility>

#include "platform/storage/FileIO.h"
#include "tests/platform/storage/StorageFixture.h"

using FileIOTest = StorageTest;

TEST_F(FileIOTest, ReplaceAtomicCreatesAndReplacesContentWithoutLeavingTemporaryFiles) {
    // The folder has to exist first: ReplaceAtomic does not create a missing parent but fails with
    // ENOENT, as a case further down checks.
    fs::create_directories(Data());
    fs::path target = Data() / "123.dat";
    // Longer, shorter, empty and binary contents in a row: each one must replace the previous whole.
    const std::vector<std::string> contents = {"first version", "2nd", "", std::string("\0\xff\x01 bytes", 9),
                                               std::string(100000, 'x')};
    // The first pass creates the file and the later ones replace it. The binary content is given
    // its length of 9 because its leading zero byte would otherwise end the string and turn it
    // into a second empty case.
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
    // A folder occupies the target path. A plain file cannot be renamed over a folder, which is
    // the condition EISDIR reports.
    fs::create_directories(Data() / "folder.dat");
    WriteRaw(Data() / "keep.dat", "old");
    FileResult result = FileIO::ReplaceAtomic(Data() / "folder.dat", "new");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.code, EISDIR);
    // The error text must hold both the path and the system's wording, so a log line alone tells
    // which file failed and why.
    EXPECT_NE(result.error.find((Data() / "folder.dat").string()), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("Is a directory"), std::string::npos) << result.error;
    EXPECT_EQ(Entries(Data()), (std::vector<std::string>{"folder.dat", "keep.dat"}));
    EXPECT_EQ(ReadRaw(Data() / "keep.dat"), "old");
}

TEST_F(FileIOTest, FailuresCarryTheSystemMessage) {
    fs::create_directories(Data());
    WriteRaw(Data() / "plain", "a file, not a folder");
    // Holding each call as a std::function lets reads, writes and folder creation share one table;
    // a ReadResult is converted to the FileResult the loop checks.
    struct Case {
        const char* what;
        std::function<FileResult()> call;
        int code;
        const char* message;
    };
    // A missing parent gives ENOENT, while a path that runs through the plain file gives ENOTDIR.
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
    // The only entry is still "plain", so no failed call created the missing folder or left a
    // temporary file.
    EXPECT_EQ(Entries(Data()), std::vector<std::string>{"plain"});
}

TEST_F(FileIOTest, WriteInAnUnwritableFolderFailsWithPermissionDenied) {
    // Root passes the permission checks, so the write would succeed and the expectations below
    // would not hold.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    fs::create_directories(Data());
    WriteRaw(Data() / "a.dat", "old");
    // Without the write right no new name can be made in the folder, so the replace fails although
    // a.dat itself could be written.
    fs::permissions(Data(), fs::perms::owner_read | fs::perms::owner_exec);
    FileResult result = FileIO::ReplaceAtomic(Data() / "a.dat", "new");
    // The rights come back before the checks, because files in a folder without the write right
    // cannot be deleted afterwards.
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
    // Data() has not been created at this point, so both calls see a missing folder.
    EXPECT_TRUE(FileIO::ListFiles(Data()).ok) << "a missing folder lists as empty";
    EXPECT_TRUE(FileIO::ListFiles(Data()).names.empty());
    fs::create_directories(Data() / "sub");
    // The names are out of order and include a temporary one; the listing must sort them, drop
    // that one and leave out the folder "sub".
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
    // The folder is empty by now, so the refusal is due to its being a folder and not to anything
    // inside it.
    FileResult folder = FileIO::Remove(Data());
    EXPECT_FALSE(folder.ok) << "a folder is not a file";
}

TEST_F(FileIOTest, ReadingAPipeFailsInsteadOfBlocking) {
    fs::create_directories(Data());
    // Opening a pipe for reading normally waits for a writer. None exists here, so a plain open
    // and read would hang the test.
    ASSERT_EQ(::mkfifo((Data() / "pipe.dat").c_str(), 0600), 0);
    ReadResult read = FileIO::ReadAll(Data() / "pipe.dat");
    EXPECT_FALSE(read.ok);
    EXPECT_FALSE(FileIO::IsFile(Data() / "pipe.dat"));
}

TEST_F(FileIOTest, AWriteThatFailsAtAnyStepKeepsTheOldContentAndLeavesNothingBehind) {
    // A full disk can refuse a write at any step; none of them may cost the content already there.
    struct Case {
        const char* name;
        FileIO::WriteStep step;
        int err;
    };
    const std::vector<Case> cases = {
        {"create on a read-only disk", FileIO::WriteStep::Create, EROFS},
        {"write on a full disk", FileIO::WriteStep::Write, ENOSPC},
        {"flush on a full disk", FileIO::WriteStep::Flush, ENOSPC},
        {"rename on a failing disk", FileIO::WriteStep::Rename, EIO},
    };
    fs::create_directories(Data());
    const fs::path target = Data() / "123.dat";
    // Written before any seam is active, so there is old content for the failing writes to
    // endanger.
    ASSERT_TRUE(FileIO::ReplaceAtomic(target, "old board").ok);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one pass of the loop; the next pass and the final replace rely on its being
        // gone.
        ScopedSeams seams(FailingWrites(c.err, c.step));
        FileResult result = FileIO::ReplaceAtomic(target, "new board");
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.code, c.err);
        EXPECT_NE(result.error.find(std::generic_category().message(c.err)), std::string::npos)
            << result.error;
        EXPECT_EQ(ReadRaw(target), "old board");
        EXPECT_EQ(Entries(Data()), std::vector<std::string>{"123.dat"}) << "no temporary file stays";
    }
    ASSERT_TRUE(FileIO::ReplaceAtomic(target, "new board").ok) << "the seam is gone with its scope";
    EXPECT_EQ(ReadRaw(target), "new board");
}

TEST_F(FileIOTest, ADurableReplaceFlushesTheFileAndTheFolderARelaxedOneNeither) {
    fs::create_directories(Data());
    // The count keeps running, so only the difference around a call says anything.
    std::uint64_t before = FileIO::SyncCount();
    ASSERT_TRUE(FileIO::ReplaceAtomic(Data() / "a.dat", "durable").ok);
    // One flush is for the file's bytes and one for the folder, whose entry for the new name would
    // otherwise not be sure to survive a power loss.
    EXPECT_EQ(FileIO::SyncCount() - before, 2u);
    before = FileIO::SyncCount();
    ASSERT_TRUE(FileIO::ReplaceAtomic(Data() / "b.dat", "relaxed", FileIO::Durability::Relaxed).ok);
    EXPECT_EQ(FileIO::SyncCount() - before, 0u);
    EXPECT_EQ(ReadRaw(Data() / "b.dat"), "relaxed") << "still atomic and complete";
    EXPECT_EQ(Entries(Data()), (std::vector<std::string>{"a.dat", "b.dat"}));
}

TEST_F(FileIOTest, TheDoneSeamSeesEveryChangeOnceItIsOnDisk) {
    fs::create_directories(Data());
    std::vector<std::string> seen;  // "<file>=<content on disk at that moment>"
    FileIO::WriteSeams seams;
    // The content is read while the seam runs. If it ran before the new file was in place, the
    // first record would be "a.dat=<gone>" instead of "a.dat=1".
    seams.done = [&](const fs::path& target) {
        seen.push_back(target.filename().string() + "=" + (fs::exists(target) ? ReadRaw(target) : "<gone>"));
    };
    ScopedSeams scoped(std::move(seams));
    ASSERT_TRUE(FileIO::ReplaceAtomic(Data() / "a.dat", "1").ok);
    ASSERT_TRUE(FileIO::CreateExclusive(Data() / "b.dat", "2").ok);
    // A rename is reported under its new name, hence "c.dat=2" in the list.
    ASSERT_TRUE(FileIO::Rename(Data() / "b.dat", Data() / "c.dat").ok);
    ASSERT_TRUE(FileIO::Remove(Data() / "a.dat").ok);
    ASSERT_TRUE(FileIO::Remove(Data() / "a.dat").ok);  // already gone: nothing changed
    // Five calls give four records, because the second Remove found nothing to delete.
    EXPECT_EQ(seen, (std::vector<std::string>{"a.dat=1", "b.dat=2", "c.dat=2", "a.dat=<gone>"}));
}

TEST_F(FileIOTest, TheProbeLeavesNothingAndFailsWhereFilesCannotBeMade) {
    fs::create_directories(Data());
    const std::uint64_t before = FileIO::SyncCount();
    ASSERT_TRUE(FileIO::ProbeWritable(Data()).ok);
    EXPECT_TRUE(Entries(Data()).empty());
    EXPECT_EQ(FileIO::SyncCount(), before) << "the probe flushes nothing";
    for (auto [step, err] :
         {std::pair{FileIO::WriteStep::Create, EROFS}, std::pair{FileIO::WriteStep::Write, ENOSPC}}) {
        ScopedSeams seams(FailingWrites(err, step));
        FileResult result = FileIO::ProbeWritable(Data());
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.code, err);
        EXPECT_TRUE(Entries(Data()).empty());
    }
    // No seam is active here: the folder is really missing, and the probe reports that instead of
    // creating it.
    EXPECT_EQ(FileIO::ProbeWritable(Data() / "missing").code, ENOENT);
}
