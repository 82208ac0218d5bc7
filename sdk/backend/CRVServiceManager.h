// The backend's JSON-over-HTTP client. One call is a timed routine: the address is the base address plus
// a path, GET parameters go in the query string (keys and values escaped), other methods' parameters as a
// JSON body; failed attempts are retried a bounded number of times with a fixed wait in real time, then
// the caller hears either the parsed envelope or an error code and text.
//
//   CRVGlobalServices::Instance()->RunRoutine(client.CallAPI("/scores", CRVServiceMethod::Get,
//       Json{{"page", 2}}, onScores, onError, 3, 1.0f));
//
// Only connection errors and server errors (5xx) are retried; a client error (4xx), an oversized reply or
// a reply that cannot be read ends the call at once. Credentials travel only over https, or plain http to
// the local machine. Log lines never show the application key, a token, the device id or query values.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Routine.h"
#include "platform/net/HttpRequest.h"
#include "platform/storage/Json.h"
#include "sdk/backend/CRVResponseObjects.h"
#include "sdk/backend/CRVServiceMethod.h"

namespace Corvane {

class CRVServiceManager {
public:
    /// A completed call: its request (valid only during the call) and the envelope (none for a `null`
    /// body).
    using CRVServiceResponseSuccessEvent =
        std::function<void(HttpRequest* request, const std::optional<CRVResponseObjects>& data)>;
    /// A failed call: its request (may be null; valid only during the call), the HTTP code or 0, the text.
    using CRVServiceResponseFailureEvent =
        std::function<void(HttpRequest* request, std::int64_t errorCode, const std::string& errorMessage)>;

    /// What stands in for a secret in log lines.
    static constexpr const char* Mask = "********";

    std::string BaseUrlString;
    std::string AppKey;
    std::string BearerToken;
    /// When not empty, sent instead of the default headers.
    std::map<std::string, std::string> HeaderParams;

    /// The shared client (backend services make their own).
    static std::shared_ptr<CRVServiceManager> SharedInstance();

    /// The routine of one call. The client's properties are read now; the routine does not need the client
    /// afterwards. Either callback may be empty; at most one of them is called.
    Routine CallAPI(const std::string& path, CRVServiceMethod method, const Json& bodyParams,
                    CRVServiceResponseSuccessEvent successEvent, CRVServiceResponseFailureEvent failureEvent,
                    int maxRetries, float retryDelay) const;

    /// `BaseUrlString` followed by `path`.
    std::string GetFullUrlString(const std::string& path) const;
    static std::string GetMethodString(CRVServiceMethod method);
    /// "Content-Type", "x-app-key", "os" and, with a token, "Authorization".
    std::map<std::string, std::string> DefaultHeaderParams() const;
    static void AddHeaderParamsForRequest(HttpRequest& request,
                                          const std::map<std::string, std::string>& headerParams);

    /// `text` escaped for a query string: everything but letters, digits and "-._~" as %XX.
    static std::string EscapeQueryText(const std::string& text);
    /// The text form of a body value in a query: a text as it is, null as empty, anything else as JSON.
    static std::string QueryValueText(const Json& value);
    /// Whether a base address may carry credentials: https, or http to 127.0.0.1, localhost or [::1].
    static bool IsAllowedAddress(const std::string& url);
    /// A JSON text with the values of secret members (tokens, keys, the device id) masked, at any depth;
    /// a text that is not JSON is returned unchanged.
    static std::string MaskSecrets(const std::string& jsonText);
};

}  // namespace Corvane
