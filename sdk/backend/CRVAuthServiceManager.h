// The device login: posts the device's identifier to "/auth/login" and keeps the returned access token in
// memory. A reply marked unsuccessful ("success": false) is a failed login and keeps the old token.
// `EnsureAuthenticated` lets other services wait for a login (its waits are in real time, so a paused game
// does not hold them). Run the routines on the SDK's host:
//
//   auto auth = CRVAuthServiceManager::SharedInstance();
//   CRVGlobalServices::Instance()->RunRoutine(auth->EnsureAuthenticated(onLoginFailed));
//
// The instance must be owned by a shared handle (SharedInstance, or std::make_shared in tests): its
// routines keep it alive while they run. Main thread only.
#pragma once

#include <memory>

#include "platform/engine/Routine.h"
#include "sdk/backend/CRVBaseServiceManager.h"

namespace Corvane {

class CRVAuthServiceManager : public CRVBaseServiceManager,
                              public std::enable_shared_from_this<CRVAuthServiceManager> {
public:
    static std::shared_ptr<CRVAuthServiceManager> SharedInstance();

    /// The routine of one login; either callback may be empty.
    Routine DoAuthen(CRVServiceManager::CRVServiceResponseSuccessEvent successEvent,
                     CRVServiceManager::CRVServiceResponseFailureEvent failureEvent);
    /// Ends when a token is present or a login was tried; reports failures only (a login that gave no
    /// token included).
    Routine EnsureAuthenticated(CRVServiceManager::CRVServiceResponseFailureEvent failureEvent);

    bool IsAuthed() const { return !_AccessToken.empty(); }
    bool IsAuthing() const { return _IsAuthing; }

private:
    static Routine Login(std::shared_ptr<CRVAuthServiceManager> self,
                         CRVServiceManager::CRVServiceResponseSuccessEvent successEvent,
                         CRVServiceManager::CRVServiceResponseFailureEvent failureEvent);
    static Routine Ensure(std::shared_ptr<CRVAuthServiceManager> self,
                          CRVServiceManager::CRVServiceResponseFailureEvent failureEvent);

    bool _IsAuthing = false;
};

}  // namespace Corvane
