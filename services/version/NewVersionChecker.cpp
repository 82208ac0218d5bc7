#include "services/version/NewVersionChecker.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "services/remote_config/FirebaseRemote.h"
#include "services/version/VersionCompare.h"

namespace Loomkit::APIs::Scripts {

using LoomkitSample::Scripts::FirebaseServices::FirebaseRemote;

namespace {

/// The store lists a version newer than the app's own.
bool NewVersionAvailable() {
    const FirebaseRemote* remote = FirebaseRemote::Existing();
    if (!remote) return false;
    return VersionCompare::IsOlderThanListed(Application::version(), remote->GetStoreConfig().ListVersion);
}

}  // namespace

void NewVersionChecker::Start() {
    StartRoutine(WaitRemoteThenCheck());
}

Routine NewVersionChecker::WaitRemoteThenCheck() {
    co_await WaitUntil([] { return FirebaseRemote::IsFirebaseGetDataCompleted.load(); });
    CheckNewVersion();
}

void NewVersionChecker::CheckNewVersion() {
    if (!NewVersionAvailable()) return;
    GameObject* popup = newVersionUpdatePopup.get();
    if (!popup) {
        Debug::LogWarning(
            "NewVersionChecker: a newer version is listed but there is no update popup to show");
        return;
    }
    popup->SetActive(true);
}

}  // namespace Loomkit::APIs::Scripts
