// The simulated advertisement view: what the hub shows instead of a real advertisement in the editor and
// under the debug switch that turns all advertisements off. A full-screen panel with the advertisement's
// title, a countdown in real seconds and a close button; a banner variant (an object whose name contains
// "Banner") is a strip at the bottom that neither stops the game nor mutes it.
//
//   GameObject* view = AdsFake::BuildFullScreenView(hubCanvas);      // "FullScreenAdsFake", inactive
//   view->SetActive(true);
//   view->GetComponent<AdsFake>()->Init("Reward Ads", [](bool shown) { ... }, 5);
//
// The full-screen view stops the game while it is open (a 0 time-scale request, taken back by its own
// close only) and mutes the audio. Main thread only.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/hub/AdsRequest.h"

namespace Loomkit::APIs::Scripts::Ads {

class AdsFake : public MonoBehaviour {
    ORCHARD_TYPE(AdsFake, "AdsFake")

public:
    /// The resource names the hub asks for.
    static constexpr const char* kFullScreenName = "FullScreenAdsFake";
    static constexpr const char* kBannerName = "BannerAdsFake";
    /// The countdown's font size, and the size of "SUCCESSFULLY".
    static constexpr float kCountdownFontSize = 150;
    static constexpr float kDoneFontSize = 50;
    /// What the view shows once it may be closed.
    static constexpr const char* kDoneText = "SUCCESSFULLY";
    /// The overlay's caption the close puts back.
    static constexpr const char* kLoadingCaption = "LOADING...";

    /// Builds the full-screen view under `parent`, inactive, named "FullScreenAdsFake".
    static GameObject* BuildFullScreenView(Transform* parent);
    /// Builds the banner view under `parent`, inactive, named "BannerAdsFake".
    static GameObject* BuildBannerView(Transform* parent);

    /// Opens the view on top of its siblings with `title`; `onClosed` hears true when the close button is
    /// pressed. A full-screen view mutes the audio and stops the game. With `waitingTime` > 0 the close
    /// button appears after that many real seconds of countdown; else at once with "SUCCESSFULLY".
    void Init(const std::string& title, AdsCallback onClosed, int waitingTime);
    /// The close button: overlay off, audio back, view hidden, `closeAction(true)` (once; none stored:
    /// nothing), and the game goes on (the view's own 0 time-scale request, if it holds one).
    void CloseButton();

    /// Seconds left on the countdown.
    int TimeToClose() const { return timeToClose; }
    Text* TitleText() const { return titleAds; }
    Text* TimeText() const { return timeText; }
    Button* CloseButtonObject() const { return closeButton; }
    /// Whether the view holds its 0 time-scale request.
    bool HoldsTimeScale() const { return _holdsTimeScale; }

    /// The parts of the view (set by the builders, or by a test's own layout).
    Text* titleAds = nullptr;
    Text* timeText = nullptr;
    Button* closeButton = nullptr;

protected:
    /// Binds the close button.
    void Start() override;

private:
    Routine Countdown();
    /// Whether this view is the banner variant (its object's name contains "Banner").
    bool IsBanner() const;
    void ShowDone();

    AdsCallback closeAction;
    int timeToClose = 5;
    bool _holdsTimeScale = false;
    bool _bound = false;
    RoutineHandle _countdown;
};

}  // namespace Loomkit::APIs::Scripts::Ads
