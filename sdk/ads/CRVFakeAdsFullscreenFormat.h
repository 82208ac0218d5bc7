// The simulated full-screen formats (interstitial and rewarded): a white panel over the whole screen with a
// description, a red close button and buttons that raise clicks, revenue and (rewarded) the reward. Loads
// and shows fail 20% of the time at random; everything happens at once, in the calling frame.
#pragma once

#include <string>
#include <utility>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "sdk/ads/CRVFakeAdsSupport.h"

class Button;
class RectTransform;

namespace Corvane {

class CRVFakeAdsFullscreenFormat : public MonoBehaviour {
public:
    CRVFakeAdEvent OnAdLoadedEvent, OnAdLoadFailedEvent, OnAdDisplayedEvent, OnAdClickedEvent,
        OnAdHiddenEvent, OnAdRevenuePaidEvent;
    /// (ad unit id, error, info)
    CRVFakeAdEvent3 OnAdDisplayFailedEvent;

    /// The ad unit id of the last load (empty when none or destroyed).
    const std::string& adUnitId() const { return _adUnitId; }
    bool isLoaded() const { return _isLoaded; }
    bool isShown() const { return _isShown; }
    /// The panel's scene object (none until first shown).
    GameObject* panelObject() const { return _panelObject.get(); }

    void OnDestroy() override;

protected:
    struct Look {
        std::string tag;           // "[Interstitial]"
        std::string canvasName;    // made when the scene has no canvas
        std::string objectPrefix;  // the panel is named this + the id
        std::string description;
        float containerWidth;
        bool withReward;
        std::string builtLine;  // the info written once the panel is built
    };
    explicit CRVFakeAdsFullscreenFormat(Look look) : _look(std::move(look)) {}

    void Load(const std::string& id);
    bool IsReady(const std::string& id);
    void Show(const std::string& id);
    void Hide(const std::string& id);
    void DestroyAd(const std::string& id);

    Ref<GameObject> _panelObject;
    Ref<RectTransform> _panelRect;
    Ref<Button> _closeButton, _clickButton, _revenueButton, _rewardButton;
    std::string _adUnitId;
    bool _isLoaded = false;
    bool _isShown = false;

private:
    void BuildPanel(const std::string& id);
    std::string Info(const std::string& id) const { return "AdInfo: " + id; }
    /// Reward event hook of the rewarded format.
    virtual void RaiseReward(const std::string&) {}

    Look _look;
};

}  // namespace Corvane
