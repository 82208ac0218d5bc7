/*
 * Supplies the full-screen part of the panel state machine: the readiness query, the random show
 * failure and the panel with its buttons. The base Show calls ShowFails before BuildPanel, so a
 * failed draw builds nothing. Button presses go back into Hide or raise their events directly.
 */
#include "sdk/ads/CRVFakeAdsFullscreenFormat.h"

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "sdk/facade/CRVLogger.h"

namespace Corvane {

namespace {
const std::string kSimulatedFailure = "Lỗi: Thất bại do mô phỏng";
}

// A mismatched id gets a warning and false even when another id is loaded. The answer does not
// depend on whether the panel is already on the screen.
bool CRVFakeAdsFullscreenFormat::IsReady(const std::string& id) {
    if (id != _adUnitId) {
        CRVLogger::SimulatorLogWarning(_look.tag + " - AdUnitId không khớp: " + id);
        return false;
    }
    CRVLogger::SimulatorLog(_look.tag + " - Kiểm tra trạng thái: " + id +
                            " - Sẵn sàng: " + (_isLoaded ? "True" : "False"));
    return _isLoaded;
}

// Consumes one draw per call: with 0.5 and 0.1 queued, a first load succeeds and the show after it
// fails. The loaded flag is untouched, so the show can be tried again without a new load.
bool CRVFakeAdsFullscreenFormat::ShowFails(const std::string& id) {
    if (!CRVFakeAdsDraw::Fails()) return false;
    CRVLogger::SimulatorLogError(_look.tag + " - Hiển thị thất bại: " + id + " - " + kSimulatedFailure);
    OnAdDisplayFailedEvent.Invoke(id, kSimulatedFailure, Info(id));
    return true;
}

void CRVFakeAdsFullscreenFormat::BuildPanel(const std::string& id) {
    const std::string& tag = _look.tag;
    const WhitePanel built = BuildWhitePanel(tag, _look.canvasName, _look.objectPrefix + id,
                                             _look.description, _look.containerWidth);
    RectTransform* panel = built.panel;
    RectTransform* container = built.container;
    // Both base fields must be set here, since Show activates _panelObject as soon as this
    // returns.
    _panelObject = panel->gameObject();
    _panelRect = panel;

    // The buttons read the remembered id when pressed, so they follow a later load of another id; they
    // hold the component weakly, as the panel may outlive it.
    Ref<CRVFakeAdsFullscreenFormat> self(this);
    _closeButton =
        CRVFakeAdsUi::CreateCloseButton(panel, 40, {-10, -10}, Color(1, 0, 0, 1), Color::white(), 18, [self] {
            if (self) self->Hide(self->_adUnitId);
        });
    _clickButton = CRVFakeAdsUi::CreateButton(
        tag, "Click",
        [self] {
            if (self) self->OnAdClickedEvent.Invoke(self->_adUnitId, self->Info(self->_adUnitId));
        },
        container, {80, 40}, 14);
    _revenueButton = CRVFakeAdsUi::CreateButton(
        tag, "Revenue",
        [self] {
            if (self)
                self->OnAdRevenuePaidEvent.Invoke(self->_adUnitId,
                                                  self->Info(self->_adUnitId) + ", Revenue: 0.01");
        },
        container, {80, 40}, 14);
    if (_look.withReward)
        _rewardButton = CRVFakeAdsUi::CreateButton(
            tag, "Reward",
            [self] {
                if (self) self->RaiseReward(self->_adUnitId);
            },
            container, {80, 40}, 14);
    CRVLogger::SimulatorLog(_look.builtLine);
}

}  // namespace Corvane
