// The scene loader's and the loading curtain's calls to the services hub, which lives above the framework:
// the first-open flag, the home banner, the medium-rectangle advertisement and the mediation adapter's
// density-independent sizes. The hub installs one narrow hook at start-up; until then a safe default
// answers (not a first open, no banner, no MREC, no size), so the loader and the curtain run and test alone.
// Main thread only. A hook that throws is logged and skipped.
#pragma once

#include <memory>

namespace LoomkitSample::Scripts::LoadScene {

/// The services hub as the loader and the curtain see it.
class SceneServicesHook {
public:
    virtual ~SceneServicesHook() = default;
    /// The hub's first-open flag (the very first launch). Default: false.
    virtual bool IsFirstOpenTime() const;
    /// Asks for the normal banner at the bottom for location "home" (no key, no extra tracking, mediation
    /// none). Default: nothing.
    virtual void ShowHomeBanner();
    /// Shows the medium rectangle above `viewportYBottom` (0..1 from the bottom). Default: nothing.
    virtual void ShowMrec(float viewportYBottom);
    /// Hides the medium rectangle. Default: nothing.
    virtual void HideMrec();
    /// A width or height in density-independent pixels as a share (0..1) of the viewport, as the mediation
    /// adapter converts it. Default: 0.
    virtual float GetViewport01X(float dp) const;
    virtual float GetViewport01Y(float dp) const;
};

/// Where the hook is installed and called through.
class SceneHooks {
public:
    /// Installs the hub's hook; nullptr goes back to the default.
    static void SetServices(std::shared_ptr<SceneServicesHook> hook);
    static void Reset();

    static bool IsFirstOpenTime();
    static void ShowHomeBanner();
    static void ShowMrec(float viewportYBottom);
    static void HideMrec();
    static float GetViewport01X(float dp);
    static float GetViewport01Y(float dp);
};

}  // namespace LoomkitSample::Scripts::LoadScene
