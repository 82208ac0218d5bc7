// The cross-promotion over the remote configuration's simulator and the tests' server: the feed's default,
// the installed-games filter, the icon downloads, the once-per-run full-screen view, and its clicks.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/device/InstalledApps.h"
#include "platform/engine/Time.h"
#include "services/hub/ServicesObject.h"
#include "services/time/TimeManager.h"
#include "tests/services/cross_promotion/MoregameFixture.h"

namespace promotest {
namespace {

// Follows the manager from a served feed to a view that opens, closes or sends the player to a
// link. A test scripts the feed and pictures first, since the manager starts on them once
// launched, then runs frames until the state it waits for is there. Launch(true) makes a first
// run, which keeps the view from opening by itself and so suits tests of the feed and the icons;
// Launch(false) lets it open. Outcomes are read from the manager's public state, the server's
// request record and the log.
class MoregameManagerTest : public MoregameTest {
protected:
    /// A feed of one featured game with a landscape picture at /full.png, and two plain games.
    Json FeaturedFeed(const Json& featuredExtra = Json::object()) {
        Json featured = {{"Feature", true}, {"FullLink", Url("/full.png")}};
        // The caller's members win over the two set here, and Entry then lays the result over its
        // own defaults. {"FullLink", ""} thus yields a featured game without a picture.
        for (auto it = featuredExtra.begin(); it != featuredExtra.end(); ++it)
            featured[it.key()] = it.value();
        // Tower stands between the plain games and is the one entry with a picture link, so
        // featuring it cannot be an accident of its place in the list.
        return Json::array({Entry("Plain One", "com.loomkit.one"), Entry("Tower", "com.loomkit.tower", featured),
                            Entry("Plain Two", "com.loomkit.two")});
    }
    void ServeFull(const std::string& path = "/full.png") {
        ServePicture(path, picturebytes::Encode(64, 36, 10, 120, 200));
    }
};

TEST_F(MoregameManagerTest, TheDefaultFeedIsAmongTheRemoteDefaults) {
    // No feed is served in this test, so the remote value can come from the registered defaults
    // alone.
    MoregameManager* manager = Launch(true);
    ASSERT_TRUE(RunUntilRead());
    ASSERT_FALSE(manager->MoregameInforsDF.Moregames.empty()) << "the shipped default feed";
    const RemoteConfigValue feed = RemoteConfig::GetValue("moregameInfor");
    EXPECT_EQ(feed.source, RemoteValueSource::Default);
    // The registered default is the manager's own default feed turned into text, so the two cannot
    // drift apart unnoticed.
    EXPECT_EQ(feed.text, ToJsonText(manager->MoregameInforsDF));
    EXPECT_EQ(MoregameManager::GetKey(), "moregameInfor");
}

TEST_F(MoregameManagerTest, TheServicesObjectMakesTheManagerOnItsCanvas) {
    // Uses the real services object instead of Launch, to check that it creates the manager and
    // gives it a canvas above it.
    GameObject* services = Loomkit::APIs::Scripts::BuildServicesObject();
    MoregameManager* manager = MoregameManager::Instance.get();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->transform()->IsChildOf(services->transform()));
    EXPECT_NE(manager->gameObject()->GetComponentInParent<Canvas>(), nullptr);
    EXPECT_EQ(manager->StoreLinkPrefix, kPrefix);
    // A second manager is removed with its object.
    GameObject* second = GameObject::Create("Second");
    second->AddComponent<MoregameManager>();
    // The surplus object is looked up after a frame, which gives its destruction time to finish.
    Engine::Frame();
    EXPECT_EQ(MoregameManager::Instance.get(), manager);
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
}

TEST_F(MoregameManagerTest, FirstRunShowsNoFullViewEvenWhenThePictureArrives) {
    const Json games = FeaturedFeed();
    ServeFeed(games);
    ServeIcons(games);
    ServeFull();
    MoregameManager* manager = Launch(true);
    // The manager remembers that this is a first run although the preference is already 1 on the
    // next line: the mark is for the next start, and openFirstTime holds for this one.
    EXPECT_TRUE(manager->openFirstTime);
    EXPECT_EQ(PlayerPrefs::GetInt(MoregameManager::kFirstOpenKey), 1);
    // Waits for the picture, then runs 60 more frames, so a view that opened on its arrival would
    // have had time to appear.
    ASSERT_TRUE(RunReal([manager] { return manager->featureImage != nullptr; }));
    Settle();
    EXPECT_TRUE(Views(manager).empty());
    EXPECT_FALSE(manager->FullMoregameShowed);
    EXPECT_EQ(log.Count(LogLevel::Info, "Moregame full loaded"), 1);
    // Asked for it, the first run still shows nothing and does not call back.
    int calls = 0;
    manager->ShowMoregameFull([&calls](bool) { ++calls; }, false);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Views(manager).empty());
}

TEST_F(MoregameManagerTest, SecondRunShowsTheFeaturedGameOnce) {
    const Json games = FeaturedFeed();
    ServeFeed(games);
    ServeIcons(games);
    ServeFull();
    MoregameManager* manager = Launch(false);
    EXPECT_FALSE(manager->openFirstTime);
    // Nobody asks for the view here; on a later run it opens by itself once the picture has
    // arrived.
    ASSERT_TRUE(RunReal([manager] { return !Views(manager).empty(); }));
    ASSERT_EQ(Views(manager).size(), 1u);
    EXPECT_TRUE(manager->FullMoregameShowed);
    ASSERT_TRUE(manager->featureItem.has_value());
    EXPECT_EQ(manager->featureItem->GameName, "Tower");
    EXPECT_EQ(Views(manager).front()->Infor.GameName, "Tower");
    EXPECT_EQ(Hits("/full.png"), 1);

    // Once per run: asking again shows nothing more.
    int calls = 0;
    // FullMoregameShowed is already set, so the request is dropped without a call back. A caller
    // must not wait for an answer to an unforced request.
    manager->ShowMoregameFull([&calls](bool) { ++calls; }, false);
    Settle(10);
    EXPECT_EQ(Views(manager).size(), 1u);
    EXPECT_EQ(calls, 0);
}

TEST_F(MoregameManagerTest, WithoutAPictureTheCallBackHearsFalse) {
    ServeFeed(FeaturedFeed());
    server.Script("/full.png", {TestHttpReply{404, "gone"}});
    MoregameManager* manager = Launch(false);
    ASSERT_TRUE(RunUntilLoaded());
    // Waits for the log line because a failed download leaves nothing else to wait for:
    // featureImage is null before and after it.
    ASSERT_TRUE(RunReal([this] { return log.Contains("/full.png' failed: HTTP/1.1 404"); }));
    EXPECT_EQ(manager->featureImage, nullptr);
    std::vector<bool> answers;
    // Forcing does not replace a missing picture. The answer comes during the call itself, since
    // no frame runs before it is checked.
    manager->ShowMoregameFull([&answers](bool shown) { answers.push_back(shown); }, true);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(Views(manager).empty());
}

TEST_F(MoregameManagerTest, InstalledGamesAreLeftOutAndTheOthersIconsKeptByPackage) {
    const Json games = FeaturedFeed();
    ServeFeed(games);
    ServeIcons(games);
    // Set before the launch, because the manager asks about installed games when it reads the
    // feed.
    InstalledApps::SetInstalled("com.loomkit.one", true);
    MoregameManager* manager = Launch(true);
    ASSERT_TRUE(RunUntilLoaded());
    ASSERT_TRUE(RunReal([manager] { return manager->MoregameLoaded.size() == 2; }));
    std::vector<std::string> listed;
    for (const MoregameInfor& game : manager->MoregameCanUse())
        listed.push_back(game.GameName);
    // Sorted before comparing, so the test does not depend on the order in which the usable games
    // are listed.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"Plain Two", "Tower"}));
    EXPECT_EQ(manager->MoregameLoaded.count("com.loomkit.one"), 0u);
    // Checked with count first, because operator[] on a map would insert an empty entry for a
    // missing package and the next line would dereference it.
    ASSERT_EQ(manager->MoregameLoaded.count("com.loomkit.tower"), 1u);
    EXPECT_EQ(manager->MoregameLoaded["com.loomkit.tower"]->width(), 16);
    // An installed game is filtered out before its icon is requested, not after the download.
    EXPECT_EQ(Hits("/icon/com.loomkit.one.png"), 0);
    // Three queries, in feed order, although MoregameCanUse was called in between: listing the
    // games does not ask the system again.
    EXPECT_EQ(InstalledApps::Queries(),
              (std::vector<std::string>{"com.loomkit.one", "com.loomkit.tower", "com.loomkit.two"}));
    for (const MoregameInfor& game : manager->MoregameCanUse())
        EXPECT_NE(manager->GetTextureWithMoreGameInfor(game), nullptr) << game.GameName;
}

TEST_F(MoregameManagerTest, WhenEveryGameIsInstalledAllAreListedAndNothingIsDownloaded) {
    // The full picture's link is cleared so that the server should see no request at all, which is
    // checked at the end.
    const Json games = FeaturedFeed({{"FullLink", ""}});
    ServeFeed(games);
    ServeIcons(games);
    for (const char* package : {"com.loomkit.one", "com.loomkit.tower", "com.loomkit.two"})
        InstalledApps::SetInstalled(package, true);
    MoregameManager* manager = Launch(false);
    ASSERT_TRUE(RunUntilLoaded());
    Settle();
    // Filtering would leave none of the three, so the whole list is offered instead of an empty
    // one.
    EXPECT_EQ(manager->MoregameCanUse().size(), 3u);
    EXPECT_TRUE(manager->MoregameLoaded.empty());
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(MoregameManagerTest, TheFeaturedGameNeedsAPictureLink) {
    // The first featured entry has no picture link: the next entry with one is featured instead.
    Json games = Json::array({Entry("No Picture", "com.loomkit.a", {{"Feature", true}}),
                              Entry("Portrait Only", "com.loomkit.b",
                                    {{"Portrait", true}, {"FullLink", ""}, {"FullPortraitLink", Url("/tall.png")}}),
                              Entry("Landscape", "com.loomkit.c", {{"FullLink", Url("/wide.png")}})});
    ServeFeed(games);
    MoregameManager* manager = Launch(true);
    ASSERT_TRUE(RunUntilLoaded());
    ASSERT_TRUE(manager->featureItem.has_value());
    EXPECT_EQ(manager->featureItem->GameName, "Portrait Only");
    // With Portrait set, the picture comes from FullPortraitLink. It is fetched on a first run
    // too, though no view will show it then.
    ASSERT_TRUE(RunReal([this] { return Hits("/tall.png") == 1; }));

    // A link of carriage returns alone is no link.
    EXPECT_EQ(MoregameManager::FullPictureLink(Entry("x", "com.x", {{"FullLink", "\r\r"}})), "");
}

struct ContentCase {
    const char* name;
    friend void PrintTo(const ContentCase& c, std::ostream* os) { *os << c.name; }
    bool portraitPicture;
    int screenWidth, screenHeight;
    // Which of the view's two contents is expected to be active.
    bool portraitContent;
};

class MoregameContentTest : public MoregameManagerTest, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(MoregameContentTest, ThePictureGoesToTheContentThatFitsTheScreen) {
    const ContentCase& c = GetParam();
    Screen::SetSize(c.screenWidth, c.screenHeight);
    const std::string path = c.portraitPicture ? "/tall.png" : "/full.png";
    const Json games = FeaturedFeed(
        {{"Portrait", c.portraitPicture}, {c.portraitPicture ? "FullPortraitLink" : "FullLink", Url(path)}});
    ServeFeed(games);
    // The same 64x36 picture is served in all cases, so the outcome follows the feed's Portrait
    // flag and the screen, not the picture's own shape. In the portrait cases FullLink still names
    // /full.png, which is not scripted, so the view depends on FullPortraitLink being chosen.
    ServeFull(path);
    MoregameManager* manager = Launch(false);
    ASSERT_TRUE(RunReal([manager] { return !Views(manager).empty(); }));
    MoreGameFullManager* view = Views(manager).front();
    // Exactly one of the two contents is active; both on or both off would fail one of these
    // checks.
    EXPECT_EQ(view->portraitContent->activeSelf(), c.portraitContent);
    EXPECT_EQ(view->landscapeContent->activeSelf(), !c.portraitContent);
    Image* shown = c.portraitContent ? view->ImgPortrait.get() : view->ImgLandscape.get();
    ASSERT_NE(shown->sprite(), nullptr);
    // Compares pointers: the view shows the manager's texture itself and not a second copy.
    EXPECT_EQ(shown->sprite()->texture(), manager->featureImage);
}

// Portrait content needs a portrait picture and a screen at least as high as it is wide: 1000x1000
// qualifies, 1920x1080 does not. A landscape picture keeps the landscape content even at
// 1080x1920.
INSTANTIATE_TEST_SUITE_P(Screens, MoregameContentTest,
                         ::testing::Values(ContentCase{"PortraitOnPortrait", true, 1080, 1920, true},
                                           ContentCase{"PortraitOnSquare", true, 1000, 1000, true},
                                           ContentCase{"PortraitOnLandscape", true, 1920, 1080, false},
                                           ContentCase{"LandscapeOnPortrait", false, 1080, 1920, false}),
                         [](const ::testing::TestParamInfo<ContentCase>& info) { return std::string(info.param.name); });

struct ClickCase {
    const char* name;
    friend void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }
    std::string adjustLink;
    std::string opened;  // empty: nothing opened
};

class MoregameClickTest : public MoregameManagerTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(MoregameClickTest, TheDownloadButtonOpensTheTrackingOrStoreLink) {
    const ClickCase& c = GetParam();
    ServeFeed(FeaturedFeed({{"AdjustLink", c.adjustLink}}));
    ServeFull();
    MoregameManager* manager = Launch(false);
    ASSERT_TRUE(RunReal([manager] { return !Views(manager).empty(); }));
    // Fires the button's event directly, so the test needs no pointer input or layout.
    Views(manager).front()->downloadBtn->onClick().Invoke();
    // A refused tracking link does not fall back to the store page, even though the entry's store
    // link is good: nothing opens and one error is logged.
    if (c.opened.empty()) {
        EXPECT_TRUE(UrlLauncher::opened().empty());
        EXPECT_EQ(log.Count(LogLevel::Error, "Moregame: refused to open"), 1);
    } else {
        EXPECT_EQ(UrlLauncher::opened(), std::vector<std::string>{c.opened});
    }
}

// An empty tracking link selects the store link; any other is used as it stands or refused. The
// market row shows that a tracking link need not be a web address.
INSTANTIATE_TEST_SUITE_P(
    Links, MoregameClickTest,
    ::testing::Values(ClickCase{"StorePage", "", std::string(kPrefix) + "com.loomkit.tower"},
                      ClickCase{"TrackingLink", "https://app.adjust.example/abc?campaign=orchard",
                                "https://app.adjust.example/abc?campaign=orchard"},
                      ClickCase{"MarketLink", "market://details?id=com.loomkit.tower",
                                "market://details?id=com.loomkit.tower"},
                      ClickCase{"PlainHttp", "http://app.adjust.example/abc", ""},
                      ClickCase{"File", "file:///sdcard/x.apk", ""},
                      ClickCase{"Script", "javascript:location='x'", ""},
                      ClickCase{"Spaced", "https://app.adjust.example/a b", ""}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST_F(MoregameManagerTest, TheCloseButtonComesAfterThreeRealSecondsEvenWhenTheGameIsPaused) {
    ServeFeed(FeaturedFeed());
    ServeFull();
    MoregameManager* manager = Launch(false);
    ASSERT_TRUE(RunReal([manager] { return !Views(manager).empty(); }));
    MoreGameFullManager* view = Views(manager).front();
    // A request of 0 pauses the game, so a wait counted in scaled time would never end and the
    // button would stay hidden.
    Loomkit::APIs::Scripts::TimeManager::Instance()->Add(0);
    ASSERT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(view->closeBtn->gameObject()->activeSelf());
    // The clock starts when the view is first seen and the button is noticed at a frame's end,
    // hence the tolerance of 0.1 s around 3.
    const double opened = Time::realtimeSinceStartupAsDouble();
    ASSERT_TRUE(RunUntil([view] { return view->closeBtn->gameObject()->activeSelf(); }, 400));
    EXPECT_NEAR(Time::realtimeSinceStartupAsDouble() - opened, 3.0, 0.1);
    // Neither the view nor its button lifts the pause.
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(MoregameManagerTest, ClosingCallsBackOnceAndRemovesTheView) {
    // Without a picture link, and on a first run, the manager opens nothing by itself, so the item
    // and texture set below are the only ones in play.
    ServeFeed(FeaturedFeed({{"FullLink", ""}}));
    MoregameManager* manager = Launch(true);
    ASSERT_TRUE(RunUntilLoaded());
    MoregameInfor forced;
    std::string why;
    ASSERT_TRUE(TryFromJson(Entry("Forced", "com.loomkit.forced"), forced, why)) << why;
    manager->featureItem = forced;
    manager->featureImage = Texture::Create(8, 8, Color::white());
    std::vector<bool> answers;
    // Forced on the first run; its request of 1 never overrides a pause.
    Loomkit::APIs::Scripts::TimeManager::Instance()->Add(0);
    manager->ShowMoregameFull([&answers](bool closed) { answers.push_back(closed); }, true);
    ASSERT_EQ(Views(manager).size(), 1u);
    MoreGameFullManager* view = Views(manager).front();
    EXPECT_TRUE(view->HoldsTimeScale());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // The second call comes before a frame has run, so it reaches the same view again. It must not
    // answer the caller twice, as a quick double tap on the button would otherwise do.
    view->Close();
    view->Close();
    EXPECT_EQ(answers, std::vector<bool>{true});
    Engine::Frame();
    EXPECT_TRUE(Views(manager).empty());
    const std::vector<float>& requests = Loomkit::APIs::Scripts::TimeManager::Instance()->ListTime();
    EXPECT_EQ(requests, std::vector<float>{0.0f}) << "the view's request went with it";
}

struct BadFeedCase {
    const char* name;
    friend void PrintTo(const BadFeedCase& c, std::ostream* os) { *os << c.name; }
    std::string text;
    const char* error;  // part of the error line; empty: none
};

class MoregameBadFeedTest : public MoregameManagerTest, public ::testing::WithParamInterface<BadFeedCase> {};

TEST_P(MoregameBadFeedTest, IsLoggedAndShowsNothing) {
    const BadFeedCase& c = GetParam();
    ServeFeedText(c.text);
    MoregameManager* manager = Launch(false);
    // Waits for the remote read and not for RunUntilLoaded: IsMoregameLoaded stays false for these
    // feeds, so that wait would run out.
    ASSERT_TRUE(RunUntilRead());
    Settle(5);
    EXPECT_FALSE(MoregameManager::IsMoregameLoaded);
    EXPECT_TRUE(manager->MoregameCanUse().empty());
    EXPECT_TRUE(server.Requests().empty());
    // An empty expected text means a quiet case, and then no error line may mention the manager at
    // all.
    if (*c.error) {
        EXPECT_EQ(log.Count(LogLevel::Error, c.error), 1);
    } else {
        EXPECT_EQ(log.Count(LogLevel::Error, "Moregame"), 0);
    }
}

// The first three rows are errors in the value itself. The last two are well-formed feeds with
// nothing to offer: an empty list, and entries whose links give no package id. They count as not
// loaded but log no error.
INSTANTIATE_TEST_SUITE_P(
    Feeds, MoregameBadFeedTest,
    ::testing::Values(BadFeedCase{"NotJson", "not json", "Moregame: the remote value \"moregameInfor\" is unreadable"},
                      BadFeedCase{"ListIsAnObject", R"({"Moregames":{"a":1}})", "is not a list"},
                      BadFeedCase{"Empty", "", "Moregame: the remote value \"moregameInfor\" is empty"},
                      BadFeedCase{"NoGames", R"({"Moregames":[]})", ""},
                      BadFeedCase{"OnlyUnusableEntries", R"({"Moregames":[{"GameName":"x"},{"GameLink":"file:///x"}]})", ""}),
    [](const ::testing::TestParamInfo<BadFeedCase>& info) { return std::string(info.param.name); });

TEST_F(MoregameManagerTest, AFeedPastTheByteLimitIsRefused) {
    MoregameLimits limits;
    // Three full entries take far more than 100 bytes of JSON, so the feed is over the limit. It
    // is refused whole, not cut to fit as a list with too many games is.
    limits.maxFeedBytes = 100;
    MoregameLimits::Set(limits);
    ServeFeed(FeaturedFeed());
    MoregameManager* manager = Launch(false);
    ASSERT_TRUE(RunUntilRead());
    Settle(5);
    EXPECT_TRUE(manager->MoregameCanUse().empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "more than 100"), 1);
}

TEST_F(MoregameManagerTest, BadLinksAndPicturesAreSkippedAndNothingIsKept) {
    MoregameLimits limits;
    limits.picture.maxBytes = 4000;  // the good icon has far fewer bytes
    MoregameLimits::Set(limits);
    Json games = Json::array({
        Entry("Not A Store Link", "x", {{"GameLink", "javascript:alert(1)"}}),
        Entry("File Icon", "com.loomkit.file", {{"IconLink", "file:///etc/passwd"}}),
        Entry("Http Icon", "com.loomkit.http", {{"IconLink", "http://cdn.example.com/icon.png"}}),
        Entry("Truncated", "com.loomkit.truncated"),
        Entry("Oversized", "com.loomkit.oversized"),
        Entry("Huge Declared", "com.loomkit.huge"),
        Entry("Not A Picture", "com.loomkit.text"),
        Entry("Good", "com.loomkit.good"),
    });
    ServeFeed(games);
    const std::string good = picturebytes::Encode(16, 16, 1, 2, 3);
    // A PNG ends with a 12-byte IEND chunk, so losing 20 bytes also cuts into the chunk before it.
    // The signature is intact, which takes the file past the format check to the truncation check.
    ServePicture("/icon/com.loomkit.truncated.png", good.substr(0, good.size() - 20));
    // Noise hardly compresses: even at one byte a pixel, 64 x 64 gives 4096 bytes, already over
    // the 4000 allowed.
    ServePicture("/icon/com.loomkit.oversized.png", picturebytes::Noise(64, 64));
    // The declared size is what gets this refused. Decoded at four bytes a pixel, 60000 x 60000
    // would need 14.4 GB, so the check belongs before any pixel memory is reserved.
    ServePicture("/icon/com.loomkit.huge.png", picturebytes::PngDeclaring(60000, 60000));
    // ServePicture labels this text image/png, so the refusal shows that the bytes are examined
    // and the declared type is not taken on trust.
    ServePicture("/icon/com.loomkit.text.png", "<html>hello</html>");
    ServePicture("/icon/com.loomkit.good.png", good);
    MoregameManager* manager = Launch(true);
    ASSERT_TRUE(RunUntilLoaded());
    // Both counts are awaited together because the downloads may finish in any order: four
    // refusals and one icon kept make up the five requests.
    ASSERT_TRUE(RunReal([this, manager] {
        return log.Count(LogLevel::Warning, "is refused:") == 4 && manager->MoregameLoaded.size() == 1;
    }));
    Settle();
    // Of eight entries, one has no package id and two have icon addresses that are refused before
    // a request is made, which leaves five.
    EXPECT_EQ(server.Requests().size(), 5u);
    // A refused icon does not remove its game from the list: eight entries less the one without a
    // package id make seven.
    EXPECT_EQ(manager->MoregameCanUse().size(), 7u) << "the entry without a package id is left out";
    ASSERT_EQ(manager->MoregameLoaded.size(), 1u);
    EXPECT_EQ(manager->MoregameLoaded.count("com.loomkit.good"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "names no package id"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "refused to download from 'file:///etc/passwd'"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "refused to download from 'http://cdn.example.com/icon.png'"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "is refused: the PNG is truncated"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "more than 4000"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "declares 60000x60000"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "neither PNG nor JPEG"), 1);
    EXPECT_TRUE(UrlLauncher::opened().empty());
}

TEST_F(MoregameManagerTest, ABrokenFullPictureMakesNoView) {
    ServeFeed(FeaturedFeed());
    ServePicture("/full.png", picturebytes::PngDeclaring(60000, 60000));
    // A later run, where a good picture would have opened the view, so its absence is due to the
    // picture.
    MoregameManager* manager = Launch(false);
    ASSERT_TRUE(RunUntilLoaded());
    ASSERT_TRUE(RunReal([this] { return log.Contains("declares 60000x60000"); }));
    Settle();
    // Still a single request after the extra frames: a refused picture is not fetched again.
    EXPECT_EQ(Hits("/full.png"), 1);
    EXPECT_EQ(manager->featureImage, nullptr);
    EXPECT_TRUE(Views(manager).empty());
    EXPECT_EQ(log.Count(LogLevel::Info, "Moregame full loaded"), 0);
}

}  // namespace
}  // namespace promotest
