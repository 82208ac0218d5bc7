// The services SDK's host object in the scene: one persistent component, "CRVGlobalServices", that runs
// the SDK's timed routines (retry delays and the like) and passes the app's pause state to the
// advertisement coordinator. It is found or made on first use and kept across scene loads.
//
//   RoutineHandle retry = CRVGlobalServices::Instance()->RunRoutine(ReloadLater(weakManager));
//   CRVGlobalServices::Instance()->StopRoutine(retry);
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"

namespace Corvane {

class CRVAdsManager;

class CRVGlobalServices : public MonoBehaviour {
    ORCHARD_TYPE(CRVGlobalServices, "Corvane.CRVGlobalServices")

public:
    /// The live host: an active one already in the scenes, else a new persistent object named
    /// "CRVGlobalServices" with this component. While the app quits or a scene unloads it makes none and
    /// answers nullptr (with an error line).
    static CRVGlobalServices* Instance();

    /// Starts a routine on the host and returns its handle; a missing (empty) routine starts nothing and
    /// returns an empty handle.
    RoutineHandle RunRoutine(Routine routine);
    /// Stops one routine; an empty or finished handle is ignored.
    void StopRoutine(const RoutineHandle& handle);
    /// Stops every routine running on the host.
    void StopAllRoutinesRunning();
    /// Runs the routine to its end, then calls `onComplete` (when given; what it throws is logged). A
    /// missing routine starts nothing. The handle stops both.
    RoutineHandle RunRoutineWithCallback(Routine routine, std::function<void()> onComplete);
    /// Destroys the host's object when this component is the live host.
    void DestroyInstance();

    /// Becomes the live host and keeps its object across scene loads, or, when another live host exists,
    /// destroys its own object.
    void Awake() override;
    /// Hands the pause state to the coordinator's pause hook.
    void OnApplicationPause(bool paused) override;
    /// Clears the live host when this is it.
    void OnDestroy() override;

private:
    /// The live host; reads as none once its object is gone.
    static inline Ref<CRVGlobalServices> _instance;
    /// The coordinator, fetched on the first pause; held weakly so a reset SDK is not kept alive.
    std::weak_ptr<CRVAdsManager> _adsManager;
};

}  // namespace Corvane
