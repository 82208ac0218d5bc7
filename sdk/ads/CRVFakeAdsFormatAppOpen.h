// The simulated app-open advertisement: a white full-screen panel shown at most once between two losses of
// the app's focus, needing a new load after each dismissal. Nothing in the game uses it.
//
//   CRVFakeAdsFormatAppOpen* ad = CRVFakeAdsFormatAppOpen::Instance();
//   ad->LoadAppOpenAd("unit"); if (ad->IsAppOpenAdReady("unit")) ad->ShowAppOpenAd("unit");
#pragma once

#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "sdk/ads/CRVFakeAdsSupport.h"

class Button;
class RectTransform;
class Text;

namespace Corvane {

class CRVFakeAdsFormatAppOpen : public MonoBehaviour, public CRVFakeAdsInstance<CRVFakeAdsFormatAppOpen> {
    ORCHARD_TYPE(CRVFakeAdsFormatAppOpen, "CRVFakeAdsFormatAppOpen")
public:
    CRVFakeAdEvent OnAdLoadedEvent, OnAdLoadFailedEvent, OnAdDisplayedEvent, OnAdHiddenEvent,
        OnAdClickedEvent, OnAdRevenuePaidEvent;
    /// (ad unit id, error, info)
    CRVFakeAdEvent3 OnAdDisplayFailedEvent;

    void LoadAppOpenAd(const std::string& id);
    bool IsAppOpenAdReady(const std::string& id) const { return _isAdReady && id == _adUnitId; }
    void ShowAppOpenAd(const std::string& id);
    void DismissAd();
    /// Raise clicked and revenue paid while the advertisement is on the screen; a warning otherwise.
    void SimulateClick();
    void SimulateRevenuePaid();

    const std::string& adUnitId() const { return _adUnitId; }
    bool hasShownOnStartOrResume() const { return _hasShownOnStartOrResume; }
    /// The panel's scene object (built when the component is made, inactive until shown).
    GameObject* adCanvas() const { return _adCanvas.get(); }
    /// The description text.
    Text* adText() const { return _adText.get(); }

    void Awake() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    void BuildPanel();
    bool IsShowing() const { return _adCanvas && _adCanvas->activeSelf(); }

    std::string _adUnitId;
    bool _isAdReady = false;
    bool _hasShownOnStartOrResume = false;
    bool _accepted = false;
    Ref<GameObject> _adCanvas;
    Ref<RectTransform> _adRect;
    Ref<Text> _adText;
    Ref<Button> _closeButton, _clickButton, _revenueButton;
};

}  // namespace Corvane
