#include "sdk/ads/CRVFakeAdsFullscreenFormat.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "sdk/facade/CRVLogger.h"

namespace Corvane {

namespace {
const std::string kSimulatedFailure = "Lỗi: Thất bại do mô phỏng";
}

void CRVFakeAdsFullscreenFormat::Load(const std::string& id) {
    const std::string& tag = _look.tag;
    if (id.empty()) {
        CRVLogger::SimulatorLogError(tag + " - AdUnitId không hợp lệ: Không thể load!");
        OnAdLoadFailedEvent.Invoke(id, "Lỗi: AdUnitId không hợp lệ");
        return;
    }
    if (_isLoaded && id == _adUnitId) {
        CRVLogger::SimulatorLog(tag + " - Đã load trước đó: " + id);
        OnAdLoadedEvent.Invoke(id, Info(id));
        return;
    }
    _adUnitId = id;
    if (CRVFakeAdsDraw::Fails()) {
        _isLoaded = false;
        CRVLogger::SimulatorLogError(tag + " - Load thất bại: " + id + " - " + kSimulatedFailure);
        OnAdLoadFailedEvent.Invoke(id, kSimulatedFailure);
        return;
    }
    _isLoaded = true;
    CRVLogger::SimulatorLog(tag + " - Load thành công: " + id);
    OnAdLoadedEvent.Invoke(id, Info(id));
}

bool CRVFakeAdsFullscreenFormat::IsReady(const std::string& id) {
    if (id != _adUnitId) {
        CRVLogger::SimulatorLogWarning(_look.tag + " - AdUnitId không khớp: " + id);
        return false;
    }
    CRVLogger::SimulatorLog(_look.tag + " - Kiểm tra trạng thái: " + id +
                            " - Sẵn sàng: " + (_isLoaded ? "True" : "False"));
    return _isLoaded;
}

void CRVFakeAdsFullscreenFormat::Show(const std::string& id) {
    const std::string& tag = _look.tag;
    if (!_isLoaded || id != _adUnitId) {
        CRVLogger::SimulatorLogError(tag + " - Chưa load hoặc AdUnitId không khớp: " + id +
                                     " - Không thể hiển thị!");
        return;
    }
    if (_isShown) {
        CRVLogger::SimulatorLog(tag + " - Đã hiển thị trước đó: " + id);
        return;
    }
    if (CRVFakeAdsDraw::Fails()) {
        CRVLogger::SimulatorLogError(tag + " - Hiển thị thất bại: " + id + " - " + kSimulatedFailure);
        OnAdDisplayFailedEvent.Invoke(id, kSimulatedFailure, Info(id));
        return;
    }
    if (!_panelObject) BuildPanel(id);
    _panelObject->SetActive(true);
    _isShown = true;
    CRVLogger::SimulatorLog(tag + " - Đang hiển thị: " + id);
    OnAdDisplayedEvent.Invoke(id, Info(id));
}

void CRVFakeAdsFullscreenFormat::Hide(const std::string& id) {
    if (!_isShown || id != _adUnitId) {
        CRVLogger::SimulatorLogWarning(_look.tag + " - Chưa hiển thị hoặc AdUnitId không khớp: " + id);
        return;
    }
    if (!_panelObject) return;
    _panelObject->SetActive(false);
    _isShown = false;
    CRVLogger::SimulatorLog(_look.tag + " - Đã ẩn: " + id);
    OnAdHiddenEvent.Invoke(id, Info(id));
}

void CRVFakeAdsFullscreenFormat::DestroyAd(const std::string& id) {
    if (id != _adUnitId) {
        CRVLogger::SimulatorLogWarning(_look.tag + " - AdUnitId không khớp: " + id);
        return;
    }
    // Hidden is raised only for an advertisement that was on the screen: one never shown was never hidden.
    const bool wasShown = _isShown;
    if (_panelObject) Object::Destroy(_panelObject.get());
    _panelObject = Ref<GameObject>();
    _panelRect = Ref<RectTransform>();
    _isLoaded = false;
    _isShown = false;
    _adUnitId.clear();
    CRVLogger::SimulatorLog(_look.tag + " - Đã hủy: " + id);
    if (wasShown) OnAdHiddenEvent.Invoke(id, Info(id));
}

void CRVFakeAdsFullscreenFormat::OnDestroy() {
    if (!_isLoaded || !_panelObject) return;
    CRVLogger::SimulatorLog(_look.tag + " - Hủy bởi component: " + _adUnitId);
    OnAdHiddenEvent.Invoke(_adUnitId, Info(_adUnitId));
}

void CRVFakeAdsFullscreenFormat::BuildPanel(const std::string& id) {
    const std::string& tag = _look.tag;
    Canvas* canvas = CRVFakeAdsUi::FindOrCreateCanvas(tag, _look.canvasName);
    RectTransform* panel = CRVFakeAdsUi::MakeRect(_look.objectPrefix + id, canvas->transform(), {0, 0},
                                                  {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel->gameObject()->AddComponent<Image>()->SetColor(Color(1, 1, 1, 1));
    _panelObject = panel->gameObject();
    _panelRect = panel;

    RectTransform* description = CRVFakeAdsUi::MakeRect("DescriptionText", panel, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                        {0.5f, 0.5f}, {300, 50}, {0, 50});
    auto* text = description->gameObject()->AddComponent<Text>();
    text->SetText(_look.description);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetFontSize(24);
    text->SetColor(Color(0, 0, 0, 0.5f));

    RectTransform* container = CRVFakeAdsUi::MakeRect("ButtonContainer", panel, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                      {0.5f, 0.5f}, {_look.containerWidth, 50}, {0, 0});
    auto* layout = container->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->SetPadding(RectOffset{5, 5, 5, 5});
    layout->SetSpacing(10);
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(true);
    layout->SetChildForceExpandHeight(true);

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
