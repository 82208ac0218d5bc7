// The shared dependency check of the platform services app, which the analytics back-end and the remote
// configuration wait for. This build holds its answer only: no check has run (the platform services
// arrive with their SDK), so no app instance exists, and whatever needs one is skipped silently.
#pragma once

namespace Loomkit::FirebaseService {

class FirebaseInstance {
public:
    /// Whether the platform services app exists (a dependency check has succeeded). False in this build.
    static bool HasInstance() { return sInstance; }

private:
    /// Set by a successful dependency check.
    static inline bool sInstance = false;
};

}  // namespace Loomkit::FirebaseService
