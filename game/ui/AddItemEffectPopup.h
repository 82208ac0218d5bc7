// The coin flight: grants coins at once and shows up to 15 of them bursting out near a place on screen and
// flying to the currency bar's coin counter, which climbs as they land. It lives on the AlwaysOnTop layer,
// takes no taps and runs on unscaled time, so a paused game (time scale 0) still sees its coins land.
// Open it through GameConfig::AnimClaimCoin / SetupAnimCoin rather than directly. Main thread only.
//
//   config->SetupAnimCoin(20, claimButton->rectTransform(), [] { /* the coins have landed */ });
//
// Several flights may overlap: the popup closes half a second after the last one lands, and every flight's
// callback runs once. A flight of nothing (a value of 0 or less) grants nothing and calls back at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/canvas/SingletonUI.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace LoomkitSample::GamePlay::UI {

class AddItemEffectPopup : public Loomkit::UI::Scripts::CanvasPopup::SingletonUI<AddItemEffectPopup> {
    ORCHARD_TYPE(AddItemEffectPopup, "LoomkitSample.GamePlay.UI.AddItemEffectPopup")
public:
    using Action = std::function<void()>;
    /// A viewport point of the popup's rectangle, computed when asked.
    using PointProvider = std::function<Vector2()>;

    /// At most this many coins fly, whatever the value.
    static constexpr int MaxCoins = 15;
    /// One coin leaves this long after the one before it (unscaled seconds).
    static constexpr float CoinInterval = 0.08f;
    /// A coin grows to full size in this long while it bursts out for BurstSeconds, waits HoldSeconds, then
    /// flies to the counter in FlySeconds.
    static constexpr float GrowSeconds = 0.5f;
    static constexpr float BurstSeconds = 0.2f;
    static constexpr float HoldSeconds = 0.6f;
    static constexpr float FlySeconds = 0.3f;
    /// The popup closes this long after the last coin of the last flight lands.
    static constexpr float CloseDelay = 0.5f;
    /// The burst moves a coin by a whole number of canvas units in [-BurstReach, BurstReach) on each axis.
    static constexpr int BurstReach = 80;
    /// A landing sparkle shows this long.
    static constexpr float CollectVfxSeconds = 0.4f;

    /// The popup's full-screen rectangle, in whose space the coins move, and its canvas group. Set by the
    /// template.
    Ref<RectTransform> rectTransform;
    Ref<CanvasGroup> canvasGroup;

    /// Grants `value` coins and flies them from around `posStart` to `posEnd` (the coin counter when opened
    /// through GameConfig). With `setCoinFake` each landing coin plays the collect sound and raises the
    /// displayed counter by its share; without, the counter rises by the whole value when the last coin
    /// lands. A missing end (no counter to fly to) grants and calls back at once, with a log line.
    void ShowCoinUI(int value, RectTransform* posStart, RectTransform* posEnd, Action callback,
                    bool setCoinFake);
    /// The flight itself, between viewport points of `rect` asked of the providers at each coin's start.
    /// `parent` is not used: the coins fly under the popup.
    void ShowCoin(int value, PointProvider viewPortStart, PointProvider viewPortEnd, RectTransform* rect,
                  Transform* parent, Action callback, bool setCoinFake);
    /// How many coins a value shows: the value clamped to 0..MaxCoins.
    static int GetCountItem(int value);
    /// Grants `value` coins with no flight (nothing for 0 or less): the balance and the displayed counter
    /// rise together and the counters refresh. For a flight that cannot be shown.
    static void GrantWithoutFlight(int value);

    /// Flights whose callback has not run yet.
    int FlightsRunning() const { return int(_flights.size()); }

protected:
    /// Registers the popup, makes it draw nothing until its first flight and lets every tap through.
    void Awake() override;
    /// Hides what an earlier opening left (coins and sparkles still out).
    void OnEnable() override;
    /// Closed while flights run (another screen closed the layer): each of them ends at once, its display
    /// counter brought up to its value and its callback run, so no caller waits for coins that never land.
    void OnDisable() override;

private:
    struct Flight;

    void LaunchCoin(const std::shared_ptr<Flight>& flight, int index);
    void Land(const std::shared_ptr<Flight>& flight, int index, Vector2 at);
    void Finish(const std::shared_ptr<Flight>& flight);
    void Settle(Flight& flight);
    void ClosePopup();

    std::vector<std::shared_ptr<Flight>> _flights;
};

}  // namespace LoomkitSample::GamePlay::UI
