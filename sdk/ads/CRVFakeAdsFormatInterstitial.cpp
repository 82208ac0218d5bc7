/*
 * Configures the shared full-screen panel for this format: a 200-unit button row, no reward
 * button, and the log line written after building.
 */
#include "sdk/ads/CRVFakeAdsFormatInterstitial.h"

namespace Corvane {

CRVFakeAdsFormatInterstitial::CRVFakeAdsFormatInterstitial()
    : CRVFakeAdsFullscreenFormat({"[Interstitial]", "FakeInterstitialCanvas", "FakeInterstitial_",
                                  "Đây là quảng cáo Interstitial giả lập", 200, false,
                                  "[Interstitial] - Khởi tạo UI: Đã tạo giao diện với các nút"}) {}

}  // namespace Corvane
