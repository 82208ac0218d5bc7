// The social SDK's bootstrap and login. The social tracker waits for it (IsInited / IsIniting and the one
// initialisation listener).
//
//   CRVFacebookManager::SharedInstance()->Init(nullptr);
//   CRVFacebookManager::SharedInstance()->Login([](bool ok, auto token, auto error) { ... });
//
// Main thread; the social SDK answers on the main thread. The access token is never logged.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/platform/CRVFirebaseManager.h"

namespace Corvane {

/// A social login's outcome: success, the access token, the error message.
using CRVFacebookLoginCompletion =
    std::function<void(bool isSuccess, const std::optional<std::string>& accessToken,
                       const std::optional<std::string>& errorMessage)>;

class CRVFacebookManager {
public:
    CRVFacebookManager();
    ~CRVFacebookManager();
    CRVFacebookManager(const CRVFacebookManager&) = delete;
    CRVFacebookManager& operator=(const CRVFacebookManager&) = delete;

    static std::shared_ptr<CRVFacebookManager> SharedInstance();
    static void ResetInstance();

    /// Starts the social SDK; `onCompleted` (may be empty) hears how it ended.
    void Init(CRVInitCompletion onCompleted);
    bool IsInited() const;
    bool IsIniting() const;

    /// The single initialisation listener (replacing any listener held).
    CRVInitializationEvent onFacebookInitializationEvent;
    void OnFacebookInitializationEvent(CRVInitializationEvent listener) {
        onFacebookInitializationEvent = std::move(listener);
    }

    /// Logs in with the read permission "public_profile".
    void Login(CRVFacebookLoginCompletion onCompleted);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Corvane
