// Toasts: one item per toast on screen, reused once free; the first text only; hiding after a second of
// real time; posts without text; and the tab button's lines.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "framework/popups/HomeButton.h"
#include "framework/popups/ToastMgr.h"
#include "platform/engine/Build.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObject.h"
#include "tests/support/EngineTest.h"

namespace toasttest {
namespace {

using Loomkit::Assistants::DesignPattern::EventArgs;
using Loomkit::Assistants::DesignPattern::EventDispatcher;
using Loomkit::Assistants::DesignPattern::EventID;
using LoomkitSample::Scripts::Toast::ToastDisplayItemController;
using LoomkitSample::Scripts::Toast::ToastMgr;
using LoomkitSample::UIFeature::BasicPopup::Scripts::HomeButton;

// Builds a canvas carrying one spawner. Tests reach it either through Post, by way of the event
// dispatcher, or by calling Show directly, and read the result back with Showing.
class ToastMgrTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The spawner takes its template by name, so it has to be registered before a toast is
        // posted. The builder sets toastText itself, since Showing reads the texts through that
        // field.
        Prefabs::RegisterWith<RectTransform>("Test/Toast", [](GameObject& root) {
            auto* item = root.AddComponent<ToastDisplayItemController>();
            item->toastText = UIObject::Create("Text", root.transform())->AddComponent<Text>();
        });
        GameObject* go = UIObject::Create("Toasts");
        go->AddComponent<Canvas>();
        toasts = go->AddComponent<ToastMgr>();
        toasts->posSpawnToast = UIObject::CreateRect("Spawn", go->transform());
        toasts->toastDisplayItemTemplate = "Test/Toast";
    }
    void TearDown() override {
        // Listeners and time scale are reached through static calls, not through this fixture, so
        // both are put back here; the paused test leaves the scale at 0.
        EventDispatcher::ClearAllListener();
        Time::SetTimeScale(1);
        EngineTest::TearDown();
    }
    void Post(const EventArgs& args) { EventDispatcher::PostEvent(EventID::ShowToast, nullptr, args); }
    /// The items showing, with their texts.
    std::vector<std::string> Showing() const {
        // Texts come out in list order, not in the order shown; null entries and hidden items are
        // left out.
        std::vector<std::string> out;
        for (const auto& item : toasts->listToastDisplayItem)
            if (item && item->gameObject()->activeInHierarchy()) out.push_back(item->toastText->text());
        return out;
    }
    // Seconds become whole frames at 60 a second, rounded to the nearest: 0.55 s gives 33.5, cut
    // to 33. Without the added half, a product just below a whole number would lose a frame.
    static void RunSeconds(float seconds) { Engine::Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    ToastMgr* toasts = nullptr;
};

TEST_F(ToastMgrTest, ItemsAreMadeOnlyForToastsShowingAtOnceAndReusedOnceFree) {
    // The text is wrapped in std::string because std::any would otherwise hold a const char*, a
    // different type to whoever takes it out.
    Post({std::any(std::string("Success Reward"))});
    RunSeconds(0.5f);
    toasts->Show({"Video Ads is unavailable at the moment"});
    EXPECT_EQ(Showing(),
              (std::vector<std::string>{"Success Reward", "Video Ads is unavailable at the moment"}));
    ASSERT_EQ(toasts->listToastDisplayItem.size(), 2u);
    EXPECT_EQ(toasts->listToastDisplayItem[0]->transform()->parent(), toasts->posSpawnToast.get());
    // The first toast is now 1.05 s old and past its second, while the other is only 0.55 s old.
    RunSeconds(0.55f);
    EXPECT_EQ(Showing(), (std::vector<std::string>{"Video Ads is unavailable at the moment"}))
        << "the first is gone a second after it showed";
    RunSeconds(1.5f);
    EXPECT_TRUE(Showing().empty());
    // The pointer shows which object carries the third text; the list size alone would not tell.
    ToastDisplayItemController* first = toasts->listToastDisplayItem[0].get();
    Post({std::any(std::string("third"))});
    EXPECT_EQ(toasts->listToastDisplayItem.size(), 2u) << "a free item is reused";
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->toastText->text(), "third");
}

TEST_F(ToastMgrTest, AToastShowsItsFirstTextAndPostsWithoutTextShowNothing) {
    struct Case {
        const char* name;
        EventArgs args;
        std::vector<std::string> shown;
        int warnings;
    };
    // The last case both shows and warns: the 5 costs one warning, and the search still goes on to
    // the text after it.
    const std::vector<Case> cases = {
        {"several texts", {std::any(std::string("one")), std::any(std::string("two"))}, {"one"}, 0},
        {"no parameters", {}, {}, 1},
        {"no text among them", {std::any(5)}, {}, 1},
        {"a number before a text", {std::any(5), std::any(std::string("after"))}, {"after"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        Post(c.args);
        EXPECT_EQ(Showing(), c.shown);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
        // 66 frames outlast the one-second display, so the next case starts with nothing on
        // screen.
        RunSeconds(1.1f);
    }
    toasts->Show({});
    EXPECT_TRUE(Showing().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning, "without text"), 1);
}

TEST_F(ToastMgrTest, AToastHidesAfterASecondEvenWhileTheGameIsPaused) {
    Time::SetTimeScale(0);
    toasts->Show({"paused"});
    // The toast is still up after 57 frames and gone after 63, though scaled time stands still
    // throughout.
    RunSeconds(0.95f);
    EXPECT_EQ(Showing(), (std::vector<std::string>{"paused"}));
    RunSeconds(0.1f);
    EXPECT_TRUE(Showing().empty());
}

TEST_F(ToastMgrTest, ADisabledSpawnerHearsNoToastsAndABadTemplateMakesNone) {
    toasts->SetEnabled(false);
    Post({std::any(std::string("unheard"))});
    EXPECT_TRUE(toasts->listToastDisplayItem.empty());
    // The error counted at the end also proves that the spawner hears posts again, and the empty
    // list that a failed item leaves no null entry.
    toasts->SetEnabled(true);
    toasts->toastDisplayItemTemplate = "Test/Missing";
    Post({std::any(std::string("lost"))});
    EXPECT_TRUE(toasts->listToastDisplayItem.empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "gives no toast item"), 1);
}

TEST_F(EngineTest, TabButtonLinesSitBehindTheButtonsAndFollowTheirMarks) {
    GameObject* bar = UIObject::Create("Bar");
    UIObject::Create("Other", bar->transform());
    std::vector<Ref<Transform>> lines, marks;
    // The lines start without a parent, so finding them under the bar later shows that they were
    // moved. Three lines against two marks leave the last one without a partner.
    for (int i = 0; i < 3; ++i)
        lines.emplace_back(UIObject::Create("Line", nullptr)->transform());
    for (int i = 0; i < 2; ++i) {
        Transform* mark = UIObject::Create("Mark", bar->transform())->transform();
        mark->SetPosition({10.0f * (i + 1), 5, 0});
        marks.emplace_back(mark);
    }
    HomeButton* button = nullptr;
    {
        // The lists are filled inside the scope; once it closes, and before UpdateLine is called,
        // the lines are already expected under the bar.
        BuildScope scope;
        GameObject* go = UIObject::Create("Shop", bar->transform());
        button = go->AddComponent<HomeButton>();
        button->_listLine = lines;
        button->_listPos = marks;
    }
    for (const Ref<Transform>& line : lines) {
        EXPECT_EQ(line->parent(), bar->transform());
        // Indices 0 to 2 put the three lines ahead of every other child of the bar: "Other", the
        // marks and the button.
        EXPECT_LT(line->GetSiblingIndex(), 3);
    }
    button->UpdateLine();
    EXPECT_EQ(lines[0]->position(), (Vector3{10, 5, 0}));
    EXPECT_EQ(lines[1]->position(), (Vector3{20, 5, 0}));
    EXPECT_EQ(lines[2]->position(), (Vector3{0, 0, 0})) << "a line without a mark stays";
    EXPECT_EQ(log.Count(LogLevel::Warning, "position marks"), 1);
}

}  // namespace
}  // namespace toasttest
