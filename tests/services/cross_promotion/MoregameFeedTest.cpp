// What the cross-promotion takes from outside before using it: the feed's entries, the package ids of
// store links, and the addresses it fetches or opens.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include <ostream>
#include <string>

#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"
#include "services/cross_promotion/MoregameManager.h"
#include "services/cross_promotion/MoregameSettings.h"

namespace {

// Feeds tables of outside text to the checks that stand between the cross-promotion and its
// sources: the feed parser, the package id reader, the address rules and the settings loader. Text
// that is no feed at all is rejected whole, while a bad entry or setting costs just itself. Case
// names become the test names, so they must be unique within a table and made of letters and
// digits. Two pieces of shared state, the loopback switch and the resources root, are changed here
// and put back in TearDown.
constexpr const char* kPrefix = "https://store.example.com/store/apps/details?id=";

struct FeedCase {
    const char* name;
    // GoogleTest finds this by argument lookup when it prints a parameter; without it a failure
    // would show the struct as raw bytes.
    friend void PrintTo(const FeedCase& c, std::ostream* os) { *os << c.name; }
    std::string text;
    // Whether a value comes back at all, which is separate from how many entries it holds: the
    // NoList case is readable with no games.
    bool readable;
    std::vector<std::string> games;  // the GameName of each kept entry
};

class MoregameFeedReadTest : public ::testing::TestWithParam<FeedCase> {};

TEST_P(MoregameFeedReadTest, KeepsTheEntriesThatFit) {
    const FeedCase& c = GetParam();
    LogCapture log;
    std::string error;
    const std::optional<MoregameInfors> feed = ParseMoregameFeed(c.text, 50, error);
    // Has to be an assertion that stops the test, because the loop below dereferences the
    // optional.
    ASSERT_EQ(feed.has_value(), c.readable) << error;
    if (!c.readable) {
        EXPECT_FALSE(error.empty());
        return;
    }
    std::vector<std::string> names;
    // Names are gathered in the order of the feed, so the comparison checks the order of the kept
    // entries as well as their number.
    for (const MoregameInfor& game : feed->Moregames)
        names.push_back(game.GameName);
    EXPECT_EQ(names, c.games);
}

// A missing field is filled in but a mistyped one drops its entry: {} is kept with an empty name,
// while of the three entries with Portrait "yes", name 7 and name "C", C alone remains. A wrong
// type at the top level or for the list itself rejects the whole feed.
INSTANTIATE_TEST_SUITE_P(
    Feeds, MoregameFeedReadTest,
    ::testing::Values(
        FeedCase{"Whole", R"({"Moregames":[{"GameName":"A","Feature":true},{"GameName":"B"}]})", true, {"A", "B"}},
        FeedCase{"NoList", R"({"other":1})", true, {}},
        FeedCase{"NotJson", "Moregames: A, B", false, {}},
        FeedCase{"TopLevelList", R"([{"GameName":"A"}])", false, {}},
        FeedCase{"ListIsText", R"({"Moregames":"A,B"})", false, {}},
        FeedCase{"ShortOfFields", R"({"Moregames":[{"GameName":"A"},{}]})", true, {"A", ""}},
        FeedCase{"MistypedEntrySkipped",
                 R"({"Moregames":[{"GameName":"A","Portrait":"yes"},{"GameName":7},{"GameName":"C"}]})", true,
                 {"C"}},
        FeedCase{"NonObjectsSkipped", R"({"Moregames":[null,3,"x",[1],{"GameName":"E"}]})", true, {"E"}}),
    [](const ::testing::TestParamInfo<FeedCase>& info) { return std::string(info.param.name); });

TEST(MoregameFeedTest, AHugeFeedIsCutToTheLimitWithOneWarning) {
    std::string text = R"({"Moregames":[)";
    // Writes G0 to G9999, with a comma before each entry but the first to keep the JSON valid.
    for (int i = 0; i < 10000; ++i)
        text += std::string(i ? "," : "") + R"({"GameName":"G)" + std::to_string(i) + R"("})";
    text += "]}";
    LogCapture log;
    std::string error;
    const std::optional<MoregameInfors> feed = ParseMoregameFeed(text, 50, error);
    ASSERT_TRUE(feed.has_value()) << error;
    ASSERT_EQ(feed->Moregames.size(), 50u);
    // The cut keeps the front of the list: 50 entries run from G0 to G49.
    EXPECT_EQ(feed->Moregames.back().GameName, "G49");
    EXPECT_EQ(log.Count(LogLevel::Warning, "lists 10000 games; only the first 50"), 1);
}

TEST(MoregameFeedTest, ManySkippedEntriesLogAFewLinesAndACount) {
    std::string text = R"({"Moregames":[)";
    // Forty bare numbers, none of them an object, so each is skipped; 40 is under the limit of 50,
    // which keeps the cut out of this test.
    for (int i = 0; i < 40; ++i)
        text += std::string(i ? "," : "") + "1";
    text += "]}";
    LogCapture log;
    std::string error;
    // A feed whose entries are all skipped still counts as readable.
    ASSERT_TRUE(ParseMoregameFeed(text, 50, error).has_value());
    // The first five skips get a line of their own and the total gets one more, so 40 bad entries
    // cost six warnings instead of 40.
    EXPECT_EQ(log.Count(LogLevel::Warning, "skipped feed entry"), 5);
    EXPECT_EQ(log.Count(LogLevel::Warning, "skipped 40 feed entries in all"), 1);
}

struct PackageCase {
    const char* name;
    friend void PrintTo(const PackageCase& c, std::ostream* os) { *os << c.name; }
    std::string link;
    std::string package;  // empty: none
};

class MoregamePackageTest : public ::testing::TestWithParam<PackageCase> {};

TEST_P(MoregamePackageTest, OnlyLettersDigitsDotsAndUnderscores) {
    // The same prefix is passed for each row, including those whose link does not start with it;
    // such a link is judged as a bare id.
    EXPECT_EQ(MoregameManager::PackageOf(GetParam().link, kPrefix), GetParam().package);
}

// What follows the prefix must fit as a whole and is not trimmed to a good part:
// "com.loomkit.tower&hl=en" gives no package instead of losing its query. The dots in "../../etc"
// are allowed characters, but the slashes are not. The last row uses 256 letters, valid one by
// one, to reach the length limit.
INSTANTIATE_TEST_SUITE_P(
    Links, MoregamePackageTest,
    ::testing::Values(PackageCase{"StoreLink", std::string(kPrefix) + "com.loomkit.tower", "com.loomkit.tower"},
                      PackageCase{"Underscores", std::string(kPrefix) + "com.loom_kit.t2", "com.loom_kit.t2"},
                      PackageCase{"BareId", "com.loomkit.tower", "com.loomkit.tower"},
                      PackageCase{"OtherStore", "https://other.example.net/app/com.loomkit.tower", ""},
                      PackageCase{"ExtraQuery", std::string(kPrefix) + "com.loomkit.tower&hl=en", ""},
                      PackageCase{"Spaced", std::string(kPrefix) + "com.loomkit tower", ""},
                      PackageCase{"PathInId", std::string(kPrefix) + "../../etc", ""},
                      PackageCase{"Script", "javascript:alert(1)", ""},
                      PackageCase{"PrefixOnly", kPrefix, ""},
                      PackageCase{"Empty", "", ""},
                      PackageCase{"TooLong", std::string(kPrefix) + std::string(256, 'a'), ""}),
    [](const ::testing::TestParamInfo<PackageCase>& info) { return std::string(info.param.name); });

struct AddressCase {
    const char* name;
    friend void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }
    std::string address;
    // Opening and fetching are separate rights: a market link may be handed to the launcher, but
    // there is nothing in it to download.
    bool openable;
    bool fetchable;          // with plain http to loopback off
    bool fetchableLoopback;  // with it on (tests)
};

class MoregameAddressTest : public ::testing::TestWithParam<AddressCase> {
protected:
    // The switch is static and would stay on for the next case, whose first IsFetchable check
    // expects it off.
    void TearDown() override { MoregameLinks::AllowLoopbackHttpForTests(false); }
};

TEST_P(MoregameAddressTest, OpensAndFetchesOnlyWhatIsAllowed) {
    const AddressCase& c = GetParam();
    EXPECT_EQ(MoregameLinks::IsOpenable(c.address), c.openable);
    // Must come before the switch is turned on, as this is the result with loopback off.
    EXPECT_EQ(MoregameLinks::IsFetchable(c.address), c.fetchable);
    MoregameLinks::AllowLoopbackHttpForTests(true);
    EXPECT_EQ(MoregameLinks::IsFetchable(c.address), c.fetchableLoopback);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, MoregameAddressTest,
    ::testing::Values(
        AddressCase{"Https", "https://cdn.example.com/a/icon.png?v=2", true, true, true},
        AddressCase{"HttpsWithPort", "https://cdn.example.com:8443/icon.png", true, true, true},
        AddressCase{"Market", "market://details?id=com.loomkit.tower", true, false, false},
        AddressCase{"MarketBadId", "market://details?id=com.x;rm", false, false, false},
        AddressCase{"MarketOtherPath", "market://search?q=fruit", false, false, false},
        AddressCase{"Http", "http://cdn.example.com/icon.png", false, false, false},
        AddressCase{"HttpLoopback", "http://127.0.0.1:4000/icon.png", false, false, true},
        AddressCase{"HttpLoopbackLookalike", "http://127.0.0.1.evil.example/icon.png", false, false, false},
        AddressCase{"HttpLoopbackUserInfo", "http://127.0.0.1@evil.example/icon.png", false, false, false},
        AddressCase{"File", "file:///etc/passwd", false, false, false},
        AddressCase{"Script", "javascript:alert(1)", false, false, false},
        AddressCase{"Spaced", "https://cdn.example.com/my icon.png", false, false, false},
        AddressCase{"LeadingSpace", " https://cdn.example.com/icon.png", false, false, false},
        AddressCase{"NewLine", "https://cdn.example.com/\nicon.png", false, false, false},
        AddressCase{"UserInfo", "https://user@cdn.example.com/icon.png", false, false, false},
        AddressCase{"NoHost", "https:///icon.png", false, false, false},
        AddressCase{"UpperScheme", "HTTPS://cdn.example.com/icon.png", false, false, false},
        AddressCase{"Empty", "", false, false, false}),
    [](const ::testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The settings table: plain https addresses are taken, anything else keeps its default.
class MoregameSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        _previous = Resources::Root();
        // mkdtemp replaces the six X's in place with a unique ending, so the template must be a
        // writable string and names the folder only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "orchard-promo-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        Resources::SetRoot(_folder);
    }
    void TearDown() override {
        Resources::SetRoot(_previous);
        // The overload taking an error code does not throw on a failed delete, so cleaning up
        // cannot raise an exception out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    void Write(const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before Load reads it. Opening it again truncates it, so a test can write
        // several tables in turn.
        std::ofstream(_folder / (std::string(MoregameSettings::kResource) + ".json")) << text;
    }
    std::filesystem::path _folder, _previous;
};

TEST_F(MoregameSettingsTest, TakesPlainHttpsAddressesAndKeepsTheDefaultsForTheRest) {
    // Expected defaults are taken from a fresh object, so the test need not change when a default
    // address does.
    const MoregameSettings defaults;
    Write(R"({"StoreLinkPrefix": "https://shop.example.org/apps?id=",
              "MoreGameConfigLink": "http://files.example.org/config.json",
              "IsAddFeatureGameToRandomList": true})");
    LogCapture log;
    MoregameSettings settings = MoregameSettings::Load();
    EXPECT_EQ(settings.StoreLinkPrefix, "https://shop.example.org/apps?id=");
    // Settings are judged one at a time: the plain http address falls back to its default while
    // its two neighbours are taken.
    EXPECT_EQ(settings.MoreGameConfigLink, defaults.MoreGameConfigLink);
    EXPECT_TRUE(settings.IsAddFeatureGameToRandomList);
    EXPECT_EQ(log.Count(LogLevel::Error, "\"MoreGameConfigLink\" is not a plain https address"), 1);

    Write(R"({"StoreLinkPrefix": "javascript:alert(1)//", "IsAddFeatureGameToRandomList": "yes"})");
    settings = MoregameSettings::Load();
    // Back to the default and not to the shop address of the first table: a load starts afresh and
    // carries nothing over.
    EXPECT_EQ(settings.StoreLinkPrefix, defaults.StoreLinkPrefix);
    // The text "yes" is not converted, and the true read from the first table does not linger.
    EXPECT_FALSE(settings.IsAddFeatureGameToRandomList);
    EXPECT_EQ(log.Count(LogLevel::Error, "\"IsAddFeatureGameToRandomList\" is not true or false"), 1);

    Write("not json");
    // A table that cannot be parsed still yields usable settings, made of the defaults.
    settings = MoregameSettings::Load();
    EXPECT_EQ(settings.StoreLinkPrefix, defaults.StoreLinkPrefix);
}

}  // namespace
