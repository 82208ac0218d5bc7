#include "platform/net/HttpRequest.h"

#include <cstdio>

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"

namespace {

std::mutex g_settingsMutex;
HttpSettings g_settings;

/// libcurl's process-wide set-up, once, before the first transfer.
void EnsureCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpSettings HttpSettings::Current() {
    std::lock_guard<std::mutex> lock(g_settingsMutex);
    return g_settings;
}

void HttpSettings::Set(const HttpSettings& settings) {
    std::lock_guard<std::mutex> lock(g_settingsMutex);
    g_settings = settings;
}

namespace {
std::atomic<bool> g_loopbackOnly{false};
}  // namespace

void HttpSettings::SetLoopbackOnly(bool on) {
    g_loopbackOnly.store(on);
}

bool HttpSettings::LoopbackOnly() {
    return g_loopbackOnly.load();
}

/// What the transfer thread fills in and the main thread reads once `done` is set (on the main thread).
struct HttpRequest::Shared {
    std::string url, method, body;
    std::map<std::string, std::string> headers;
    HttpSettings settings;
    std::atomic<bool> abort{false};
    // Written by the transfer thread before the completion is posted; read after it ran.
    HttpOutcome outcome = HttpOutcome::InProgress;
    long code = 0;
    std::string text, error;
    bool done = false;  // main thread only
};

HttpRequest::HttpRequest(std::string url, std::string method)
    : _url(std::move(url)), _method(std::move(method)), _shared(std::make_shared<Shared>()) {}

HttpRequest::~HttpRequest() {
    _shared->abort = true;
    if (_thread.joinable()) _thread.join();
}

void HttpRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    _headers[name] = value;
}

void HttpRequest::SetBody(std::string body) {
    _body = std::move(body);
}

void HttpRequest::Send() {
    if (_thread.joinable() || _shared->done) return;
    _shared->url = _url;
    _shared->method = _method;
    _shared->body = _body;
    _shared->headers = _headers;
    _shared->settings = HttpSettings::Current();
    EnsureCurl();
    _thread = std::thread(&HttpRequest::Run, _shared);
}

bool HttpRequest::IsDone() const {
    return _shared->done;
}
HttpOutcome HttpRequest::outcome() const {
    return _shared->done ? _shared->outcome : HttpOutcome::InProgress;
}
long HttpRequest::responseCode() const {
    return _shared->done ? _shared->code : 0;
}
const std::string& HttpRequest::text() const {
    static const std::string empty;
    return _shared->done ? _shared->text : empty;
}
const std::string& HttpRequest::error() const {
    static const std::string empty;
    return _shared->done ? _shared->error : empty;
}

namespace {

/// Where the reply body goes, with the cap it may not pass.
struct Sink {
    std::string* text;
    std::size_t cap;
    bool* overCap;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    if (sink->text->size() + bytes > sink->cap) {
        *sink->overCap = true;
        return 0;  // stops the transfer: over the cap
    }
    sink->text->append(data, bytes);
    return bytes;
}

/// Whether `url`'s host is this machine.
bool IsLoopbackUrl(const std::string& url) {
    CURLU* parsed = curl_url();
    if (parsed == nullptr) return false;
    bool loopback = false;
    char* host = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host != nullptr) {
        const std::string h = host;
        loopback = h == "127.0.0.1" || h == "localhost" || h == "[::1]";
    }
    curl_free(host);
    curl_url_cleanup(parsed);
    return loopback;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

}  // namespace

void HttpRequest::Run(std::shared_ptr<Shared> shared) {
    CURL* curl = curl_easy_init();
    std::string text;
    bool overCap = false;
    HttpOutcome outcome = HttpOutcome::ConnectionError;
    long code = 0;
    std::string error;
    if (curl == nullptr) {
        error = "Could not start a transfer";
    } else {
        char errorBuffer[CURL_ERROR_SIZE] = {0};
        Sink sink{&text, shared->settings.maxResponseBytes, &overCap};
        curl_slist* headers = nullptr;
        for (const auto& entry : shared->headers) {
            const std::string line = entry.first + ": " + entry.second;
            headers = curl_slist_append(headers, line.c_str());
        }
        curl_easy_setopt(curl, CURLOPT_URL, shared->url.c_str());
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        const long limitMs = static_cast<long>(shared->settings.timeLimitSeconds * 1000.0);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limitMs > 0 ? limitMs : 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &shared->abort);
        if (headers != nullptr) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        if (shared->method == "GET") {
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        } else {
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, shared->method.c_str());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, shared->body.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(shared->body.size()));
        }
        const bool blocked = HttpSettings::LoopbackOnly() && !IsLoopbackUrl(shared->url);
        if (blocked) std::snprintf(errorBuffer, sizeof errorBuffer, "Only this machine may be reached");
        const CURLcode result = blocked ? CURLE_COULDNT_RESOLVE_HOST : curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        if (overCap) {
            outcome = HttpOutcome::DataProcessingError;
            error = "Reply larger than " + std::to_string(shared->settings.maxResponseBytes) + " bytes";
            text.clear();
        } else if (result != CURLE_OK) {
            outcome = HttpOutcome::ConnectionError;
            error = errorBuffer[0] != 0 ? std::string(errorBuffer) : std::string(curl_easy_strerror(result));
            if (result == CURLE_OPERATION_TIMEDOUT) code = 0;
        } else if (code >= 400) {
            outcome = HttpOutcome::ProtocolError;
            error = "HTTP/1.1 " + std::to_string(code);
        } else {
            outcome = HttpOutcome::Success;
        }
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
    }
    shared->outcome = outcome;
    shared->code = outcome == HttpOutcome::ConnectionError ? 0 : code;
    shared->text = std::move(text);
    shared->error = std::move(error);
    std::shared_ptr<Shared> keep = shared;
    MainThread::Post([keep] { keep->done = true; });
}
