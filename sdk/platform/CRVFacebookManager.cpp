#include "sdk/platform/CRVFacebookManager.h"

#include <exception>
#include <utility>

#include "platform/vendor/Social.h"
#include "sdk/ads/CRVAdsReporting.h"
#include "sdk/facade/CRVLogger.h"
#include "sdk/facade/CRVSingleton.h"
#include "sdk/platform/CRVBootstrapSupport.h"

namespace Corvane {

namespace {

constexpr const char* kTag = "[FacebookManager] - ";
constexpr const char* kInitCompletion = "[FacebookManager] - Init completion";

void Complete(const CRVInitCompletion& onCompleted, bool isSuccess, const std::optional<std::string>& error) {
    CompleteInit(kInitCompletion, onCompleted, isSuccess, error);
}

void CompleteLogin(const CRVFacebookLoginCompletion& onCompleted, bool isSuccess,
                   const std::optional<std::string>& accessToken, const std::optional<std::string>& error) {
    if (onCompleted)
        CRVAdsReporting::CallSafely("[FacebookManager] - Login completion", onCompleted, isSuccess, accessToken, error);
}

}  // namespace

struct CRVFacebookManager::Impl {
    bool isInitialized = false;
    bool isInitializing = false;
    /// Dropped with the manager: a start or login ending afterwards finds it gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

CRVFacebookManager::CRVFacebookManager() : _impl(std::make_unique<Impl>()) {}
CRVFacebookManager::~CRVFacebookManager() = default;

std::shared_ptr<CRVFacebookManager> CRVFacebookManager::SharedInstance() {
    return CRVSingleton<CRVFacebookManager>::sharedInstance();
}

void CRVFacebookManager::ResetInstance() {
    // A start or login still under way for the dropped manager (a handle may keep it alive) ends unheard.
    if (CRVSingleton<CRVFacebookManager>::IsInitialized())
        CRVSingleton<CRVFacebookManager>::sharedInstance()->_impl->alive = std::make_shared<bool>(true);
    CRVSingleton<CRVFacebookManager>::ResetInstance();
}

bool CRVFacebookManager::IsInited() const {
    return _impl->isInitialized;
}

bool CRVFacebookManager::IsIniting() const {
    return _impl->isInitializing;
}

void CRVFacebookManager::Init(CRVInitCompletion onCompleted) {
    if (!MayStartInit(kTag, kInitCompletion, _impl->isInitialized, _impl->isInitializing, onCompleted)) return;
    _impl->isInitializing = true;
    std::weak_ptr<bool> alive = _impl->alive;
    // The initialisation event last, with the flag; nothing once a completion has reset the manager.
    auto raiseEvent = [this, alive] {
        if (alive.expired()) return;
        const CRVInitializationEvent listener = onFacebookInitializationEvent;
        if (listener)
            CRVAdsReporting::CallSafely("[FacebookManager] - onFacebookInitializationEvent", listener,
                                        _impl->isInitialized);
    };
    try {
        if (Social::IsInitialized()) {
            Social::ActivateApp();
            _impl->isInitialized = true;
            _impl->isInitializing = false;
            CRVLogger::Log(std::string(kTag) + "Đã sẵn sàng: Kích hoạt ứng dụng");
            Complete(onCompleted, true, std::nullopt);
            raiseEvent();
            return;
        }
        Social::Init(
            [this, alive, onCompleted, raiseEvent] {
                if (alive.expired()) return;  // the manager was reset while the start ran
                if (Social::IsInitialized()) {
                    Social::ActivateApp();
                    _impl->isInitialized = true;
                    _impl->isInitializing = false;
                    CRVLogger::Log(std::string(kTag) + "Khởi tạo thành công: Facebook SDK đã sẵn sàng");
                    Complete(onCompleted, true, std::nullopt);
                } else {
                    _impl->isInitialized = false;
                    _impl->isInitializing = false;
                    CRVLogger::LogError(std::string(kTag) + "Khởi tạo thất bại: Không thể khởi tạo Facebook SDK!");
                    Complete(onCompleted, false, std::string("Không thể khởi tạo Facebook SDK"));
                }
                raiseEvent();
            },
            [](bool) {});
    } catch (const std::exception& e) {
        _impl->isInitialized = false;
        _impl->isInitializing = false;
        CRVLogger::LogError(std::string(kTag) + "Khởi tạo thất bại: " + e.what());
        Complete(onCompleted, false, std::string(e.what()));
        raiseEvent();
    }
}

void CRVFacebookManager::Login(CRVFacebookLoginCompletion onCompleted) {
    const std::optional<std::string> none;
    if (!_impl->isInitialized) {
        CRVLogger::LogWarning(std::string(kTag) + "Chưa khởi tạo: Vui lòng gọi Init trước khi đăng nhập!");
        CompleteLogin(onCompleted, false, none, std::string("Facebook SDK chưa được khởi tạo"));
        return;
    }
    CRVLogger::Log(std::string(kTag) + "Bắt đầu đăng nhập: Đang thực hiện Facebook Login");
    std::weak_ptr<bool> alive = _impl->alive;
    Social::LogInWithReadPermissions({"public_profile"}, [alive, onCompleted](const SocialLoginResult* result) {
        if (alive.expired()) return;  // the manager was reset while the login ran
        const std::optional<std::string> noText;
        if (result == nullptr || result->cancelled || !result->error.empty()) {
            const std::string reason = result != nullptr && !result->error.empty()
                                           ? result->error
                                           : std::string("Đăng nhập bị hủy hoặc lỗi không xác định");
            CRVLogger::LogError(std::string(kTag) + "Đăng nhập thất bại: " + reason);
            CompleteLogin(onCompleted, false, noText, reason);
            return;
        }
        if (Social::IsLoggedIn()) {
            CRVLogger::Log(std::string(kTag) + "Đăng nhập thành công: Đã xác thực người dùng Facebook");
            CompleteLogin(onCompleted, true, result->accessToken, noText);
        } else {
            CRVLogger::LogError(std::string(kTag) + "Đăng nhập thất bại: Không thể xác thực người dùng!");
            CompleteLogin(onCompleted, false, noText, std::string("Không thể xác thực người dùng"));
        }
    });
}

}  // namespace Corvane
