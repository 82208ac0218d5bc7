// The simulated view formats (banner and medium rectangle): a yellow rectangle with a grey close button
// and Click, Rev, Exp and Col buttons. Loads fail 20% of the time at random; shows always succeed.
// Everything happens at once, in the calling frame.
#pragma once

#include <string>
#include <utility>

#include "sdk/ads/CRVFakeAdsPanelFormat.h"

class Button;

namespace Corvane {

class CRVFakeAdsViewFormat : public CRVFakeAdsPanelFormat {
public:
    CRVFakeAdEvent OnAdExpandedEvent, OnAdCollapsedEvent;

    /// Raise clicked, revenue paid, expanded or collapsed while shown; a warning otherwise.
    void SimulateClick();
    void SimulateRevenuePaid();
    void SimulateExpand();
    void SimulateCollapse();

protected:
    struct Look {
        std::string tag;           // "[Banner]"
        std::string canvasName;    // made when the scene has no canvas
        std::string objectPrefix;  // the rectangle is named this + the id
        Vector2 size;
        Vector2 anchor;  // anchors and pivot
        Vector2 position;
    };
    explicit CRVFakeAdsViewFormat(Look look) : CRVFakeAdsPanelFormat(look.tag), _look(std::move(look)) {}

    Ref<Button> _closeButton, _clickButton, _revenueButton, _expandButton, _collapseButton;

private:
    CRVFakeAdEvent& ShownEvent() override { return OnAdExpandedEvent; }
    CRVFakeAdEvent& GoneEvent() override { return OnAdCollapsedEvent; }
    void BuildPanel(const std::string& id) override;
    /// Raises `event` when shown (info `done` + id), else warns with `refusal`.
    void Simulate(CRVFakeAdEvent& event, const char* done, const char* refusal);

    Look _look;
};

}  // namespace Corvane
