// The SDK demo over the simulated mediation SDK and recording trackers: its buttons do nothing before the
// initialisation button and after the reset button, the show buttons never load, a second initialisation
// reports again without doubling the handlers, the analytics button's sequence as each back-end receives
// it, the crash button's report, the lines that keep personal data out, and the unit ids' settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/vendor/Analytics.h"
#include "platform/vendor/Attribution.h"
#include "platform/vendor/CrashReporting.h"
#include "platform/vendor/MediationSdk.h"
#include "platform/vendor/Social.h"
#include "sdk/demo/CRVExampleController.h"
#include "tests/sdk/RecordingTracker.h"
#include "tests/sdk/SdkTestSupport.h"
#include "tests/sdk/ads/AdsTestFixture.h"

namespace demotest {
namespace {

using Corvane::CRVDemoButton;
using Corvane::CRVDemoUnits;
using Corvane::CRVExampleController;
using Corvane::CRVManager;
using Corvane::CRVTracker;
using trackingtest::TrackerCall;
using trackingtest::TrackerRecord;

// Four different ids, so that a recorded call can be matched to its button. Each is sixteen
// lower-case hex digits, the form the loader accepts.
constexpr const char* kUnits =
    R"({"banner": "00112233445566aa", "mrec": "1122334455667788", "interstitial": "aabbccddeeff0011",)"
    R"( "rewarded": "0123456789abcdef"})";

class DemoTest : public adstest::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything reads it.
        std::ofstream(_assets / "corvane-kit-service.json", std::ios::trunc)
            << R"({"android": {"applovin_configs": {"sdk_key": "test-mediation-key-QZ", "app_open_enable": false,)"
            << R"( "app_open_ad_unit_id": ""}, "appsflyer_configs": {"dev_key": "attribution-key-7Q",)"
            << R"( "app_id": "id1234567"}, "facebook_configs": {"app_id": "social-app-88"}}, "ios": {}})";
        // The configuration is cached once read; dropping the cache after the file is written
        // makes the next read find this test's values.
        Corvane::CRVConfigObject::ResetCacheForTests();
        WriteUnits(kUnits);
        // Puts recorders in place of the real back-end adapters and returns the record they share.
        // DemoBackEndsTest undoes this after calling this SetUp.
        record = trackingtest::InstallRecordingTrackers();
        CrashReporting::Reset();
        demo = Corvane::BuildDemoScene();
        // Comes last, so that lines written while the scene was built do not count against a test.
        log.Clear();
    }

    void WriteUnits(const std::string& text) {
        std::ofstream(_assets / "sdk-demo-units.json", std::ios::trunc) << text;
    }

    /// Presses the scene's button with this caption, as a click does.
    void Press(const std::string& caption) {
        // The scene's objects are named after their captions, so "Init SDK" is looked up as "Init
        // SDK Button". Changing a caption therefore breaks the tests that press it.
        GameObject* object = GameObject::Find(caption + " Button");
        // A failed ASSERT leaves this helper only; the test that called it goes on with the
        // failure recorded.
        ASSERT_NE(object, nullptr) << caption;
        // Going through the click event, and not straight to the controller, also tests that the
        // button was wired to its operation.
        object->GetComponent<Button>()->onClick().Invoke();
    }

    /// The initialisation button pressed and the SDK up; the records and the log then cleared.
    void Initialise() {
        Press("Init SDK");
        ASSERT_TRUE(RunUntil([] { return CRVManager::SharedInstance()->IsSDKInitialized(); }, 300));
        Forget();
    }

    void Forget() {
        // The simulator's list is left to grow, and its present length is remembered as the point
        // where Since() starts. The trackers' record and the log are emptied instead. Crash
        // reports are not touched.
        _mark = MediationSdk::Calls().size();
        record->calls.clear();
        log.Clear();
    }

    /// The demo's own lines: every captured line the SDK's logger did not write.
    std::vector<std::string> DemoLines() const {
        std::vector<std::string> out;
        for (const LogEntry& entry : log.Entries())
            if (entry.text.rfind("Corvane | ", 0) != 0) out.push_back(entry.text);
        return out;
    }

    int Count(const std::string& line) const {
        int n = 0;
        // Whole lines are compared, so a line with anything added to it is not counted.
        for (const std::string& l : DemoLines())
            n += l == line;
        return n;
    }

    /// Presses every button but init and reset, directly and as a click; checks that none had an effect.
    void PressAllOthers(const char* when) {
        for (const CRVDemoButton& b : Corvane::DemoButtons()) {
            // These two are meant to work in any state and would bring the SDK up or down in the
            // middle of the loop.
            if (IsInitOrReset(b)) continue;
            CRVExampleController* controller = demo;
            const auto operation = b.operation;
            // Called directly first, because the operation has to guard itself and not rely on the
            // button being disabled. The click below then goes through the scene.
            EXPECT_NO_THROW((controller->*operation)()) << when << ": " << b.caption;
            Press(b.caption);
            // Gives an effect that is put off to a later frame the time to show up before the
            // checks.
            RunSeconds(0.1);
        }
        EXPECT_TRUE(Since().empty()) << when;
        EXPECT_TRUE(record->calls.empty()) << when;
        // Looks at all entries, the SDK logger's lines included, so an inert button must be silent
        // and not merely harmless.
        EXPECT_TRUE(log.Entries().empty())
            << when << ": " << (log.Entries().empty() ? "" : log.Entries()[0].text);
        EXPECT_TRUE(CrashReporting::Reports().empty()) << when;
    }

    // Recognises the buttons by the operation they run, so a changed caption does not upset the
    // selection.
    static bool IsInitOrReset(const CRVDemoButton& b) {
        return b.operation == &CRVExampleController::OnInitSDKBtn ||
               b.operation == &CRVExampleController::OnResetSDKBtn;
    }

    /// The simulator's calls since the last Forget.
    std::vector<MediationCall> Since() const {
        std::vector<MediationCall> all = MediationSdk::Calls();
        // If the simulator was reset after the mark was taken, the list can be shorter than the
        // mark. Without std::min, a mark of 12 on a list of 3 would start past the end.
        return std::vector<MediationCall>(all.begin() + std::ptrdiff_t(std::min(_mark, all.size())),
                                          all.end());
    }
    int CountSince(const std::string& operation, const std::string& unit) const {
        int n = 0;
        // The unit is expected as the first argument. The empty() test stands before the index, so
        // calls without arguments are passed over.
        for (const MediationCall& call : Since())
            n += call.operation == operation && !call.arguments.empty() && call.arguments[0] == unit;
        return n;
    }

    std::shared_ptr<TrackerRecord> record;
    CRVExampleController* demo = nullptr;
    // Zero until the first Forget(), which makes Since() return the simulator's whole list.
    size_t _mark = 0;
};

TEST_F(DemoTest, EveryButtonButInitAndResetIsInertWithoutTheSdk) {
    PressAllOthers("before init");
    EXPECT_FALSE(demo->HasSdk());

    Initialise();
    Press("Reset SDK");
    EXPECT_FALSE(demo->HasSdk());
    // Initialising and resetting leave their own calls and lines behind, and PressAllOthers()
    // would take them for effects of the buttons it presses.
    Forget();
    PressAllOthers("after reset");
    // The reset button itself works in any state, also twice in a row.
    EXPECT_NO_THROW(Press("Reset SDK"));
}

TEST_F(DemoTest, ShowButtonsNeverLoadAndShowOnlyWhatIsReady) {
    Initialise();
    Press("Interstitial Show");
    Press("Rewarded Show");
    // Two seconds in which a load started by a show button would be recorded.
    RunSeconds(2);
    for (const MediationCall& call : Since()) {
        // Searches for the word anywhere in the operation's name, so loads and shows of other
        // formats are caught as well.
        EXPECT_EQ(call.operation.find("Load"), std::string::npos) << call.operation;
        EXPECT_EQ(call.operation.find("Show"), std::string::npos) << call.operation;
    }

    Press("Interstitial Load");
    ASSERT_TRUE(
        RunUntil([] { return CRVManager::SharedInstance()->HasInterstitial("aabbccddeeff0011"); }, 300));
    Press("Interstitial Show");
    RunSeconds(0.5);
    EXPECT_EQ(CountSince("ShowInterstitial", "aabbccddeeff0011"), 1);
    // The one load is that of the load button; a second would mean that showing the advertisement
    // had fetched it too.
    EXPECT_EQ(CountSince("LoadInterstitial", "aabbccddeeff0011"), 1);
}

TEST_F(DemoTest, InitialisingTwiceReportsAgainWithTheSameHandlers) {
    // Initialise() is not used here because it clears the log after the SDK is up, and the lines
    // of the first press are part of the count.
    Forget();
    Press("Init SDK");
    ASSERT_TRUE(RunUntil([] { return CRVManager::SharedInstance()->IsSDKInitialized(); }, 300));
    Press("Init SDK");
    RunSeconds(1);
    // The second press finds the SDK up: the facade reports the SDK's state again, nothing starts anew.
    EXPECT_EQ(Count("SDK Initialized Successfully!"), 2);
    // These lines stay at one although the SDK line is at two: the second press repeats the report
    // of the SDK's state and does not run the other two starts again.
    EXPECT_EQ(Count("Ads Initialized Successfully!"), 1);
    EXPECT_EQ(Count("Tracking Initialized Successfully!"), 1);
    int starts = 0;
    for (const MediationCall& call : Since())
        starts += call.operation == "InitializeSdk";
    EXPECT_EQ(starts, 1);

    // One banner event still gives one line: the handlers were replaced, not added.
    log.Clear();
    Press("Banner Create");
    // Loading takes some frames, so the test waits for the line itself. It is matched by its start
    // because the advertisement's details follow.
    ASSERT_TRUE(RunUntil(
        [this] {
            for (const std::string& l : DemoLines())
                if (l.rfind("Banner Ad Loaded - AdUnitId: 00112233445566aa, AdInfo: ", 0) == 0) return true;
            return false;
        },
        300));
    // Had the second press added handlers instead of replacing them, the one event would have
    // written this line twice.
    int loaded = 0;
    for (const std::string& l : DemoLines())
        loaded += l.rfind("Banner Ad Loaded", 0) == 0;
    EXPECT_EQ(loaded, 1);
}

/// "Firebase.TrackEvent(shop_interaction)" and its map as "key:kind=text" entries.
std::string Describe(const TrackerCall& call) {
    std::string text = call.Name();
    for (const auto& entry : call.params) {
        const char* kind = "?";
        // The kind is shown because back-ends receive typed values: a price sent as the text
        // "2.99" must not pass for the number 2.99. Kinds not listed here stay "?".
        switch (entry.second.GetKind()) {
            case Boxed::Kind::Text:
                kind = "text";
                break;
            case Boxed::Kind::Double:
                kind = "double";
                break;
            case Boxed::Kind::Float:
                kind = "float";
                break;
            case Boxed::Kind::Int32:
                kind = "int";
                break;
            case Boxed::Kind::Int64:
                kind = "long";
                break;
            case Boxed::Kind::Bool:
                kind = "bool";
                break;
            default:
                break;
        }
        // Key and kind are appended, as in " item_price:double". Values are left out, and the
        // tests check those they need separately.
        text += " " + entry.first + ":" + kind;
    }
    return text;
}

TEST_F(DemoTest, AnalyticsButtonSendsItsSequenceToEachBackEnd) {
    Initialise();
    Press("Track Events");
    ASSERT_FALSE(DemoLines().empty());
    EXPECT_EQ(DemoLines()[0], "OnBtnTrackAEvent");

    // Per back-end, in the order received: the broadcasts reach all three, each targeted event only its own.
    for (CRVTracker tracker : {CRVTracker::Firebase, CRVTracker::Appsflyer, CRVTracker::Facebook}) {
        SCOPED_TRACE(Corvane::ToString(tracker));
        std::vector<std::string> names;
        // Filtering by back-end keeps the order of arrival, so each list can be compared from end
        // to end.
        for (const TrackerCall& call : record->calls)
            if (call.tracker == tracker)
                names.push_back(call.operation + "(" + (call.args.empty() ? "" : call.args[0]) + ")");
        std::vector<std::string> expected{"SaveUserId(1001)", "SaveUserProperty(10)",
                                          "TrackEvent(session_start)"};
        // The targeted event comes fourth for each back-end, after the three opening broadcasts.
        // With the ten steps added below, each list has 3 + 1 + 10 = 14 entries.
        if (tracker == CRVTracker::Firebase) expected.push_back("TrackEvent(shop_interaction)");
        if (tracker == CRVTracker::Appsflyer) expected.push_back("TrackEvent(achievement_unlocked)");
        if (tracker == CRVTracker::Facebook) expected.push_back("TrackEvent(social_engagement)");
        for (const char* step :
             {"TrackAdImpression(ad_unit_123)", "TrackAdRevenueSdk(ad_unit_123)", "TrackEvent(level_start)",
              "TrackEvent(level_end)", "TrackAdImpression(ad_unit_id)", "TrackAdRevenueSdk(ad_unit_id)",
              "TrackEvent(earn_resource)", "TrackEvent(spend_resource)", "TrackEvent(tut_action)",
              "TrackEvent(loading_finish)"})
            expected.push_back(step);
        // Comparing whole lists also fails on an extra, missing or misplaced call, which searching
        // for single names would not show.
        EXPECT_EQ(names, expected);
    }

    // Collects the event over all back-ends, so a size of 1 means that it was delivered once in
    // total and not once to each.
    auto only = [this](const std::string& name) {
        std::vector<TrackerCall> out;
        for (const TrackerCall& call : record->Of("TrackEvent"))
            if (call.args[0] == name) out.push_back(call);
        return out;
    };
    ASSERT_EQ(only("shop_interaction").size(), 1u);
    EXPECT_EQ(Describe(only("shop_interaction")[0]),
              "Firebase.TrackEvent(shop_interaction) user_id:text item_name:text item_price:double");
    // The index relies on the order of the map's entries, which the check above has just fixed:
    // item_price is third.
    EXPECT_EQ(only("shop_interaction")[0].params[2].second.Json(), "2.99");
    ASSERT_EQ(only("social_engagement").size(), 1u);
    EXPECT_EQ(Describe(only("social_engagement")[0]),
              "Facebook.TrackEvent(social_engagement) user_id:text social_action:text friend_id:text");
    ASSERT_EQ(only("achievement_unlocked").size(), 1u);
    // Copied out, because only() returns a fresh vector that is gone at the end of the statement.
    const TrackerCall achievement = only("achievement_unlocked")[0];
    EXPECT_EQ(
        Describe(achievement),
        "Appsflyer.TrackEvent(achievement_unlocked) user_id:text achievement_id:text achievement_time:text");
    EXPECT_TRUE(std::regex_match(achievement.params[2].second.Text(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{7}Z)")))
        << achievement.params[2].second.Text();

    // The broadcast impression and revenue: their map, networks, mediation, currency and revenue.
    std::vector<std::string> ads;
    // One back-end is enough for the details, since the loop above has shown that all three
    // receive the same broadcasts.
    for (const TrackerCall& call : record->calls)
        if (call.tracker == CRVTracker::Firebase && !call.args.empty() && call.args[0] == "ad_unit_123")
            ads.push_back(Describe(call));
    EXPECT_EQ(ads,
              (std::vector<std::string>{
                  "Firebase.TrackAdImpression(ad_unit_123,facebook,ApplovinMax,USD,0.05) ad_network:text "
                  "ad_placement:text ad_revenue:double",
                  "Firebase.TrackAdRevenueSdk(ad_unit_123,google,ApplovinMax,USD,0.05) ad_network:text "
                  "ad_placement:text ad_revenue:double"}));

    // The made-up advertisement's revenue is the single float 0.01 widened, not the double 0.01.
    bool sawRecord = false;
    for (const TrackerCall& call : record->calls) {
        if (call.args.empty() || call.args[0] != "ad_unit_id") continue;
        sawRecord = true;
        // Widening 0.01f to double gives about 0.00999999978, so its text differs from that of the
        // double 0.01. The second check would catch a revenue stored as a double from the start.
        EXPECT_EQ(call.args.back(), DoubleText(double(0.01f))) << call.Name();
        EXPECT_NE(call.args.back(), DoubleText(0.01)) << call.Name();
    }
    // Without this, the loop above would pass even if no call carried this unit.
    EXPECT_TRUE(sawRecord);
}

/// The demo over the real back-end adapters and their vendor simulators.
class DemoBackEndsTest : public DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        Corvane::CRVTrackingManager::ResetInstance();  // the real adapters again
        // The vendor simulators keep their calls globally. They are cleared after the scene is
        // built, so what earlier tests or the set-up sent is not counted.
        Analytics::Reset();
        Attribution::Reset();
        Social::Reset();
    }
};

TEST_F(DemoBackEndsTest, EachTargetedEventReachesOnlyItsOwnVendor) {
    Initialise();
    Press("Track Events");
    RunSeconds(1);
    // Each vendor's calls are joined into one text. For two of them all arguments go in, so the
    // event's name is found at whatever position the vendor takes it. The ";" keeps neighbouring
    // pieces from running together into a name that was not sent.
    std::string analytics, attribution, social;
    for (const AnalyticsCall& call : Analytics::Calls())
        analytics += call.name + ";";
    for (const VendorCall& call : Attribution::Calls())
        for (const std::string& a : call.arguments)
            attribution += a + ";";
    for (const VendorCall& call : Social::Calls())
        for (const std::string& a : call.arguments)
            social += a + ";";
    struct Expect {
        const char* event;
        bool analytics, attribution, social;
    } cases[] = {
        {"session_start", true, true, true},
        {"shop_interaction", true, false, false},
        {"achievement_unlocked", false, true, false},
        {"social_engagement", false, false, true},
        {"level_start", true, true, true},
    };
    for (const Expect& c : cases) {
        // Comparing the search result with a bool tests both ways: the event must be present where
        // it belongs and absent elsewhere.
        EXPECT_EQ(analytics.find(c.event) != std::string::npos, c.analytics)
            << c.event << " in " << analytics;
        EXPECT_EQ(attribution.find(c.event) != std::string::npos, c.attribution) << c.event;
        EXPECT_EQ(social.find(c.event) != std::string::npos, c.social) << c.event;
    }
}

TEST_F(DemoTest, TimestampHasSevenFractionalDigitsAndAZ) {
    const std::regex iso(R"((\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)\.\d{7}Z)");
    // One stamp could match by luck. Repeating gives fractions with leading zeros a chance to
    // occur, where missing padding would show: 0.0012345 s has to read ".0012345".
    for (int i = 0; i < 50; ++i) {
        const std::string stamp = CRVExampleController::UtcTimestamp();
        std::smatch m;
        ASSERT_TRUE(std::regex_match(stamp, m, iso)) << stamp;
        EXPECT_GE(std::stoi(m[1]), 2020);
        EXPECT_LE(std::stoi(m[2]), 12);
        EXPECT_LE(std::stoi(m[4]), 23);
        // 60 is let through because UTC may insert a leap second.
        EXPECT_LE(std::stoi(m[6]), 60);
    }
}

TEST_F(DemoTest, CrashButtonIsLoggedAndReportedAndTheDemoGoesOn) {
    Initialise();
    Press("Force Crash");
    int exceptions = 0;
    for (const LogEntry& entry : log.Entries())
        exceptions += entry.text.find("test exception please ignore") != std::string::npos;
    // One line and one report: an exception logged both where it was raised and where it was
    // caught would be counted twice.
    EXPECT_EQ(exceptions, 1);
    const std::vector<CrashReport> reports = CrashReporting::Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].text.find("test exception please ignore"), std::string::npos) << reports[0].text;

    // A second operation after the crash shows that the exception did not leave the demo unable to
    // answer its buttons.
    Press("Track Events");
    EXPECT_EQ(Count("OnBtnTrackAEvent"), 1);
}

TEST_F(DemoTest, LinesCarryNoPersonalFields) {
    Initialise();
    // What the sign-ins hand back, asked for directly.
    std::vector<std::string> secrets;
    auto keep = [&secrets](const std::optional<std::string>& v) {
        // Empty values must stay out of the list: searching for an empty string succeeds in any
        // line, so one of them would fail the final check for no reason.
        if (v && !v->empty()) secrets.push_back(*v);
    };
    std::shared_ptr<CRVManager> sdk = CRVManager::SharedInstance();
    sdk->StartLoginGoogle([&](bool, const std::optional<std::string>& id,
                              const std::optional<std::string>& token,
                              const std::optional<std::string>&) { keep(id), keep(token); });
    sdk->StartLoginFacebook([&](bool, const std::optional<std::string>& token,
                                const std::optional<std::string>&) { keep(token); });
    sdk->StartLoginApple(
        [&](bool, const std::optional<std::string>& token, const std::optional<std::string>& name,
            const std::optional<std::string>& mail, bool, const std::optional<std::string>&,
            const std::optional<std::string>& state,
            const std::optional<std::string>&) { keep(token), keep(name), keep(mail), keep(state); });
    // The answers arrive in later frames. The callbacks hold references to locals of this test, so
    // they have to be given time to run while those still exist.
    RunSeconds(3);
    // With nothing collected, the search at the end would pass without testing anything.
    ASSERT_FALSE(secrets.empty());
    // The direct sign-ins above served to learn the values; the lines to be judged are those that
    // the buttons write from here on.
    log.Clear();

    Press("Login Google");
    Press("Login Facebook");
    Press("Login Apple");
    RunSeconds(3);
    Corvane::CRVDelegate& d = sdk->sdkDelegate;
    // Checked before the calls below, because calling an empty std::function throws.
    ASSERT_TRUE(d.onFCMTokenReceivedEvent && d.onFCMMessageReceivedEvent);
    d.onFCMTokenReceivedEvent(Corvane::CRVTokenReceivedEventArgs("push-token-5f5f5f"));
    secrets.push_back("push-token-5f5f5f");
    // The message carries an id, a data map, a notification and a sender. Of these the demo may
    // write the id alone, as the count of the line with "msg-42" confirms.
    d.onFCMMessageReceivedEvent(Corvane::CRVMessageReceivedEventArgs(Corvane::CRVFirebaseMessage(
        std::string("msg-42"), std::map<std::string, std::string>{{"email", "jane.doe@example.invalid"}},
        Corvane::CRVNotificationPayload(std::string("Hi Jane Doe"), std::string("Your order for Jane")),
        std::string("sender-777"))));
    // The shorter entry also catches a line that repeats just a part of the title or body.
    for (const char* s : {"jane.doe@example.invalid", "Jane", "sender-777"})
        secrets.push_back(s);

    const std::vector<std::string> lines = DemoLines();
    // Either outcome is accepted, since the simulated sign-in decides it; what matters is that one
    // press gives one line.
    EXPECT_EQ(Count("Login Google success") + Count("Login Google failure"), 1);
    EXPECT_EQ(Count("Login Apple success") + Count("Login Apple failure"), 1);
    // The token's place is taken by a row of asterisks, so the event can still be seen in the log.
    EXPECT_EQ(Count("FCM Token Received: ********"), 1);
    EXPECT_EQ(Count("FCM Message Received: MessageId: msg-42"), 1);
    for (const std::string& line : lines)
        for (const std::string& secret : secrets)
            EXPECT_EQ(line.find(secret), std::string::npos) << line << " holds " << secret;
}

struct UnitsCase {
    const char* name;
    const char* file;  ///< nullptr: no file
    CRVDemoUnits expected;
    // A file that cannot be used as a whole costs one warning, whereas in a readable object each
    // bad or missing id costs its own.
    int warnings;
};

// Built on the advertisement fixture and not on DemoTest, whose SetUp writes a valid units file
// and would spoil the case without one.
class DemoUnitsTest : public adstest::AdsTest, public ::testing::WithParamInterface<UnitsCase> {};

TEST_P(DemoUnitsTest, ReadsOnlySixteenLowerCaseHexIds) {
    const UnitsCase& c = GetParam();
    if (c.file) std::ofstream(_assets / "sdk-demo-units.json", std::ios::trunc) << c.file;
    // Leaves only the loader's own warnings to be counted.
    log.Clear();
    const CRVDemoUnits units = CRVDemoUnits::Load();
    EXPECT_EQ(units.banner, c.expected.banner);
    EXPECT_EQ(units.mrec, c.expected.mrec);
    EXPECT_EQ(units.interstitial, c.expected.interstitial);
    EXPECT_EQ(units.rewarded, c.expected.rewarded);
    EXPECT_EQ(int(log.Lines(LogLevel::Warning).size()), c.warnings);
}

// BadIds breaks the rule in four ways: capital letters, fifteen digits, a number instead of text
// and a "g" at the end. That makes four warnings and four empty ids. OneMissing keeps its three
// good ids and leaves the fourth empty, so one fault does not discard the rest. The missing file,
// the broken JSON and the array each leave all four empty with a single warning.
INSTANTIATE_TEST_SUITE_P(
    DemoUnitFiles, DemoUnitsTest,
    ::testing::Values(
        UnitsCase{"AllValid",
                  kUnits,
                  {"00112233445566aa", "1122334455667788", "aabbccddeeff0011", "0123456789abcdef"},
                  0},
        UnitsCase{"Missing", nullptr, {}, 1}, UnitsCase{"NotJson", "{banner", {}, 1},
        UnitsCase{"AnArray", "[1, 2]", {}, 1},
        UnitsCase{"BadIds",
                  R"({"banner": "00112233445566AA", "mrec": "112233445566778", "interstitial": 7,)"
                  R"( "rewarded": "0123456789abcdeg"})",
                  {},
                  4},
        UnitsCase{"OneMissing",
                  R"({"banner": "00112233445566aa", "mrec": "1122334455667788",)"
                  R"( "interstitial": "aabbccddeeff0011"})",
                  {"00112233445566aa", "1122334455667788", "aabbccddeeff0011", ""},
                  1}),
    [](const ::testing::TestParamInfo<UnitsCase>& info) { return std::string(info.param.name); });

TEST(DemoShippedUnits, TheAssetsHoldFourValidIds) {
    // Outside a fixture the resources are the shipped assets.
    const CRVDemoUnits units = CRVDemoUnits::Load();
    // Pointers are used because an initializer list cannot hold references. The quotes in the
    // message make an empty id visible when the check fails.
    for (const std::string* id : {&units.banner, &units.mrec, &units.interstitial, &units.rewarded})
        EXPECT_TRUE(CRVDemoUnits::IsUnitId(*id)) << "'" << *id << "'";
}

}  // namespace
}  // namespace demotest
