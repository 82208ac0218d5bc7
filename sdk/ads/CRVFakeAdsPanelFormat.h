// The panel state machine shared by the simulated formats that put a panel on the screen (interstitial,
// rewarded, banner, medium rectangle): load, show, hide and destroy of one ad unit id, with a panel built
// on first show. A format says which events mark the panel's appearance and disappearance, whether a show
// can fail, and how its panel looks.
#pragma once

#include <string>
#include <utility>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "sdk/ads/CRVFakeAdsSupport.h"

class RectTransform;
class Text;

namespace Corvane {

class CRVFakeAdsPanelFormat : public MonoBehaviour {
public:
    CRVFakeAdEvent OnAdLoadedEvent, OnAdLoadFailedEvent, OnAdClickedEvent, OnAdRevenuePaidEvent;

    /// The ad unit id of the last load (empty when none or destroyed).
    const std::string& adUnitId() const { return _adUnitId; }
    bool isLoaded() const { return _isLoaded; }
    bool isShown() const { return _isShown; }
    /// The panel's scene object (none until first shown).
    GameObject* panelObject() const { return _panelObject.get(); }

    void OnDestroy() override;

    /// The white full-screen panel (of the full-screen formats and the app-open one) with a description and a
    /// button container in its middle.
    struct WhitePanel {
        RectTransform* panel;
        Text* description;
        RectTransform* container;
    };
    static WhitePanel BuildWhitePanel(const std::string& tag, const std::string& canvasName,
                                      const std::string& objectName, const std::string& description,
                                      float containerWidth);

protected:
    /// `tag` starts every log line ("[Banner]").
    explicit CRVFakeAdsPanelFormat(std::string tag) : _tag(std::move(tag)) {}

    void Load(const std::string& id);
    void Show(const std::string& id);
    void Hide(const std::string& id);
    void DestroyAd(const std::string& id);

    static std::string Info(const std::string& id) { return "AdInfo: " + id; }

    Ref<GameObject> _panelObject;
    Ref<RectTransform> _panelRect;
    std::string _adUnitId;
    bool _isLoaded = false;
    bool _isShown = false;

private:
    /// The event raised when the panel comes on the screen, and when it leaves it.
    virtual CRVFakeAdEvent& ShownEvent() = 0;
    virtual CRVFakeAdEvent& GoneEvent() = 0;
    /// Whether this show fails (having reported it); by default a show never fails.
    virtual bool ShowFails(const std::string&) { return false; }
    /// Builds the panel, setting _panelObject and _panelRect.
    virtual void BuildPanel(const std::string& id) = 0;

    std::string _tag;
};

}  // namespace Corvane
