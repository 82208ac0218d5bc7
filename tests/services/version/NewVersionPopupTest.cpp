// The update prompt: shown once the remote configuration is read and a newer version is listed, over a
// paused game; "later" puts it off, a forced one stays and opens the store on every press.
#include <string>
#include <vector>

#include "platform/device/UrlLauncher.h"
#include "platform/ui/UIObject.h"
#include "services/time/TimeManager.h"
#include "services/version/NewVersionChecker.h"
#include "services/version/NewVersionUpdatePopup.h"
#include "tests/services/ServicesFixture.h"

namespace servicestest {
namespace {

class NewVersionPopupTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        UrlLauncher::Reset();
        hub = MakeHub();
        hub->gameObject()->AddComponent<TimeManager>();
        RectTransform* canvas = UIObject::CreateRect("HubCanvas", hub->transform());
        popup = NewVersionUpdatePopup::Build(canvas);
    }
    void TearDown() override {
        UrlLauncher::Reset();
        ServicesTest::TearDown();
    }
    NewVersionChecker* MakeChecker() {
        auto* checker = hub->gameObject()->AddComponent<NewVersionChecker>();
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
    ASSERT_TRUE(FirebaseRemote::Instance()->GetStoreConfig().ListVersion.empty());
    MakeChecker();
    Engine::Frames(30);
    FirebaseRemote::IsFirebaseGetDataCompleted = true;
    Engine::Frames(30);
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(NewVersionPopupTest, AnOpenPopupPausesTheGameAndLaterPutsItOff) {
    NewVersionUpdatePopup* update = Open();
    EXPECT_FALSE(update->forceUpdate);
    EXPECT_TRUE(update->laterBtn->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    update->laterBtn->onClick().Invoke();
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(UrlLauncher::opened().empty());
}

TEST_F(NewVersionPopupTest, ClosingTheUpdatePopupLeavesTheNoNetworkPause) {
    NewVersionUpdatePopup* update = Open();
    TimeManager::Instance()->Add(0);  // the no-network popup's pause
    update->LaterBtnClick();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(TimeManager::Instance()->ListTime().size(), 1u);
}

TEST_F(NewVersionPopupTest, AnUpdateWithoutAStoreLinkOpensNothingAndSaysSo) {
    NewVersionUpdatePopup* update = Open();
    update->updateBtn->onClick().Invoke();
    EXPECT_TRUE(UrlLauncher::opened().empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "NewVersionUpdatePopup: refused to open the store link ''"), 1);
    EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace servicestest
