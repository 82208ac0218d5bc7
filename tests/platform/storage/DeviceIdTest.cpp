/*
 * Checks the identifier of an installation, which is kept in a file of the data folder and made on
 * first use. Get reads or creates it and then remembers the answer, Reload makes it look at the
 * file again, and Override puts a fixed value in its place. A file that exists but cannot be used
 * gives the empty identifier and is left as it is.
 */
#include <cerrno>

#include "platform/storage/DeviceId.h"
#include "tests/platform/storage/StorageFixture.h"

using DeviceIdTest = StorageTest;

namespace {

// The form of a generated identifier: exactly 32 lower-case hexadecimal digits. Capital letters
// fail.
bool IsHex32(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

TEST_F(DeviceIdTest, CreatedOnceInItsOwnFileAndStableAcrossReloads) {
    std::string id = DeviceId::Get();
    EXPECT_TRUE(IsHex32(id)) << id;
    EXPECT_EQ(Entries(Data()), std::vector<std::string>{"device-id"});
    // The file ends with a line end that Get leaves out of its answer.
    EXPECT_EQ(ReadRaw(Data() / "device-id"), id + "\n");
    EXPECT_EQ(DeviceId::Get(), id);
    DeviceId::Reload();
    EXPECT_EQ(DeviceId::Get(), id);
    EXPECT_EQ(ReadRaw(Data() / "device-id"), id + "\n");
    EXPECT_EQ(log.Entries().size(), 0u);

    // Another data folder is another install with its own identifier; coming back finds the first one.
    DataFolder::SetRoot(Temp() / "other");
    // No Reload is needed after SetRoot: a remembered identifier does not outlive a change of
    // folder.
    std::string other = DeviceId::Get();
    EXPECT_TRUE(IsHex32(other));
    EXPECT_NE(other, id);
    DataFolder::SetRoot(Data());
    EXPECT_EQ(DeviceId::Get(), id);
}

TEST_F(DeviceIdTest, AnIdentifierWrittenByHandIsReadWithoutItsLineEnd) {
    fs::create_directories(Data());
    // Neither 32 characters nor hexadecimal, yet accepted: the strict form holds only for
    // generated identifiers.
    WriteRaw(Data() / "device-id", "A1b2-C3_d4\r\n");
    EXPECT_EQ(DeviceId::Get(), "A1b2-C3_d4");
}

TEST_F(DeviceIdTest, AnUnusableFileGivesTheEmptyIdentifierAndIsNeverReplaced) {
    struct Case {
        const char* what;
        std::string content;  // empty with `folder`: the name is taken by a folder
        bool folder = false;
    };
    const std::vector<Case> cases = {
        {"empty file", ""},
        {"only a line end", "\n"},
        {"not an identifier", "not valid!"},
        {"binary", std::string("\x01\x02\0\xff", 4)},
        {"too long", std::string(200, 'a')},
        {"unreadable (a folder)", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Data());
        fs::create_directories(Data());
        if (c.folder)
            fs::create_directories(Data() / "device-id");
        else
            WriteRaw(Data() / "device-id", c.content);
        // Drops the answer of the previous case, which would otherwise be returned without looking
        // at the new file.
        DeviceId::Reload();
        log.Clear();

        EXPECT_EQ(DeviceId::Get(), "");
        EXPECT_EQ(DeviceId::Get(), "") << "stays empty, not regenerated on a second call";
        // One error after two calls, so the failed result is remembered as well.
        EXPECT_EQ(log.Count(LogLevel::Error, "DeviceId: "), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, "using the empty device identifier"), 1);
        if (c.folder)
            EXPECT_TRUE(fs::is_directory(Data() / "device-id"));
        else
            EXPECT_EQ(ReadRaw(Data() / "device-id"), c.content);
        EXPECT_EQ(Entries(Data()), std::vector<std::string>{"device-id"});
    }
}

TEST_F(DeviceIdTest, AnUnwritableDataFolderGivesTheEmptyIdentifierWithAnError) {
    WriteRaw(Temp() / "file", "x");
    // A folder cannot be created below a plain file.
    DataFolder::SetRoot(Temp() / "file" / "data");
    EXPECT_EQ(DeviceId::Get(), "");
    EXPECT_EQ(log.Count(LogLevel::Error, "DeviceId: could not"), 1);
}

// Override tells three inputs apart: a text is returned as it is, an empty text is a valid answer
// too, and nullopt ends the override, after which the file is used and created.
TEST_F(DeviceIdTest, OverrideReplacesTheFileIncludingTheEmptyIdentifier) {
    DeviceId::Override("fixed-test-id");
    EXPECT_EQ(DeviceId::Get(), "fixed-test-id");
    EXPECT_FALSE(fs::exists(Data() / "device-id")) << "an override never writes the file";
    DeviceId::Override(std::string());
    EXPECT_EQ(DeviceId::Get(), "");
    EXPECT_EQ(log.Entries().size(), 0u) << "an injected empty identifier is not an error of the file";
    DeviceId::Override(std::nullopt);
    std::string id = DeviceId::Get();
    EXPECT_TRUE(IsHex32(id)) << id;
}
