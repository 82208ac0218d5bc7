#include "sdk/platform/CRVGoogleManager.h"

#include <atomic>
#include <utility>

#include "sdk/ads/CRVAdsReporting.h"
#include "sdk/config/CRVConfigObject.h"
#include "sdk/facade/CRVLogger.h"
#include "sdk/facade/CRVSingleton.h"
#include "sdk/platform/CRVBootstrapSupport.h"

namespace Corvane {

namespace {

constexpr const char* kTag = "[GoogleManager] - ";
constexpr const char* kNotAvailable = "Google Sign-In is not available in this build";

std::atomic<bool> sForcedUnavailable{false};

void CompleteLogin(const CRVGoogleSignInCompletion& onCompleted, bool isSuccess,
                   const std::optional<std::string>& userId, const std::optional<std::string>& idToken,
                   const std::optional<std::string>& error) {
    if (onCompleted)
        CRVAdsReporting::CallSafely("[GoogleManager] - Login completion", onCompleted, isSuccess, userId, idToken,
                                    error);
}

}  // namespace

CRVGoogleManager::CRVGoogleManager() {
    const CRVGoogleSignInConfigObject& ids = CRVConfigObject::GetPlatformConfigObject().google_signin_configs;
    _clientId = ids.client_id;
    _webClientId = ids.web_client_id;
}

std::shared_ptr<CRVGoogleManager> CRVGoogleManager::SharedInstance() {
    return CRVSingleton<CRVGoogleManager>::sharedInstance();
}

void CRVGoogleManager::ResetInstance() {
    CRVSingleton<CRVGoogleManager>::ResetInstance();
}

bool CRVGoogleManager::IsSimulated() {
    return kSimulatedSignInBuild && !sForcedUnavailable.load();
}

void CRVGoogleManager::ForceUnavailableForTests(bool unavailable) {
    sForcedUnavailable.store(unavailable);
}

void CRVGoogleManager::Init(CRVInitCompletion onCompleted) {
    static constexpr CRVSignInInitTexts kTexts{
        kTag,
        kNotAvailable,
        "Not available: ",
        "Already initialized: Skipping re-initialization in simulation mode!",
        "Simulation mode: GOOGLE_SIGNIN not defined",
        "[GoogleManager] - Init completion",
        "[GoogleManager] - onGoogleInitializationEvent",
        &CRVLogger::LogWarning,
    };
    SignInInit(kTexts, IsSimulated(), _isInitialized, _isInitializing, onCompleted, onGoogleInitializationEvent);
}

void CRVGoogleManager::Login(CRVGoogleSignInCompletion onCompleted) {
    const std::optional<std::string> none;
    if (!IsSimulated()) {
        CRVLogger::LogError(std::string(kTag) + "Login failed: " + kNotAvailable);
        CompleteLogin(onCompleted, false, none, none, std::string(kNotAvailable));
        return;
    }
    if (!_isInitialized) {
        CRVLogger::LogWarning(std::string(kTag) + "Not initialized: Please call Init first in simulation mode!");
        CompleteLogin(onCompleted, false, none, none, std::string("Google Sign-In SDK not initialized"));
        return;
    }
    const std::string userId = "alll_clsknm_qtve_354";
    CRVLogger::Log(std::string(kTag) + "Simulated login: UserId: " + userId + " - Simulation mode");
    CompleteLogin(onCompleted, true, userId, std::string("sim_qwerty_badge_7789"), none);
}

}  // namespace Corvane
