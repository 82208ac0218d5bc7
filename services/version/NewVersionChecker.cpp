/*
 * Start launches a routine that polls the remote configuration's completion flag, then makes one
 * version check that activates the assigned popup.
 */
#include "services/version/NewVersionChecker.h"

#include "platform/engine/Log.h"
#include "services/hub/API.h"
#include "services/remote_config/FirebaseRemote.h"

namespace Loomkit::APIs::Scripts {

using LoomkitSample::Scripts::FirebaseServices::FirebaseRemote;

void NewVersionChecker::Start() {
    StartRoutine(WaitRemoteThenCheck());
}

Routine NewVersionChecker::WaitRemoteThenCheck() {
    // There is no timeout here: while the flag stays false, the routine keeps waiting and the
    // check does not run.
    co_await WaitUntil([] { return FirebaseRemote::IsFirebaseGetDataCompleted.load(); });
    CheckNewVersion();
}

void NewVersionChecker::CheckNewVersion() {
    if (!API::NewVersionAvailable()) return;
    GameObject* popup = newVersionUpdatePopup.get();
    if (!popup) {
        Debug::LogWarning(
            "NewVersionChecker: a newer version is listed but there is no update popup to show");
        return;
    }
    popup->SetActive(true);
}

}  // namespace Loomkit::APIs::Scripts
