// The store link of the remote configuration is checked before it is opened.
#include <ostream>
#include <string>
#include <vector>

#include "platform/device/UrlLauncher.h"
#include "services/version/NewVersionUpdatePopup.h"
#include "tests/support/EngineTest.h"

namespace {

using Loomkit::APIs::Scripts::NewVersionUpdatePopup;

// `name` labels the test, `link` is passed on unchanged, and `allowed` is the answer expected from
// both the check and the opening.
struct LinkCase {
    std::string name, link;
    bool allowed;
};
std::ostream& operator<<(std::ostream& out, const LinkCase& c) {
    return out << c.name;
}

class StoreLinkTest : public EngineTest, public ::testing::WithParamInterface<LinkCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Each case expects either exactly one opened link or none, so links left by an earlier
        // case must go.
        UrlLauncher::Reset();
    }
    void TearDown() override {
        UrlLauncher::Reset();
        EngineTest::TearDown();
    }
};

TEST_P(StoreLinkTest, OnlyHttpsWithAHostOrTheStoreSchemeIsOpened) {
    const LinkCase& c = GetParam();
    EXPECT_EQ(NewVersionUpdatePopup::IsStoreLinkAllowed(c.link), c.allowed);
    // Opening has to agree with the check. The counts below cover both calls together, so the
    // check itself may neither open a link nor log an error.
    EXPECT_EQ(NewVersionUpdatePopup::OpenStoreLink(c.link), c.allowed);
    if (c.allowed) {
        EXPECT_EQ(UrlLauncher::opened(), std::vector<std::string>{c.link});
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    } else {
        EXPECT_TRUE(UrlLauncher::opened().empty());
        // The text stops at the opening quote, so it fits whatever link was refused.
        EXPECT_EQ(log.Count(LogLevel::Error, "NewVersionUpdatePopup: refused to open the store link '"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Links, StoreLinkTest,
    ::testing::Values(
        LinkCase{"StorePage", "https://play.google.com/store/apps/details?id=com.orchard.game", true},
        LinkCase{"HostOnly", "https://example.com", true},
        LinkCase{"HostWithPort", "https://example.com:8443/app", true},
        LinkCase{"HostWithQuery", "https://example.com?id=1", true},
        LinkCase{"MarketScheme", "market://details?id=com.orchard.game", true}, LinkCase{"Empty", "", false},
        LinkCase{"PlainHttp", "http://play.google.com/store/apps/details?id=com.orchard.game", false},
        LinkCase{"NoHost", "https://", false}, LinkCase{"NoHostButAPath", "https:///store", false},
        LinkCase{"UserInfoBeforeTheHost", "https://play.google.com@evil.example/x", false},
        LinkCase{"ABadPort", "https://example.com:http/", false},
        LinkCase{"ASpace", "https://example.com/a b", false},
        LinkCase{"AControlCharacter", "https://example.com/\n", false},
        LinkCase{"UpperCaseScheme", "HTTPS://example.com", false},
        LinkCase{"AFile", "file:///etc/passwd", false}, LinkCase{"Script", "javascript:alert(1)", false},
        LinkCase{"AnIntent", "intent://details?id=com.orchard.game#Intent;end", false},
        LinkCase{"MarketSearch", "market://search?q=orchard", false},
        LinkCase{"MarketWithoutAnId", "market://details?id=", false},
        LinkCase{"MarketOneName", "market://details?id=orchard", false},
        LinkCase{"MarketNameStartingWithADigit", "market://details?id=com.1orchard", false},
        LinkCase{"MarketEmptyName", "market://details?id=com..orchard", false},
        LinkCase{"MarketMoreParameters", "market://details?id=com.orchard.game&url=http://x", false}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

}  // namespace
