#include "sdk/backend/CRVAuthServiceManager.h"

#include <exception>
#include <utility>

#include "platform/storage/DeviceId.h"
#include "sdk/facade/CRVLogger.h"
#include "sdk/facade/CRVSingleton.h"

namespace Corvane {

namespace {

/// Clears the login flag however the login routine ends, stopped included.
struct AuthingFlag {
    bool* flag;
    explicit AuthingFlag(bool* f) : flag(f) { *flag = true; }
    ~AuthingFlag() { *flag = false; }
    AuthingFlag(const AuthingFlag&) = delete;
    AuthingFlag& operator=(const AuthingFlag&) = delete;
};

void Report(const CRVServiceManager::CRVServiceResponseFailureEvent& failureEvent, HttpRequest* request,
            std::int64_t code, const std::string& message) {
    if (!failureEvent) return;
    try {
        failureEvent(request, code, message);
    } catch (const std::exception& e) {
        CRVLogger::LogError(std::string("[AuthService] - Failure callback error: ") + e.what());
    } catch (...) {
        CRVLogger::LogError("[AuthService] - Failure callback error: unknown exception");
    }
}

}  // namespace

std::shared_ptr<CRVAuthServiceManager> CRVAuthServiceManager::SharedInstance() {
    return CRVSingleton<CRVAuthServiceManager>::sharedInstance();
}

Routine CRVAuthServiceManager::DoAuthen(CRVServiceManager::CRVServiceResponseSuccessEvent successEvent,
                                        CRVServiceManager::CRVServiceResponseFailureEvent failureEvent) {
    std::shared_ptr<CRVAuthServiceManager> self = weak_from_this().lock();
    if (!self) {
        CRVLogger::LogError("[AuthService] - Login needs a shared auth service; nothing started");
        return Routine();
    }
    return Login(std::move(self), std::move(successEvent), std::move(failureEvent));
}

Routine CRVAuthServiceManager::EnsureAuthenticated(
    CRVServiceManager::CRVServiceResponseFailureEvent failureEvent) {
    std::shared_ptr<CRVAuthServiceManager> self = weak_from_this().lock();
    if (!self) {
        CRVLogger::LogError("[AuthService] - Login needs a shared auth service; nothing started");
        return Routine();
    }
    return Ensure(std::move(self), std::move(failureEvent));
}

Routine CRVAuthServiceManager::Login(std::shared_ptr<CRVAuthServiceManager> self,
                                     CRVServiceManager::CRVServiceResponseSuccessEvent successEvent,
                                     CRVServiceManager::CRVServiceResponseFailureEvent failureEvent) {
    AuthingFlag authing(&self->_IsAuthing);
    CRVAuthServiceManager* auth = self.get();
    Json body{{"device_id", DeviceId::Get()}};
    auto onSuccess = [auth, successEvent, failureEvent](HttpRequest* request,
                                                        const std::optional<CRVResponseObjects>& data) {
        if (!data) {
            auth->_IsAuthing = false;
            Report(failureEvent, request, 0, "Failed to parse response: the login reply is empty");
            return;
        }
        if (!data->Success) {
            auth->_IsAuthing = false;
            CRVLogger::LogWarning("[AuthService] - Login refused by the backend, code " +
                                  std::to_string(data->Code));
            Report(failureEvent, request, data->Code,
                   data->Message.empty() ? std::string("Login refused") : data->Message);
            return;
        }
        std::string token;
        auto found = data->Data.find("access_token");
        if (found != data->Data.end()) {
            if (found->is_string()) {
                token = found->get<std::string>();
            } else if (!found->is_null()) {
                CRVLogger::LogWarning(
                    "[AuthService] - The login reply's access token is not a text; no token kept");
            }
        }
        auth->SetAccessToken(token);
        auth->_IsAuthing = false;
        if (successEvent) successEvent(request, data);
    };
    auto onFailure = [auth, failureEvent](HttpRequest* request, std::int64_t code,
                                          const std::string& message) {
        auth->_IsAuthing = false;
        if (failureEvent) failureEvent(request, code, message);
    };
    Routine call = self->ServiceManager->CallAPI("/auth/login", CRVServiceMethod::Post, body, onSuccess,
                                                 onFailure, 3, 1.0f);
    co_await call;
}

Routine CRVAuthServiceManager::Ensure(std::shared_ptr<CRVAuthServiceManager> self,
                                      CRVServiceManager::CRVServiceResponseFailureEvent failureEvent) {
    if (self->IsAuthed()) co_return;
    if (!self->_IsAuthing) {
        bool failed = false;
        bool* failedFlag = &failed;
        Routine login = self->DoAuthen(
            nullptr,
            [failedFlag, failureEvent](HttpRequest* request, std::int64_t code, const std::string& message) {
                *failedFlag = true;
                Report(failureEvent, request, code, message);
            });
        co_await login;
        if (!failed && !self->IsAuthed()) Report(failureEvent, nullptr, 401, "Login gave no access token");
        co_return;
    }
    for (int i = 0; i < 5 && self->_IsAuthing; ++i)
        co_await WaitRealSeconds(1.0f);
    if (!self->IsAuthed()) Report(failureEvent, nullptr, 401, "Authentication timeout");
}

}  // namespace Corvane
