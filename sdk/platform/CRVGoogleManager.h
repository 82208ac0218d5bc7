// Google sign-in. This desktop build has no Google sign-in SDK: in a simulated sign-in build
// (ORCHARD_SIMULATED_SIGNIN) the manager answers with fixed placeholder results; otherwise Init and Login
// answer failure with a "not available" text. The client ids come from the configuration's
// "google_signin_configs" when the manager is made.
//
//   CRVGoogleManager::SharedInstance()->Login([](bool ok, auto userId, auto idToken, auto error) { ... });
//
// Main thread. No token is ever logged.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/platform/CRVFirebaseManager.h"

namespace Corvane {

/// A Google sign-in's outcome: success, the user id, the identity token, the error message.
using CRVGoogleSignInCompletion =
    std::function<void(bool isSuccess, const std::optional<std::string>& userId,
                       const std::optional<std::string>& idToken, const std::optional<std::string>& errorMessage)>;

class CRVGoogleManager {
public:
    CRVGoogleManager();
    CRVGoogleManager(const CRVGoogleManager&) = delete;
    CRVGoogleManager& operator=(const CRVGoogleManager&) = delete;

    static std::shared_ptr<CRVGoogleManager> SharedInstance();
    static void ResetInstance();

    void Init(CRVInitCompletion onCompleted);
    bool IsInited() const { return _isInitialized; }
    bool IsIniting() const { return _isInitializing; }

    /// The single initialisation listener (replacing any listener held).
    CRVInitializationEvent onGoogleInitializationEvent;
    void OnGoogleInitializationEvent(CRVInitializationEvent listener) {
        onGoogleInitializationEvent = std::move(listener);
    }

    /// Whether this build answers sign-ins with placeholder results (ORCHARD_SIMULATED_SIGNIN).
    static bool IsSimulated();
    /// Tests: makes the manager answer as a build without the simulation does (true), or as this build
    /// does (false). It can never turn the simulation on in a build without it.
    static void ForceUnavailableForTests(bool unavailable);

    void Login(CRVGoogleSignInCompletion onCompleted);
    std::string GetWebClientId() const { return _webClientId; }
    std::string GetClientId() const { return _clientId; }

private:
    bool _isInitialized = false;
    bool _isInitializing = false;
    std::string _clientId;
    std::string _webClientId;
};

}  // namespace Corvane
