#include "sdk/backend/CRVServiceManager.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "sdk/facade/CRVLogger.h"
#include "sdk/facade/CRVSingleton.h"

namespace Corvane {

namespace {

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

/// Members whose values never reach the log.
bool IsSecretName(const std::string& name) {
    const std::string lower = Lower(name);
    return lower.find("token") != std::string::npos || lower == "device_id" || lower == "deviceid" ||
           lower.find("key") != std::string::npos || lower.find("password") != std::string::npos ||
           lower.find("secret") != std::string::npos;
}

void MaskJson(Json& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (IsSecretName(it.key()) && !it.value().is_null()) {
                it.value() = CRVServiceManager::Mask;
            } else {
                MaskJson(it.value());
            }
        }
    } else if (value.is_array()) {
        for (Json& item : value)
            MaskJson(item);
    }
}

/// The headers as JSON for the log: only "Content-Type" and "os" shown, every other value masked.
std::string HeadersForLog(const std::map<std::string, std::string>& headers) {
    Json out = Json::object();
    for (const auto& entry : headers) {
        const std::string lower = Lower(entry.first);
        out[entry.first] =
            (lower == "content-type" || lower == "os") ? entry.second : CRVServiceManager::Mask;
    }
    return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

/// The address for the log: the query's values masked, its keys kept.
std::string UrlForLog(const std::string& base, const std::vector<std::string>& keys) {
    if (keys.empty()) return base;
    std::string out = base + "?";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) out += "&";
        out += CRVServiceManager::EscapeQueryText(keys[i]) + "=" + CRVServiceManager::Mask;
    }
    return out;
}

bool IsRetryable(const HttpRequest& request) {
    if (request.outcome() == HttpOutcome::ConnectionError) return true;
    return request.outcome() == HttpOutcome::ProtocolError && request.responseCode() >= 500;
}

struct CallSettings {
    std::string url, urlForLog, method, body, bodyForLog;
    std::map<std::string, std::string> headers;
    bool allowed = true;
};

Routine RunCall(CallSettings call, CRVServiceManager::CRVServiceResponseSuccessEvent successEvent,
                CRVServiceManager::CRVServiceResponseFailureEvent failureEvent, int maxRetries,
                float retryDelay) {
    CRVLogger::Log("Starting API call - Url: " + call.urlForLog + " \nMethod: " + call.method +
                   " \nBodys: " + call.bodyForLog + " \nHeaders: " + HeadersForLog(call.headers));
    if (!call.allowed) {
        const std::string message =
            "Backend address refused: only https, or http to this machine, may carry credentials";
        CRVLogger::LogError(message);
        if (failureEvent) {
            try {
                failureEvent(nullptr, 0, message);
            } catch (const std::exception& e) {
                CRVLogger::LogError(std::string("Failure callback error: ") + e.what());
            } catch (...) {
                CRVLogger::LogError("Failure callback error: unknown exception");
            }
        }
        co_return;
    }
    int failed = 0;
    int attempt = 0;
    while (failed < maxRetries) {
        attempt = failed + 1;
        CRVLogger::Log("Attempt " + std::to_string(attempt) + " of " + std::to_string(maxRetries) +
                       " started");
        auto request = std::make_unique<HttpRequest>(call.url, call.method);
        if (call.method != "GET") request->SetBody(call.body);
        CRVServiceManager::AddHeaderParamsForRequest(*request, call.headers);
        request->Send();
        HttpRequest* raw = request.get();
        co_await WaitUntil([raw] { return raw->IsDone(); });

        if (request->outcome() != HttpOutcome::Success) {
            ++failed;
            const long code = request->responseCode();
            const std::string error =
                request->error().empty() ? std::string("Unknown error") : request->error();
            CRVLogger::Log("Attempt " + std::to_string(attempt) +
                           " failed. Error code: " + std::to_string(code) + ", message: " + error);
            if (failed < maxRetries && IsRetryable(*request)) {
                CRVLogger::Log("Retrying... Next attempt will be " + std::to_string(attempt + 1) + " of " +
                               std::to_string(maxRetries));
                request.reset();
                co_await WaitRealSeconds(retryDelay);
                continue;
            }
            CRVLogger::Log("API call failed after " + std::to_string(attempt) + " attempts.");
            if (failureEvent) {
                try {
                    failureEvent(request.get(), code, error);
                } catch (const std::exception& e) {
                    CRVLogger::LogError(std::string("Failure callback error: ") + e.what());
                } catch (...) {
                    CRVLogger::LogError("Failure callback error: unknown exception");
                }
            }
            co_return;
        }

        const std::string text = request->text();
        CRVLogger::Log("Attempt " + std::to_string(attempt) +
                       " succeeded. Response: " + CRVServiceManager::MaskSecrets(text));
        if (!successEvent) co_return;
        std::optional<CRVResponseObjects> envelope;
        std::string parseError;
        try {
            envelope = CRVResponseObjects::Parse(text);
        } catch (const CRVResponseJsonError& e) {
            parseError = e.what();
            CRVLogger::LogError("JSON deserialize error: " + parseError);
        } catch (const std::exception& e) {
            parseError = e.what();
            CRVLogger::Log("Unexpected error: " + parseError);
        }
        if (!parseError.empty()) {
            if (failureEvent) {
                try {
                    failureEvent(request.get(), 0, "Failed to parse response: " + parseError);
                } catch (const std::exception& e) {
                    CRVLogger::LogError(std::string("Failure callback error: ") + e.what());
                } catch (...) {
                    CRVLogger::LogError("Failure callback error: unknown exception");
                }
            }
            co_return;
        }
        // The reply was read: what the caller's own handler throws is its fault, not a failed call.
        try {
            successEvent(request.get(), envelope);
        } catch (const std::exception& e) {
            CRVLogger::LogError(std::string("Success callback error: ") + e.what());
        } catch (...) {
            CRVLogger::LogError("Success callback error: unknown exception");
        }
        co_return;
    }
}

}  // namespace

std::shared_ptr<CRVServiceManager> CRVServiceManager::SharedInstance() {
    return CRVSingleton<CRVServiceManager>::sharedInstance();
}

std::string CRVServiceManager::GetFullUrlString(const std::string& path) const {
    return BaseUrlString + path;
}

std::string CRVServiceManager::GetMethodString(CRVServiceMethod method) {
    switch (method) {
        case CRVServiceMethod::Get:
            return "GET";
        case CRVServiceMethod::Post:
            return "POST";
        case CRVServiceMethod::Put:
            return "PUT";
        case CRVServiceMethod::Delete:
            return "DELETE";
    }
    CRVLogger::LogWarning("Unknown service method " + std::to_string(static_cast<int>(method)) +
                          ", sent as GET");
    return "GET";
}

std::map<std::string, std::string> CRVServiceManager::DefaultHeaderParams() const {
    std::map<std::string, std::string> headers{
        {"Content-Type", "application/json"},
        {"x-app-key", AppKey},
        {"os", "android"},
    };
    if (!BearerToken.empty()) headers["Authorization"] = "Bearer " + BearerToken;
    return headers;
}

void CRVServiceManager::AddHeaderParamsForRequest(HttpRequest& request,
                                                  const std::map<std::string, std::string>& headerParams) {
    for (const auto& entry : headerParams)
        request.SetRequestHeader(entry.first, entry.second);
}

std::string CRVServiceManager::EscapeQueryText(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string CRVServiceManager::QueryValueText(const Json& value) {
    if (value.is_null()) return "";
    if (value.is_string()) return value.get<std::string>();
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool CRVServiceManager::IsAllowedAddress(const std::string& url) {
    const std::string lower = Lower(url);
    if (lower.rfind("https://", 0) == 0) return lower.size() > 8;
    if (lower.rfind("http://", 0) != 0) return false;
    const std::string rest = lower.substr(7);
    for (const char* host : {"127.0.0.1", "localhost", "[::1]"}) {
        const std::string h = host;
        if (rest.rfind(h, 0) == 0 &&
            (rest.size() == h.size() || rest[h.size()] == ':' || rest[h.size()] == '/'))
            return true;
    }
    return false;
}

std::string CRVServiceManager::MaskSecrets(const std::string& jsonText) {
    Json value = Json::parse(jsonText, nullptr, false);
    if (value.is_discarded()) return jsonText;
    MaskJson(value);
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Routine CRVServiceManager::CallAPI(const std::string& path, CRVServiceMethod method, const Json& bodyParams,
                                   CRVServiceResponseSuccessEvent successEvent,
                                   CRVServiceResponseFailureEvent failureEvent, int maxRetries,
                                   float retryDelay) const {
    CallSettings call;
    const std::string base = GetFullUrlString(path);
    call.method = GetMethodString(method);
    call.headers = HeaderParams.empty() ? DefaultHeaderParams() : HeaderParams;
    Json body = bodyParams.is_object() ? bodyParams : Json::object();
    if (!bodyParams.is_null() && !bodyParams.is_object())
        CRVLogger::LogWarning("API call parameters are not a JSON object; sent as none");
    call.url = base;
    std::vector<std::string> keys;
    if (method == CRVServiceMethod::Get && !body.empty()) {
        std::string query;
        for (auto it = body.begin(); it != body.end(); ++it) {
            if (!query.empty()) query += "&";
            query += EscapeQueryText(it.key()) + "=" + EscapeQueryText(QueryValueText(it.value()));
            keys.push_back(it.key());
        }
        call.url += "?" + query;
    }
    call.urlForLog = UrlForLog(base, keys);
    call.body = body.dump(-1, ' ', false, Json::error_handler_t::replace);
    Json masked = body;
    if (method == CRVServiceMethod::Get) {
        for (auto it = masked.begin(); it != masked.end(); ++it)
            it.value() = Mask;  // the query's values
    } else {
        MaskJson(masked);
    }
    call.bodyForLog = masked.dump(-1, ' ', false, Json::error_handler_t::replace);
    call.allowed = IsAllowedAddress(base);
    return RunCall(std::move(call), std::move(successEvent), std::move(failureEvent), std::max(1, maxRetries),
                   retryDelay);
}

}  // namespace Corvane
