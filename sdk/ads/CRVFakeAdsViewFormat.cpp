/*
 * Builds the small panel formats: a coloured rectangle fixed to one anchor point, with a close
 * button and a row of four simulation buttons. The base Show calls BuildPanel when no panel
 * exists. Each simulation button then runs one of the Simulate methods, so its press passes the
 * same on-screen check, while the close button calls the base Hide with the id remembered at that
 * moment.
 */
#include "sdk/ads/CRVFakeAdsViewFormat.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIObject.h"
#include "sdk/facade/CRVLogger.h"

namespace Corvane {

// Common path of the four simulations: while the panel is not shown it logs the refusal and raises
// nothing. It changes no state, so expand and collapse only raise their events and leave the
// panel's size alone.
void CRVFakeAdsViewFormat::Simulate(CRVFakeAdEvent& event, const char* done, const char* refusal) {
    if (!_isShown) {
        CRVLogger::SimulatorLogWarning(_look.tag + " - " + refusal);
        return;
    }
    CRVLogger::SimulatorLog(_look.tag + " - " + done + _adUnitId);
    event.Invoke(_adUnitId, Info(_adUnitId));
}

void CRVFakeAdsViewFormat::SimulateClick() {
    Simulate(OnAdClickedEvent, "Đã click: ", "Chưa hiển thị: Không thể click!");
}
void CRVFakeAdsViewFormat::SimulateRevenuePaid() {
    Simulate(OnAdRevenuePaidEvent, "Đã nhận doanh thu: ", "Chưa hiển thị: Không thể ghi nhận doanh thu!");
}
void CRVFakeAdsViewFormat::SimulateExpand() {
    Simulate(OnAdExpandedEvent, "Đã mở rộng: ", "Chưa hiển thị: Không thể mở rộng!");
}
void CRVFakeAdsViewFormat::SimulateCollapse() {
    Simulate(OnAdCollapsedEvent, "Đã thu gọn: ", "Chưa hiển thị: Không thể thu gọn!");
}

void CRVFakeAdsViewFormat::BuildPanel(const std::string& id) {
    const std::string& tag = _look.tag;
    Canvas* canvas = CRVFakeAdsUi::FindOrCreateCanvas(tag, _look.canvasName);
    // One point serves as both anchors and the pivot, so size is the real size and position an
    // offset from that point. The banner's {0.5, 0} with {0, 30} puts its 50-high strip between 30
    // and 80 units above the bottom.
    RectTransform* panel = CRVFakeAdsUi::MakeRect(_look.objectPrefix + id, canvas->transform(), _look.anchor,
                                                  _look.anchor, _look.anchor, _look.size, _look.position);
    panel->gameObject()->AddComponent<Image>()->SetColor(Color(1, 235.0f / 255, 4.0f / 255, 1));
    _panelObject = panel->gameObject();
    _panelRect = panel;

    RectTransform* container = UIObject::CreateRect("ButtonContainer", panel);
    UIObject::Stretch(container);
    // The right inset of 35 keeps the row clear of the 30-unit close button. On the 320 by 50
    // banner this leaves a row of 280 by 30.
    container->SetOffsetMin({5, 10});
    container->SetOffsetMax({-35, -10});
    auto* layout = container->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->SetPadding(RectOffset{});
    layout->SetSpacing(5);
    layout->SetChildAlignment(TextAnchor::MiddleLeft);
    // The layout overrides the buttons' requested width of 50 and shares the row equally: on the
    // banner (280 - 3 * 5) / 4 = 66.25 units each.
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(true);
    layout->SetChildForceExpandHeight(true);

    // The panel may outlive the component: the buttons hold it weakly.
    Ref<CRVFakeAdsViewFormat> self(this);
    _closeButton = CRVFakeAdsUi::CreateCloseButton(panel, 30, {0, 0}, Color(0.5f, 0.5f, 0.5f, 1),
                                                   Color::black(), 14, [self] {
                                                       if (self) self->Hide(self->_adUnitId);
                                                   });
    struct Entry {
        const char* text;
        void (CRVFakeAdsViewFormat::*action)();
        Ref<Button>* field;
    };
    // Ties each label to the method it runs and the field that keeps the button, so the loop below
    // can make them all alike.
    const Entry entries[] = {
        {"Click", &CRVFakeAdsViewFormat::SimulateClick, &_clickButton},
        {"Rev", &CRVFakeAdsViewFormat::SimulateRevenuePaid, &_revenueButton},
        {"Exp", &CRVFakeAdsViewFormat::SimulateExpand, &_expandButton},
        {"Col", &CRVFakeAdsViewFormat::SimulateCollapse, &_collapseButton},
    };
    for (const Entry& e : entries) {
        // Copied because the table and e are gone once this function returns, while the callback
        // lives on in the button; capturing e by reference would dangle.
        auto action = e.action;
        *e.field = CRVFakeAdsUi::CreateButton(
            tag, e.text,
            [self, action] {
                if (self) (self.get()->*action)();
            },
            container, {50, 30}, 12);
    }
    CRVLogger::SimulatorLog(tag + " - Khởi tạo UI: Đã tạo giao diện với các nút");
}

}  // namespace Corvane
