// Banners and medium rectangles: placed at their position with the create line naming the position and the
// colour (applied to a banner, only logged for an MREC), shown, hidden and destroyed through the simulator,
// and never loaded again after a failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/ads/CRVAdsFormatBannerManager.h"
#include "sdk/ads/CRVAdsFormatMRecManager.h"
#include "tests/sdk/ads/AdsEventSpy.h"
#include "tests/sdk/ads/AdsTestFixture.h"

namespace {

using namespace adstest;
using Corvane::CRVAdsFormatBannerManager;
using Corvane::CRVAdsFormatMRecManager;
using Corvane::CRVBannerPosition;
using Corvane::CRVMRecPosition;

// One placement with the texts its create line must contain. The same cases drive the banner and
// the MREC test, so the position is a plain number that each test casts to its own enum; the two
// enums must therefore number these positions alike.
struct PlacementCase {
    const char* name;
    int position;
    Color colour;
    const char* positionName;
    const char* colourText;
};

// Lets GoogleTest name a case in its output instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& out, const PlacementCase& c) {
    return out << c.name;
}

// Holds both ends of the valid range, 0 and 8, and two positions between. The half-red case gives
// each channel its own value, so a swapped channel would change the text; the others cover the
// limits 0 and 1.
const PlacementCase kPlacements[] = {
    {"TopLeftBlack", 0, Color(0, 0, 0, 1), "TopLeft", "RGBA(0.000, 0.000, 0.000, 1.000)"},
    {"CenteredClear", 3, Color(0, 0, 0, 0), "Centered", "RGBA(0.000, 0.000, 0.000, 0.000)"},
    {"BottomCenterHalfRed", 7, Color(1, 0.5f, 0.25f, 0.75f), "BottomCenter",
     "RGBA(1.000, 0.500, 0.250, 0.750)"},
    {"BottomRightWhite", 8, Color(1, 1, 1, 1), "BottomRight", "RGBA(1.000, 1.000, 1.000, 1.000)"},
};

class CRVAdsPlacementTest : public AdsTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(CRVAdsPlacementTest, ABannerIsPlacedAndColouredAndTheLineNamesBoth) {
    CRVAdsFormatBannerManager::SharedInstance()->CreateBanner("banner-unit", GetParam().colour,
                                                              CRVBannerPosition(GetParam().position));
    ASSERT_EQ(CountOf("CreateBanner", "banner-unit"), 1);
    // The colour goes to the SDK in a call of its own, apart from the create.
    EXPECT_EQ(CountOf("SetBannerBackgroundColor", "banner-unit"), 1);
    EXPECT_TRUE(
        HasLine(LogLevel::Info, std::string("[Banner] - Tạo thành công - AdUnitId: banner-unit, Vị trí: ") +
                                    GetParam().positionName + ", Màu nền: " + GetParam().colourText));
}

TEST_P(CRVAdsPlacementTest, AnMRecIsPlacedAndItsColourOnlyLogged) {
    CRVAdsFormatMRecManager::SharedInstance()->CreateMRec("mrec-unit", GetParam().colour,
                                                          CRVMRecPosition(GetParam().position));
    ASSERT_EQ(CountOf("CreateMRec", "mrec-unit"), 1);
    // Counted without a unit, so a colour call for any unit would be found.
    EXPECT_EQ(CountOf("SetBannerBackgroundColor"), 0);
    EXPECT_TRUE(
        HasLine(LogLevel::Info, std::string("[MRec] - Tạo thành công - AdUnitId: mrec-unit, Vị trí: ") +
                                    GetParam().positionName + ", Màu nền: " + GetParam().colourText));
}

INSTANTIATE_TEST_SUITE_P(Placements, CRVAdsPlacementTest, ::testing::ValuesIn(kPlacements),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) {
                             return std::string(info.param.name);
                         });

class CRVAdsViewFormatsTest : public AdsTest {};

// 9 and -1 are the first values past either end of 0 to 8. Each format has its own fallback, and
// the advertisement is still created there.
TEST_F(CRVAdsViewFormatsTest, APositionOutsideTheNineFallsBackWithAWarning) {
    CRVAdsFormatBannerManager::SharedInstance()->CreateBanner("banner-unit", Color::black(),
                                                              CRVBannerPosition(9));
    CRVAdsFormatMRecManager::SharedInstance()->CreateMRec("mrec-unit", Color::black(), CRVMRecPosition(-1));
    EXPECT_TRUE(HasLine(LogLevel::Warning, "[Banner] - Vị trí không hợp lệ: 9, dùng BottomCenter"));
    EXPECT_TRUE(HasLine(LogLevel::Warning, "[MRec] - Vị trí không hợp lệ: -1, dùng Centered"));
    // The trailing comma ends the position's name, so a longer name beginning the same way would
    // not match.
    EXPECT_TRUE(log.Contains("AdUnitId: banner-unit, Vị trí: BottomCenter,"));
    EXPECT_TRUE(log.Contains("AdUnitId: mrec-unit, Vị trí: Centered,"));
}

TEST_F(CRVAdsViewFormatsTest, ShowHideAndDestroyReachTheSimulatorWithTheirLines) {
    auto banner = CRVAdsFormatBannerManager::SharedInstance();
    auto mrec = CRVAdsFormatMRecManager::SharedInstance();
    banner->CreateBanner("b", Color::black(), CRVBannerPosition::BottomCenter);
    mrec->CreateMRec("m", Color::black(), CRVMRecPosition::Centered);
    banner->ShowBanner("b");
    banner->HideBanner("b");
    banner->DestroyBanner("b");
    mrec->ShowMRec("m");
    mrec->HideMRec("m");
    mrec->DestroyMRec("m");
    for (const char* op : {"ShowBanner", "HideBanner", "DestroyBanner"})
        EXPECT_EQ(CountOf(op, "b"), 1) << op;
    for (const char* op : {"ShowMRec", "HideMRec", "DestroyMRec"})
        EXPECT_EQ(CountOf(op, "m"), 1) << op;
    const std::vector<std::string> expected = {"[Banner] - Đang hiển thị: b", "[Banner] - Đã ẩn: b",
                                               "[Banner] - Đã hủy: b",        "[MRec] - Đang hiển thị: m",
                                               "[MRec] - Đã ẩn: m",           "[MRec] - Đã hủy: m"};
    for (const std::string& line : expected)
        EXPECT_TRUE(HasLine(LogLevel::Info, line)) << line;
}

TEST_F(CRVAdsViewFormatsTest, FailedBannersAndMRecsAreNeverLoadedAgain) {
    // Set before the creates, because creating a view starts its load; no separate load call is
    // made here.
    MediationSdk::SetUnitScript("b", NoFill(0.5));
    MediationSdk::SetUnitScript("m", NoFill(0.5));
    EventSpy spy;
    spy.Listen(Delegate(), &Corvane::CRVDelegate::onBannerAdLoadFailedEvent);
    spy.Listen(Delegate(), &Corvane::CRVDelegate::onMRecAdLoadFailedEvent);
    CRVAdsFormatBannerManager::SharedInstance()->CreateBanner("b", Color::black(),
                                                              CRVBannerPosition::BottomCenter);
    CRVAdsFormatMRecManager::SharedInstance()->CreateMRec("m", Color::black(), CRVMRecPosition::Centered);
    // Taken after both creates, so a later call of whatever kind raises the total.
    size_t callsAfterCreate = MediationSdk::Calls().size();
    // Longer than the whole back-off of the full-screen formats, 2 + 4 + 8 + 16 + 32 = 62 seconds,
    // so a chain started by mistake would have shown itself.
    RunSeconds(70);
    // A lower bound: the test doesn't pin how often a unit reports its failure.
    EXPECT_GE(spy.units.size(), 2u) << "both failures were reported";
    EXPECT_EQ(MediationSdk::Calls().size(), callsAfterCreate)
        << "nothing asked of the SDK after the failures";
    // These words stand in the full-screen formats' retry warnings.
    EXPECT_EQ(log.Count(LogLevel::Warning, "thử lại"), 0);
}

}  // namespace
