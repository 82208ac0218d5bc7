// Apple sign-in. This desktop build has no Apple sign-in SDK: in a simulated sign-in build
// (ORCHARD_SIMULATED_SIGNIN) the manager answers with fixed placeholder results through the logger's
// simulator lines; otherwise Init and Login answer failure with a "not available" text.
//
//   CRVAppleManager::SharedInstance()->Login([](bool ok, auto identityToken, auto fullName, auto email,
//                                               bool isRealUser, auto scopes, auto state, auto error) { ... });
//
// Main thread. No token, name, e-mail address or state is ever logged.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/platform/CRVFirebaseManager.h"

namespace Corvane {

/// An Apple sign-in's outcome: success, identity token, full name, e-mail, whether the user is a real
/// person, the authorised scopes, the state, the error message.
using CRVAppleSignInCompletion = std::function<void(
    bool isSuccess, const std::optional<std::string>& identityToken, const std::optional<std::string>& fullName,
    const std::optional<std::string>& email, bool isRealUser, const std::optional<std::string>& authorizedScopes,
    const std::optional<std::string>& state, const std::optional<std::string>& errorMessage)>;

class CRVAppleManager {
public:
    CRVAppleManager() = default;
    CRVAppleManager(const CRVAppleManager&) = delete;
    CRVAppleManager& operator=(const CRVAppleManager&) = delete;

    static std::shared_ptr<CRVAppleManager> SharedInstance();
    static void ResetInstance();

    void Init(CRVInitCompletion onCompleted);
    bool IsInited() const { return _isInitialized; }
    bool IsIniting() const { return _isInitializing; }

    /// The single initialisation listener (replacing any listener held).
    CRVInitializationEvent onAppleInitializationEvent;
    void OnAppleInitializationEvent(CRVInitializationEvent listener) {
        onAppleInitializationEvent = std::move(listener);
    }

    /// Whether this build answers sign-ins with placeholder results (ORCHARD_SIMULATED_SIGNIN).
    static bool IsSimulated();
    /// Tests: makes the manager answer as a build without the simulation does (true), or as this build
    /// does (false). It can never turn the simulation on in a build without it.
    static void ForceUnavailableForTests(bool unavailable);

    void Login(CRVAppleSignInCompletion onCompleted);

private:
    bool _isInitialized = false;
    bool _isInitializing = false;
};

}  // namespace Corvane
