// The hub's settings: the shipped files, the queries over the advertisement table, the adapters the
// settings put on the hub's object, and what malformed settings files leave behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/storage/FileIO.h"
#include "platform/storage/Resources.h"
#include "sdk/config/CRVConfigObject.h"
#include "services/ads/MaxManager.h"
#include "tests/services/ServicesFixture.h"

namespace servicestest {
namespace {

using Loomkit::APIs::Scripts::Ads::MaxManager;
using Kind = AnalyticID::AdsType;

using APISettingsTest = ServicesTest;

// Reads the settings through APIPlayerSetting::Instance(), with no files of the test's own, and
// pins the values it finds: two table rows, an interstitial and then a rewarded one, and one
// mediation for both rows as well as the banner, mrec and app-open fields. A change to the shipped
// settings that touches one of these has to change the expectations here too.
TEST_F(APISettingsTest, ShippedSettingsServeEveryAdvertisementThroughTheMediationAdapter) {
    // Kept in a named object because s below is a reference obtained from it and is used to the
    // end of the test.
    const APIPlayerSetting setting = APIPlayerSetting::Instance();
    EXPECT_TRUE(setting.AutoChangeSettingBasePlatform());
    const LoomkitSettings& s = setting.LoomkitSetting();
    // An ASSERT, since the lines below index the list; with fewer rows they would read past its
    // end.
    ASSERT_EQ(s.listAdsFullMediation.size(), 2u);
    EXPECT_EQ(s.listAdsFullMediation[0].MediationType, Mediation::Applovin);
    EXPECT_EQ(s.listAdsFullMediation[0].AdsType, Kind::interstitial);
    EXPECT_EQ(s.listAdsFullMediation[1].MediationType, Mediation::Applovin);
    EXPECT_EQ(s.listAdsFullMediation[1].AdsType, Kind::rewarded);
    EXPECT_EQ(s.bannerMediation, Mediation::Applovin);
    EXPECT_EQ(s.mrecMediation, Mediation::Applovin);
    EXPECT_EQ(s.aoaMediation, Mediation::Applovin);
    EXPECT_FLOAT_EQ(s.timeRetryLoadAds, 1.0f);
    EXPECT_FALSE(s.useBackfill);
    EXPECT_TRUE(s.singularAPISecret.empty()) << "no attribution secret ships with the app";
    EXPECT_TRUE(s.afDevKey.empty()) << "no attribution key ships with the app";
    // The unit ids are checked for presence and not for their text, so replacing one with another
    // leaves this loop passing. The app-open id is the exception: it must also match the SDK's
    // configuration below.
    for (const std::string* id : {&s.applovinBannerID, &s.applovinInterstitialID, &s.applovinRewardVideoID,
                                  &s.applovinAppOpenID, &s.applovinMrecID})
        EXPECT_FALSE(id->empty());
    // The SDK's own app-open unit is the one the settings name.
    EXPECT_EQ(s.applovinAppOpenID,
              Corvane::CRVConfigObject::GetPlatformConfigObject().applovin_configs.app_open_ad_unit_id);
    // Settings that fall back to code defaults log a warning, as the malformed-file tests below
    // expect, so zero warnings shows that the shipped files were really read.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(APISettingsTest, MediationQueriesFollowTheTableAndTheSeparateMediations) {
    // One row per settings object: the mediation to ask about, and the expected answers of
    // IsUseAnyMediation and IsUseAnyFull for it.
    struct Case {
        const char* name;
        LoomkitSettings settings;
        Mediation asked;
        bool usesAny, usesAnyFull;
    };
    // Applies one change to a default-constructed LoomkitSettings and returns the result, so a row
    // differs from the defaults only in what its lambda sets.
    auto with = [](auto change) {
        LoomkitSettings s;
        change(s);
        return s;
    };
    const std::vector<Case> cases{
        {"nothing", LoomkitSettings{}, Mediation::Applovin, false, false},
        {"a table row", with([](LoomkitSettings& s) {
             // The one case with a table row, and so the one where IsUseAnyFull is expected to be
             // true; the banner, native, app-open and mrec fields never count for that query.
             s.listAdsFullMediation = {{Mediation::IronSource, Kind::rewarded}};
         }),
         Mediation::IronSource, true, true},
        {"banner only", with([](LoomkitSettings& s) { s.bannerMediation = Mediation::Applovin; }),
         Mediation::Applovin, true, false},
        {"admob banner switch", with([](LoomkitSettings& s) { s.useAdmobBanner = true; }), Mediation::Admob,
         true, false},
        {"admob native switch", with([](LoomkitSettings& s) { s.useAdmobNative = true; }), Mediation::Admob,
         true, false},
        {"app-open", with([](LoomkitSettings& s) { s.aoaMediation = Mediation::Admob; }), Mediation::Admob,
         true, false},
        {"mrec of another", with([](LoomkitSettings& s) { s.mrecMediation = Mediation::Applovin; }),
         Mediation::IronSource, false, false},
    };
    for (const Case& c : cases) {
        // In "banner only" Applovin counts as used although the table is empty. In "mrec of
        // another" IronSource is asked while the mrec field names Applovin, so this answer is
        // false but the query without an argument below is true.
        EXPECT_EQ(c.settings.IsUseAnyMediation(c.asked), c.usesAny) << c.name;
        EXPECT_EQ(c.settings.IsUseAnyFull(c.asked), c.usesAnyFull) << c.name;
        // Without a mediation: any of the three is used at all (every case but the empty one uses one).
        EXPECT_EQ(c.settings.IsUseAnyMediation(), std::string(c.name) != "nothing") << c.name;
        // The same expected value serves with and without an argument because the only table row
        // in these cases names the mediation asked about. A new case whose row names another
        // mediation would need an expectation of its own.
        EXPECT_EQ(c.settings.IsUseAnyFull(), c.usesAnyFull) << c.name;
    }
}

TEST_F(APISettingsTest, BackfillStandInIsTheNextRowsAdapterOnlyWithBackfillOn) {
    // The settings hold mediation values and no adapters, so the adapters the queries hand back
    // are put on a hub first.
    API* hub = MakeHub();
    RecordingAdapter* applovin = AddAdapter(hub, Mediation::Applovin);
    RecordingAdapter* admob = AddAdapter(hub, Mediation::Admob);
    LoomkitSettings s;
    // Row order is the subject here. Asking for Admob with interstitial matches the second row and
    // yields the third: the Applovin adapter with kind rewarded. Asking for Applovin with rewarded
    // matches the third row, which has no successor, and yields null.
    s.listAdsFullMediation = {{Mediation::Applovin, Kind::interstitial},
                              {Mediation::Admob, Kind::interstitial},
                              {Mediation::Applovin, Kind::rewarded}};
    struct Case {
        const char* name;
        bool backfill;
        Mediation mediation;
        Kind kind;
        AdsManager* expected;
        Kind expectedKind;
    };
    const std::vector<Case> cases{
        {"first row, backfill on", true, Mediation::Applovin, Kind::interstitial, admob, Kind::interstitial},
        {"backfill off", false, Mediation::Applovin, Kind::interstitial, nullptr, Kind::none},
        {"next row of another kind", true, Mediation::Admob, Kind::interstitial, applovin, Kind::rewarded},
        {"last row", true, Mediation::Applovin, Kind::rewarded, nullptr, Kind::none},
        {"no such row", true, Mediation::IronSource, Kind::interstitial, nullptr, Kind::none},
    };
    for (const Case& c : cases) {
        s.useBackfill = c.backfill;
        // Starts at a kind that no case expects, so a lookup that returned null without writing
        // the out parameter would fail the comparison below.
        Kind out = Kind::app_open;
        EXPECT_EQ(s.GetAdsFullManagerBackFill(c.mediation, c.kind, out), c.expected) << c.name;
        EXPECT_EQ(out, c.expectedKind) << c.name;
    }
    // This lookup goes by kind alone: rewarded is found in the third row, and banner has no row
    // and gives null.
    EXPECT_EQ(s.GetAdsFullManager(Kind::rewarded), applovin);
    EXPECT_EQ(s.GetAdsFullManager(Kind::banner), nullptr);
}

TEST_F(APISettingsTest, TheSettingsDecideWhichAdaptersSitOnTheHubsObject) {
    API* hub = MakeServices();
    MaxManager* max = hub->gameObject()->GetComponent<MaxManager>();
    ASSERT_NE(max, nullptr) << "the shipped settings use the mediation adapter";
    // The shipped settings name Applovin in two rows and three single fields, yet one adapter must
    // result: it is made per mediation and not per mention.
    ASSERT_EQ(hub->ListAdsManager().size(), 1u);
    EXPECT_EQ(hub->ListAdsManager()[0].get(), max);
    // The static lookup takes no hub, so it has to arrive at the same object as the component
    // search and the list.
    EXPECT_EQ(LoomkitSettings::GetManagerByMediation(Mediation::Applovin), max);

    // Settings that use no mediation take the adapter off again; applying twice changes nothing.
    APIPlayerSetting none;
    none.ApplyMediation(hub);
    none.ApplyMediation(hub);
    // No frame is run between applying and checking, so the component lookup must stop finding the
    // adapter as soon as ApplyMediation returns.
    EXPECT_EQ(hub->gameObject()->GetComponent<MaxManager>(), nullptr);
    EXPECT_TRUE(hub->ListAdsManager().empty());
    // Applying the empty settings left the hub's own settings as they were, so applying those
    // again brings back exactly one adapter.
    hub->APIPlayerSetting().ApplyMediation(hub);
    EXPECT_NE(hub->gameObject()->GetComponent<MaxManager>(), nullptr);
    EXPECT_EQ(hub->ListAdsManager().size(), 1u);
}

/// Settings files of the test's own, in a temporary assets folder.
class MalformedSettingsTest : public ServicesTest {
protected:
    // The base set-up runs first because _assets is built under its _folder.
    void SetUp() override {
        ServicesTest::SetUp();
        _assets = _folder / "assets";
        fs::create_directories(_assets);
        // The resource root is shared by the whole process, so the old one is remembered before it
        // is replaced; read afterwards, it would already be the temporary folder.
        _previousAssets = Resources::Root();
        Resources::SetRoot(_assets);
    }
    // Undoes SetUp in reverse order. Without the restore, tests that run later in the same process
    // would look for their assets in this test's folder.
    void TearDown() override {
        Resources::SetRoot(_previousAssets);
        ServicesTest::TearDown();
    }
    // Replaces the whole file. Binary mode keeps the bytes as given on each platform, and the
    // temporary stream closes at the end of the statement, so the file is complete when Write
    // returns.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(_assets / name, std::ios::binary | std::ios::trunc) << text;
    }
    fs::path _assets, _previousAssets;
};

TEST_F(MalformedSettingsTest, MalformedFilesGiveTheCodeDefaultsALogLineAndRequestsAnsweredFalse) {
    // A valid player setting. It names the settings file without its extension; the file written
    // for it below is LoomkitSettings.json.
    const std::string player = R"({"_loomkitSetting": "LoomkitSettings"})";
    struct Case {
        const char* name;
        std::string playerText;  // empty: no file
        std::string settingsText;
    };
    // A bad value costs the whole settings file and not just its own field: in "mediation out of
    // range" the table row is valid, but bannerMediation is 1e12, and the table is still expected
    // to be empty. In the cases with an unusable player setting the settings file itself is valid,
    // so an empty table shows that it was not used.
    const std::vector<Case> cases{
        {"no files at all", "", ""},
        {"player setting not JSON", "{oops",
         R"({"listAdsFullMediation": [{"MediationType": 2, "AdsType": 3}]})"},
        {"player setting names a path outside the assets", R"({"_loomkitSetting": "../LoomkitSettings"})",
         R"({"listAdsFullMediation": [{"MediationType": 2, "AdsType": 3}]})"},
        {"settings not JSON", player, "listAdsFullMediation"},
        {"settings a list", player, "[1, 2]"},
        {"table not a list", player, R"({"listAdsFullMediation": {"MediationType": 2, "AdsType": 3}})"},
        {"row of the wrong type", player, R"({"listAdsFullMediation": [{"MediationType": "Applovin"}]})"},
        {"mediation out of range", player,
         R"({"listAdsFullMediation": [{"MediationType": 2, "AdsType": 3}], "bannerMediation": 1e12})"},
        {"unit id a number", player, R"({"applovinRewardVideoID": 7})"},
    };
    for (const Case& c : cases) {
        std::error_code ignored;
        // Both files go before each case so that one left by the previous case cannot supply
        // values. The error_code overload is used because a missing file must not throw.
        fs::remove(_assets / "APIPlayerSetting.json", ignored);
        fs::remove(_assets / "LoomkitSettings.json", ignored);
        // An empty text means that no file is written, so these cases cover a missing file and not
        // one of zero length.
        if (!c.playerText.empty()) Write("APIPlayerSetting.json", c.playerText);
        if (!c.settingsText.empty()) Write("LoomkitSettings.json", c.settingsText);
        log.Clear();
        // The loop rewrites the files and clears the log each time, so it depends on Instance()
        // reading them again on each call.
        const APIPlayerSetting setting = APIPlayerSetting::Instance();
        EXPECT_TRUE(setting.LoomkitSetting().listAdsFullMediation.empty()) << c.name;
        EXPECT_EQ(setting.LoomkitSetting().bannerMediation, Mediation::None) << c.name;
        EXPECT_FLOAT_EQ(setting.LoomkitSetting().timeRetryLoadAds, 1.0f) << c.name;
        // At least one line and not exactly one, which leaves room for a case that logs about both
        // files.
        EXPECT_GE(log.Count(LogLevel::Warning, "keep their code defaults"), 1) << c.name;
    }

    // A hub on the last of them: no adapter serves anything, and every request is answered false once.
    API* hub = MakeServices();
    EXPECT_TRUE(hub->ListAdsManager().empty());
    // With the gates open, the false answers below come from the missing adapters and not from a
    // closed gate.
    OpenGates(hub);
    Answers reward, inter;
    hub->ShowReward(reward.Callback(), AnalyticID::LocationTracking::revive, AnalyticID::KeyAds::none, {});
    hub->ShowFull(inter.Callback(), AnalyticID::LocationTracking::setting_replay, AnalyticID::KeyAds::none,
                  {}, Mediation::None);
    // Comparing the whole list checks the number of answers as well as the value: no callback, or
    // a second one, fails too.
    EXPECT_EQ(reward.values, std::vector<bool>{false});
    EXPECT_EQ(inter.values, std::vector<bool>{false});
}

// Unlike the cases above, a bad timeRetryLoadAds is replaced on its own by 1.0. useBackfill, which
// is true in the same file and false in the shipped settings, shows that the other fields survive.
TEST_F(MalformedSettingsTest, AnUnusableBackOffBaseGoesBackToOneSecondAndTheRestIsKept) {
    Write("APIPlayerSetting.json", R"({"_loomkitSetting": "LoomkitSettings"})");
    // The texts are spliced into the JSON as they stand. JSON has no literal for NaN or infinity,
    // so those two carry their own quotes and arrive as strings, while -2 arrives as a number.
    for (const char* base : {"\"NaN\"", "\"Infinity\"", "-2"}) {
        Write("LoomkitSettings.json",
              std::string(R"({"useBackfill": true, "timeRetryLoadAds": )") + base + "}");
        log.Clear();
        // Copied by value, so s does not depend on how long the object returned by Instance()
        // lives.
        const LoomkitSettings s = APIPlayerSetting::Instance().LoomkitSetting();
        EXPECT_FLOAT_EQ(s.timeRetryLoadAds, 1.0f) << base;
        EXPECT_TRUE(s.useBackfill) << base;
        EXPECT_EQ(log.Count(LogLevel::Warning, "unusable timeRetryLoadAds"), 1) << base;
    }
}

}  // namespace
}  // namespace servicestest
