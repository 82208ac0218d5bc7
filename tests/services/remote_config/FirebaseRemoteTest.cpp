// Reading the remote configuration once per run: defaults until the read, the steps and their order, the
// values of every key, a broken key kept at its default while the others are read, and the flag that
// announces the values only once they are in place.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/utils/Utility.h"
#include "platform/storage/JsonText.h"
#include "tests/services/remote_config/RemoteTestFixture.h"

namespace servicestest {
namespace {

using Loomkit::Assistants::Helper::Utility;
using FirebaseRemoteTest = RemoteTest;

// Single keys are kept as text and converted by their readers. The tests convert through Utility
// too, so they see the number a reader gets: 0 for an empty text, for "abc" and for a value too
// large for int.
int IntOf(const std::string& text) {
    return Utility::GetInt(std::optional<std::string>(text));
}
// The same for switches: "TRUE" reads as true regardless of case, and "maybe" as false.
bool BoolOf(const std::string& text) {
    return Utility::GetBool(std::optional<std::string>(text));
}

// Follows one whole read from the defaults to the finished state: the values before it, the calls
// to the service in order, each key's value after it, and the log lines. The other tests of this
// file vary one step of that path.
TEST_F(FirebaseRemoteTest, DefaultsHoldUntilTheReadThenEveryKeyHasTheServersValue) {
    WriteServer(kFullServer);
    FirebaseRemote* remote = MakeRemote();
    // The editor defaults from the assets, the values the rest of the hub counts on.
    EXPECT_EQ(IntOf(remote->start_show_inter()), 1);
    EXPECT_EQ(IntOf(remote->inter_capping_time()), 30);
    EXPECT_EQ(IntOf(remote->banner_level_start()), 1);
    EXPECT_EQ(IntOf(remote->time_show_adsbreak()), 90);
    EXPECT_FALSE(BoolOf(remote->show_ads_resume()));
    EXPECT_FALSE(remote->GetStoreConfig().ForceUpdate);

    // Nothing is asked before 1 s of game time.
    ASSERT_TRUE(RunUntil([] { return Time::time() >= 0.95; }, 120));
    // Just short of the 1 s mark, neither the platform check nor a call to the configuration
    // service may have happened.
    EXPECT_EQ(PlatformServices::Checks(), 0);
    EXPECT_TRUE(RemoteConfig::Calls().empty());
    ASSERT_TRUE(RunUntilRead());
    EXPECT_TRUE(remote->IsFirebaseFetchCompleted());
    EXPECT_TRUE(FirebaseInstance::HasInstance());
    EXPECT_EQ(PlatformServices::Checks(), 1);

    const std::vector<std::string> calls = RemoteConfig::Calls();
    // The order matters as well as the number: fetch, activate, then install the defaults. The 17
    // is made up of 7 record keys and 10 single keys, so adding a key changes it.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], "FetchAsync 0.00");
    EXPECT_EQ(calls[1], "ActivateAsync");
    EXPECT_EQ(calls[2], "SetDefaultsAsync 17");

    // Pairs each single-key getter, as a pointer to member function, with the text expected from
    // the server, so a getter wired to the wrong key fails.
    const std::pair<std::string (FirebaseRemote::*)() const, const char*> texts[] = {
        {&FirebaseRemote::start_show_inter, "3"},
        {&FirebaseRemote::inter_capping_time, "45"},
        {&FirebaseRemote::inter_refresh_capping_after_reward, "false"},
        {&FirebaseRemote::banner_level_start, "4"},
        {&FirebaseRemote::first_blind_box_with_ads, "true"},
        {&FirebaseRemote::free_coin_shop, "true"},
        {&FirebaseRemote::time_show_adsbreak, "120"},
        {&FirebaseRemote::resume_inter, "true"},
        {&FirebaseRemote::show_ads_resume, "true"},
        {&FirebaseRemote::aoa_level_start, "0"},
    };
    for (const auto& t : texts)
        EXPECT_EQ((remote->*t.first)(), t.second);
    EXPECT_EQ(remote->SingleValue("aoa_level_start"), "0");
    // An unknown key gives an empty text and is not an error.
    EXPECT_EQ(remote->SingleValue("not a key"), "");

    const ApiInfor api = remote->GetApiInfor();
    EXPECT_TRUE(api.UseGDPR);
    EXPECT_EQ(api.InterstitialInterval, 45.0f);
    EXPECT_EQ(api.AdmobInterstitialInterval, 40);
    EXPECT_EQ(api.BannerSizeId, 2);
    const StoreConfig store = remote->GetStoreConfig();
    EXPECT_EQ(store.GooglePlayLinkGame, "https://play.google.com/store/apps/details?id=com.loomkit.next");
    EXPECT_TRUE(store.ForceUpdate);
    EXPECT_EQ(store.ListVersion, (std::vector<std::string>{"2.0.0", "2.1.0"}));
    EXPECT_EQ(remote->GetGameRemote().BonusDiamondRewardAds, 7);
    // Keys the server does not set read their defaults.
    EXPECT_EQ(remote->GetDailyRewardConfig().dailyCoinDay7,
              remote->Defaults().dailyRewardConfig.dailyCoinDay7);
    // Compared with Defaults() and not with literals, so editing the shipped defaults does not
    // break these lines.
    EXPECT_EQ(remote->GetSkinConfig().Cost, remote->Defaults().skinConfig.Cost);
    EXPECT_EQ(remote->GetDailyRewardData().dailyItems.size(),
              remote->Defaults().dailyRewardData.dailyItems.size());
    EXPECT_EQ(remote->GetSpinConfig().ListValueSpin, remote->Defaults().spinConfig.ListValueSpin);

    // The lines, through the one formatter, in order.
    const std::vector<std::string> lines = RemoteLines();
    // Two opening lines, then one line per key: the 7 records at 2 to 8 and the 10 single keys at
    // 9 to 18, which makes 19. Later lines are allowed, hence "at least".
    ASSERT_GE(lines.size(), 19u);
    EXPECT_EQ(lines[0], "Fetch completed successfully!");
    EXPECT_EQ(lines[1], "Remote data loaded and ready (last fetch time " +
                            RemoteConfig::Info().fetchTime.ToString() + ").");
    // A search from position 0 that returns 0 is a "starts with" test; the record's JSON text
    // after the prefix is not compared.
    EXPECT_EQ(lines[2].rfind(" FirebaseRemote - key ApiInfor:{", 0), 0u) << lines[2];
    EXPECT_EQ(lines[9], " FirebaseRemote - key start_show_inter :3");
    EXPECT_EQ(lines[18], " FirebaseRemote - key aoa_level_start :0");
    EXPECT_EQ(log.Count(LogLevel::Info, "Firebase Available!"), 1);
}

// Looks at the flag and the values after each frame and requires them to change together, because
// code that waits for the flag reads the values as soon as it is set.
TEST_F(FirebaseRemoteTest, TheFlagIsSeenOnlyWithTheValuesItAnnounces) {
    WriteServer(kFullServer);
    FirebaseRemote* remote = MakeRemote();
    int framesWithFlag = 0;
    for (int frame = 0; frame < 300; ++frame) {
        Engine::Frame();
        // The flag is loaded before the values, as code waiting for it would do, and with acquire
        // ordering because it may be set from another thread.
        const bool flag = FirebaseRemote::IsFirebaseGetDataCompleted.load(std::memory_order_acquire);
        // An equality and not an implication: "3" is the server's value and "1" the default, so
        // the values may neither lag behind the flag nor show up a frame before it.
        EXPECT_EQ(flag, remote->start_show_inter() == "3") << "frame " << frame;
        EXPECT_EQ(flag, remote->GetApiInfor().UseGDPR) << "frame " << frame;
        framesWithFlag += flag;
    }
    // Without this the test would also pass if the read never finished, with flag and values both
    // staying at their starting state.
    EXPECT_GT(framesWithFlag, 0);
}

TEST_F(FirebaseRemoteTest, TheFetchCountsAsFinishedOnlyOnceActivationHasCompleted) {
    WriteServer(kFullServer);
    RemoteConfigScript slowActivation;
    // Holds activation back for 2 s, which opens a gap between "fetched" and "activated" for the
    // test to look into.
    slowActivation.activateLatencySeconds = 2.0;
    RemoteConfig::SetScript(slowActivation);
    FirebaseRemote* remote = MakeRemote();
    ASSERT_TRUE(RunUntil([] { return Count(RemoteConfig::Calls(), "ActivateAsync") == 1; }, 200));
    // The limit must run out while activation is still pending; with a shorter latency above, a
    // correct reader would fail here.
    ASSERT_FALSE(RunUntil([remote] { return remote->IsFirebaseFetchCompleted(); }, 100))
        << "finished while activation was still running";
    ASSERT_TRUE(RunUntilRead());
    // Read after activation, the values are the fetched ones (read before it, they would be the defaults).
    EXPECT_EQ(remote->inter_capping_time(), "45");
    EXPECT_TRUE(remote->GetStoreConfig().ForceUpdate);
}

// ---- record texts and single keys as the server may send them -------------------------------------------

struct TextCase {
    const char* name;
    std::string server;
    // Each case brings its own checks. The log is passed in because a lambda defined outside the
    // fixture cannot reach the fixture's member.
    std::function<void(FirebaseRemote&, const LogCapture&)> check;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class RemoteTextTest : public RemoteTest, public ::testing::WithParamInterface<TextCase> {};

// Runs one complete read of the case's server text and then hands over to the case. The checks may
// rely on the read being finished.
TEST_P(RemoteTextTest, IsReadAsTheReadersExpect) {
    WriteServer(GetParam().server);
    FirebaseRemote* remote = MakeRemote();
    ASSERT_TRUE(RunUntilRead());
    GetParam().check(*remote, log);
}

// Has line breaks between the fields and also inside the list, so WithCrlf puts a carriage return
// into each of these places.
constexpr const char* kStorePlain =
    "{\n  \"GooglePlayLinkGame\": \"https://play.google.com/store/apps/details?id=a.b\",\n"
    "  \"ForceUpdate\": true,\n  \"ListVersion\": [\"1.0\",\n \"1.1\"]\n}";

// Expects text with plain line feeds; a "\r\n" already present would come out as "\r\r\n".
std::string WithCrlf(std::string text) {
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// Stores the record as a JSON string and not as a nested object, so its line ends travel as
// escapes and reach the reader unchanged. The other cases in the list below give their records as
// nested objects.
std::string AsServerText(const std::string& key, const std::string& value) {
    Json j = Json::object();
    j[key] = value;
    j["start_show_inter"] = "5";
    return j.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RemoteTextTest,
    ::testing::Values(
        TextCase{"RecordWithWindowsLineEndsReadsAsWithPlainOnes",
                 AsServerText("UpdateConfig", WithCrlf(kStorePlain)),
                 [](FirebaseRemote& remote, const LogCapture&) {
                     StoreConfig plain;
                     // The expectation is parsed from the same text with plain line ends, so only
                     // the carriage returns can make a difference.
                     ASSERT_TRUE(FromJsonText(kStorePlain, plain));
                     const StoreConfig read = remote.GetStoreConfig();
                     EXPECT_EQ(read.GooglePlayLinkGame, plain.GooglePlayLinkGame);
                     EXPECT_TRUE(read.ForceUpdate);
                     EXPECT_EQ(read.ListVersion, plain.ListVersion);
                 }},
        TextCase{"EmptyCapMakesTheCapZero", R"({"inter_capping_time": ""})",
                 [](FirebaseRemote& remote, const LogCapture&) {
                     // An empty text from the server is a value: it replaces the default of 30 and
                     // then reads as 0.
                     EXPECT_EQ(remote.inter_capping_time(), "");
                     EXPECT_EQ(IntOf(remote.inter_capping_time()), 0);
                 }},
        TextCase{
            "ApiInforNotJsonKeepsItsDefaultAndTheRestIsRead",
            R"({"ApiInfor": "not json {", "GameRemote": {"BonusDiamondRewardAds": 9}, "start_show_inter": "5"})",
            [](FirebaseRemote& remote, const LogCapture& log) {
                const ApiInfor read = remote.GetApiInfor(), editor = remote.Defaults().apiInfor;
                // Compared as JSON texts, which covers the whole record in one step.
                EXPECT_EQ(ToJsonText(read), ToJsonText(editor));
                EXPECT_EQ(remote.GetGameRemote().BonusDiamondRewardAds, 9);
                EXPECT_EQ(remote.start_show_inter(), "5");
                EXPECT_EQ(log.Count(LogLevel::Warning, "FirebaseRemote - key ApiInfor is unreadable"), 1);
            }},
        TextCase{
            "RecordOfTheWrongShapeKeepsItsDefault",
            R"({"GameRemote": {"NoInternetBlock": "yes", "BonusDiamondRewardAds": 9}, "start_show_inter": "5"})",
            [](FirebaseRemote& remote, const LogCapture& log) {
                // One field of the wrong type spoils the record: "yes" for NoInternetBlock means
                // that the valid 9 beside it is not taken either.
                EXPECT_EQ(remote.GetGameRemote().BonusDiamondRewardAds,
                          remote.Defaults().gameRemote.BonusDiamondRewardAds);
                EXPECT_EQ(remote.start_show_inter(), "5");
                EXPECT_EQ(log.Count(LogLevel::Warning, "FirebaseRemote - key GameRemote is unreadable"), 1);
            }},
        TextCase{"RecordOmittingFieldsGivesAFreshRecord", R"({"GameRemote": {"BonusDiamondRewardAds": 9}})",
                 [](FirebaseRemote& remote, const LogCapture&) {
                     const GameRemote read = remote.GetGameRemote();
                     EXPECT_EQ(read.BonusDiamondRewardAds, 9);
                     // An omitted field takes the value of a newly constructed GameRemote, and not
                     // the one from the defaults in the assets.
                     EXPECT_EQ(read.useAdsIngame, GameRemote{}.useAdsIngame);
                 }},
        TextCase{
            "UnparsableSingleKeysReadAsZeroAndFalseAndAreLogged",
            R"({"start_show_inter": "abc", "banner_level_start": "3", "show_ads_resume": "maybe",
                     "resume_inter": "TRUE", "aoa_level_start": "99999999999"})",
            [](FirebaseRemote& remote, const LogCapture& log) {
                // The getter hands out the raw text; the 0 comes from the conversion and the
                // warning from the read. A bad single key therefore does not go back to its
                // default, unlike an unreadable record.
                EXPECT_EQ(IntOf(remote.start_show_inter()), 0);
                EXPECT_EQ(IntOf(remote.banner_level_start()), 3);
                EXPECT_FALSE(BoolOf(remote.show_ads_resume()));
                EXPECT_TRUE(BoolOf(remote.resume_inter()));
                // 99999999999 does not fit into a 32-bit int. It reads as 0 and is neither cut off
                // nor clamped to the largest value.
                EXPECT_EQ(IntOf(remote.aoa_level_start()), 0);
                EXPECT_EQ(log.Count(LogLevel::Warning, "key start_show_inter :\"abc\" is not a whole number"),
                          1);
                EXPECT_EQ(log.Count(LogLevel::Warning, "key show_ads_resume :\"maybe\" is not true or false"),
                          1);
                EXPECT_EQ(log.Count(LogLevel::Warning, "key aoa_level_start :\"99999999999\""), 1);
                // The two well-formed keys must stay out of the warnings, so the check cannot
                // simply complain about each key.
                EXPECT_EQ(log.Count(LogLevel::Warning, "key banner_level_start"), 0);
                EXPECT_EQ(log.Count(LogLevel::Warning, "key resume_inter"), 0);
            }}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// ---- the defaults -----------------------------------------------------------------------------------------

TEST_F(FirebaseRemoteTest, DefaultsAreInstalledInTheirOrderWithWhatOnSetDefaultAdds) {
    // The server sets a single key, so the values read back from the service below, apart from
    // that key, are the installed defaults.
    WriteServer(R"({"start_show_inter": "2"})");
    std::vector<std::string> keysSeen;
    // The hook is static and refers to a local of this test, so it must not be called after the
    // test has returned.
    FirebaseRemote::OnSetDefault = [&keysSeen](RemoteDefaults& defaults) {
        // Taken before the Add, so keysSeen holds the hub's own keys without the extra one.
        keysSeen = defaults.Keys();
        defaults.Add("moregameInfor", R"({"games":[]})");
    };
    FirebaseRemote* remote = MakeRemote();
    ASSERT_TRUE(RunUntilRead());

    std::vector<std::string> expected = FirebaseRemote::RecordKeys();
    for (const std::string& key : FirebaseRemote::SingleKeys())
        expected.push_back(key);
    // An ASSERT, because the fixed positions below mean nothing if the lists differ. The records
    // fill 0 to 6 and the single keys follow from 7.
    ASSERT_EQ(keysSeen, expected);
    EXPECT_EQ(expected.front(), "ApiInfor");
    EXPECT_EQ(expected[6], "DailyRewardData");
    EXPECT_EQ(expected[7], "start_show_inter");
    EXPECT_EQ(expected.back(), "aoa_level_start");
    // The service holds every default, the cross-promotion's among them.
    const RemoteConfigValue feed = RemoteConfig::GetValue("moregameInfor");
    EXPECT_EQ(feed.text, R"({"games":[]})");
    // The source tells a default from a fetched value, which the text alone could not show.
    EXPECT_EQ(feed.source, RemoteValueSource::Default);
    EXPECT_EQ(RemoteConfig::GetValue("SkinConfig").text, ToJsonText(remote->Defaults().skinConfig));
    EXPECT_EQ(RemoteConfig::GetValue("time_show_adsbreak").text, "90");
    EXPECT_EQ(remote->start_show_inter(), "2");
}

// No read is run, so what is checked is the content of the shipped defaults as the component loads
// them.
TEST_F(FirebaseRemoteTest, ShippedDefaultsReadWhole) {
    FirebaseRemote* remote = MakeRemote();
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    const FirebaseRemote::Values& d = remote->Defaults();
    // The positions follow SingleKeys(): "30" at 1 is inter_capping_time, "90" at 6 is
    // time_show_adsbreak and "2" at 9 is aoa_level_start. A key added in the middle shifts the
    // ones after it.
    EXPECT_EQ(d.texts, (std::vector<std::string>{"1", "30", "true", "1", "false", "false", "90", "false",
                                                 "false", "2"}));
    EXPECT_TRUE(d.storeConfig.GooglePlayLinkGame.empty()) << "the store links come from the server";
    EXPECT_TRUE(d.storeConfig.ListVersion.empty());
    EXPECT_EQ(d.dailyRewardData.dailyItems.size(), 3u);
}

// A defaults text, the number of warnings it must cause, and the checks on the values that result.
struct DefaultsCase {
    const char* name;
    std::string text;
    int warnings;
    std::function<void(const FirebaseRemote::Values&)> check;
};

void PrintTo(const DefaultsCase& c, std::ostream* os) {
    *os << c.name;
}

class RemoteDefaultsTest : public RemoteTest, public ::testing::WithParamInterface<DefaultsCase> {};

TEST_P(RemoteDefaultsTest, BadDefaultsFallBackToTheBuiltInOnesWithALine) {
    // The parser is static and takes the text directly, so these cases need neither a component
    // nor a server.
    const FirebaseRemote::Values read = FirebaseRemote::ParseDefaults(GetParam().text);
    // The exact count matters: one bad key must cause one line, and the readable keys beside it
    // none.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Tag Loomkit log the remote default"), GetParam().warnings);
    GetParam().check(read);
}

INSTANTIATE_TEST_SUITE_P(
    Defaults, RemoteDefaultsTest,
    ::testing::Values(
        DefaultsCase{"NotJson", "{ broken", 1,
                     [](const FirebaseRemote::Values& v) {
                         // Text that is not JSON at all gives the built-in defaults for the single
                         // keys, with one warning and not one per key.
                         EXPECT_EQ(v.texts, FirebaseRemote::CodeDefaults().texts);
                     }},
        DefaultsCase{
            "RecordOfTheWrongTypeOthersRead",
            R"({"ApiInfor": [1, 2], "GameRemote": {"BonusDiamondRewardAds": 4}, "inter_capping_time": "12"})",
            1,
            [](const FirebaseRemote::Values& v) {
                // Only the broken record goes back to its built-in value; the keys after it are
                // still read.
                EXPECT_EQ(ToJsonText(v.apiInfor), ToJsonText(ApiInfor{}));
                EXPECT_EQ(v.gameRemote.BonusDiamondRewardAds, 4);
                EXPECT_EQ(v.texts[1], "12");
            }},
        DefaultsCase{"SingleKeyNotAText", R"({"inter_capping_time": 12, "time_show_adsbreak": "60"})", 1,
                     [](const FirebaseRemote::Values& v) {
                         // The 12 is a JSON number where a text is required, so it is refused and
                         // the built-in "30" stays, while "60" is taken.
                         EXPECT_EQ(v.texts[1], "30");
                         EXPECT_EQ(v.texts[6], "60");
                     }}),
    [](const ::testing::TestParamInfo<DefaultsCase>& info) { return std::string(info.param.name); });

// Destroys the component between the fetch request and its answer, the moment at which a callback
// that holds on to the component would reach a dead object.
TEST_F(FirebaseRemoteTest, AReaderGoneBeforeTheAnswersIsLeftAlone) {
    WriteServer(kFullServer);
    FirebaseRemote* remote = MakeRemote();
    ASSERT_TRUE(RunUntil([] { return Count(RemoteConfig::Calls(), "FetchAsync") == 1; }, 200));
    Object::Destroy(remote->gameObject());
    // Runs long enough for the pending answer to arrive; the checks would prove nothing if they
    // came before it.
    RunUntil([] { return false; }, 900);
    EXPECT_FALSE(FirebaseRemote::IsFirebaseGetDataCompleted);
    // The chain ends at the fetch: a reader that is gone neither activates the values nor sets the
    // flag.
    EXPECT_EQ(Count(RemoteConfig::Calls(), "ActivateAsync"), 0);
}

}  // namespace
}  // namespace servicestest
