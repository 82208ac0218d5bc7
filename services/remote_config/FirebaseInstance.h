// The shared, queued dependency check of the platform services app, which the analytics back-end and the
// remote configuration wait for. The first caller starts the check; callers meanwhile are queued; all are
// called once it has answered, whether or not the app became available (then `HasInstance` tells which).
// Callers after a successful check are called at once. Main thread only.
//
//   FirebaseInstance::CheckAndTryInit([] { if (FirebaseInstance::HasInstance()) ...; });
#pragma once

#include <functional>
#include <vector>

namespace Loomkit::FirebaseService {

class FirebaseInstance {
public:
    /// Calls `callback` once the platform services app is checked: at once when it exists, else once the
    /// running (or a new) check has answered, on the main thread. A callback that throws is logged.
    static void CheckAndTryInit(std::function<void()> callback);
    /// Whether the platform services app exists (a dependency check has succeeded).
    static bool HasInstance();
    /// Forgets the app, the queue and a running check (tests). Done by itself once the platform services
    /// were reset (a new engine), since a check started before would never answer.
    static void Reset();

private:
    static void OnChecked(int statusValue);

    /// Set by a successful dependency check.
    static inline bool sInstance = false;
    /// The callbacks waiting for the running check.
    static inline std::vector<std::function<void()>> EventOnInitSuccess;
    /// A check is running.
    static inline bool sIsInitializing = false;
    /// Forgets everything when the platform services were reset since the last call.
    static void FollowPlatform();

    /// Raised by Reset, so that the answer of a check started before it is ignored.
    static inline int sGeneration = 0;
    /// The platform services' generation this state belongs to.
    static inline int sPlatformGeneration = 0;
};

}  // namespace Loomkit::FirebaseService
