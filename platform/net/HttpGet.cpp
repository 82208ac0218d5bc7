/*
 * Runs one GET to its end on the calling thread through a libcurl easy handle. Fetch copies the
 * current HttpSettings, and curl_easy_perform feeds the body piece by piece to Collect, which
 * fills a Sink on Fetch's stack. The overCap flag, the curl result and the status then choose the
 * outcome, and the header list and handle are freed last.
 */
#include "platform/net/HttpGet.h"

#include <curl/curl.h>

#include <mutex>

namespace {

struct Sink {
    std::string* text;
    std::size_t cap;
    bool overCap = false;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    // A body of exactly cap bytes is taken: with a cap of 10 and 8 held, 2 more fit and 3 set
    // overCap.
    if (sink->text->size() + bytes > sink->cap) {
        sink->overCap = true;
        return 0;  // stops the transfer: over the cap
    }
    sink->text->append(data, bytes);
    return bytes;
}

}  // namespace

HttpReply HttpGet::Fetch(const std::string& url, const std::map<std::string, std::string>& headers) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    const HttpSettings settings = HttpSettings::Current();
    HttpReply reply;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        reply.error = "Could not start a transfer";
        return reply;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    std::string text;
    Sink sink{&text, settings.maxResponseBytes};
    curl_slist* list = nullptr;
    for (const auto& entry : headers) {
        const std::string line = entry.first + ": " + entry.second;
        list = curl_slist_append(list, line.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // libcurl reads a time-out of 0 as none, so a limit that truncates to 0 ms or is negative
    // becomes 1 ms; 15.0 s gives 15000.
    const long limitMs = static_cast<long>(settings.timeLimitSeconds * 1000.0);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limitMs > 0 ? limitMs : 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    if (list != nullptr) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    const CURLcode result = curl_easy_perform(curl);
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    // Tested before result, because the short count from Collect makes libcurl report a write
    // error, which would otherwise pass for a connection error.
    if (sink.overCap) {
        reply.outcome = HttpOutcome::DataProcessingError;
        reply.error = "Reply larger than " + std::to_string(settings.maxResponseBytes) + " bytes";
        reply.code = code;
    } else if (result != CURLE_OK) {
        reply.outcome = HttpOutcome::ConnectionError;
        reply.error =
            errorBuffer[0] != 0 ? std::string(errorBuffer) : std::string(curl_easy_strerror(result));
    } else if (code >= 400) {
        reply.outcome = HttpOutcome::ProtocolError;
        reply.error = "HTTP/1.1 " + std::to_string(code);
        reply.code = code;
        reply.text = std::move(text);
    } else {
        // Redirects are not followed, so a 302 lands here with its own body.
        reply.outcome = HttpOutcome::Success;
        reply.code = code;
        reply.text = std::move(text);
    }
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    return reply;
}
