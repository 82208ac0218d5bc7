/*
 * Configures the shared full-screen panel with a 300-unit button row and the reward flag set, so
 * BuildPanel adds a third button.
 */
#include "sdk/ads/CRVFakeAdsFormatRewarded.h"

namespace Corvane {

CRVFakeAdsFormatRewarded::CRVFakeAdsFormatRewarded()
    : CRVFakeAdsFullscreenFormat({"[Rewarded]", "FakeRewardedCanvas", "FakeRewarded_",
                                  "Đây là quảng cáo Rewarded giả lập", 300, true,
                                  "[Rewarded] - Khởi tạo UI: Đã tạo giao diện với các nút và mô tả"}) {}

}  // namespace Corvane
