/*
 * Runs FileChanger on generated sources and on real files in temporary folders: it replaces the
 * text between pairs of marker lines and refuses input whose requested markers are broken.
 * AllRegions builds a source from the marker table and Only fills a single region, so the
 * parameterized test can visit each table index in turn. Rewrite goes from string to string, while
 * WriteFile, CountLinesInFile and Main take a path, so their tests first write a file and then
 * look at the disk, the result or the captured console.
 */
#include "core/editor/FileChanger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Loomkit::Assistants::Helper::FileChanger;


// Binary mode in both helpers stops line ending translation, so a file can be compared exactly
// with the string written to it.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const fs::path& file, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the text is flushed before
    // the next call opens the file.
    std::ofstream(file, std::ios::binary) << text;
}

/// A source with all six regions, each holding an old line.
std::string AllRegions() {
    std::string text = "// top\n";
    for (const FileChanger::MarkerPair& pair : FileChanger::Markers())
        text += "    " + std::string(pair.start) + "\n    old;\n    " + std::string(pair.end) + "\n";
    return text + "// bottom\n";
}

// Every slot but one stays nullopt, which requests no change there; an empty string would instead
// request an emptied region.
FileChanger::Regions Only(size_t index, std::string text) {
    FileChanger::Regions r;
    // The order has to match FileChanger::Markers(), since the tests use one index for both the
    // slot and the marker pair. A swap would put the fresh text between another pair's markers.
    std::optional<std::string>* slots[] = {&r.createClass,   &r.createPublicValue, &r.createSetDefault,
                                           &r.createGetData, &r.createValidate,    &r.initDefaultValue};
    *slots[index] = std::move(text);
    return r;
}

class EachRegionTest : public ::testing::TestWithParam<size_t> {};

TEST_P(EachRegionTest, ReplacesOnlyItsOwnRegionAndAgainGivesTheSameText) {
    const size_t index = GetParam();
    const FileChanger::MarkerPair& pair = FileChanger::Markers()[index];
    std::string once, twice;
    FileChanger::Result first = FileChanger::Rewrite(AllRegions(), Only(index, "    fresh;"), once, "src.h");
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_TRUE(first.changed);
    // The new text is followed by a blank line, and both marker lines keep their indentation.
    const std::string expected = "    " + std::string(pair.start) + "\n    fresh;\n\n    " + std::string(pair.end);
    EXPECT_NE(once.find(expected), std::string::npos) << once;
    // Every other region keeps its old line.
    size_t olds = 0;
    for (size_t at = once.find("old;"); at != std::string::npos; at = once.find("old;", at + 1))
        ++olds;
    // Six regions start with one old line each and one is replaced: 6 - 1 = 5.
    EXPECT_EQ(olds, 5u);

    // The first output is the input here. The added blank line lies inside the region, so it is
    // replaced along with the rest and doesn't pile up.
    FileChanger::Result second = FileChanger::Rewrite(once, Only(index, "    fresh;"), twice, "src.h");
    ASSERT_TRUE(second.ok);
    EXPECT_FALSE(second.changed) << "generating twice doubles nothing";
    EXPECT_EQ(twice, once);
}

INSTANTIATE_TEST_SUITE_P(Markers, EachRegionTest, ::testing::Range<size_t>(0, 6),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             // Test names may not contain slashes, so the first two characters are
                             // cut: "//CreateClassStart" becomes "CreateClassStart".
                             std::string name(FileChanger::Markers()[info.param].start.substr(2));
                             return name;
                         });

struct BadCase {
    const char* name;
    std::string text;
    // A fragment the error has to contain, not the whole message.
    const char* error;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class BadMarkersTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadMarkersTest, RefusedWithALineAndTheFileUntouched) {
    TempFolder folder{"orchard-filechanger"};
    const fs::path file = folder.Path() / "FirebaseRemote.cpp";
    Write(file, GetParam().text);
    FileChanger::Regions regions;
    // Only this region is requested, so it is the getremotedata pair that each bad case has to
    // break.
    regions.createGetData = "    read;";
    FileChanger::Result r = FileChanger::WriteFile(file, regions);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(GetParam().error), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(file.string()), std::string::npos) << "the line names the file: " << r.error;
    EXPECT_EQ(Read(file), GetParam().text);
}

// In the last case both markers are present and in order, but the start shares its line with code
// and is reported: apart from indentation, a marker needs a line to itself.
INSTANTIATE_TEST_SUITE_P(
    Markers, BadMarkersTest,
    ::testing::Values(BadCase{"NoStart", "a\n//getremotedataend\n", "//getremotedatastart"},
                      BadCase{"NoEnd", "//getremotedatastart\nx\n", "//getremotedataend"},
                      BadCase{"Neither", "int x;\n", "//getremotedatastart"},
                      BadCase{"EndBeforeStart", "//getremotedataend\n//getremotedatastart\n", "comes before"},
                      BadCase{"StartTwice", "//getremotedatastart\n//getremotedatastart\n//getremotedataend\n",
                              "more than once"},
                      BadCase{"MarkerInsideALine", "int a; //getremotedatastart\n//getremotedataend\n",
                              "//getremotedatastart"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(FileChangerTest, RegionsNotGivenMayBeAbsentAndOverlapsAreRefused) {
    std::string out;
    FileChanger::Regions regions;
    regions.createClass = "struct A {};";
    const std::string text = "//CreateClassStart\n//CreateClassEnd";  // no final line feed
    FileChanger::Result r = FileChanger::Rewrite(text, regions, out, "a.h");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(out, "//CreateClassStart\nstruct A {};\n\n//CreateClassEnd");

    regions.createClass = "";
    ASSERT_TRUE(FileChanger::Rewrite(text, regions, out, "a.h").ok);
    EXPECT_EQ(out, "//CreateClassStart\n\n//CreateClassEnd") << "an empty region keeps its blank line";

    FileChanger::Regions both;
    both.createClass = "x";
    both.createGetData = "y";
    // Each pair is well formed by itself, but the second lies inside the first, so replacing the
    // outer region would wipe out the inner markers.
    const std::string nested = "//CreateClassStart\n//getremotedatastart\n//getremotedataend\n//CreateClassEnd\n";
    FileChanger::Result overlap = FileChanger::Rewrite(nested, both, out, "a.h");
    EXPECT_FALSE(overlap.ok);
    EXPECT_NE(overlap.error.find("overlap"), std::string::npos);
}

TEST(FileChangerTest, WriteFileKeepsTheModeAndReportsAnUnreadableFile) {
    TempFolder folder{"orchard-filechanger"};
    const fs::path file = folder.Path() / "RemoteRecords.h";
    Write(file, AllRegions());
    // Others get read access so that the check after the write can tell whether the mode survived.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    FileChanger::Result r = FileChanger::WriteFile(file, Only(0, "struct B {};"));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_NE(Read(file).find("struct B {};"), std::string::npos);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::others_read, fs::perms::others_read);
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename(), "RemoteRecords.h") << "no temporary file left behind";

    FileChanger::Result missing = FileChanger::WriteFile(folder.Path() / "gone.h", Only(0, "x"));
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("gone.h"), std::string::npos);
}

TEST(FileChangerTest, CountLinesAndTheConsoleCheck) {
    TempFolder folder{"orchard-filechanger"};
    struct {
        // A final line feed ends the last line without opening another, so "a" and "a\n" both give
        // 1; the empty middle line of "a\n\nb\n" counts, which gives 3.
        const char* text;
        long lines;
    } cases[] = {{"", 0}, {"a", 1}, {"a\n", 1}, {"a\nb", 2}, {"a\n\nb\n", 3}};
    for (const auto& c : cases) {
        Write(folder.Path() / "f.txt", c.text);
        EXPECT_EQ(FileChanger::CountLinesInFile(folder.Path() / "f.txt"), c.lines) << '"' << c.text << '"';
    }
    // -1 tells a file that can't be read from an empty one, which gives 0.
    EXPECT_EQ(FileChanger::CountLinesInFile(folder.Path() / "none.txt"), -1);

    Write(folder.Path() / "source.txt", AllRegions());
    testing::internal::CaptureStdout();
    // Main's result has three values here: 0 when all markers are found, 1 when some are missing,
    // 2 when the file can't be read.
    EXPECT_EQ(FileChanger::Main(folder.Path() / "source.txt"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("Line does not exist"), std::string::npos);

    Write(folder.Path() / "source.txt", "//CreateClassStart\n//CreateClassEnd\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(FileChanger::Main(folder.Path() / "source.txt"), 1);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("Line does not exist in " + (folder.Path() / "source.txt").string() +
                        ": //initdefaultend"),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("//CreateClassEnd"), std::string::npos) << said;

    testing::internal::CaptureStderr();
    EXPECT_EQ(FileChanger::Main(folder.Path() / "none.txt"), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("none.txt"), std::string::npos);
}

}  // namespace
