// The command line of `orchard`: every option read as written, every malformed form refused in one line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

// All these options go through one call, which also shows that none swallows the next one's value.
// The seed is the largest 32-bit unsigned number, which a signed int could not hold.
TEST(OptionsTest, ReadsEveryOption) {
    std::string error;
    auto o =
        ParseOptions({"--headless", "--frames", "60", "--screenshot", "out.png", "--size", "90x160", "--seed",
                      "4294967295", "--data-dir", "/tmp/d", "--input", "in.txt", "--editor", "--offline", "--sdk-demo"},
                     error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 60);
    EXPECT_EQ(o->screenshot, "out.png");
    EXPECT_EQ(o->width, 90);
    EXPECT_EQ(o->height, 160);
    EXPECT_EQ(o->seed, 4294967295u);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->inputFile, "in.txt");
    EXPECT_TRUE(o->editor);
    EXPECT_TRUE(o->offline);
    EXPECT_TRUE(o->sdkDemo);
    EXPECT_FALSE(o->help);
}

// A frame count of -1 means that none was given; the runner picks its own default then. The size
// limits 16 and 8192 are themselves allowed, as is the largest int for the frames.
TEST(OptionsTest, DefaultsAndEdgeValues) {
    struct Case {
        std::vector<std::string> args;
        int frames, width, height;
        bool help;
    } cases[] = {
        {{}, -1, 540, 960, false},
        {{"--frames", "1"}, 1, 540, 960, false},
        {{"--frames", "2147483647"}, 2147483647, 540, 960, false},
        {{"--size", "16x16"}, -1, 16, 16, false},
        {{"--size", "8192x8192"}, -1, 8192, 8192, false},
        {{"--size", "90x160", "--size", "100x200"}, -1, 100, 200, false},  // the last one counts
        {{"--help"}, -1, 540, 960, true},
        {{"-h"}, -1, 540, 960, true},
    };
    for (const Case& c : cases) {
        std::string error;
        auto o = ParseOptions(c.args, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->frames, c.frames);
        EXPECT_EQ(o->width, c.width);
        EXPECT_EQ(o->height, c.height);
        EXPECT_EQ(o->help, c.help);
        EXPECT_FALSE(o->headless);
        // `seed` is an optional, so this asks whether one was given and not whether it is zero.
        EXPECT_FALSE(o->seed);
        EXPECT_FALSE(o->sdkDemo);
    }
    // A seed of 0 is a real seed and must not be taken for a missing one.
    std::string error;
    EXPECT_EQ(ParseOptions({"--seed", "0"}, error)->seed, 0u);
}

// The numbers lie one step outside the accepted ranges: 0 and 2147483648 frames, seed 4294967296,
// sides of 15 and 8193. A value is taken as it stands even when it starts with a dash, so
// "--frames -3" complains about the number and not about an unknown option. The last case shows
// that good options before a bad one do not save the call.
TEST(OptionsTest, MalformedArgumentsGiveOneLineNamingTheProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus' (see --help)"},
        {{"headless"}, "unknown option 'headless' (see --help)"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames takes a whole number of frames from 1, not '0'"},
        {{"--frames", "-3"}, "--frames takes a whole number of frames from 1, not '-3'"},
        {{"--frames", "2147483648"}, "--frames takes a whole number of frames from 1, not '2147483648'"},
        {{"--frames", "10x"}, "--frames takes a whole number of frames from 1, not '10x'"},
        {{"--frames", ""}, "--frames takes a whole number of frames from 1, not ''"},
        {{"--seed", "4294967296"}, "--seed takes a number from 0 to 4294967295, not '4294967296'"},
        {{"--seed", "-1"}, "--seed takes a number from 0 to 4294967295, not '-1'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--size", "540"}, "--size takes WxH with each side from 16 to 8192, not '540'"},
        {{"--size", "15x960"}, "--size takes WxH with each side from 16 to 8192, not '15x960'"},
        {{"--size", "540x8193"}, "--size takes WxH with each side from 16 to 8192, not '540x8193'"},
        {{"--size", "540X960"}, "--size takes WxH with each side from 16 to 8192, not '540X960'"},
        {{"--size", "x960"}, "--size takes WxH with each side from 16 to 8192, not 'x960'"},
        {{"--size", "540x960x2"}, "--size takes WxH with each side from 16 to 8192, not '540x960x2'"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--input"}, "--input needs a value"},
        {{"--headless", "--frames", "5", "--oops"}, "unknown option '--oops' (see --help)"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left from the case before cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, error)) << c.error;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// The placeholders such as N and FILE are part of the searched text, so renaming one in the usage
// breaks this test. The 600 is the number of frames a headless run takes when none is given.
TEST(OptionsTest, UsageNamesEveryOptionAndTheHeadlessDefault) {
    std::string usage = UsageText();
    for (const char* option : {"--headless", "--frames N", "--screenshot FILE", "--size WxH", "--seed N",
                               "--data-dir DIR", "--input FILE", "--editor", "--offline", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    EXPECT_NE(usage.find("600"), std::string::npos);
}

// Parsing succeeds in both cases. The path alone is no reliable sign of the option, so
// `dataDirGiven` carries the difference on to the runner.
TEST(OptionsTest, AnEmptyDataFolderIsToldApartFromNone) {
    // "--data-dir ''" must not mean the player's own data folder: the run refuses it.
    std::string error;
    auto given = ParseOptions({"--data-dir", ""}, error);
    ASSERT_TRUE(given) << error;
    EXPECT_TRUE(given->dataDirGiven);
    EXPECT_EQ(given->dataDir, "");
    auto none = ParseOptions({"--headless"}, error);
    ASSERT_TRUE(none) << error;
    EXPECT_FALSE(none->dataDirGiven);
}

// The two leading spaces and the wording are matched exactly, so the usage text and this list have
// to change together.
TEST(OptionsTest, TheUsageListsTheExitCodes) {
    const std::string usage = UsageText();
    for (const char* line : {"  2  a wrong argument, an input script that cannot be read, or a data folder",
                             "  3  the run ended, but some of the player's data could not be saved"})
        EXPECT_NE(usage.find(line), std::string::npos) << line;
}

// Passes in both kinds of build, as DebugPanelBuilt() picks the branch. The default is checked
// first because it is off in either.
TEST(OptionsTest, TheDebugPanelIsAskedForOnlyInABuildThatCarriesIt) {
    std::string error;
    auto off = ParseOptions({"--headless"}, error);
    ASSERT_TRUE(off) << error;
    EXPECT_FALSE(off->debugPanel);
    auto on = ParseOptions({"--debug-panel"}, error);
    const bool listed = UsageText().find("--debug-panel") != std::string::npos;
    if (DebugPanelBuilt()) {
        ASSERT_TRUE(on) << error;
        EXPECT_TRUE(on->debugPanel);
        EXPECT_TRUE(listed);
    } else {
        // A build without the panel still knows the option and says how to get it, instead of
        // calling it unknown.
        EXPECT_FALSE(on);
        EXPECT_EQ(error, "--debug-panel: this build has no debug panel (configure with -DORCHARD_DEBUG_PANEL=ON)");
        EXPECT_FALSE(listed) << "a release's usage does not offer it";
    }
}
