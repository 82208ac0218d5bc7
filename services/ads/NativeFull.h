// The full-screen native advertisement screen (screen id `NativeFull` of the screen stack). While it is
// open the game stands still (its own 0 time-scale request) and a close countdown of 3 real seconds runs;
// this build has no native advertisement to show, so the request closes the screen at once and answers.
//
//   NativeFull::ShowNativeFull(AnalyticID::KeyAds::none, [] { GoOn(); });   // called back once
//
// Main thread only.
#pragma once

#include <functional>

#include "core/enums/AnalyticID.h"
#include "framework/canvas/BaseUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Text.h"
#include "services/ads/NativeAdsItem.h"

namespace Loomkit::APIs::Scripts::Ads {

class NativeFull : public Loomkit::UI::Scripts::CanvasPopup::BaseUI {
    ORCHARD_TYPE(NativeFull, "Loomkit.APIs.Scripts.Ads.NativeFull")

public:
    /// The close countdown's real seconds.
    static constexpr int kCountdownSeconds = 3;

    /// Opens the screen through the screen stack and shows the advertisement of `key` there; `callback`
    /// hears once that the screen has closed (at once when the screen cannot be opened).
    static void ShowNativeFull(AnalyticID::KeyAds key, std::function<void()> callback);
    /// Stores the key on the panel and the callback, marks the screen closable and closes it.
    void Show(AnalyticID::KeyAds key, std::function<void()> callback);
    /// Hides the screen, then calls the stored callback (once).
    void Close();
    /// The close button: closes once the countdown is over and the screen is closable.
    void CloseButton();

    /// Seconds left on the countdown.
    int Countdown() const { return _countdown; }
    bool Closable() const { return _closable; }

    /// The parts of the screen (set by its template).
    Text* countdownText = nullptr;
    GameObject* closeImage = nullptr;
    NativeAdsItem* nativeAdsItem = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Regaining the app's focus closes a closable screen.
    void OnApplicationFocus(bool focus) override;

private:
    Routine CountDown();

    std::function<void()> _callback;
    int _countdown = 0;
    bool _closable = false;
    bool _holdsTimeScale = false;
};

}  // namespace Loomkit::APIs::Scripts::Ads
