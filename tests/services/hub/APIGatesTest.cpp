// The hub's gates over the read remote configuration: the level gates by the player's level and the remote
// text, the removed-advertisements sources, the three start-up conditions against an interstitial's
// answer, a remote configuration that never answers, the consent the SDK reports, and the small queries
// over the remote records (store link, version check, GDPR).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "tests/services/remote_config/RemoteTestFixture.h"

namespace servicestest {
namespace {

using Loc = AnalyticID::LocationTracking;
using Kind = AnalyticID::AdsType;

class APIGatesTest : public RemoteTest {
protected:
    /// The hub with a recording adapter in the table, on a server holding `server`, every key read.
    API* HubOver(const std::string& server) {
        // The server's content is written before the hub is made and the data launched, so the
        // first read already finds it. The checks use EXPECT because the ASSERT macros return
        // without a value and cannot be used in a function that returns a pointer.
        WriteServer(server);
        API* hub = MakeHub();
        adapter = AddAdapter(hub, Mediation::Applovin);
        // The table has a row for interstitials only. A test that asks for rewarded advertisements
        // replaces it first.
        hub->LoomkitSetting().listAdsFullMediation = {{Mediation::Applovin, Kind::interstitial}};
        LaunchData();
        EXPECT_TRUE(RunUntilRead());
        // Having read the keys is not enough for the gates: the hub must also report its
        // configuration as loaded. Tests that use this helper can therefore call the gates
        // straight away.
        EXPECT_TRUE(RunUntil([hub] { return hub->AdsConfigLoaded(); }, 300));
        return hub;
    }
    // HubOver sets this again on each call. Tests that build their hub with MakeHub alone leave it
    // null and keep a pointer of their own.
    RecordingAdapter* adapter = nullptr;
};

TEST_F(APIGatesTest, LevelGatesFollowThePlayersLevelAndTheRemoteText) {
    struct Case {
        const char* text;
        int level;
        bool open;
    };
    // The cases with "3" show that the bound is included: level 2 is closed and level 3 is open.
    // Text that is not a number gives 0, which level 1 already passes.
    const std::vector<Case> cases{
        {"", 1, true},     // unparsable: the gate compares with 0
        {"abc", 1, true},  // unparsable
        {"3", 1, false},  {"3", 2, false}, {"3", 3, true}, {"3", 7, true},
    };
    // SetUp runs once for a whole test body, so each case rebuilds the engine, the statics and the
    // fixture by hand. Without this the level and the remote records of one case would carry over
    // into the next.
    for (const Case& c : cases) {
        Engine::Shutdown();
        Engine::Init({});
        ResetStatics();
        SetUp();
        const std::string t = c.text;
        // The same text goes under both keys, so one expectation serves the interstitial and the
        // banner gate. For "3" the server holds `{"start_show_inter": "3", "banner_level_start":
        // "3"}`.
        API* hub = HubOver(R"({"start_show_inter": ")" + t + R"(", "banner_level_start": ")" + t + R"("})");
        // The level is set after the configuration has been read, so the gates must compare with
        // the level at the time of the call, not with one remembered from loading.
        GameData::Instance()->SetLevelUnlocked(c.level);
        const std::string name = std::string("\"") + c.text + "\" at level " + std::to_string(c.level);
        EXPECT_EQ(hub->CanShowInter(), c.open) << name;
        EXPECT_EQ(hub->CanShowBanner(), c.open) << name;
        // Native and MREC advertisements have no level gate: they stay open even at level 1 while
        // the text "3" closes the other two.
        EXPECT_TRUE(hub->CanShowNative()) << name;
        EXPECT_TRUE(hub->CanShowMrec()) << name;
        Answers answers;
        hub->ShowFull(answers.Callback(), Loc::setting_replay, AnalyticID::KeyAds::none, {}, Mediation::None);
        EXPECT_EQ(adapter->interstitials, c.open ? 1 : 0) << name;
        // Only the closed gate answers by itself, with false. When the gate is open the request
        // rests with the recording adapter, which answers only when a test tells it to, so there
        // is nothing to compare.
        if (!c.open) {
            EXPECT_EQ(answers.values, std::vector<bool>{false}) << name;
        }
    }
}

TEST_F(APIGatesTest, EitherRemovedAdvertisementsSourceClosesEveryGateButRewarded) {
    for (const char* source : {"bought", "debug switch"}) {
        Engine::Shutdown();
        Engine::Init({});
        ResetStatics();
        SetUp();
        API* hub = HubOver("{}");
        // The gate has to be open first, otherwise the closed gates below would say nothing about
        // the source being tested.
        ASSERT_TRUE(hub->CanShowInter()) << source;
        // The name is turned into a string because `==` on two `const char*` values would compare
        // addresses and not text.
        if (std::string(source) == "bought")
            hub->SetIsRemoveAds(true);
        else
            hub->SetIsRemoveAdsFull(true, RemoveAdsFullSwitchForTests::Key());
        EXPECT_TRUE(hub->IsRemoveAds()) << source;
        EXPECT_FALSE(hub->CanShowInter()) << source;
        EXPECT_FALSE(hub->CanShowBanner()) << source;
        EXPECT_FALSE(hub->CanShowNative()) << source;
        EXPECT_FALSE(hub->CanShowMrec()) << source;
        hub->LoomkitSetting().listAdsFullMediation = {{Mediation::Applovin, Kind::rewarded}};
        Answers reward;
        hub->ShowReward(reward.Callback(), Loc::revive, AnalyticID::KeyAds::none, {});
        // The two sources part ways on rewarded requests. After a purchase the adapter is still
        // asked once and no simulated view opens; with the debug switch the adapter is left alone
        // and the simulated view opens instead.
        const bool simulated = std::string(source) != "bought";
        EXPECT_EQ(adapter->rewards, simulated ? 0 : 1) << source << ": rewarded still asked for";
        EXPECT_EQ(hub->IsAdsFakeOpen(), simulated) << source;
    }
}

TEST_F(APIGatesTest, AnInterstitialIsAskedForOnlyOnceConsentDataAndRemoteConfigurationAreAllThere) {
    struct Case {
        bool consent, data, remote;
    };
    std::vector<Case> cases;
    // The eight numbers cover every combination, one bit for each condition. For example 5 is 1 +
    // 4: consent done, data not loaded, remote read. Only 7 has all three, so only the last case
    // expects the adapter to be asked.
    for (int bits = 0; bits < 8; ++bits)
        cases.push_back({(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0});
    for (const Case& c : cases) {
        Engine::Shutdown();
        Engine::Init({});
        ResetStatics();
        SetUp();
        const std::string name = std::string("consent ") + (c.consent ? "done" : "pending") + ", data " +
                                 (c.data ? "loaded" : "not loaded") + ", remote " +
                                 (c.remote ? "read" : "not read");
        // The script is set before the hub is made, so that it is in place for the first fetch.
        // Cases 4 to 7 set none and count on the reset steps above to drop the one from cases 0 to
        // 3.
        if (!c.remote) {
            RemoteConfigScript never;
            never.outcome = RemoteFetchOutcome::Never;
            RemoteConfig::SetScript(never);
        }
        WriteServer("{}");
        API* hub = MakeHub();
        RecordingAdapter* recording = AddAdapter(hub, Mediation::Applovin);
        hub->LoomkitSetting().listAdsFullMediation = {{Mediation::Applovin, Kind::interstitial}};
        if (c.data) LaunchData();
        // The consent step takes 2 s of game time; the remote's fetch is given up after 10 s of real time.
        const float until = c.consent ? 2.5f : 1.8f;
        RunUntil([until] { return Time::time() >= until; }, 600);
        Answers answers;
        hub->ShowFull(answers.Callback(), Loc::take_break_ads, AnalyticID::KeyAds::none, {}, Mediation::None);
        const bool all = c.consent && c.data && c.remote;
        EXPECT_EQ(hub->AdsConfigLoaded(), all) << name;
        EXPECT_EQ(recording->interstitials, all ? 1 : 0) << name;
        if (!all) {
            // No frame runs between the request and this check, so a missing condition must be
            // answered with false during the call itself and not queued until the condition is
            // met.
            EXPECT_EQ(answers.values, std::vector<bool>{false}) << name;
        }
    }
}

TEST_F(APIGatesTest, ARemoteConfigurationThatNeverAnswersKeepsTheGatesShutUntilItIsGivenUp) {
    RemoteConfigScript never;
    never.outcome = RemoteFetchOutcome::Never;
    RemoteConfig::SetScript(never);
    WriteServer(R"({"start_show_inter": "1"})");
    API* hub = MakeHub();
    RecordingAdapter* recording = AddAdapter(hub, Mediation::Applovin);
    hub->LoomkitSetting().listAdsFullMediation = {{Mediation::Applovin, Kind::rewarded}};
    LaunchData();
    // At 8 s the fetch is still inside its 10 s limit. The gates must be shut although the
    // server's text would open them at level 1, because that text has not been read.
    RunUntil([] { return Time::realtimeSinceStartup() >= 8.0f; }, 1200);
    EXPECT_FALSE(hub->AdsConfigLoaded());
    EXPECT_FALSE(hub->CanShowInter());
    EXPECT_FALSE(hub->CanShowBanner());
    Answers reward;
    hub->ShowReward(reward.Callback(), Loc::revive, AnalyticID::KeyAds::none, {});
    // Rewarded requests do not pass through the gates, so the adapter is asked while the
    // configuration is still pending.
    EXPECT_EQ(recording->rewards, 1) << "rewarded advertisements still work";
    // Given up: the run goes on with the defaults, and the gates open on them.
    EXPECT_TRUE(RunUntil([hub] { return hub->AdsConfigLoaded(); }, 600));
    EXPECT_TRUE(hub->CanShowInter());
}

TEST_F(APIGatesTest, TheConsentIsTheOneTheSdkReportsNotAssumed) {
    for (bool given : {false, true}) {
        Engine::Shutdown();
        Engine::Init({});
        ResetStatics();
        SetUp();
        // The SDK's answer is set after the reset steps, which could undo it, and before the hub
        // is built, so that it is in place when the SDK starts.
        MediationSdk::SetHasUserConsent(given);
        API* hub = HubOver("{}");
        ASSERT_TRUE(RunUntil([] { return Corvane::CRVManager::SharedInstance()->IsAdsInitialized(); }, 300));
        RunUntil([] { return !Corvane::CRVManager::SharedInstance()->IsSDKInitializing(); }, 300);
        // The step counts as done for both answers. Code that needs to know whether the player
        // agreed must ask HasUserConsent, as IsDoneUmp says only that the question is over.
        EXPECT_TRUE(hub->IsDoneUmp()) << "the consent step is over after 2 s either way";
        EXPECT_EQ(hub->HasUserConsent(), given);
    }
}

TEST_F(APIGatesTest, StoreLinkVersionCheckAndGdprFollowTheRemoteRecords) {
    struct Case {
        const char* name;
        std::string updateConfig;
        bool newVersion;
    };
    // The app's version is read at run time, so the second case remains correct when that version
    // changes.
    const std::string own = Application::version();
    // A new version is reported only when the list has entries and the app's own version is not
    // among them. An empty list counts as no news.
    const std::vector<Case> cases{
        {"empty list", R"({"ListVersion": []})", false},
        {"lists the app's own version", R"({"ListVersion": ["0.9.0", ")" + own + R"("]})", false},
        {"lists only other versions", R"({"ListVersion": ["9.9.9"]})", true},
    };
    for (const Case& c : cases) {
        Engine::Shutdown();
        Engine::Init({});
        ResetStatics();
        SetUp();
        // `substr(1)` drops the opening brace of the case's text, so its list continues the object
        // begun with the store link. The first case becomes `"UpdateConfig":
        // {"GooglePlayLinkGame": "...", "ListVersion": []}`, and the last brace closes the outer
        // object. One operand must be a `std::string`, since two plain literals cannot be added.
        API* hub = HubOver(
            R"({"ApiInfor": {"UseGDPR": true}, "UpdateConfig": )" +
            std::string(R"({"GooglePlayLinkGame": "https://play.google.com/store/apps/details?id=x", )") +
            c.updateConfig.substr(1) + "}");
        EXPECT_EQ(API::NewVersionAvailable(), c.newVersion) << c.name;
        EXPECT_EQ(API::StoreLinkGame(), "https://play.google.com/store/apps/details?id=x") << c.name;
        EXPECT_TRUE(hub->CanShowGDPR()) << c.name;
        EXPECT_TRUE(hub->APIInfo().UseGDPR) << c.name << ": the record read when the gates opened";
    }
}

TEST_F(APIGatesTest, InstalledAppQueriesAskTheBridgeAndLogEachStep) {
    API* hub = MakeHub();
    InstalledApps::SetInstalled("com.other.game", true);
    struct Case {
        const char* id;
        bool bridgeFails;
        bool installed;
        std::vector<std::string> lines;
    };
    // The third case asks for an app that is installed while the bridge fails. The answer must
    // then be false, with the error's text logged between the usual first and last lines.
    const std::vector<Case> cases{
        {"com.other.game",
         false,
         true,
         {" ********LaunchOtherApp com.other.game", "**** exist com.other.game"}},
        {"com.missing", false, false, {" ********LaunchOtherApp com.missing", "********* null com.missing"}},
        {"com.other.game",
         true,
         false,
         {" ********LaunchOtherApp com.other.game", "exceptionno package manager",
          "********* null com.other.game"}},
    };
    for (const Case& c : cases) {
        // The failure is set on every pass, also to none, so a case does not depend on the one
        // before it. Clearing the log next lets the lines be compared as a complete list.
        InstalledApps::SetFailure(c.bridgeFails ? std::optional<std::string>("no package manager")
                                                : std::nullopt);
        log.Clear();
        EXPECT_EQ(hub->IsAppInstalled(c.id), c.installed) << c.id;
        EXPECT_EQ(log.Lines(LogLevel::Info), c.lines) << c.id;
    }
    // The hub is kept for all three cases, so the queries add up. The failing one is counted too,
    // which shows that the bridge was really asked.
    EXPECT_EQ(InstalledApps::Queries(),
              (std::vector<std::string>{"com.other.game", "com.missing", "com.other.game"}));
}

}  // namespace
}  // namespace servicestest
