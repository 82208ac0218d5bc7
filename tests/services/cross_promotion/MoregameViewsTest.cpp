// The promotion's lists on a test canvas: the icon strip (only with icons and the remote switch), the list
// items, and the older three-slot variant reading its own file.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/ui/ScrollRect.h"
#include "services/cross_promotion/MoreGameButton.h"
#include "services/cross_promotion/MoregameItemUi.h"
#include "services/cross_promotion/MoregameScrollController.h"
#include "services/cross_promotion/MoregameScrollSlotController.h"
#include "tests/services/cross_promotion/MoregameFixture.h"

namespace promotest {
namespace {

using Loomkit::Moregame::Scripts::MoreGameButton;

class MoregameViewsTest : public MoregameTest {
protected:
    /// Three games; the icons of `withIcons` are served, the others answer 404.
    Json ThreeGames(const std::vector<std::string>& withIcons) {
        // The order is fixed: Alpha is 0, Beta 1 and Gamma 2. A test that changes a single entry
        // reaches it by that index, as `games[1]` does for Beta.
        Json games = Json::array({Entry("Alpha", "com.loomkit.alpha"), Entry("Beta", "com.loomkit.beta"),
                                  Entry("Gamma", "com.loomkit.gamma")});
        // A package left out of `withIcons` still has its entry in the feed but gets no picture
        // here. That is how a test produces a game that is known and yet has no icon.
        for (const std::string& package : withIcons)
            ServePicture("/icon/" + package + ".png", picturebytes::Encode(16, 16, 90, 90, 200));
        return games;
    }
    /// A strip on the test canvas: a scroll view with a content rectangle, started on the next frame.
    MoregameScrollController* MakeStrip() {
        RectTransform* view = UIObject::CreateRect("Strip", canvas);
        view->SetSizeDelta({600, 200});
        auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
        RectTransform* content = UIObject::CreateRect("Content", view);
        // The content is twice as wide as the 600 wide view, so there is room to scroll. Its pivot
        // and both anchors are at the left middle, so an unscrolled content has its left edge on
        // the view's left edge, and its centre lies 1200 / 2 = 600 to the right of that edge.
        content->SetSizeDelta({1200, 180});
        content->SetPivot({0, 0.5f});
        content->SetAnchorMin({0, 0.5f});
        content->SetAnchorMax({0, 0.5f});
        scroll->SetContent(content);
        scroll->SetVertical(false);
        // The two references can be filled in after AddComponent because the controller does its
        // work only when it starts, on the next frame. A test must therefore prepare everything
        // the strip depends on before it calls `Engine::Frame()`.
        auto* strip = view->gameObject()->AddComponent<MoregameScrollController>();
        strip->scrollRect = scroll;
        strip->contentRect = content;
        return strip;
    }
    // The names are sorted, so a comparison does not depend on the order in which the slots were
    // made. Lists of expected names must be written in alphabetical order to match.
    static std::vector<std::string> SlotNames(const MoregameScrollController* strip) {
        std::vector<std::string> names;
        for (const Ref<MoregameScrollSlotController>& slot : strip->listMoregameScrollSlotControl)
            names.push_back(slot->info.GameName);
        std::sort(names.begin(), names.end());
        return names;
    }
};

// GoogleTest finds the friend PrintTo by argument-dependent lookup and prints the case's name in a
// failure instead of the raw bytes of the struct. `slots` has to be sorted, because it is compared
// with the result of SlotNames.
struct StripCase {
    const char* name;
    friend void PrintTo(const StripCase& c, std::ostream* os) { *os << c.name; }
    bool showSwitch;
    std::vector<std::string> slots;
};

class MoregameStripTest : public MoregameViewsTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(MoregameStripTest, MakesSlotsOnlyForIconsAndOnlyWithTheSwitch) {
    const StripCase& c = GetParam();
    // Beta gets no picture, so it is the game that must be missing from the strip. The feed and
    // the icons are the same for both cases, and only the remote switch differs.
    ServeFeed(ThreeGames({"com.loomkit.alpha", "com.loomkit.gamma"}),
              {{"GameRemote", Json{{"ShowMoregameVictory", c.showSwitch}}}});
    MoregameManager* manager = Launch(true);
    ASSERT_TRUE(RunUntilLoaded());
    ASSERT_TRUE(RunReal([this] { return server.Requests().size() == 3; }));
    // The strip is made only after this wait, since it chooses its slots when it starts. Two
    // textures is the final count here: Alpha and Gamma load and Beta cannot.
    ASSERT_TRUE(RunReal([manager] { return manager->MoregameLoaded.size() == 2; }));
    MoregameScrollController* strip = MakeStrip();
    Engine::Frame();  // it starts
    EXPECT_EQ(SlotNames(strip), c.slots);
    // The children are counted as well as the list, so a slot object left under the content
    // without being listed would also fail the test.
    EXPECT_EQ(strip->contentRect->childCount(), int(c.slots.size()));
    for (const Ref<MoregameScrollSlotController>& slot : strip->listMoregameScrollSlotControl) {
        EXPECT_TRUE(slot->iconImage->enabled());
        // The slot must show the texture the manager returns for that slot's own game, which would
        // catch icons swapped between Alpha and Gamma.
        EXPECT_EQ(slot->iconImage->sprite()->texture(), manager->GetTextureWithMoreGameInfor(slot->info));
    }
}

// The Off case expects an empty strip although two icons are loaded, so the switch alone must be
// enough to keep the slots away. The last argument turns the case's name into the test's suffix,
// which GoogleTest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Switch, MoregameStripTest,
                         ::testing::Values(StripCase{"On", true, {"Alpha", "Gamma"}}, StripCase{"Off", false, {}}),
                         [](const ::testing::TestParamInfo<StripCase>& info) { return std::string(info.param.name); });

TEST_F(MoregameViewsTest, TheStripScrollsItsFirstSlotToTheContentsStartAndItsClickOpensTheLink) {
    Json games = ThreeGames({"com.loomkit.alpha", "com.loomkit.beta", "com.loomkit.gamma"});
    // Beta alone has a link of its own. The other two must fall back to the store prefix followed
    // by their package, so one round of clicks covers both ways of choosing an address.
    games[1]["AdjustLink"] = "https://app.adjust.example/beta";
    ServeFeed(games, {{"GameRemote", Json{{"ShowMoregameVictory", true}}}});
    MoregameManager* manager = Launch(true);
    ASSERT_TRUE(RunUntilLoaded());
    ASSERT_TRUE(RunReal([manager] { return manager->MoregameLoaded.size() == 3; }));
    MoregameScrollController* strip = MakeStrip();
    // The layout is brought up to date before any position is read. `origin` must be taken before
    // the next frame, because the strip moves its content when it starts and the old place could
    // not be measured afterwards.
    Canvas::ForceUpdateCanvases();
    const Transform* view = strip->scrollRect->transform();
    // Both measurements are converted to the view's local space. The view stays still while the
    // content moves, so the two points can be compared directly.
    const Vector3 origin = view->InverseTransformPoint(strip->contentRect->position());
    Engine::Frame();  // it starts
    ASSERT_EQ(strip->listMoregameScrollSlotControl.size(), 3u);
    // The first slot (made at the content's centre) now sits where the content's origin was.
    const Vector3 slot = view->InverseTransformPoint(strip->listMoregameScrollSlotControl.front()->transform()->position());
    EXPECT_NEAR(slot.x, origin.x, 0.01f);
    EXPECT_NEAR(slot.y, origin.y, 0.01f);
    EXPECT_NEAR(origin.x, -300.0f, 0.01f) << "the view's left edge";
    // The slot is made at the content's centre, 1200 / 2 = 600 from its left edge. Bringing it to
    // where that edge was means moving the content 600 to the left, from 0 to -600.
    EXPECT_NEAR(strip->contentRect->anchoredPosition().x, -600.0f, 0.01f);

    for (const Ref<MoregameScrollSlotController>& slot : strip->listMoregameScrollSlotControl)
        slot->slotButton->onClick().Invoke();
    // The addresses are sorted in a local copy because the order of the clicks follows the order
    // of the slots, which this test does not fix. The expected list is written in sorted order
    // too.
    std::vector<std::string> opened = UrlLauncher::opened();
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened, (std::vector<std::string>{"https://app.adjust.example/beta",
                                                std::string(kPrefix) + "com.loomkit.alpha",
                                                std::string(kPrefix) + "com.loomkit.gamma"}));
}

TEST_F(MoregameViewsTest, ListItemsGrowTheContentShowTheirIconsAndOpenTheStorePage) {
    ServeFeed(ThreeGames({"com.loomkit.alpha", "com.loomkit.beta"}));
    MoregameManager* manager = Launch(true);
    ASSERT_TRUE(RunUntilLoaded());
    RectTransform* content = UIObject::CreateRect("List", canvas);
    manager->LoadMoreGameItem(content);
    // No frame has run since LoadMoreGameItem was called, so the content must have its new size
    // and all three items by the time the call returns. The icons arrive later and are waited for
    // below.
    EXPECT_EQ(content->sizeDelta(), Vector2(405, 150));
    std::vector<MoregameItemUi*> items = content->gameObject()->GetComponentsInChildren<MoregameItemUi>();
    ASSERT_EQ(items.size(), 3u);
    // Item i must belong to game i of MoregameCanUse. The order is read from the manager, not
    // assumed to be that of the feed, which is also why the click at the end works out its address
    // from the first item's name.
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->Infor.GameName, manager->MoregameCanUse()[i].GameName);
        EXPECT_EQ(items[i]->transform()->localScale(), Vector3(1, 1, 0));
    }
    // Gamma has no picture, but its item must leave the loading state as well. An item that stayed
    // loading after a failed download would make this wait run out.
    ASSERT_TRUE(RunReal([&items] {
        for (MoregameItemUi* item : items)
            if (item->IsLoading) return false;
        return true;
    }));
    for (MoregameItemUi* item : items) {
        // An item without an icon keeps its game in `Infor` but shows neither picture nor name, so
        // the text is expected to be empty for Gamma even though its name is known.
        const bool served = item->Infor.GameName != "Gamma";
        EXPECT_EQ(item->IconView->enabled(), served) << item->Infor.GameName;
        EXPECT_EQ(item->gameNameText->text(), served ? item->Infor.GameName : "") << item->Infor.GameName;
    }
    items.front()->button->onClick().Invoke();
    EXPECT_EQ(UrlLauncher::opened(),
              std::vector<std::string>{std::string(kPrefix) + "com.loomkit." +
                                       (items.front()->Infor.GameName == "Alpha"   ? "alpha"
                                        : items.front()->Infor.GameName == "Beta" ? "beta"
                                                                                   : "gamma")});
}

// ---- the older variant ------------------------------------------------------------------------------------

class MoreGameButtonTest : public MoregameTest {
protected:
    // The address is set after Build has returned and before a frame has run, so Build itself
    // cannot make use of it. The reply for `configPath` should be scripted before this call, as
    // the tests below do.
    MoreGameButton* MakeButtons(const std::string& configPath) {
        GameObject* canvasObject = UIObject::Create("TestCanvas");
        canvasObject->AddComponent<Canvas>();
        MoreGameButton* view = MoreGameButton::Build(canvasObject->transform());
        view->configLink = Url(configPath);
        return view;
    }
    static Json Game(const std::string& name, const std::string& bundle, const std::string& icon) {
        return {{"bundleID", bundle}, {"name", name}, {"icon", icon}, {"cover", ""}};
    }
};

TEST_F(MoreGameButtonTest, FillsTheFeaturedSlotAndTwoRandomOnes) {
    // The two entries of `moreGames` are the only candidates for slots 1 and 2, while slot 0
    // belongs to the featured game.
    Json config = {{"featured", Game("Star", "com.loomkit.star", Url("/i/star.png"))},
                   {"moreGames", Json::array({Game("Moon", "com.loomkit.moon", Url("/i/moon.png")),
                                              Game("Sun", "com.loomkit.sun", Url("/i/sun.png"))})}};
    server.Script("/config.json", {TestHttpReply{200, config.dump()}});
    for (const char* icon : {"/i/star.png", "/i/moon.png", "/i/sun.png"})
        ServePicture(icon, picturebytes::Encode(12, 12, 250, 200, 0));
    MoreGameButton* view = MakeButtons("/config.json");
    ASSERT_TRUE(RunReal([view] { return view->icons[0]->enabled() && view->icons[1]->enabled() &&
                                        view->icons[2]->enabled(); }));
    EXPECT_EQ(view->names[0]->text(), "Star");
    // Each random slot may hold either game. The test does not demand two different ones, since
    // the choice is random and nothing here rules out a repeat.
    for (int i = 1; i < 3; ++i)
        EXPECT_TRUE(view->names[size_t(i)]->text() == "Moon" || view->names[size_t(i)]->text() == "Sun")
            << view->names[size_t(i)]->text();
    view->buttons[0]->onClick().Invoke();
    EXPECT_EQ(UrlLauncher::opened(), std::vector<std::string>{"market://details?id=com.loomkit.star"});
    EXPECT_EQ(log.Count(LogLevel::Info, "MoreGameButton: open market://details?id=com.loomkit.star"), 1);
}

TEST_F(MoreGameButtonTest, BundleIdsThatAreNoPackageIdsAreSkipped) {
    // One id breaks the package form with a quote and shell characters, the other with a script
    // scheme. With Evil dropped, Fine is the only candidate left and must fill both random slots.
    Json config = {{"featured", Game("Bad", "com.x\"&rm -rf", Url("/i/bad.png"))},
                   {"moreGames", Json::array({Game("Evil", "javascript:alert(1)", Url("/i/evil.png")),
                                              Game("Fine", "com.loomkit.fine", Url("/i/fine.png"))})}};
    server.Script("/config.json", {TestHttpReply{200, config.dump()}});
    ServePicture("/i/fine.png", picturebytes::Encode(12, 12, 0, 200, 0));
    MoreGameButton* view = MakeButtons("/config.json");
    ASSERT_TRUE(RunReal([view] { return view->icons[1]->enabled() && view->icons[2]->enabled(); }));
    // The wait above ends when slots 1 and 2 are filled. Running on for a while gives a wrongly
    // accepted featured game the time to appear in slot 0 before it is checked.
    Settle(10);
    EXPECT_EQ(view->names[0]->text(), "");
    EXPECT_FALSE(view->icons[0]->enabled());
    EXPECT_EQ(view->names[1]->text(), "Fine");
    EXPECT_EQ(view->names[2]->text(), "Fine");
    view->buttons[0]->onClick().Invoke();
    EXPECT_TRUE(UrlLauncher::opened().empty());
    // No request for either icon may reach the server, so the id has to be checked before the
    // download begins and not only when the button is pressed.
    EXPECT_EQ(Hits("/i/bad.png") + Hits("/i/evil.png"), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "is not a package id"), 2);
}

// `log` is a piece of the expected message, not the whole line. Every body is sent with status
// 200, so a case fails because of its content, size or address and never because of the reply's
// status.
struct ConfigCase {
    const char* name;
    friend void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }
    std::string path;  // served at it
    std::string body;
    bool https;  // the address stays https-only (the test switch off)
    const char* log;
};

class MoreGameButtonConfigTest : public MoreGameButtonTest, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(MoreGameButtonConfigTest, AFileThatCannotBeUsedFillsNothing) {
    const ConfigCase& c = GetParam();
    // This has to come before MakeButtons, because the test server's own address is plain http and
    // would otherwise be accepted.
    if (c.https) MoregameLinks::AllowLoopbackHttpForTests(false);
    server.Script(c.path, {TestHttpReply{200, c.body}});
    MoreGameButton* view = MakeButtons(c.path);
    // A refused file changes nothing on the screen, so the log line is the only sign that the view
    // has finished with it. The empty slots are checked after that, with some extra time for a
    // late fill.
    ASSERT_TRUE(RunReal([this, &c] { return log.Contains(c.log); })) << c.log;
    Settle(10);
    for (int i = 0; i < MoreGameButton::kSlots; ++i) {
        EXPECT_EQ(view->names[size_t(i)]->text(), "");
        EXPECT_FALSE(view->icons[size_t(i)]->enabled());
    }
    // The address must be refused before a connection is made: an error reported after the request
    // had gone out would leave an entry in the server's list.
    if (c.https) {
        EXPECT_TRUE(server.Requests().empty());
    }
}

// Each case breaks one thing only. Mistyped is valid JSON whose `moreGames` is text instead of an
// array. OverTheLimit is 300 * 1024 = 307200 spaces and then `{}`, which is valid JSON of 307202
// bytes, so only its size can get it refused. PlainHttp has a valid body and differs in its
// address rule.
INSTANTIATE_TEST_SUITE_P(
    Files, MoreGameButtonConfigTest,
    ::testing::Values(ConfigCase{"NotJson", "/c.json", "<html>", false, "MoreGameButton: the file is unreadable"},
                      ConfigCase{"Mistyped", "/c.json", R"({"moreGames": "many"})", false,
                                 "MoreGameButton: the file is unreadable"},
                      ConfigCase{"OverTheLimit", "/c.json", std::string(300 * 1024, ' ') + "{}", false,
                                 "bytes; it is refused"},
                      ConfigCase{"PlainHttp", "/c.json", "{}", true, "refused to download from"}),
    [](const ::testing::TestParamInfo<ConfigCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace promotest
