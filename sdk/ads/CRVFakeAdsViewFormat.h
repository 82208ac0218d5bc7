// The simulated view formats (banner and medium rectangle): a yellow rectangle with a grey close button
// and Click, Rev, Exp and Col buttons. Loads fail 20% of the time at random; shows always succeed.
// Everything happens at once, in the calling frame.
#pragma once

#include <string>
#include <utility>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "sdk/ads/CRVFakeAdsSupport.h"

class Button;
class RectTransform;

namespace Corvane {

class CRVFakeAdsViewFormat : public MonoBehaviour {
public:
    CRVFakeAdEvent OnAdLoadedEvent, OnAdLoadFailedEvent, OnAdClickedEvent, OnAdRevenuePaidEvent,
        OnAdExpandedEvent, OnAdCollapsedEvent;

    /// Raise clicked, revenue paid, expanded or collapsed while shown; a warning otherwise.
    void SimulateClick();
    void SimulateRevenuePaid();
    void SimulateExpand();
    void SimulateCollapse();

    const std::string& adUnitId() const { return _adUnitId; }
    bool isLoaded() const { return _isLoaded; }
    bool isShown() const { return _isShown; }
    GameObject* panelObject() const { return _panelObject.get(); }

    void OnDestroy() override;

protected:
    struct Look {
        std::string tag;           // "[Banner]"
        std::string canvasName;    // made when the scene has no canvas
        std::string objectPrefix;  // the rectangle is named this + the id
        Vector2 size;
        Vector2 anchor;  // anchors and pivot
        Vector2 position;
    };
    explicit CRVFakeAdsViewFormat(Look look) : _look(std::move(look)) {}

    void Load(const std::string& id);
    void Show(const std::string& id);
    void Hide(const std::string& id);
    void DestroyAd(const std::string& id);

    Ref<GameObject> _panelObject;
    Ref<RectTransform> _panelRect;
    Ref<Button> _closeButton, _clickButton, _revenueButton, _expandButton, _collapseButton;
    std::string _adUnitId;
    bool _isLoaded = false;
    bool _isShown = false;

private:
    void BuildPanel(const std::string& id);
    /// Raises `event` when shown (info `done` + id), else warns with `refusal`.
    void Simulate(CRVFakeAdEvent& event, const char* done, const char* refusal);

    Look _look;
};

}  // namespace Corvane
