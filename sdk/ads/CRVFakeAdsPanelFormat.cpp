/*
 * Runs the load, show, hide and destroy cycle for one ad unit id, raising events within the call
 * itself. Load records the id and decides by draw whether it counts as loaded; Show requires both,
 * asks the format whether to fail, and builds the panel if there is none. Hide keeps the panel for
 * reuse, whereas DestroyAd drops it and clears the id and flags. These four methods update the
 * flags before raising the matching event, so listeners see the new state.
 */
#include "sdk/ads/CRVFakeAdsPanelFormat.h"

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

void CRVFakeAdsPanelFormat::Load(const std::string& id) {
    const std::string& tag = _tag;
    // An empty id is rejected before any state changes, so an advertisement loaded earlier stays
    // usable.
    if (id.empty()) {
        CRVLogger::SimulatorLogError(tag + " - AdUnitId không hợp lệ: Không thể load!");
        OnAdLoadFailedEvent.Invoke(id, "Lỗi: AdUnitId không hợp lệ");
        return;
    }
    // Loading the loaded id again raises the loaded event without a draw, so it cannot fail at
    // random.
    if (_isLoaded && id == _adUnitId) {
        CRVLogger::SimulatorLog(tag + " - Đã load trước đó: " + id);
        OnAdLoadedEvent.Invoke(id, Info(id));
        return;
    }
    // The id is taken before the draw, so after a failed load adUnitId() already gives the new id
    // while isLoaded() is false.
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

void CRVFakeAdsPanelFormat::Show(const std::string& id) {
    const std::string& tag = _tag;
    if (!_isLoaded || id != _adUnitId) {
        CRVLogger::SimulatorLogError(tag + " - Chưa load hoặc AdUnitId không khớp: " + id +
                                     " - Không thể hiển thị!");
        return;
    }
    if (_isShown) {
        CRVLogger::SimulatorLog(tag + " - Đã hiển thị trước đó: " + id);
        return;
    }
    // Checked before building and activating, so a failed show leaves the panel and _isShown as
    // they were. The override has already reported the failure.
    if (ShowFails(id)) return;
    if (!_panelObject) BuildPanel(id);
    _panelObject->SetActive(true);
    _isShown = true;
    CRVLogger::SimulatorLog(tag + " - Đang hiển thị: " + id);
    ShownEvent().Invoke(id, Info(id));
}

// Leaves _isLoaded set, so one successful load serves repeated shows.
void CRVFakeAdsPanelFormat::Hide(const std::string& id) {
    if (!_isShown || id != _adUnitId) {
        CRVLogger::SimulatorLogWarning(_tag + " - Chưa hiển thị hoặc AdUnitId không khớp: " + id);
        return;
    }
    if (!_panelObject) return;
    _panelObject->SetActive(false);
    _isShown = false;
    CRVLogger::SimulatorLog(_tag + " - Đã ẩn: " + id);
    GoneEvent().Invoke(id, Info(id));
}

void CRVFakeAdsPanelFormat::DestroyAd(const std::string& id) {
    if (id != _adUnitId) {
        CRVLogger::SimulatorLogWarning(_tag + " - AdUnitId không khớp: " + id);
        return;
    }
    // The leaving event is raised only for an advertisement that was on the screen: one never shown never
    // left it.
    const bool wasShown = _isShown;
    if (_panelObject) Object::Destroy(_panelObject.get());
    // Both refs are reset so that the next Show finds no panel and builds a new one.
    _panelObject = Ref<GameObject>();
    _panelRect = Ref<RectTransform>();
    _isLoaded = false;
    _isShown = false;
    _adUnitId.clear();
    CRVLogger::SimulatorLog(_tag + " - Đã hủy: " + id);
    if (wasShown) GoneEvent().Invoke(id, Info(id));
}

void CRVFakeAdsPanelFormat::OnDestroy() {
    if (!_isLoaded || !_panelObject) return;
    CRVLogger::SimulatorLog(_tag + " - Hủy bởi component: " + _adUnitId);
    GoneEvent().Invoke(_adUnitId, Info(_adUnitId));
}

// Stores nothing itself: the caller must keep whichever of the returned pointers it needs later.
CRVFakeAdsPanelFormat::WhitePanel CRVFakeAdsPanelFormat::BuildWhitePanel(const std::string& tag,
                                                                         const std::string& canvasName,
                                                                         const std::string& objectName,
                                                                         const std::string& description,
                                                                         float containerWidth) {
    Canvas* canvas = CRVFakeAdsUi::FindOrCreateCanvas(tag, canvasName);
    // Anchors at opposite corners with a zero size make the panel cover its parent at any
    // resolution.
    RectTransform* panel =
        CRVFakeAdsUi::MakeRect(objectName, canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel->gameObject()->AddComponent<Image>()->SetColor(Color(1, 1, 1, 1));

    // Centred 50 units up and 50 high, the text spans 25 to 75 above the middle, just clear of the
    // button row, which spans -25 to 25.
    RectTransform* descriptionRect = CRVFakeAdsUi::MakeRect("DescriptionText", panel, {0.5f, 0.5f},
                                                            {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 50}, {0, 50});
    auto* text = descriptionRect->gameObject()->AddComponent<Text>();
    text->SetText(description);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetFontSize(24);
    text->SetColor(Color(0, 0, 0, 0.5f));

    RectTransform* container = CRVFakeAdsUi::MakeRect("ButtonContainer", panel, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                      {0.5f, 0.5f}, {containerWidth, 50}, {0, 0});
    auto* layout = container->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->SetPadding(RectOffset{5, 5, 5, 5});
    layout->SetSpacing(10);
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    // The layout sizes the buttons itself, in equal shares. A width of 200 less 10 padding and one
    // 10 gap gives two buttons 90 each; 300 less 10 and two gaps gives three buttons 90 each.
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(true);
    layout->SetChildForceExpandHeight(true);
    return {panel, text, container};
}

}  // namespace Corvane
