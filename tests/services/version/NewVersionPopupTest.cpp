// The update prompt: shown once the remote configuration is read and a newer version is listed, over a
// paused game; "later" puts it off, a forced one stays and opens the store on every press.
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/device/UrlLauncher.h"
#include "platform/ui/UIObject.h"
#include "platform/vendor/PlatformServices.h"
#include "platform/vendor/RemoteConfig.h"
#include "services/time/TimeManager.h"
#include "services/version/NewVersionChecker.h"
#include "services/version/NewVersionUpdatePopup.h"
#include "tests/services/ServicesFixture.h"

namespace servicestest {
namespace {

// Tests either call `Open()` to activate the popup by hand, or `MakeChecker()` to let the checker
// decide. `Serve()` supplies the remote record in both ways and is optional.
class NewVersionPopupTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The launcher's list of opened links outlives a test, so it is cleared here and again in
        // TearDown; the exact comparisons with `opened()` depend on it.
        UrlLauncher::Reset();
        hub = MakeHub();
        RectTransform* canvas = UIObject::CreateRect("HubCanvas", hub->transform());
        popup = NewVersionUpdatePopup::Build(canvas);
    }
    void TearDown() override {
        UrlLauncher::Reset();
        ServicesTest::TearDown();
    }
    /// Serves `updateConfig` as the remote "UpdateConfig" and lets a fresh services object read it (the
    /// hub above stays; its remote configuration is replaced).
    void Serve(const std::string& updateConfig) {
        const fs::path server = _folder / "remote-server.json";
        // The argument goes into the JSON as it stands, so it must be a valid JSON value. The
        // temporary stream closes at the end of this statement, which puts the whole file on disk
        // before the path is handed over.
        std::ofstream(server) << "{\"UpdateConfig\": " << updateConfig << "}";
        RemoteConfig::SetServerPath(server);
        RemoteConfigScript quick;
        // With every latency at zero, the wait below needs only frames and no simulated network
        // time.
        quick.fetchLatencySeconds = quick.activateLatencySeconds = quick.defaultsLatencySeconds = 0;
        RemoteConfig::SetScript(quick);
        PlatformServicesScript ready;
        ready.latencySeconds = 0;
        PlatformServices::SetScript(ready);
        // ASSERT_TRUE returns from the enclosing function, so this helper has to stay void.
        // RunUntil gives up after 600 frames.
        ASSERT_TRUE(RunUntil([] { return FirebaseRemote::IsFirebaseGetDataCompleted.load(); }, 600));
    }
    NewVersionChecker* MakeChecker() {
        auto* checker = hub->gameObject()->AddComponent<NewVersionChecker>();
        // Set before the next frame runs, so the checker has its popup by the time it is updated.
        // Callers must run frames afterwards to see a result.
        checker->newVersionUpdatePopup = popup;
        return checker;
    }
    /// Shows the popup and lets it start (it reads the record and binds its buttons).
    NewVersionUpdatePopup* Open() {
        popup->SetActive(true);
        Engine::Frame();
        return popup->GetComponent<NewVersionUpdatePopup>();
    }
    bool Shown() const { return popup->activeSelf(); }

    API* hub = nullptr;
    Ref<GameObject> popup;
};

TEST_F(NewVersionPopupTest, AnEmptyVersionListNeverShowsThePopup) {
    // Guards the premise: with no record served, the list starts out empty.
    ASSERT_TRUE(FirebaseRemote::Instance()->GetStoreConfig().ListVersion.empty());
    MakeChecker();
    Engine::Frames(30);
    // Sets the flag by hand, without a served record. The frames before it cover the waiting
    // checker, those after it the checker that finds nothing listed.
    FirebaseRemote::IsFirebaseGetDataCompleted = true;
    Engine::Frames(30);
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(NewVersionPopupTest, AnOpenPopupPausesTheGameAndLaterPutsItOff) {
    NewVersionUpdatePopup* update = Open();
    // No record was served, so the popup takes the unforced form and offers "later".
    EXPECT_FALSE(update->forceUpdate);
    EXPECT_TRUE(update->laterBtn->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    // Goes through the button's event, not the method, so a lost binding would fail here too.
    update->laterBtn->onClick().Invoke();
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(UrlLauncher::opened().empty());
}

TEST_F(NewVersionPopupTest, ClosingTheUpdatePopupLeavesTheNoNetworkPause) {
    NewVersionUpdatePopup* update = Open();
    TimeManager::Instance()->Add(0);  // the no-network popup's pause
    update->LaterBtnClick();
    // Closing may take back only the popup's own pause. Setting the scale straight to 1 would fail
    // here, and clearing the whole list would fail the size check below.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(TimeManager::Instance()->ListTime().size(), 1u);
}

TEST_F(NewVersionPopupTest, AnUpdateWithoutAStoreLinkOpensNothingAndSaysSo) {
    Serve(R"({"GooglePlayLinkGame": "", "ListVersion": ["1.2"]})");
    // No checker is involved: the popup is opened by hand and reads the empty link from the
    // record.
    NewVersionUpdatePopup* update = Open();
    update->updateBtn->onClick().Invoke();
    EXPECT_TRUE(UrlLauncher::opened().empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "NewVersionUpdatePopup: refused to open the store link ''"), 1);
    // The record has no "ForceUpdate", so pressing update closes the popup even though no link was
    // opened.
    EXPECT_FALSE(Shown());
}

/// What the remote record asks for, and what the player then sees.
struct RecordCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    std::string name;
    std::string record;  ///< the "UpdateConfig" JSON
    bool shown;
    // Compared only when `shown` is true; hidden cases leave it false even where their record sets
    // "ForceUpdate".
    bool forced;
};
// Lets GoogleTest print a failing case by its name instead of dumping the object's bytes.
std::ostream& operator<<(std::ostream& out, const RecordCase& c) {
    return out << c.name;
}

// Uses WithParamInterface because the fixture already brings in `::testing::Test`; TestWithParam
// would add a second one.
class NewVersionRecordTest : public NewVersionPopupTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(NewVersionRecordTest, ThePopupShowsOnlyForANewerListedVersion) {
    // The check waits for the remote configuration.
    MakeChecker();
    // A frame without a record shows that the checker waits, so a popup seen later is due to the
    // record served below.
    Engine::Frame();
    EXPECT_FALSE(Shown());
    Serve(GetParam().record);
    Engine::Frames(2);
    ASSERT_EQ(Shown(), GetParam().shown);
    // The pause has to follow the popup: scale 0 while it is shown, 1 when the record asks for
    // nothing.
    EXPECT_FLOAT_EQ(Time::timeScale(), GetParam().shown ? 0.0f : 1.0f);
    if (!GetParam().shown) return;
    auto* update = popup->GetComponent<NewVersionUpdatePopup>();
    EXPECT_EQ(update->forceUpdate, GetParam().forced);
    EXPECT_EQ(update->laterBtn->gameObject()->activeSelf(), !GetParam().forced);
}

// The running version counts as 1.0.0 here. For "1.1.0" the first parts tie and 0 < 1 in the
// second, so the popup shows. "ForceUpdate" by itself shows nothing: the empty, older and broken
// lists all set it and still expect a hidden popup.
INSTANTIATE_TEST_SUITE_P(
    Records, NewVersionRecordTest,
    ::testing::Values(RecordCase{"EmptyList", R"({"ForceUpdate": true, "ListVersion": []})", false, false},
                      RecordCase{"OwnVersionListed", R"({"ListVersion": ["1.0.0"]})", false, false},
                      RecordCase{"NewerVersionListed", R"({"ListVersion": ["1.0.0", "1.1.0"]})", true, false},
                      RecordCase{"NewerVersionForced", R"({"ForceUpdate": true, "ListVersion": ["1.1.0"]})",
                                 true, true},
                      RecordCase{"ThisBuildIsNewerThanEveryListedOne",
                                 R"({"ForceUpdate": true, "ListVersion": ["0.9.0", "0.9.5"]})", false, false},
                      RecordCase{"OnlyBrokenEntries",
                                 R"({"ForceUpdate": true, "ListVersion": ["", "latest"]})", false, false}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

TEST_F(NewVersionPopupTest, AForcedUpdateCannotBeDismissedAndOpensTheStoreOnEveryPress) {
    Serve(R"({"GooglePlayLinkGame": "market://details?id=com.orchard.game", "ForceUpdate": true,
              "ListVersion": ["2.0.0"]})");
    // The record is already complete when the checker is added, the reverse of the order in the
    // parameterized test.
    MakeChecker();
    Engine::Frames(3);
    ASSERT_TRUE(Shown());
    auto* update = popup->GetComponent<NewVersionUpdatePopup>();
    for (int i = 0; i < 3; ++i) {
        update->updateBtn->onClick().Invoke();
        // Frames between presses give a popup that wrongly closed or unbound its button time to
        // show it.
        Engine::Frames(5);
    }
    update->LaterBtnClick();  // no button shows it, and it puts nothing off either
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    // Comparing the whole list proves one opening for each press, three in all, with the link
    // unchanged.
    EXPECT_EQ(UrlLauncher::opened(), std::vector<std::string>(3, "market://details?id=com.orchard.game"));
}

TEST_F(NewVersionPopupTest, UpdateOpensTheStorePageAndHidesAPopupThatIsNotForced) {
    Serve(R"({"GooglePlayLinkGame": "https://play.google.com/store/apps/details?id=com.orchard.game",
              "ListVersion": ["1.0.1"]})");
    MakeChecker();
    Engine::Frames(3);
    ASSERT_TRUE(Shown());
    // The record lists 1.0.1 without "ForceUpdate", so one press both opens the page and ends the
    // pause.
    popup->GetComponent<NewVersionUpdatePopup>()->updateBtn->onClick().Invoke();
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(UrlLauncher::opened(),
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.orchard.game"});
}

TEST_F(NewVersionPopupTest, ARemoteLinkThatIsNotAStorePageIsRefused) {
    Serve(R"({"GooglePlayLinkGame": "file:///home/player/.ssh/id_rsa", "ForceUpdate": true,
              "ListVersion": ["9.0"]})");
    MakeChecker();
    Engine::Frames(3);
    ASSERT_TRUE(Shown());
    popup->GetComponent<NewVersionUpdatePopup>()->UpdateBtnClick();
    EXPECT_TRUE(UrlLauncher::opened().empty());
    EXPECT_EQ(
        log.Count(LogLevel::Error,
                  "NewVersionUpdatePopup: refused to open the store link 'file:///home/player/.ssh/id_rsa'"),
        1);
    // A refused link does not release a forced popup. Whether it closes depends on the force flag,
    // as the unforced empty link above closes it.
    EXPECT_TRUE(Shown());
}

}  // namespace
}  // namespace servicestest
