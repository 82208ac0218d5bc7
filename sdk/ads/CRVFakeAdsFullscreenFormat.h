// The simulated full-screen formats (interstitial and rewarded): a white panel over the whole screen with a
// description, a red close button and buttons that raise clicks, revenue and (rewarded) the reward. Loads
// and shows fail 20% of the time at random; everything happens at once, in the calling frame.
#pragma once

#include <string>
#include <utility>

#include "sdk/ads/CRVFakeAdsPanelFormat.h"

class Button;

namespace Corvane {

class CRVFakeAdsFullscreenFormat : public CRVFakeAdsPanelFormat {
public:
    CRVFakeAdEvent OnAdDisplayedEvent, OnAdHiddenEvent;
    /// (ad unit id, error, info)
    CRVFakeAdEvent3 OnAdDisplayFailedEvent;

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
    explicit CRVFakeAdsFullscreenFormat(Look look)
        : CRVFakeAdsPanelFormat(look.tag), _look(std::move(look)) {}

    bool IsReady(const std::string& id);

    Ref<Button> _closeButton, _clickButton, _revenueButton, _rewardButton;

private:
    CRVFakeAdEvent& ShownEvent() override { return OnAdDisplayedEvent; }
    CRVFakeAdEvent& GoneEvent() override { return OnAdHiddenEvent; }
    /// A show fails by draw, raising display failed.
    bool ShowFails(const std::string& id) override;
    void BuildPanel(const std::string& id) override;
    /// Reward event hook of the rewarded format.
    virtual void RaiseReward(const std::string&) {}

    Look _look;
};

}  // namespace Corvane
