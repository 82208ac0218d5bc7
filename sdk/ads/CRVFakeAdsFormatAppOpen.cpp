/*
 * Simulates an app-open advertisement with a panel on the screen and raises the load, display,
 * click and revenue events itself. LoadAppOpenAd makes a unit ready, and ShowAppOpenAd shows it at
 * most once until the app next loses focus. CRVFakeAdsDraw::Fails can make either step fail, so
 * callers can exercise their failure paths. The panel's buttons lead back into DismissAd,
 * SimulateClick and SimulateRevenuePaid.
 */
#include "sdk/ads/CRVFakeAdsFormatAppOpen.h"

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "sdk/ads/CRVFakeAdsPanelFormat.h"
#include "sdk/facade/CRVLogger.h"

namespace Corvane {

namespace {
const std::string kTag = "[AppOpen]";
const std::string kDescription = "Đây là quảng cáo App Open giả lập";
const std::string kInfo = "Thông tin quảng cáo giả lập";
const std::string kSimulatedFailure = "Thất bại do mô phỏng";
std::string ClickInfo(const std::string& id) {
    return "AdInfo: " + id;
}
}  // namespace

void CRVFakeAdsFormatAppOpen::Awake() {
    // A component that Adopt refuses stops here without a panel, and since _accepted is not set,
    // OnApplicationFocus and OnDestroy do nothing for it.
    if (!Adopt(this)) return;
    _accepted = true;
    _hasShownOnStartOrResume = false;
    BuildPanel();
    _adCanvas->SetActive(false);
}

void CRVFakeAdsFormatAppOpen::LoadAppOpenAd(const std::string& id) {
    if (id.empty()) {
        CRVLogger::SimulatorLogError(kTag + " - AdUnitId không hợp lệ: Không thể load!");
        // A caller waiting for the load hears that it failed.
        OnAdLoadFailedEvent.Invoke(id, "AdUnitId không hợp lệ");
        return;
    }
    // An empty id has returned by now, leaving the previous unit and its readiness as they were.
    // From here the new id replaces the old one even if the simulated load then fails.
    _adUnitId = id;
    if (CRVFakeAdsDraw::Fails()) {
        _isAdReady = false;
        CRVLogger::SimulatorLogError(kTag + " - Load thất bại: " + id + " - Lỗi: " + kSimulatedFailure);
        OnAdLoadFailedEvent.Invoke(id, kSimulatedFailure);
        return;
    }
    // Set before the event is raised, so a listener that shows the advertisement straight from its
    // loaded callback finds it ready.
    _isAdReady = true;
    CRVLogger::SimulatorLog(kTag + " - Load thành công: " + id);
    OnAdLoadedEvent.Invoke(id, kInfo);
}

void CRVFakeAdsFormatAppOpen::ShowAppOpenAd(const std::string& id) {
    if (!IsAppOpenAdReady(id)) {
        CRVLogger::SimulatorLogError(kTag + " - Chưa sẵn sàng: " + id + " - Không thể hiển thị!");
        return;
    }
    // This refusal only logs: no display or failure event is raised, and the advertisement stays
    // ready for a show after the next loss of focus.
    if (_hasShownOnStartOrResume) {
        CRVLogger::SimulatorLog(kTag + " - Đã hiển thị trước đó: " + id +
                                " - Không hiển thị lại trong lần mở/resume này");
        return;
    }
    if (CRVFakeAdsDraw::Fails()) {
        // A failed display uses up the advertisement, so it must be loaded again.
        // _hasShownOnStartOrResume stays false, so the next show is still allowed without a trip
        // to the background.
        _isAdReady = false;
        CRVLogger::SimulatorLogError(kTag + " - Hiển thị thất bại: " + id + " - Lỗi: " + kSimulatedFailure);
        OnAdDisplayFailedEvent.Invoke(id, kSimulatedFailure, kInfo);
        return;
    }
    if (!_adCanvas) BuildPanel();  // the canvas it lay on went with a scene
    // Written at each show because the panel is reused: after unit A, a show of unit B must not
    // carry A's id.
    _adText->SetText(kDescription + "\nAdUnitId: " + id);
    _adCanvas->SetActive(true);
    _hasShownOnStartOrResume = true;
    CRVLogger::SimulatorLog(kTag + " - Đang hiển thị: " + id);
    OnAdDisplayedEvent.Invoke(id, kInfo);
}

void CRVFakeAdsFormatAppOpen::DismissAd() {
    // The panel may already have gone with its scene; the hidden event is raised even so.
    if (_adCanvas) _adCanvas->SetActive(false);
    CRVLogger::SimulatorLog(kTag + " - Đóng quảng cáo: " + _adUnitId);
    OnAdHiddenEvent.Invoke(_adUnitId, kInfo);
    _isAdReady = false;
}

void CRVFakeAdsFormatAppOpen::SimulateClick() {
    // Only an advertisement on the screen can be clicked.
    if (!IsShowing()) {
        CRVLogger::SimulatorLogWarning(kTag + " - Chưa hiển thị: Không thể click!");
        return;
    }
    OnAdClickedEvent.Invoke(_adUnitId, ClickInfo(_adUnitId));
}

void CRVFakeAdsFormatAppOpen::SimulateRevenuePaid() {
    // Revenue is paid only for an advertisement on the screen.
    if (!IsShowing()) {
        CRVLogger::SimulatorLogWarning(kTag + " - Chưa hiển thị: Không thể ghi nhận doanh thu!");
        return;
    }
    OnAdRevenuePaidEvent.Invoke(_adUnitId, ClickInfo(_adUnitId) + ", Revenue: 0.01");
}

// Only losing focus re-arms the display. Show, leave, return, show gives two displays, while show,
// show without leaving gives one.
void CRVFakeAdsFormatAppOpen::OnApplicationFocus(bool focused) {
    if (!_accepted || focused) return;
    _hasShownOnStartOrResume = false;
    CRVLogger::SimulatorLog(kTag + " - Ứng dụng vào background: Reset trạng thái hiển thị");
}

void CRVFakeAdsFormatAppOpen::OnDestroy() {
    if (!_accepted) return;
    if (_isAdReady) {
        CRVLogger::SimulatorLog(kTag + " - Hủy quảng cáo: " + _adUnitId);
        _isAdReady = false;
    }
    // Destroyed by hand because the panel does not lie under this component and would otherwise
    // stay behind. Clearing the handle afterwards makes later checks of _adCanvas see no panel.
    if (_adCanvas) Object::Destroy(_adCanvas.get());
    _adCanvas = Ref<GameObject>();
}

// Called from Awake, and again from ShowAppOpenAd when the panel is gone, so it must set every
// handle afresh. It leaves the panel's visibility to the caller: Awake hides it, ShowAppOpenAd
// activates it.
void CRVFakeAdsFormatAppOpen::BuildPanel() {
    const CRVFakeAdsPanelFormat::WhitePanel built =
        CRVFakeAdsPanelFormat::BuildWhitePanel(kTag, "FakeAppOpenCanvas", "FakeAppOpen_", kDescription, 200);
    RectTransform* panel = built.panel;
    RectTransform* container = built.container;
    // _adCanvas holds the panel's own object, so SetActive and Destroy through it act on the
    // panel.
    _adCanvas = panel->gameObject();
    _adRect = panel;
    _adText = built.description;

    // The panel may outlive the component: the buttons hold it weakly.
    Ref<CRVFakeAdsFormatAppOpen> self(this);
    _closeButton =
        CRVFakeAdsUi::CreateCloseButton(panel, 40, {-10, -10}, Color(1, 0, 0, 1), Color::white(), 18, [self] {
            if (self) self->DismissAd();
        });
    _clickButton = CRVFakeAdsUi::CreateButton(
        kTag, "Click",
        [self] {
            if (self) self->SimulateClick();
        },
        container, {80, 40}, 14);
    _revenueButton = CRVFakeAdsUi::CreateButton(
        kTag, "Revenue",
        [self] {
            if (self) self->SimulateRevenuePaid();
        },
        container, {80, 40}, 14);
    CRVLogger::SimulatorLog(kTag + " - Khởi tạo UI: Đã tạo giao diện với các nút");
}

}  // namespace Corvane
