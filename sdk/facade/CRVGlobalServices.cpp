/*
 * Keeps one persistent scene object alive to run the SDK's routines and to pass pause changes to
 * the advertisement coordinator. Instance finds or makes the host, while Awake claims the shared
 * reference and removes a duplicate. OnDestroy gives the reference up, so the next Instance call
 * starts over.
 */
#include "sdk/facade/CRVGlobalServices.h"

#include <utility>

#include "platform/engine/Application.h"
#include "platform/engine/Build.h"
#include "platform/engine/Find.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "sdk/ads/CRVAdsManager.h"
#include "sdk/facade/CRVLogger.h"

namespace Corvane {

namespace {

constexpr const char* kNotInDyingWorld =
    "[GlobalServices] - Không thể tạo CRVGlobalServices: ứng dụng đang thoát hoặc scene đang đóng!";

/// Runs a routine as a nested step, then the completion.
Routine RunThenCall(Routine routine, std::function<void()> onComplete) {
    // When the routine is stopped midway, control does not come back here and the completion is
    // not called.
    co_await routine;
    if (onComplete) SafeCall(onComplete);
}

}  // namespace

CRVGlobalServices* CRVGlobalServices::Instance() {
    // A host already marked for destruction counts as gone, so callers do not start routines on an
    // object about to vanish.
    if (CRVGlobalServices* live = _instance.get(); live && !live->IsPendingDestroy()) return live;
    if (CRVGlobalServices* found = FindObjectOfType<CRVGlobalServices>()) {
        _instance = found;
        Object::DontDestroyOnLoad(found);
        return found;
    }
    if (Application::isQuitting() || SceneManager::isUnloading()) {
        CRVLogger::LogError(kNotInDyingWorld);
        return nullptr;
    }
    // Made inside a scene build, the component must still run its creation hook at once to become the host.
    ImmediateScope immediate;
    GameObject* host = GameObject::Create("CRVGlobalServices");
    host->AddComponent<CRVGlobalServices>();
    // Awake has filled the reference by now; nothing in this method assigns it for a new host.
    return _instance.get();
}

RoutineHandle CRVGlobalServices::RunRoutine(Routine routine) {
    if (!routine.handle()) return {};
    return StartRoutine(std::move(routine));
}

void CRVGlobalServices::StopRoutine(const RoutineHandle& handle) {
    // The base class must be named: an unqualified call would pick this method again and recurse
    // without end.
    MonoBehaviour::StopRoutine(handle);
}

void CRVGlobalServices::StopAllRoutinesRunning() {
    StopAllRoutines();
}

RoutineHandle CRVGlobalServices::RunRoutineWithCallback(Routine routine, std::function<void()> onComplete) {
    if (!routine.handle()) return {};
    return StartRoutine(RunThenCall(std::move(routine), std::move(onComplete)));
}

void CRVGlobalServices::DestroyInstance() {
    if (_instance.get() == this) Object::Destroy(gameObject());
}

void CRVGlobalServices::Awake() {
    CRVGlobalServices* live = _instance.get();
    // The reference may already be this component, when Instance found it before its Awake ran;
    // that is not a duplicate.
    if (live && live != this && !live->IsPendingDestroy()) {
        Object::Destroy(gameObject());
        return;
    }
    _instance = this;
    Object::DontDestroyOnLoad(this);
}

void CRVGlobalServices::OnApplicationPause(bool paused) {
    std::shared_ptr<CRVAdsManager> ads = _adsManager.lock();
    if (!ads) {
        ads = CRVAdsManager::SharedInstance();
        _adsManager = ads;
    }
    ads->OnApplicationPause(paused);
}

void CRVGlobalServices::OnDestroy() {
    // A duplicate removed by Awake also ends here and must not clear the real host's reference.
    if (_instance.get() == this) _instance.reset();
}

}  // namespace Corvane
