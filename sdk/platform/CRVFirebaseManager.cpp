#include "sdk/platform/CRVFirebaseManager.h"

#include <exception>
#include <utility>

#include "platform/engine/MainThread.h"
#include "platform/vendor/Analytics.h"
#include "platform/vendor/CrashReporting.h"
#include "platform/vendor/PlatformServices.h"
#include "sdk/ads/CRVAdsReporting.h"
#include "sdk/facade/CRVDelegate.h"
#include "sdk/facade/CRVLogger.h"
#include "sdk/facade/CRVManager.h"
#include "sdk/facade/CRVSingleton.h"
#include "sdk/platform/CRVBootstrapSupport.h"

namespace Corvane {

namespace {

constexpr const char* kTag = "[FirebaseManager] - ";
constexpr const char* kInitCompletion = "[FirebaseManager] - Init completion";

/// Calls a completion when one was given; what it throws is logged.
void Complete(const CRVInitCompletion& onCompleted, bool isSuccess, const std::optional<std::string>& error) {
    CompleteInit(kInitCompletion, onCompleted, isSuccess, error);
}

/// The holder's callback, read now; none while there is no facade (a push event does not make one).
template <class Callback>
Callback HolderField(Callback CRVDelegate::*field) {
    if (!CRVSingleton<CRVManager>::IsInitialized()) return Callback();
    return CRVAdsReporting::Field(field);
}

}  // namespace

struct CRVFirebaseManager::Impl {
    bool isInitialized = false;
    bool isInitializing = false;
    /// Dropped with the manager: an answer or a push event arriving afterwards finds it gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    int tokenSubscription = 0;
    int messageSubscription = 0;

    /// Ends both push subscriptions and forgets every pending answer: the manager was reset (a handle may
    /// still keep it alive, but it no longer counts).
    void Drop() {
        alive.reset();
        if (tokenSubscription != 0) Push::UnsubscribeTokenReceived(tokenSubscription);
        if (messageSubscription != 0) Push::UnsubscribeMessageReceived(messageSubscription);
        tokenSubscription = 0;
        messageSubscription = 0;
    }
};

CRVFirebaseManager::CRVFirebaseManager() : _impl(std::make_unique<Impl>()) {}

CRVFirebaseManager::~CRVFirebaseManager() {
    _impl->Drop();
}

std::shared_ptr<CRVFirebaseManager> CRVFirebaseManager::SharedInstance() {
    return CRVSingleton<CRVFirebaseManager>::sharedInstance();
}

void CRVFirebaseManager::ResetInstance() {
    if (CRVSingleton<CRVFirebaseManager>::IsInitialized()) CRVSingleton<CRVFirebaseManager>::sharedInstance()->_impl->Drop();
    CRVSingleton<CRVFirebaseManager>::ResetInstance();
}

bool CRVFirebaseManager::IsInited() const {
    return _impl->isInitialized;
}

bool CRVFirebaseManager::IsIniting() const {
    return _impl->isInitializing;
}

void CRVFirebaseManager::Init(CRVInitCompletion onCompleted) {
    if (!MayStartInit(kTag, kInitCompletion, _impl->isInitialized, _impl->isInitializing, onCompleted)) return;
    if (!_impl->alive) {
        CRVLogger::LogWarning(std::string(kTag) + "Đã bị hủy: Không khởi tạo lại");
        Complete(onCompleted, false, std::string("FirebaseManager đã bị hủy"));
        return;
    }
    _impl->isInitializing = true;
    std::weak_ptr<bool> alive = _impl->alive;
    try {
        PlatformServices::CheckAndFixDependenciesAsync(
            [this, alive, onCompleted](DependencyStatus status) {
                if (alive.expired()) return;  // the manager was reset while the check ran
                if (status != DependencyStatus::Available) {
                    _impl->isInitialized = false;
                    _impl->isInitializing = false;
                    const std::string reason =
                        "Không thể khởi tạo Firebase, trạng thái: " + PlatformServices::StatusName(status);
                    CRVLogger::LogError(std::string(kTag) + "Khởi tạo thất bại: " + reason);
                    Complete(onCompleted, false, reason);
                } else {
                    firebaseApp = std::make_shared<CRVFirebaseApp>();
                    Analytics::SetAnalyticsCollectionEnabled(true);
                    CRVLogger::Log(std::string(kTag) + "Kích hoạt Analytics: Đã bật thu thập dữ liệu Analytics");
                    CrashReporting::SetReportUncaughtExceptionsAsFatal(true);
                    CRVLogger::Log(std::string(kTag) + "Kích hoạt Crashlytics: Đã bật báo cáo lỗi nghiêm trọng");
                    RegisterFCM();
                    CRVLogger::Log(std::string(kTag) + "Đăng ký Messaging: Đã đăng ký nhận thông báo Notification");
                    _impl->isInitialized = true;
                    _impl->isInitializing = false;
                    CRVLogger::Log(std::string(kTag) + "Khởi tạo thành công: Firebase đã sẵn sàng");
                    Complete(onCompleted, true, std::nullopt);
                }
                if (alive.expired()) return;  // a completion reset the manager
                const CRVInitializationEvent listener = onFirebaseInitializationEvent;
                if (listener)
                    CRVAdsReporting::CallSafely("[FirebaseManager] - onFirebaseInitializationEvent", listener,
                                                _impl->isInitialized);
            });
    } catch (const std::exception& e) {
        _impl->isInitialized = false;
        _impl->isInitializing = false;
        CRVLogger::LogError(std::string(kTag) + "Khởi tạo thất bại: " + e.what());
        Complete(onCompleted, false, std::string(e.what()));
    }
}

void CRVFirebaseManager::RegisterFCM() {
    if (!_impl->alive) return;  // a reset manager subscribes to nothing
    std::weak_ptr<bool> alive = _impl->alive;
    // The push SDK calls on its own thread; the hand-on runs on the main thread, while the manager lives.
    if (_impl->tokenSubscription == 0) {
        _impl->tokenSubscription = Push::SubscribeTokenReceived([this, alive](const PushTokenReceivedEvent& args) {
            MainThread::Post([this, alive, args] {
                if (!alive.expired()) OnTokenReceived(args);
            });
        });
    }
    if (_impl->messageSubscription == 0) {
        _impl->messageSubscription =
            Push::SubscribeMessageReceived([this, alive](const PushMessageReceivedEvent& args) {
                MainThread::Post([this, alive, args] {
                    if (!alive.expired()) OnMessageReceived(args);
                });
            });
    }
}

void CRVFirebaseManager::OnTokenReceived(const PushTokenReceivedEvent& args) {
    const CRVTokenReceivedCallback callback = HolderField(&CRVDelegate::onFCMTokenReceivedEvent);
    if (!callback) return;
    const std::optional<CRVTokenReceivedEventArgs> record = CRVTokenReceivedEventArgs::FromObject(args);
    if (!record) {
        CRVLogger::LogWarning(std::string(kTag) + "Nhận token: Sự kiện không có token, bỏ qua");
        return;
    }
    CRVAdsReporting::CallSafely("[FirebaseManager] - onFCMTokenReceivedEvent", callback, *record);
}

void CRVFirebaseManager::OnMessageReceived(const PushMessageReceivedEvent& args) {
    const CRVMessageReceivedCallback callback = HolderField(&CRVDelegate::onFCMMessageReceivedEvent);
    if (!callback) return;
    CRVAdsReporting::CallSafely("[FirebaseManager] - onFCMMessageReceivedEvent", callback,
                                CRVMessageReceivedEventArgs::FromObject(args));
}

}  // namespace Corvane
