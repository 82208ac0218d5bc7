// The rating popup as a player reaches it: home settings, rate, a star (which leads from the question to
// the submit page), submit. One to four stars lead to the feedback and thanks pages and never to the store;
// five stars close the popup and open this app's store page once. The rated marks are written on submit
// whatever the rating; a submit with no star counts for nothing. The store address comes from the assets'
// https setting, with the default for a setting that is missing or not a plain https address.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/ui/RatePopup.h"
#include "game/ui/SettingPopup.h"
#include "platform/device/UrlLauncher.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "tests/game/ui/UiFixture.h"

namespace UiTesting {
namespace {

using LoomkitSample::GamePlay::UI::RatePopup;
using LoomkitSample::GamePlay::UI::SettingPopup;

// The app's id is appended to a prefix ending in "id=", as the first case of the address test
// shows. The same address serves as the expected default and as what the shipped assets give.
constexpr const char* kStorePage = "https://store.example.com/store/apps/details?id=com.orchard.game";

class RatePopupTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The opened addresses are kept in static state that outlives a test, so they are cleared
        // on both sides of each one; otherwise the checks on the whole list would see another
        // test's entries.
        UrlLauncher::Reset();
    }
    void TearDown() override {
        UrlLauncher::Reset();
        UiTest::TearDown();
    }

    /// Home, the settings button, then the settings' rate button.
    RatePopup* OpenFromSettings() {
        // ASSERT macros return void and cannot stand in a helper that returns a pointer. Each step
        // therefore records its failure with EXPECT and gives null, and the callers assert on the
        // result before using it.
        auto* home = Open<HomeMenuBase>(eUIName::HomeMenuBase);
        EXPECT_NE(home, nullptr);
        if (!home) return nullptr;
        Click(home->_settingBtn.get());
        RunSeconds(kClipsDone);
        auto* settings = Open<SettingPopup>(eUIName::SettingPopup);
        EXPECT_NE(settings, nullptr);
        if (!settings) return nullptr;
        Click(settings->_rateButton.get());
        return Open<RatePopup>(eUIName::RatePopup);
    }
    // Finds a star button by its object name, counted from 0: the five-star button is "Star4".
    // Gives null when no name matches.
    static Button* Star(RatePopup* popup, int k) {
        for (Button* b : popup->gameObject()->GetComponentsInChildren<Button>(true))
            if (b->gameObject()->name() == "Star" + std::to_string(k)) return b;
        return nullptr;
    }
    static Button* Named(RatePopup* popup, const std::string& name) {
        for (Button* b : popup->gameObject()->GetComponentsInChildren<Button>(true))
            if (b->gameObject()->name() == name) return b;
        return nullptr;
    }
    /// The pages shown, 1..4.
    static std::vector<int> Pages(RatePopup* popup) {
        std::vector<int> out;
        // Pointers to the popup's own references, in page order, so index 0 is reported as page 1.
        // A page reference that is not set counts as not shown.
        const Ref<GameObject>* pages[] = {&popup->request1, &popup->request2, &popup->request3, &popup->request4};
        for (int i = 0; i < 4; ++i)
            if (*pages[i] && (*pages[i])->activeSelf()) out.push_back(i + 1);
        return out;
    }
    // One entry for each slot of buttonStars, an unset slot reading as false. Comparing with a
    // vector of five thus checks the number of slots too.
    static std::vector<bool> Stars(RatePopup* popup) {
        std::vector<bool> out;
        for (auto& star : popup->buttonStars)
            out.push_back(star && star->activeSelf());
        return out;
    }
    // True only when both marks are there: the stored preference at 1 and the flag in the game
    // data.
    bool Rated() const { return PlayerPrefs::GetInt(RatePopup::kRatedTimeKey, 0) == 1 && data->Rated(); }
};

// The parameter is the star's index from 0 to 4, one less than the number of stars given.
class RatePopupStarsTest : public RatePopupTest, public ::testing::WithParamInterface<int> {};

TEST_P(RatePopupStarsTest, FromTheHomeSettingsTheRatingDecidesBetweenFeedbackAndTheStore) {
    const int star = GetParam();
    Launch();
    RatePopup* popup = OpenFromSettings();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Pages(popup), std::vector<int>{1});
    EXPECT_EQ(Stars(popup), std::vector<bool>(5, false));

    Click(Star(popup, star));
    EXPECT_EQ(Pages(popup), std::vector<int>{2}) << "a star leads to the submit page";
    std::vector<bool> shown(5, false);
    // A star lights itself and those before it: index 2 gives true, true, true, false, false.
    for (int k = 0; k <= star; ++k) shown[size_t(k)] = true;
    EXPECT_EQ(Stars(popup), shown);
    EXPECT_FALSE(Rated());

    Click(Named(popup, "SubmitBtn"));
    EXPECT_TRUE(Rated()) << "marked on submit whatever the rating";
    // Indices 0 to 3 are one to four stars; only index 4 takes the store branch.
    if (star < 4) {
        EXPECT_EQ(Pages(popup), std::vector<int>{3});
        EXPECT_TRUE(UrlLauncher::opened().empty()) << "no store for a low rating";
        Click(Named(popup, "SendBtn"));
        EXPECT_EQ(Pages(popup), std::vector<int>{4});
        // 2.9 s and then 0.2 s more bracket the 3 s wait: still open at 2.9, closed by 3.1.
        RunSeconds(2.9f);
        EXPECT_TRUE(IsOpen(eUIName::RatePopup)) << "the thanks stay for 3 s";
        RunSeconds(0.2f);
        EXPECT_FALSE(IsOpen(eUIName::RatePopup));
        EXPECT_TRUE(UrlLauncher::opened().empty());
    } else {
        EXPECT_FALSE(IsOpen(eUIName::RatePopup));
        // Comparing the whole list checks the address and also that it was opened exactly once.
        EXPECT_EQ(UrlLauncher::opened(), std::vector<std::string>{kStorePage});
        // Closed through the stack: the next opening starts over on the question.
        RatePopup* again = dynamic_cast<RatePopup*>(Canvas()->Push(eUIName::RatePopup));
        // The stack hands back the same popup object, so a fresh question page depends on the
        // popup resetting its state, not on a new object.
        ASSERT_EQ(again, popup);
        EXPECT_EQ(Pages(again), std::vector<int>{1});
        EXPECT_EQ(Stars(again), std::vector<bool>(5, false));
    }
    EXPECT_TRUE(IsOpen(eUIName::SettingPopup)) << "the settings wait beneath";
    Relaunch();
    EXPECT_TRUE(Rated()) << "the marks are saved";
}

// Range leaves out its end, giving 0 to 4; the name adds one, so index 0 runs as "1Stars".
INSTANTIATE_TEST_SUITE_P(OneToFive, RatePopupStarsTest, ::testing::Range(0, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param + 1) + "Stars";
                         });

TEST_F(RatePopupTest, TheThanksCloseAfterThreeSecondsOfGameTime) {
    Launch();
    RatePopup* popup = OpenFromSettings();
    ASSERT_NE(popup, nullptr);
    popup->StarClick(1);
    popup->SubmitRequest2();
    // Set before SendClick so that the whole wait runs at half speed. 5.9 real seconds make 2.95
    // of game time, and the further 0.2 bring it to 3.05, just past the limit.
    Time::SetTimeScale(0.5f);
    popup->SendClick();
    RunSeconds(5.9f);
    EXPECT_TRUE(IsOpen(eUIName::RatePopup)) << "3 scaled seconds are 6 real ones at half speed";
    RunSeconds(0.2f);
    EXPECT_FALSE(IsOpen(eUIName::RatePopup));
    // The scale is global and would slow later tests. The checks above are EXPECTs, which do not
    // leave the test early, so this line is reached even when one fails.
    Time::SetTimeScale(1);
}

TEST_F(RatePopupTest, NoStarSubmitsNothingAndAStarOutsideTheFiveChangesNothing) {
    Launch();
    RatePopup* popup = OpenFromSettings();
    ASSERT_NE(popup, nullptr);
    popup->SubmitRequest2();
    EXPECT_FALSE(Rated()) << "no star, no rating";
    EXPECT_EQ(Pages(popup), std::vector<int>{1});
    EXPECT_TRUE(UrlLauncher::opened().empty());

    // The two indices just outside 0 to 4. The log is cleared on each pass, so the single error
    // counted belongs to that call.
    for (int bad : {-1, 5}) {
        log.Clear();
        popup->StarClick(bad);
        EXPECT_EQ(log.Count(LogLevel::Error, "RatePopup.StarClick"), 1) << bad;
        EXPECT_EQ(Stars(popup), std::vector<bool>(5, false));
        EXPECT_FALSE(popup->HasRating());
    }
    // A lower star after a higher one shows only the stars up to it.
    popup->StarClick(4);
    popup->StarClick(1);
    EXPECT_EQ(Stars(popup), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(popup->rateIndex, 1);
    // Index 4 was chosen first and would have opened the store, so the empty list shows that the
    // last star chosen decides.
    popup->SubmitRequest2();
    EXPECT_TRUE(UrlLauncher::opened().empty()) << "two stars, no store";
}

// Checks the address on its own, without launching the game, by pointing the asset root at a
// temporary folder.
class StoreAddressTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _shipped = Resources::Root();
        // mkdtemp replaces the six X's in place, so the string names the real folder only after
        // the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "orchard-store-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
    }
    void TearDown() override {
        // The root goes back before the folder is deleted, so it never names a folder that is
        // gone. The error code overload keeps a failed clean-up from throwing.
        Resources::SetRoot(_shipped);
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
        EngineTest::TearDown();
    }
    /// Uses a folder holding only the store setting's table with `text` (none when empty) as the assets.
    void UseTable(const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the root changes.
        if (!text.empty()) std::ofstream(_folder / "StoreSettings.json") << text;
        Resources::SetRoot(_folder);
    }
    std::filesystem::path _folder, _shipped;
};

TEST_F(StoreAddressTest, OnlyAPlainHttpsSettingIsUsedElseTheDefaultWithALogLine) {
    struct Case {
        const char* name;
        std::string table;  // empty: no table at all
        std::string address;
        bool logged;
    };
    const std::string fallback = kStorePage;
    const Case cases[] = {
        {"another https host", R"({"StoreLinkPrefix": "https://shop.example.org:8443/store/apps/details?id="})",
         "https://shop.example.org:8443/store/apps/details?id=com.orchard.game", false},
        {"plain http", R"({"StoreLinkPrefix": "http://store.example.com/store/apps/details?id="})", fallback, true},
        {"a script address", R"({"StoreLinkPrefix": "javascript:alert(1)//"})", fallback, true},
        {"a user before the host", R"({"StoreLinkPrefix": "https://store.example.com@evil.example/?id="})", fallback,
         true},
        {"a space in it", R"({"StoreLinkPrefix": "https://store.example.com/a b?id="})", fallback, true},
        {"not a text", R"({"StoreLinkPrefix": 7})", fallback, true},
        {"no setting", R"({"Other": "https://x.example"})", fallback, true},
        {"damaged table", R"({"StoreLinkPrefix": )", fallback, true},
        {"no table", "", fallback, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // UseTable writes nothing for an empty text, so without this the "no table" case would
        // read the damaged table left by the case before it.
        std::filesystem::remove(_folder / "StoreSettings.json");
        UseTable(c.table);
        log.Clear();
        EXPECT_EQ(RatePopup::StoreAddress(), c.address);
        EXPECT_EQ(log.Count(LogLevel::Error) > 0, c.logged);
    }
    // The shipped assets' setting.
    Resources::SetRoot(_shipped);
    log.Clear();
    EXPECT_EQ(RatePopup::StoreAddress(), kStorePage);
    // The shipped setting and the default give the same address, so only the absence of an error
    // shows that the setting itself was used.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace UiTesting
