// The simulated advertisement formats: the 20% draws at their boundary, repeated and replaced loads,
// showing again after a close, the app-open's once-per-foreground rule, the panels' buttons, destroying,
// the one instance per class, and the banner drawn where it belongs.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObject.h"
#include "sdk/ads/CRVFakeAdsFormatAppOpen.h"
#include "sdk/ads/CRVFakeAdsFormatBanner.h"
#include "sdk/ads/CRVFakeAdsFormatInterstitial.h"
#include "sdk/ads/CRVFakeAdsFormatMRec.h"
#include "sdk/ads/CRVFakeAdsFormatRewarded.h"
#include "tests/platform/render/RenderSceneTest.h"
#include "tests/support/EngineTest.h"

using namespace Corvane;

namespace {

/// Records events as "name(arg,arg...)".
class EventLog {
public:
    // The listener captures the address of _calls, not a copy, so the log must stay where it is
    // for as long as the events can be raised. Entries from different events land in one list in
    // the order they were raised, which the tests compare as a whole.
    void Listen(CRVFakeAdEvent& event, const std::string& name) {
        std::vector<std::string>* out = &_calls;
        event.AddListener([out, name](std::string id, std::string info) {
            out->push_back(name + "(" + id + "," + info + ")");
        });
    }
    // For events with a text between id and info: a failed show gives
    // displayFailed(id,error,info), a reward gives reward(id,reward,info).
    void Listen(CRVFakeAdEvent3& event, const std::string& name) {
        std::vector<std::string>* out = &_calls;
        event.AddListener([out, name](std::string id, std::string what, std::string info) {
            out->push_back(name + "(" + id + "," + what + "," + info + ")");
        });
    }
    /// What was raised since the last call, and forgets it.
    std::vector<std::string> Take() {
        // The swap empties _calls without moving the vector object itself, so the address held by
        // the listeners stays good.
        std::vector<std::string> taken;
        taken.swap(_calls);
        return taken;
    }

private:
    std::vector<std::string> _calls;
};

using Calls = std::vector<std::string>;

/// One format seen through the operations every format has.
struct Format {
    std::string name;
    std::function<void(const std::string&)> load, show, hide, destroy;
    /// Load failure text of a simulated failure; whether a repeated load draws again.
    std::string failText;
    // True for the app open alone, whose second load of the same id draws again. Tests also use it
    // to tell the app open from the rest, for its shorter failure texts and its lack of a destroy.
    bool reloadDraws;
};

// Draws are queued in CRVFakeAdsDraw, outside the fixture, and are taken in order by loads and by
// full-screen shows. The queue is cleared before and after a test, so a draw left over by one test
// can't decide a load in another.
class FakeAdsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CRVFakeAdsDraw::ClearQueueForTests();
    }
    void TearDown() override {
        CRVFakeAdsDraw::ClearQueueForTests();
        EngineTest::TearDown();
    }

    // Registers the listeners on every call. Call it once per test: a second call would record
    // each event twice.
    CRVFakeAdsFormatInterstitial* Interstitial() {
        auto* ad = CRVFakeAdsFormatInterstitial::Instance();
        ListenFullscreen(*ad);
        return ad;
    }
    CRVFakeAdsFormatRewarded* Rewarded() {
        auto* ad = CRVFakeAdsFormatRewarded::Instance();
        ListenFullscreen(*ad);
        events.Listen(ad->OnAdReceivedRewardEvent, "reward");
        return ad;
    }
    // Serves the banner and the MREC, whose events have the same names. For these two, showing is
    // reported as expanded and closing as collapsed, where the full-screen formats report
    // displayed and hidden.
    template <class T>
    T* View() {
        T* ad = T::Instance();
        events.Listen(ad->OnAdLoadedEvent, "loaded");
        events.Listen(ad->OnAdLoadFailedEvent, "loadFailed");
        events.Listen(ad->OnAdClickedEvent, "clicked");
        events.Listen(ad->OnAdRevenuePaidEvent, "revenue");
        events.Listen(ad->OnAdExpandedEvent, "expanded");
        events.Listen(ad->OnAdCollapsedEvent, "collapsed");
        return ad;
    }
    CRVFakeAdsFormatAppOpen* AppOpen() {
        auto* ad = CRVFakeAdsFormatAppOpen::Instance();
        events.Listen(ad->OnAdLoadedEvent, "loaded");
        events.Listen(ad->OnAdLoadFailedEvent, "loadFailed");
        events.Listen(ad->OnAdDisplayedEvent, "displayed");
        events.Listen(ad->OnAdHiddenEvent, "hidden");
        events.Listen(ad->OnAdClickedEvent, "clicked");
        events.Listen(ad->OnAdRevenuePaidEvent, "revenue");
        events.Listen(ad->OnAdDisplayFailedEvent, "displayFailed");
        return ad;
    }

    /// The five formats through their common operations.
    std::vector<Format> AllFormats() {
        // The callables below capture the instances as raw pointers and must not be used after an
        // instance is destroyed. Building the list also registers the listeners, so a test calls
        // this once and doesn't add Interstitial() or the like.
        auto* i = Interstitial();
        auto* r = Rewarded();
        auto* b = View<CRVFakeAdsFormatBanner>();
        auto* m = View<CRVFakeAdsFormatMRec>();
        auto* a = AppOpen();
        const std::string sim = "Lỗi: Thất bại do mô phỏng";
        // The app open differs from the rest: hide ignores the id and dismisses, destroy does
        // nothing, and the failure text has no "Lỗi: " in front.
        return {
            {"interstitial", [i](const std::string& id) { i->LoadInterstitial(id); },
             [i](const std::string& id) { i->ShowInterstitial(id); },
             [i](const std::string& id) { i->HideInterstitial(id); },
             [i](const std::string& id) { i->DestroyInterstitial(id); }, sim, false},
            {"rewarded", [r](const std::string& id) { r->LoadRewardedAd(id); },
             [r](const std::string& id) { r->ShowRewardedAd(id); },
             [r](const std::string& id) { r->HideRewarded(id); },
             [r](const std::string& id) { r->DestroyRewarded(id); }, sim, false},
            {"banner", [b](const std::string& id) { b->LoadBanner(id); },
             [b](const std::string& id) { b->ShowBanner(id); },
             [b](const std::string& id) { b->HideBanner(id); },
             [b](const std::string& id) { b->DestroyBanner(id); }, sim, false},
            {"mrec", [m](const std::string& id) { m->LoadMRec(id); },
             [m](const std::string& id) { m->ShowMRec(id); }, [m](const std::string& id) { m->HideMRec(id); },
             [m](const std::string& id) { m->DestroyMRec(id); }, sim, false},
            {"app open", [a](const std::string& id) { a->LoadAppOpenAd(id); },
             [a](const std::string& id) { a->ShowAppOpenAd(id); },
             [a](const std::string&) { a->DismissAd(); }, [](const std::string&) {}, "Thất bại do mô phỏng",
             true},
        };
    }

    /// Presses the button at `path` under a panel.
    static void Press(GameObject* panel, const std::string& path) {
        // ASSERT macros return from this function alone, and need it to return void. After a
        // failed Press the calling test goes on, so the events it then takes come out short.
        ASSERT_NE(panel, nullptr);
        Transform* t = panel->transform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        Button* button = t->gameObject()->GetComponent<Button>();
        ASSERT_NE(button, nullptr) << path;
        // Invokes the click listeners directly, without pointer input, so neither the button's
        // place nor what covers it matters.
        button->onClick().Invoke();
    }

    EventLog events;

private:
    template <class T>
    void ListenFullscreen(T& ad) {
        events.Listen(ad.OnAdLoadedEvent, "loaded");
        events.Listen(ad.OnAdLoadFailedEvent, "loadFailed");
        events.Listen(ad.OnAdDisplayedEvent, "displayed");
        events.Listen(ad.OnAdClickedEvent, "clicked");
        events.Listen(ad.OnAdHiddenEvent, "hidden");
        events.Listen(ad.OnAdRevenuePaidEvent, "revenue");
        events.Listen(ad.OnAdDisplayFailedEvent, "displayFailed");
    }
};

}  // namespace

// The five values hit the limit from both sides: 0.19999 is below 0.2 and fails, 0.2 itself isn't
// and loads. 0 and 1 are the ends of the range.
TEST_F(FakeAdsTest, ALoadFailsOnlyForADrawStrictlyBelowOneFifth) {
    struct Draw {
        float value;
        bool fails;
    };
    const Draw draws[] = {{0.1f, true}, {0.2f, false}, {0.19999f, true}, {0.0f, true}, {1.0f, false}};
    for (const Format& f : AllFormats()) {
        for (const Draw& d : draws) {
            SCOPED_TRACE(f.name + " drawing " + std::to_string(d.value));
            f.destroy("u");  // each draw starts from a fresh load (app open always loads again)
            events.Take();
            CRVFakeAdsDraw::QueueForTests({d.value});
            f.load("u");
            EXPECT_EQ(CRVFakeAdsDraw::QueuedForTests(), 0) << "one draw per load";
            // The app open reports a fixed info text, the other formats "AdInfo: " with the id.
            const std::string expected = d.fails
                                             ? "loadFailed(u," + f.failText + ")"
                                             : (f.name == "app open" ? "loaded(u,Thông tin quảng cáo giả lập)"
                                                                     : "loaded(u,AdInfo: u)");
            // Comparing the whole list also proves that no second event came with the load.
            EXPECT_EQ(events.Take(), Calls{expected});
        }
    }
    EXPECT_GT(log.Count(LogLevel::Error, "[Banner] - Load thất bại: u - Lỗi: Thất bại do mô phỏng"), 0);
    EXPECT_GT(log.Count(LogLevel::Info, "[AppOpen] - Load thành công: u"), 0);
}

TEST_F(FakeAdsTest, ARepeatedLoadOfTheSameIdReportsLoadedWithoutASecondDraw) {
    for (const Format& f : AllFormats()) {
        SCOPED_TRACE(f.name);
        // 0.5 lets the first load succeed. The four formats that remember it report loaded again
        // and leave the 0.0 in the queue; the app open takes the 0.0 and fails.
        CRVFakeAdsDraw::QueueForTests({0.5f, 0.0f});  // a second draw would fail
        f.load("u");
        f.load("u");
        const Calls calls = events.Take();
        ASSERT_EQ(calls.size(), 2u);
        if (f.reloadDraws) {
            EXPECT_EQ(calls[1], "loadFailed(u," + f.failText + ")") << "the app open loads again";
        } else {
            EXPECT_EQ(calls[0], calls[1]);
            EXPECT_EQ(CRVFakeAdsDraw::QueuedForTests(), 1);
        }
        // Drops the unused 0.0, which would otherwise make the next format's first load fail.
        CRVFakeAdsDraw::ClearQueueForTests();
    }
    EXPECT_EQ(log.Count(LogLevel::Info, "[Interstitial] - Đã load trước đó: u"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "[MRec] - Đã load trước đó: u"), 1);
}

TEST_F(FakeAdsTest, AnEmptyIdIsRefusedWithALoadFailure) {
    for (const Format& f : AllFormats()) {
        SCOPED_TRACE(f.name);
        f.load("");
        const std::string text = f.reloadDraws ? "AdUnitId không hợp lệ" : "Lỗi: AdUnitId không hợp lệ";
        EXPECT_EQ(events.Take(), Calls{"loadFailed(," + text + ")"});
        EXPECT_EQ(CRVFakeAdsDraw::QueuedForTests(), 0);
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "[AppOpen] - AdUnitId không hợp lệ: Không thể load!"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "[Rewarded] - AdUnitId không hợp lệ: Không thể load!"), 1);
}

// A format holds one advertisement at a time. Loading "second" overwrites "first", and from then
// on the operations check the id they are given and refuse a stale one with a log line, raising no
// event and leaving the loaded one alone.
TEST_F(FakeAdsTest, ASecondIdReplacesTheFirstForEveryLaterOperation) {
    auto* ad = Interstitial();
    CRVFakeAdsDraw::QueueForTests({0.5f, 0.5f});
    ad->LoadInterstitial("first");
    ad->LoadInterstitial("second");
    events.Take();
    // The query itself logs the mismatch. The refused destroy further down logs the same text,
    // which is why its count is then 2.
    EXPECT_FALSE(ad->HasInterstitial("first"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "[Interstitial] - AdUnitId không khớp: first"), 1);
    ad->ShowInterstitial("first");
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "[Interstitial] - Chưa load hoặc AdUnitId không khớp: first - Không thể hiển thị!"),
              1);
    ad->HideInterstitial("first");
    EXPECT_EQ(log.Count(LogLevel::Warning, "[Interstitial] - Chưa hiển thị hoặc AdUnitId không khớp: first"),
              1);
    ad->DestroyInterstitial("first");
    EXPECT_EQ(log.Count(LogLevel::Warning, "[Interstitial] - AdUnitId không khớp: first"), 2);
    EXPECT_TRUE(events.Take().empty());
    EXPECT_TRUE(ad->HasInterstitial("second"));
    EXPECT_EQ(log.Count(LogLevel::Info, "[Interstitial] - Kiểm tra trạng thái: second - Sẵn sàng: True"), 1);
    EXPECT_TRUE(ad->isLoaded()) << "refusals leave the second id loaded";

    auto* banner = View<CRVFakeAdsFormatBanner>();
    // A view format draws at loading and not at showing, so two values cover the two loads and the
    // later show.
    CRVFakeAdsDraw::QueueForTests({0.5f, 0.5f});
    banner->LoadBanner("first");
    banner->LoadBanner("second");
    events.Take();
    banner->ShowBanner("first");
    banner->DestroyBanner("first");
    EXPECT_TRUE(events.Take().empty());
    banner->ShowBanner("second");
    EXPECT_EQ(events.Take(), Calls{"expanded(second,AdInfo: second)"});
}

TEST_F(FakeAdsTest, AClosedInterstitialShowsAgainAtOnceSubjectToANewDraw) {
    auto* ad = Interstitial();
    // Taken in order: 0.5 by the load, 0.1 by the first show, 0.2 by the second. The full-screen
    // formats draw for a show as well as for a load, and a show fails by the same limit of 0.2.
    CRVFakeAdsDraw::QueueForTests({0.5f, 0.1f, 0.2f});
    ad->LoadInterstitial("u");
    ad->ShowInterstitial("u");  // 0.1: the show fails
    EXPECT_EQ(events.Take(),
              (Calls{"loaded(u,AdInfo: u)", "displayFailed(u,Lỗi: Thất bại do mô phỏng,AdInfo: u)"}));
    EXPECT_TRUE(ad->isLoaded()) << "a failed show keeps the advertisement loaded";
    EXPECT_EQ(ad->panelObject(), nullptr) << "the panel is built by the first successful show";
    ad->ShowInterstitial("u");  // 0.2 succeeds
    EXPECT_EQ(events.Take(), Calls{"displayed(u,AdInfo: u)"});
    ASSERT_NE(ad->panelObject(), nullptr);
    EXPECT_EQ(ad->panelObject()->name(), "FakeInterstitial_u");
    ad->ShowInterstitial("u");
    EXPECT_TRUE(events.Take().empty()) << "a second show while shown does nothing";
    EXPECT_EQ(log.Count(LogLevel::Info, "[Interstitial] - Đã hiển thị trước đó: u"), 1);

    // Closing deactivates the panel and keeps both the object and the loaded advertisement.
    Press(ad->panelObject(), "CloseButton");
    EXPECT_EQ(events.Take(), Calls{"hidden(u,AdInfo: u)"});
    EXPECT_FALSE(ad->panelObject()->activeSelf());
    GameObject* panel = ad->panelObject();
    // A single value is enough because the show needs no load before it.
    CRVFakeAdsDraw::QueueForTests({0.7f});
    ad->ShowInterstitial("u");
    EXPECT_EQ(events.Take(), Calls{"displayed(u,AdInfo: u)"}) << "no new load needed";
    EXPECT_EQ(ad->panelObject(), panel) << "the panel is reused";
    EXPECT_EQ(log.Count(LogLevel::Info, "[Interstitial] - Khởi tạo UI: Đã tạo giao diện với các nút"), 1);
}

TEST_F(FakeAdsTest, TheRewardComesOnlyFromTheRewardButton) {
    auto* ad = Rewarded();
    CRVFakeAdsDraw::QueueForTests({0.5f, 0.5f});
    ad->LoadRewardedAd("r");
    ad->ShowRewardedAd("r");
    events.Take();
    GameObject* panel = ad->panelObject();
    Press(panel, "ButtonContainer/ClickButton");
    Press(panel, "ButtonContainer/RevenueButton");
    Press(panel, "ButtonContainer/RewardButton");
    // Revenue of a full-screen format adds an amount to the info, while the banner and the MREC
    // report the bare info.
    EXPECT_EQ(events.Take(), (Calls{"clicked(r,AdInfo: r)", "revenue(r,AdInfo: r, Revenue: 0.01)",
                                    "reward(r,Phần thưởng: 10 Coins,AdInfo: r)"}));
    Press(panel, "CloseButton");
    EXPECT_EQ(events.Take(), Calls{"hidden(r,AdInfo: r)"}) << "closing grants nothing";
    EXPECT_EQ(log.Count(LogLevel::Info, "[Rewarded] - Khởi tạo UI: Đã tạo giao diện với các nút và mô tả"),
              1);
    EXPECT_EQ(
        log.Count(LogLevel::Info, "[Rewarded] - Tạo nút: Nút 'Reward' đã được tạo trong ButtonContainer"), 1);
    Transform* description = panel->transform()->Find("DescriptionText");
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->gameObject()->GetComponent<Text>()->text(), "Đây là quảng cáo Rewarded giả lập");
}

// The panel is built when "a" is shown and reused for "b". A button that stored the id at building
// time would report "a" here, so the handlers have to read the current id when pressed.
TEST_F(FakeAdsTest, ThePanelsButtonsReportTheIdLoadedLast) {
    auto* ad = Interstitial();
    CRVFakeAdsDraw::QueueForTests({0.5f, 0.5f, 0.5f, 0.5f});
    ad->LoadInterstitial("a");
    ad->ShowInterstitial("a");
    ad->HideInterstitial("a");
    ad->LoadInterstitial("b");
    ad->ShowInterstitial("b");
    events.Take();
    Press(ad->panelObject(), "ButtonContainer/ClickButton");
    Press(ad->panelObject(), "ButtonContainer/RevenueButton");
    Press(ad->panelObject(), "CloseButton");
    EXPECT_EQ(events.Take(),
              (Calls{"clicked(b,AdInfo: b)", "revenue(b,AdInfo: b, Revenue: 0.01)", "hidden(b,AdInfo: b)"}));

    auto* banner = View<CRVFakeAdsFormatBanner>();
    CRVFakeAdsDraw::QueueForTests({0.5f, 0.5f});
    banner->LoadBanner("a");
    banner->ShowBanner("a");
    banner->HideBanner("a");
    banner->LoadBanner("b");
    banner->ShowBanner("b");
    events.Take();
    // The banner shortens its button names: RevButton here, RevenueButton on the full-screen
    // panels.
    for (const char* b : {"ClickButton", "RevButton", "ExpButton", "ColButton"})
        Press(banner->panelObject(), std::string("ButtonContainer/") + b);
    EXPECT_EQ(events.Take(), (Calls{"clicked(b,AdInfo: b)", "revenue(b,AdInfo: b)", "expanded(b,AdInfo: b)",
                                    "collapsed(b,AdInfo: b)"}));
}

TEST_F(FakeAdsTest, DestroyingReportsHiddenOnlyForAnAdvertisementOnTheScreen) {
    for (const Format& f : AllFormats()) {
        if (f.reloadDraws) continue;  // the app open has no destroy
        SCOPED_TRACE(f.name);
        // A full-screen format uses three of these, two for loads and one for the show; a view
        // format uses two. The rest is cleared at the end of the loop.
        CRVFakeAdsDraw::QueueForTests({0.5f, 0.5f, 0.5f, 0.5f});
        f.load("never");
        events.Take();
        f.destroy("never");
        EXPECT_TRUE(events.Take().empty()) << "never shown, never hidden";
        f.load("shown");
        f.show("shown");
        events.Take();
        f.destroy("shown");
        const std::string hide = (f.name == "banner" || f.name == "mrec") ? "collapsed" : "hidden";
        EXPECT_EQ(events.Take(), Calls{hide + "(shown,AdInfo: shown)"});
        f.show("shown");
        EXPECT_TRUE(events.Take().empty()) << "destroyed: a new load is needed";
        CRVFakeAdsDraw::ClearQueueForTests();
    }
    EXPECT_EQ(log.Count(LogLevel::Info, "[MRec] - Đã hủy: never"), 1);
    // Destroyed objects leave the scene during a frame, so one must pass before the search by
    // name.
    Engine::Frame();
    EXPECT_EQ(GameObject::Find("FakeBanner_shown"), nullptr) << "the panel is gone";
}

TEST_F(FakeAdsTest, TheViewFormatsSimulateOnlyWhileShown) {
    auto* mrec = View<CRVFakeAdsFormatMRec>();
    // Nothing is loaded or shown yet, so each call is refused with one warning of its own and
    // raises no event.
    mrec->SimulateClick();
    mrec->SimulateRevenuePaid();
    mrec->SimulateExpand();
    mrec->SimulateCollapse();
    EXPECT_TRUE(events.Take().empty());
    for (const char* refusal :
         {"[MRec] - Chưa hiển thị: Không thể click!", "[MRec] - Chưa hiển thị: Không thể ghi nhận doanh thu!",
          "[MRec] - Chưa hiển thị: Không thể mở rộng!", "[MRec] - Chưa hiển thị: Không thể thu gọn!"})
        EXPECT_EQ(log.Count(LogLevel::Warning, refusal), 1) << refusal;
    CRVFakeAdsDraw::QueueForTests({0.5f});
    mrec->LoadMRec("m");
    mrec->ShowMRec("m");
    events.Take();
    mrec->SimulateClick();
    mrec->SimulateRevenuePaid();
    EXPECT_EQ(events.Take(), (Calls{"clicked(m,AdInfo: m)", "revenue(m,AdInfo: m)"}));
    EXPECT_EQ(log.Count(LogLevel::Info, "[MRec] - Đã nhận doanh thu: m"), 1);
    Press(mrec->panelObject(), "CloseButton");
    EXPECT_EQ(events.Take(), Calls{"collapsed(m,AdInfo: m)"});
    EXPECT_TRUE(mrec->isLoaded()) << "a closed MREC stays loaded";
}

TEST_F(FakeAdsTest, TheAppOpenShowsOnceBetweenTwoLossesOfFocusAndNeedsALoadAfterEachDismissal) {
    auto* ad = AppOpen();
    ASSERT_NE(ad->adCanvas(), nullptr) << "its panel is built when it is made";
    // The name ends at the underscore because the panel is made with the instance, before an id is
    // known. The interstitial, built at its first successful show, carries the id in its panel's
    // name.
    EXPECT_EQ(ad->adCanvas()->name(), "FakeAppOpen_");
    EXPECT_FALSE(ad->adCanvas()->activeSelf());
    const std::string info = "Thông tin quảng cáo giả lập";

    CRVFakeAdsDraw::QueueForTests({0.5f, 0.5f});
    ad->LoadAppOpenAd("o");
    EXPECT_TRUE(ad->IsAppOpenAdReady("o"));
    EXPECT_FALSE(ad->IsAppOpenAdReady("other"));
    ad->ShowAppOpenAd("o");
    EXPECT_EQ(events.Take(), (Calls{"loaded(o," + info + ")", "displayed(o," + info + ")"}));
    EXPECT_EQ(ad->adText()->text(), "Đây là quảng cáo App Open giả lập\nAdUnitId: o");
    Press(ad->adCanvas(), "CloseButton");
    EXPECT_EQ(events.Take(), Calls{"hidden(o," + info + ")"});
    EXPECT_FALSE(ad->IsAppOpenAdReady("o")) << "a dismissal needs a new load";
    ad->ShowAppOpenAd("o");
    EXPECT_EQ(log.Count(LogLevel::Error, "[AppOpen] - Chưa sẵn sàng: o - Không thể hiển thị!"), 1);

    // One value for the load. The show after it is turned away by the once-per-foreground rule, so
    // no value is queued for it.
    CRVFakeAdsDraw::QueueForTests({0.5f});
    ad->LoadAppOpenAd("o");
    ad->ShowAppOpenAd("o");
    EXPECT_EQ(events.Take(), Calls{"loaded(o," + info + ")"}) << "already shown in this foreground";
    EXPECT_EQ(log.Count(LogLevel::Info,
                        "[AppOpen] - Đã hiển thị trước đó: o - Không hiển thị lại trong lần mở/resume này"),
              1);
    // Losing focus clears the mark that the advertisement was shown. The load made before it stays
    // valid, so the next show goes ahead without a new one.
    Application::SendFocus(false);
    Application::SendFocus(true);
    EXPECT_EQ(log.Count(LogLevel::Info, "[AppOpen] - Ứng dụng vào background: Reset trạng thái hiển thị"), 1);
    // 0.1 is below 0.2, so this show fails. A failed show doesn't use up the foreground's one
    // showing: the show after the next load succeeds with no loss of focus between.
    CRVFakeAdsDraw::QueueForTests({0.1f});
    ad->ShowAppOpenAd("o");
    EXPECT_EQ(events.Take(), Calls{"displayFailed(o,Thất bại do mô phỏng," + info + ")"});
    EXPECT_FALSE(ad->IsAppOpenAdReady("o")) << "a failed show needs a new load";
    CRVFakeAdsDraw::QueueForTests({0.2f, 0.2f});
    ad->LoadAppOpenAd("o");
    ad->ShowAppOpenAd("o");
    EXPECT_EQ(events.Take(), (Calls{"loaded(o," + info + ")", "displayed(o," + info + ")"}));
}

TEST_F(FakeAdsTest, TheAppOpenRaisesClicksAndRevenueOnlyWhileOnTheScreen) {
    auto* ad = AppOpen();
    // Neither loaded nor shown: both calls are refused. Together with the revenue call made after
    // the load this gives one click warning and two for revenue.
    ad->SimulateClick();
    ad->SimulateRevenuePaid();
    CRVFakeAdsDraw::QueueForTests({0.5f});
    ad->LoadAppOpenAd("o");
    events.Take();
    ad->SimulateRevenuePaid();
    EXPECT_TRUE(events.Take().empty()) << "loaded is not shown";
    EXPECT_EQ(log.Count(LogLevel::Warning, "[AppOpen] - Chưa hiển thị: Không thể click!"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "[AppOpen] - Chưa hiển thị: Không thể ghi nhận doanh thu!"), 2);
    CRVFakeAdsDraw::QueueForTests({0.5f});
    ad->ShowAppOpenAd("o");
    events.Take();
    Press(ad->adCanvas(), "ButtonContainer/ClickButton");
    Press(ad->adCanvas(), "ButtonContainer/RevenueButton");
    // Clicks and revenue carry "AdInfo: " and the id, not the fixed text of the app open's other
    // events.
    EXPECT_EQ(events.Take(), (Calls{"clicked(o,AdInfo: o)", "revenue(o,AdInfo: o, Revenue: 0.01)"}));
}

TEST_F(FakeAdsTest, EachFormatIsOnePersistentInstanceWhoseCopiesRemoveThemselves) {
    auto* ad = CRVFakeAdsFormatInterstitial::Instance();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->gameObject()->name(), "CRVFakeAdsFormatInterstitial");
    EXPECT_EQ(CRVFakeAdsFormatInterstitial::Instance(), ad);
    GameObject* copy = GameObject::Create("Copy");
    // The instance already exists, so the new component removes itself together with the object it
    // was added to.
    copy->AddComponent<CRVFakeAdsFormatInterstitial>();
    GameObject* appOpenCopy = GameObject::Create("AppOpenCopy");
    // Taken before the copy is added; otherwise the copy could itself become the instance.
    auto* appOpen = CRVFakeAdsFormatAppOpen::Instance();
    appOpenCopy->AddComponent<CRVFakeAdsFormatAppOpen>();
    Engine::Frame();
    EXPECT_EQ(GameObject::Find("Copy"), nullptr);
    EXPECT_EQ(GameObject::Find("AppOpenCopy"), nullptr);
    EXPECT_EQ(CRVFakeAdsFormatInterstitial::Instance(), ad);
    EXPECT_EQ(CRVFakeAdsFormatAppOpen::Instance(), appOpen);
    EXPECT_EQ(log.Count(LogLevel::Info, "[AppOpen] - Khởi tạo UI"), 1) << "the copy builds no panel";

    SceneManager::RegisterScene("Other", [] {});
    // The instance isn't tied to the scene it was made in and has to survive this switch.
    SceneManager::LoadSceneNow("Other");
    Engine::Frame();
    EXPECT_EQ(CRVFakeAdsFormatInterstitial::Instance(), ad) << "kept across scene loads";
    // Clearing the stored pointer first means the next Instance() can't return the destroyed
    // object.
    CRVFakeAdsFormatInterstitial::SetInstance(nullptr);
    Object::Destroy(ad->gameObject());
    Engine::Frame();
    EXPECT_NE(CRVFakeAdsFormatInterstitial::Instance(), nullptr) << "a fresh instance is made on demand";
}

TEST_F(FakeAdsTest, APanelGoesOnTheScenesCanvasOrOnADefaultOneMadeForIt) {
    auto* ad = Interstitial();
    CRVFakeAdsDraw::QueueForTests({0.5f, 0.5f});
    ad->LoadInterstitial("u");
    ad->ShowInterstitial("u");
    // With no canvas in the scene, the format logs an error and makes a default one that is named
    // after the format.
    EXPECT_EQ(log.Count(LogLevel::Error, "[Interstitial] - Không tìm thấy Canvas: Tạo Canvas mặc định..."),
              1);
    GameObject* made = GameObject::Find("FakeInterstitialCanvas");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->GetComponent<Canvas>(), nullptr);
    EXPECT_EQ(ad->panelObject()->transform()->parent(), made->transform());

    // The scene's own canvas appears and the default one goes before the banner is shown, so the
    // banner has one canvas to find.
    GameObject* own = UIObject::Create("SceneCanvas");
    own->AddComponent<Canvas>();
    Object::Destroy(made);
    Engine::Frame();
    auto* banner = View<CRVFakeAdsFormatBanner>();
    CRVFakeAdsDraw::QueueForTests({0.5f});
    banner->LoadBanner("b");
    banner->ShowBanner("b");
    EXPECT_EQ(banner->panelObject()->transform()->parent(), own->transform());
    EXPECT_EQ(log.Count(LogLevel::Error, "[Banner] - Không tìm thấy Canvas"), 0);
}

namespace {
class FakeBannerDrawTest : public RenderSceneTest {
protected:
    void SetUp() override {
        RenderSceneTest::SetUp();
        CRVFakeAdsDraw::ClearQueueForTests();
    }
    void TearDown() override {
        CRVFakeAdsDraw::ClearQueueForTests();
        RenderSceneTest::TearDown();
    }
};
}  // namespace

TEST_F(FakeBannerDrawTest, TheYellowBannerSitsThirtyUnitsAboveTheBottomCentre) {
    auto* banner = CRVFakeAdsFormatBanner::Instance();
    CRVFakeAdsDraw::QueueForTests({0.5f});
    banner->LoadBanner("b");
    banner->ShowBanner("b");
    Engine::Frame();
    const Rgba yellow{255, 235, 4, 255};
    // The colour of a pixel nothing was drawn on, used to show where the banner ends.
    const Rgba clear = Bytes(Renderer::DefaultClearColor);
    // The banner covers x 380..700 and y 30..80 of the 1080 by 1920 screen; its buttons sit inside,
    // above the bottom 10 units and left of the close button.
    EXPECT_EQ(AtScreen(540, 33), yellow);
    EXPECT_EQ(AtScreen(383, 33), yellow);
    EXPECT_EQ(AtScreen(697, 33), yellow);
    EXPECT_EQ(AtScreen(667, 55), yellow) << "between the buttons and the close button";
    // The samples around the border lie 3 units off an edge, as with y 33 and 27 around 30, so
    // rounding at the edge can't change the result.
    EXPECT_EQ(AtScreen(540, 27), clear) << "30 units of screen stay below it";
    EXPECT_EQ(AtScreen(540, 83), clear);
    EXPECT_EQ(AtScreen(377, 55), clear);
    EXPECT_EQ(AtScreen(703, 55), clear);
    EXPECT_NE(AtScreen(400, 55), yellow) << "the Click button is drawn over it";
    EXPECT_NE(AtScreen(690, 70), yellow) << "the close button is drawn over it";

    banner->HideBanner("b");
    // The picture changes when the next frame is drawn, not at the call to hide.
    Engine::Frame();
    EXPECT_EQ(AtScreen(540, 33), clear) << "hidden, nothing is drawn";
}

TEST_F(FakeAdsTest, EachPanelAndItsButtonsSitWhereTheirFormatPutsThem) {
    // Expected place of a panel or of one of its children, worked out for a fixed canvas size.
    struct Placement {
        const char* format;
        const char* path;  // under the panel; empty for the panel itself
        Rect screen;       // lower left corner and size on the 1080 by 1920 canvas
    };
    // The MREC panel is centred: (1080 - 300) / 2 = 390 and (1920 - 250) / 2 = 835. Its close
    // button ends at 690 and 1085, flush with the panel's upper right corner, while the
    // full-screen close buttons end at 1070 and 1910, 10 units in from the right and top edges.
    const Placement placements[] = {
        {"interstitial", "", {0, 0, 1080, 1920}},
        {"interstitial", "CloseButton", {1030, 1870, 40, 40}},
        {"interstitial", "DescriptionText", {390, 985, 300, 50}},
        {"interstitial", "ButtonContainer", {440, 935, 200, 50}},
        {"rewarded", "ButtonContainer", {390, 935, 300, 50}},
        {"mrec", "", {390, 835, 300, 250}},
        {"mrec", "CloseButton", {660, 1055, 30, 30}},
        {"mrec", "ButtonContainer", {395, 845, 260, 230}},
        {"banner", "", {380, 30, 320, 50}},
        {"app open", "CloseButton", {1030, 1870, 40, 40}},
    };
    // Eight draws: load and show for the interstitial, the rewarded and the app open, and a load
    // each for the banner and the MREC.
    CRVFakeAdsDraw::QueueForTests({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    std::map<std::string, GameObject*> panels;
    for (const Format& f : AllFormats()) {
        f.load("p");
        f.show("p");
    }
    panels["interstitial"] = CRVFakeAdsFormatInterstitial::Instance()->panelObject();
    panels["rewarded"] = CRVFakeAdsFormatRewarded::Instance()->panelObject();
    panels["mrec"] = CRVFakeAdsFormatMRec::Instance()->panelObject();
    panels["banner"] = CRVFakeAdsFormatBanner::Instance()->panelObject();
    panels["app open"] = CRVFakeAdsFormatAppOpen::Instance()->adCanvas();
    // Lays out the panels now, so their corners are right without running a frame.
    Canvas::ForceUpdateCanvases();
    for (const Placement& p : placements) {
        SCOPED_TRACE(std::string(p.format) + " " + p.path);
        GameObject* panel = panels[p.format];
        ASSERT_NE(panel, nullptr);
        Transform* t = *p.path ? panel->transform()->Find(p.path) : panel->transform();
        ASSERT_NE(t, nullptr);
        auto* rt = dynamic_cast<RectTransform*>(t);
        ASSERT_NE(rt, nullptr);
        Vector3 corners[4];
        // Corner 0 is the lower left and corner 2 the upper right, so their difference is the
        // size.
        rt->GetWorldCorners(corners);
        EXPECT_NEAR(corners[0].x, p.screen.x, 0.5f);
        EXPECT_NEAR(corners[0].y, p.screen.y, 0.5f);
        EXPECT_NEAR(corners[2].x - corners[0].x, p.screen.width, 0.5f);
        EXPECT_NEAR(corners[2].y - corners[0].y, p.screen.height, 0.5f);
    }
}

// Destroying the object that holds a format closes its shown advertisement: the interstitial
// reports hidden and the banner collapsed, in the order they were destroyed.
TEST_F(FakeAdsTest, AFormatDestroyedWithItsAdvertisementLoadedReportsItHidden) {
    auto* ad = Interstitial();
    auto* banner = View<CRVFakeAdsFormatBanner>();
    CRVFakeAdsDraw::QueueForTests({0.5f, 0.5f, 0.5f});
    ad->LoadInterstitial("i");
    ad->ShowInterstitial("i");
    banner->LoadBanner("b");
    banner->ShowBanner("b");
    events.Take();
    Object::Destroy(ad->gameObject());
    Object::Destroy(banner->gameObject());
    Engine::Frame();
    EXPECT_EQ(events.Take(), (Calls{"hidden(i,AdInfo: i)", "collapsed(b,AdInfo: b)"}));
    EXPECT_EQ(log.Count(LogLevel::Info, "[Interstitial] - Hủy bởi component: i"), 1);
    // Looked up by name because ad is gone by now and can't be asked for its panel. The panel is a
    // child of the canvas and not of the format's object, so it outlives the format and its
    // buttons must cope with that.
    GameObject* left = GameObject::Find("FakeInterstitial_i");
    ASSERT_NE(left, nullptr) << "the panel stays on its canvas";
    Press(left, "ButtonContainer/ClickButton");  // its format is gone: nothing happens, nothing breaks
    EXPECT_TRUE(events.Take().empty());
}
