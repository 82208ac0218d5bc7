/*
 * Carries HTTP transfers over libcurl, either blocking or on a thread of their own.
 * PerformHttpTransfer does the work for both: it drives a multi handle in short waits while
 * Collect and CollectHeader gather the reply into its locals, then picks one outcome.
 * HttpRequest::Send copies the request into Shared and starts a thread on Run, which stores the
 * response there and posts a completion that sets done on the main thread. Until then the
 * accessors return placeholders and leave the response alone. The limits and the loopback switch
 * are process-wide.
 */
#include "platform/net/HttpRequest.h"

#include <cstdio>

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <mutex>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"

namespace {

// Guards g_settings. Current hands out a copy, so a transfer keeps one consistent set of limits
// even if Set runs meanwhile.
std::mutex g_settingsMutex;
HttpSettings g_settings;

/// libcurl's process-wide set-up, once, before the first transfer.
void EnsureCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool SameNameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for most negative values, which a plain char can hold; hence the
        // casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The result is a view into the caller's text and lives no longer than that. CollectHeader needs
// the \r and \n cut because libcurl hands over header lines with their line ending.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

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

/// Header lines of the reply; a new status line (an interim "100 Continue" before the final reply)
/// starts the list again, so only the final reply's fields are kept.
size_t CollectHeader(char* data, size_t size, size_t count, void* user) {
    auto* headers = static_cast<std::vector<std::pair<std::string, std::string>>*>(user);
    const size_t bytes = size * count;
    const std::string_view line(data, bytes);
    if (line.rfind("HTTP/", 0) == 0) {
        headers->clear();
        return bytes;
    }
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return bytes;  // the blank end line, or no field
    // Only the first colon splits, so "X-Pair: a:b" keeps "a:b" as its value.
    headers->emplace_back(std::string(Trim(line.substr(0, colon))),
                          std::string(Trim(line.substr(colon + 1))));
    return bytes;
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

/// Whether `url`'s host is this machine.
bool IsLoopbackUrl(const std::string& url) {
    // The host is cut out by libcurl's URL parser, so port and path play no part. A text that does
    // not parse, one without a scheme included, counts as another machine and is refused while the
    // switch is on.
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
}  // namespace

void HttpSettings::SetLoopbackOnly(bool on) {
    g_loopbackOnly.store(on);
}

bool HttpSettings::LoopbackOnly() {
    return g_loopbackOnly.load();
}

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const auto& field : headers)
        if (SameNameNoCase(field.first, name)) return field.second;
    return std::nullopt;
}

HttpResponse PerformHttpTransfer(const HttpTransfer& transfer, const std::atomic<bool>* abort) {
    EnsureCurl();
    HttpResponse response;
    if (HttpSettings::LoopbackOnly() && !IsLoopbackUrl(transfer.url)) {
        response.error = "Only this machine may be reached";
        return response;  // a connection error, code 0: nothing looked up or sent
    }
    CURL* curl = curl_easy_init();
    CURLM* multi = curl != nullptr ? curl_multi_init() : nullptr;
    if (curl == nullptr || multi == nullptr) {
        if (curl != nullptr) curl_easy_cleanup(curl);
        response.error = "Could not start a transfer";
        return response;
    }
    std::string text;
    std::vector<std::pair<std::string, std::string>> headerFields;
    bool overCap = false;
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    Sink sink{&text, transfer.settings.maxResponseBytes, &overCap};
    curl_slist* headers = nullptr;
    // curl_slist_append copies the string, so line may go out of scope; the list itself must stay
    // until the transfer is over, as libcurl keeps only the pointer to it.
    for (const auto& entry : transfer.headers) {
        const std::string line = entry.first + ": " + entry.second;
        headers = curl_slist_append(headers, line.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_URL, transfer.url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    const long limitMs = static_cast<long>(transfer.settings.timeLimitSeconds * 1000.0);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limitMs > 0 ? limitMs : 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &CollectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &headerFields);
    if (headers != nullptr) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (transfer.method == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, transfer.method.c_str());
        // libcurl keeps this pointer without copying, so transfer.body must stay unchanged until
        // the transfer ends. The explicit size lets a body hold zero bytes. This option also
        // brings a form Content-Type unless the headers name one.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, transfer.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body.size()));
    }

    // Driven in short waits so that an abort stops the transfer promptly, whatever it is waiting for.
    curl_multi_add_handle(multi, curl);
    CURLcode result = CURLE_OK;
    bool aborted = false;
    bool finished = false;
    while (!finished) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int left = 0;
            // Stands only if no DONE message is found. Completion is tested before the abort flag,
            // so a transfer that has just finished keeps its result.
            result = CURLE_RECV_ERROR;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg == CURLMSG_DONE) result = message->data.result;
            }
            finished = true;
            break;
        }
        if (abort != nullptr && abort->load()) {
            aborted = true;
            break;
        }
        // Wakes on socket activity or after 20 ms, which bounds how long a raised abort goes
        // unseen while waiting here.
        curl_multi_poll(multi, nullptr, 0, 20, nullptr);
    }
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    // The order decides: an abort wins over the other cases, and the cap must come before result,
    // since Collect's refusal makes libcurl report a write error.
    if (aborted) {
        response.outcome = HttpOutcome::ConnectionError;
        response.error = "Transfer stopped";
        text.clear();
        headerFields.clear();
    } else if (overCap) {
        response.outcome = HttpOutcome::DataProcessingError;
        response.error = "Reply larger than " + std::to_string(transfer.settings.maxResponseBytes) + " bytes";
        text.clear();
    } else if (result != CURLE_OK) {
        response.outcome = HttpOutcome::ConnectionError;
        response.error =
            errorBuffer[0] != 0 ? std::string(errorBuffer) : std::string(curl_easy_strerror(result));
        text.clear();
        headerFields.clear();
    } else if (code >= 400) {
        response.outcome = HttpOutcome::ProtocolError;
        response.error = "HTTP/1.1 " + std::to_string(code);
    } else {
        response.outcome = HttpOutcome::Success;
    }
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    // A status line may have come in before the failure: a 200 cut off by the time limit still
    // reports 0.
    response.code = response.outcome == HttpOutcome::ConnectionError ? 0 : code;
    response.text = std::move(text);
    response.headers = std::move(headerFields);
    return response;
}

/// What the transfer thread fills in and the main thread reads once `done` is set (on the main thread).
struct HttpRequest::Shared {
    // Filled by Send before the thread starts and only read by the thread afterwards, so it needs
    // no lock.
    HttpTransfer transfer;
    std::atomic<bool> abort{false};
    // Written by the transfer thread before the completion is posted; read after it ran.
    HttpResponse response;
    bool done = false;  // main thread only
};

HttpRequest::HttpRequest(std::string url, std::string method)
    : _url(std::move(url)), _method(std::move(method)), _shared(std::make_shared<Shared>()) {}

HttpRequest::~HttpRequest() {
    // Raised before the join; otherwise the destructor could wait out the whole time limit.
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
    // The thread is joined only in the destructor, so after a first Send it stays joinable and
    // further calls stop here.
    if (_thread.joinable() || _shared->done) return;
    // These are copies, so the thread never touches the request's own members, and the limits are
    // those in force at Send.
    _shared->transfer.url = _url;
    _shared->transfer.method = _method;
    _shared->transfer.body = _body;
    _shared->transfer.headers = _headers;
    _shared->transfer.settings = HttpSettings::Current();
    EnsureCurl();
    _thread = std::thread(&HttpRequest::Run, _shared);
}

bool HttpRequest::IsDone() const {
    return _shared->done;
}
HttpOutcome HttpRequest::outcome() const {
    // Before done is set the transfer thread may be writing response, so it must not be read.
    return _shared->done ? _shared->response.outcome : HttpOutcome::InProgress;
}
long HttpRequest::responseCode() const {
    return _shared->done ? _shared->response.code : 0;
}
const std::string& HttpRequest::text() const {
    static const std::string empty;
    return _shared->done ? _shared->response.text : empty;
}
const std::string& HttpRequest::error() const {
    static const std::string empty;
    return _shared->done ? _shared->response.error : empty;
}
const std::vector<std::pair<std::string, std::string>>& HttpRequest::responseHeaders() const {
    static const std::vector<std::pair<std::string, std::string>> none;
    return _shared->done ? _shared->response.headers : none;
}
std::string HttpRequest::GetResponseHeader(std::string_view name) const {
    if (!_shared->done) return {};
    // A header sent with an empty value and one that is absent look the same here; responseHeaders
    // tells them apart.
    return _shared->response.Header(name).value_or(std::string());
}

// Static and given its own reference to Shared, so it does not depend on the HttpRequest. The
// posted lambda holds another: it may run after the request is destroyed and still has a done flag
// to set.
void HttpRequest::Run(std::shared_ptr<Shared> shared) {
    shared->response = PerformHttpTransfer(shared->transfer, &shared->abort);
    std::shared_ptr<Shared> keep = shared;
    MainThread::Post([keep] { keep->done = true; });
}
