#include "sdk/platform/CRVAppleManager.h"

#include <atomic>
#include <utility>

#include "sdk/ads/CRVAdsReporting.h"
#include "sdk/facade/CRVLogger.h"
#include "sdk/facade/CRVSingleton.h"
#include "sdk/platform/CRVBootstrapSupport.h"

namespace Corvane {

namespace {

constexpr const char* kTag = "[AppleManager] - ";
constexpr const char* kNotAvailable = "Apple Sign-In không khả dụng trong bản dựng này";

std::atomic<bool> sForcedUnavailable{false};

void CompleteLogin(const CRVAppleSignInCompletion& onCompleted, bool isSuccess,
                   const std::optional<std::string>& identityToken, const std::optional<std::string>& fullName,
                   const std::optional<std::string>& email, bool isRealUser,
                   const std::optional<std::string>& scopes, const std::optional<std::string>& state,
                   const std::optional<std::string>& error) {
    if (onCompleted)
        CRVAdsReporting::CallSafely("[AppleManager] - Login completion", onCompleted, isSuccess, identityToken,
                                    fullName, email, isRealUser, scopes, state, error);
}

}  // namespace

std::shared_ptr<CRVAppleManager> CRVAppleManager::SharedInstance() {
    return CRVSingleton<CRVAppleManager>::sharedInstance();
}

void CRVAppleManager::ResetInstance() {
    CRVSingleton<CRVAppleManager>::ResetInstance();
}

bool CRVAppleManager::IsSimulated() {
    return kSimulatedSignInBuild && !sForcedUnavailable.load();
}

void CRVAppleManager::ForceUnavailableForTests(bool unavailable) {
    sForcedUnavailable.store(unavailable);
}

void CRVAppleManager::Init(CRVInitCompletion onCompleted) {
    static constexpr CRVSignInInitTexts kTexts{
        kTag,
        kNotAvailable,
        "Không khả dụng: ",
        "Đã khởi tạo trước đó: Không thực hiện lại trong chế độ giả lập!",
        "Chế độ giả lập: APPLE_SIGNIN không được định nghĩa",
        "[AppleManager] - Init completion",
        "[AppleManager] - onAppleInitializationEvent",
        &CRVLogger::SimulatorLogWarning,
    };
    SignInInit(kTexts, IsSimulated(), _isInitialized, _isInitializing, onCompleted, onAppleInitializationEvent);
}

void CRVAppleManager::Login(CRVAppleSignInCompletion onCompleted) {
    const std::optional<std::string> none;
    if (!IsSimulated()) {
        CRVLogger::LogError(std::string(kTag) + "Đăng nhập thất bại: " + kNotAvailable);
        CompleteLogin(onCompleted, false, none, none, none, false, none, none, std::string(kNotAvailable));
        return;
    }
    if (!_isInitialized) {
        CRVLogger::SimulatorLogWarning(
            std::string(kTag) + "Chưa khởi tạo: Vui lòng gọi Init trước khi đăng nhập trong chế độ giả lập!");
        CompleteLogin(onCompleted, false, none, none, none, false, none, none,
                      std::string("Apple Sign-In SDK chưa được khởi tạo"));
        return;
    }
    const bool isRealUser = true;
    const std::string scopes = "email,fullName";
    // The name, the e-mail address and the state are account data: never in a log line, nor the token.
    CRVLogger::SimulatorLog(std::string(kTag) + "Đăng nhập giả lập: IsRealUser: " + (isRealUser ? "True" : "False") +
                            ", Scopes: " + scopes + " - Chế độ giả lập");
    CompleteLogin(onCompleted, true, std::string("dry_mulberry_seal_46"), std::string("Orchard Tester"),
                  std::string("orchard.tester@example.invalid"), isRealUser, scopes, std::string("pale_crane"), none);
}

}  // namespace Corvane
