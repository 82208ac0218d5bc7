// The consent prompts: the data-consent answer kept in the game data, the tracking pre-prompt that this
// build's system never allows, and the object that survives scene loads.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/device/UrlLauncher.h"
#include "services/common/DontDestroy.h"
#include "services/consent/ATT.h"
#include "services/consent/ATTPopup.h"
#include "services/consent/GDPRPopup.h"
#include "tests/services/ServicesFixture.h"

namespace servicestest {
namespace {

// Calls the consent popups, the tracking gate and the keep-alive component directly, on game
// objects built for the test, and reads the outcome from the saved preferences, the scenes that
// load, the link record and the log. ATT's asked flag and the link launcher's record are static,
// so they are reset on both sides of a test, after the base fixture is up and before it goes down.
// Without that, a link opened or an ask marked by one test would show up in the next.
class ConsentTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        ATT::Reset();
        UrlLauncher::Reset();
    }
    void TearDown() override {
        ATT::Reset();
        UrlLauncher::Reset();
        ServicesTest::TearDown();
    }
};

// The parameter comes through WithParamInterface because ConsentTest is already a test fixture;
// TestWithParam would bring in a second Test base.
class GDPRAnswerTest : public ConsentTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GDPRAnswerTest, TheAnswerIsSavedThePopupHidesAndHomeLoads) {
    GameData* data = LaunchData();
    std::vector<std::string> loaded;
    // The scene's builder just records its name, so the vector counts the loads: a popup that
    // loaded home twice would leave two entries and fail the comparison below.
    SceneManager::RegisterScene("HomeScene", [&loaded] { loaded.push_back("HomeScene"); });
    auto* popup = GameObject::Create("GDPRPopup")->AddComponent<GDPRPopup>();
    popup->ButtonGDPR(GetParam());
    // Declining counts as an answer too, so the shown mark is expected for both parameters while
    // the stored answer differs.
    EXPECT_TRUE(data->GDPRShowed());
    EXPECT_EQ(data->GDPR(), GetParam());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    Engine::Frames(2);
    EXPECT_EQ(loaded, std::vector<std::string>{"HomeScene"});
    // Saved: a fresh read of the preferences sees the answer.
    PlayerPrefs::Reload();
    EXPECT_TRUE(GameData::Instance()->GDPRShowed());
}

INSTANTIATE_TEST_SUITE_P(Answers, GDPRAnswerTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Accepted" : "Declined");
                         });

TEST_F(ConsentTest, ThePrivacyLinkIsOpenedThroughTheLinkOpener) {
    auto* popup = GameObject::Create("GDPRPopup")->AddComponent<GDPRPopup>();
    popup->OpenLink("https://example.com/privacy");
    EXPECT_EQ(UrlLauncher::opened(), std::vector<std::string>{"https://example.com/privacy"});
}

TEST_F(ConsentTest, TheSystemNeverAllowsTheTrackingRequestButTheAskIsMarked) {
    EXPECT_FALSE(ATT::isChecked);
    // The query has a side effect: it answers false and still sets isChecked, as the checks before
    // and after it show.
    EXPECT_FALSE(ATT::IsOSReady());
    EXPECT_TRUE(ATT::isChecked);
    // Clears the mark left by the query above, so that the one seen below can come from the
    // routine alone.
    ATT::Reset();
    struct Host : MonoBehaviour {};
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    host->StartRoutine(ATT::CRRequestATTracking());
    EXPECT_TRUE(ATT::isChecked);
    // No frame has run since StartRoutine, so the routine must reach its end in its first step
    // instead of waiting for a system answer.
    EXPECT_EQ(host->RunningRoutineCount(), 0);
}

TEST_F(ConsentTest, ThePrePromptStaysHiddenAndTheCallerGoesOnItself) {
    GameObject* pre = GameObject::Create("ATTPre");
    pre->SetActive(false);
    auto* popup = GameObject::Create("ATTPopup")->AddComponent<ATTPopup>();
    popup->attPreObject = pre;
    int next = 0;
    // False tells the caller to carry on by itself. The callback is therefore neither run nor kept
    // in nextAction; if it were kept, a later NextClick would run the same step a second time.
    EXPECT_FALSE(popup->CheckATTReadly([&next] { ++next; }));
    EXPECT_EQ(next, 0);
    EXPECT_FALSE(pre->activeSelf());
    EXPECT_TRUE(popup->nextAction.empty());
    EXPECT_TRUE(ATT::isChecked);
}

TEST_F(ConsentTest, ShowedATTIsThePreferenceEqualToOne) {
    auto* popup = GameObject::Create("ATTPopup")->AddComponent<ATTPopup>();
    EXPECT_FALSE(popup->ShowedATT());
    popup->SetShowedATT(true);
    EXPECT_EQ(PlayerPrefs::GetInt("ShowedATT"), 1);
    EXPECT_TRUE(popup->ShowedATT());
    popup->SetShowedATT(false);
    EXPECT_EQ(PlayerPrefs::GetInt("ShowedATT"), 0);
    // The preference is compared with exactly 1, not tested for being nonzero, so a stored 2 reads
    // as not shown.
    PlayerPrefs::SetInt("ShowedATT", 2);
    EXPECT_FALSE(popup->ShowedATT());
}

TEST_F(ConsentTest, GoingOnHidesThePrePromptAndRunsEachKeptActionOnce) {
    GameObject* pre = GameObject::Create("ATTPre");
    auto* popup = GameObject::Create("ATTPopup")->AddComponent<ATTPopup>();
    popup->attPreObject = pre;
    std::vector<std::string> calls;
    popup->nextAction.push_back([&calls] { calls.push_back("first"); });
    // The throwing action stands between two good ones, so "third" proves that the exception is
    // caught for that action alone and the loop goes on.
    popup->nextAction.push_back([] { throw std::runtime_error("broken"); });
    popup->nextAction.push_back([&calls] { calls.push_back("third"); });
    popup->NextClick();
    EXPECT_FALSE(pre->activeSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(log.Count(LogLevel::Error, "ATTPopup: an action after the pre-prompt threw: broken"), 1);
    // The first click also emptied the list, so a second one finds nothing to run and the count
    // stays at 2.
    popup->NextClick();
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ConsentTest, TheKeptObjectSurvivesASceneLoadAndASecondCopyGoes) {
    // The new scene brings its own DontDestroy, so after the load two copies compete and the
    // earlier one has to win.
    SceneManager::RegisterScene("Next", [] { GameObject::Create("Services2")->AddComponent<DontDestroy>(); });
    // Refs are held because they can be tested after their object is destroyed, as is done with
    // `other` below; a raw pointer would dangle.
    Ref<GameObject> services = GameObject::Create("Services");
    Ref<DontDestroy> keeper = services->AddComponent<DontDestroy>();
    Ref<GameObject> other = GameObject::Create("SceneObject");
    SceneManager::LoadScene("Next");
    Engine::Frames(3);
    EXPECT_FALSE(other);
    ASSERT_TRUE(keeper);
    EXPECT_EQ(DontDestroy::Existing(), keeper.get());
    EXPECT_TRUE(services->activeInHierarchy());
    // The second copy removed itself; its object stays.
    GameObject* second = GameObject::Find("Services2");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetComponent<DontDestroy>(), nullptr);
}

}  // namespace
}  // namespace servicestest
