/*
 * Runs one dependency check at a time over static state: an available flag, a running flag and a
 * queue. Both public queries first call FollowPlatform, which drops state left from an earlier
 * platform generation. A failed check leaves the available flag down, so a later call starts
 * another.
 */
#include "services/remote_config/FirebaseInstance.h"

#include <string>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/vendor/PlatformServices.h"

namespace Loomkit::FirebaseService {

bool FirebaseInstance::HasInstance() {
    FollowPlatform();
    return sInstance;
}

void FirebaseInstance::FollowPlatform() {
    const int platform = PlatformServices::Generation();
    if (platform == sPlatformGeneration) return;
    Reset();
    sPlatformGeneration = platform;
}

void FirebaseInstance::CheckAndTryInit(std::function<void()> callback) {
    FollowPlatform();
    if (sInstance) {
        if (callback) SafeCall(callback);
        return;
    }
    // Queued before the check starts, so the caller that starts it is answered from the same list
    // as those who join later.
    EventOnInitSuccess.push_back(std::move(callback));
    if (sIsInitializing) return;
    sIsInitializing = true;
    const int generation = sGeneration;
    PlatformServices::CheckAndFixDependenciesAsync([generation](DependencyStatus status) {
        // Reset may have run, or the platform may have moved on without FollowPlatform noticing
        // yet; either makes this answer stale.
        if (generation != sGeneration || PlatformServices::Generation() != sPlatformGeneration) return;
        OnChecked(static_cast<int>(status));
    });
}

void FirebaseInstance::OnChecked(int statusValue) {
    const auto status = static_cast<DependencyStatus>(statusValue);
    if (status == DependencyStatus::Available) {
        sInstance = true;
        Debug::Log("Firebase Available!");
    } else {
        Debug::LogError("Could not resolve all Firebase dependencies: " +
                        PlatformServices::StatusName(status));
    }
    // Lowered before the callbacks run, otherwise one that asks again after a failure would queue
    // with no check running.
    sIsInitializing = false;
    // Taken first: a callback that asks again is called at once (or starts a new check) instead of
    // joining this list while it is walked.
    std::vector<std::function<void()>> callbacks = std::move(EventOnInitSuccess);
    EventOnInitSuccess.clear();
    for (auto& callback : callbacks)
        if (callback) SafeCall(callback);
}

void FirebaseInstance::Reset() {
    sInstance = false;
    EventOnInitSuccess.clear();
    sIsInitializing = false;
    ++sGeneration;
}

}  // namespace Loomkit::FirebaseService
