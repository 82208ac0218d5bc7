// The basic popups' calls to receivers that live above the framework: the services hub (advertisements,
// the MREC and the game's pause) and the game's round manager (replay, give up, back home and what the
// "spend_resource" report reads). Each receiver is one narrow hook that the layer owning it installs at
// start-up; until then a safe default answers (every advertisement request answered false once, at once;
// no MREC; the pause set on the engine's time scale; no round manager), so the popups run and test alone.
// Main thread only. A hook that throws is logged and skipped.
//
//   BasicPopupHooks::ShowFull([](bool shown) { ... }, LocationTracking::setting_replay);
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/enums/AnalyticID.h"

namespace LoomkitSample::UIFeature::BasicPopup::Scripts {

using AnalyticID = Loomkit::APIs::Scripts::AnalyticID;
/// An advertisement request's result: whether it was shown (interstitial) or the reward earned (rewarded).
using PopupAdsCallback = std::function<void(bool)>;

/// The services hub as the basic popups see it (installed by the hub).
class PopupServicesHook {
public:
    virtual ~PopupServicesHook() = default;
    /// Asks for an interstitial at `location` (no key, no extra tracking, mediation from the table);
    /// `onClosed` is called once. Default: false at once.
    virtual void ShowFull(PopupAdsCallback onClosed, AnalyticID::LocationTracking location);
    /// Asks for a rewarded advertisement at `location` (no key); `onClosed` is called once with whether the
    /// reward was earned. Default: false at once.
    virtual void ShowReward(PopupAdsCallback onClosed, AnalyticID::LocationTracking location);
    /// Hides the medium-rectangle advertisement. Default: nothing.
    virtual void HideMrec();
    /// Holds the game still (a 0 time-scale request). Default: the engine's time scale := 0.
    virtual void PauseGame();
    /// Takes back a hold made by PauseGame. Default: the engine's time scale := 1.
    virtual void ResumeGame();
};

/// The game's round manager as the basic popups see it (installed by the game; each call does nothing
/// while no round manager exists).
class PopupGameHook {
public:
    virtual ~PopupGameHook() = default;
    /// Ends the game as restarted and starts a new one. Default: nothing.
    virtual void ReplayLevel(AnalyticID::LocationTracking location);
    /// The player declined the revive: the game is lost. Default: nothing.
    virtual void DenyRevive();
    /// Ends the game as quit. Default: nothing.
    virtual void GoHome();
    /// The round's play mode. Default: none.
    virtual AnalyticID::GameModeName GameMode() const;
    /// The round's remaining-target counter. Default: 0.
    virtual int32_t GetCatRemain() const;
};

/// Where the hooks are installed and called through.
class BasicPopupHooks {
public:
    /// Installs the hub's hook; nullptr goes back to the default.
    static void SetServices(std::shared_ptr<PopupServicesHook> hook);
    /// Installs the round manager's hook; nullptr goes back to the default.
    static void SetGame(std::shared_ptr<PopupGameHook> hook);
    /// Puts both hooks back to their defaults.
    static void Reset();

    /// Asks the hub for an interstitial; `onClosed` hears the result exactly once (false when the hook
    /// throws before answering).
    static void ShowFull(PopupAdsCallback onClosed, AnalyticID::LocationTracking location);
    /// Asks the hub for a rewarded advertisement; `onClosed` hears the result exactly once (false when the
    /// hook throws before answering).
    static void ShowReward(PopupAdsCallback onClosed, AnalyticID::LocationTracking location);
    static void HideMrec();
    static void PauseGame();
    static void ResumeGame();

    static void ReplayLevel(AnalyticID::LocationTracking location);
    static void DenyRevive();
    static void GoHome();
    static AnalyticID::GameModeName GameMode();
    static int32_t GetCatRemain();
};

}  // namespace LoomkitSample::UIFeature::BasicPopup::Scripts
