// One HTTP transfer over libcurl: a method text, headers and a raw body out, the buffered reply back. The
// transfer runs on its own thread; its completion comes back to the main thread through MainThread::Post,
// so a routine waits on `IsDone()` frame by frame. Every transfer has a time limit and a byte cap; passing
// the limit counts as a connection error, passing the cap as a data-processing error.
//
//   auto request = std::make_shared<HttpRequest>("https://example.net/x", "POST");
//   request->SetRequestHeader("Content-Type", "application/json");
//   request->SetBody(R"({"a":1})");
//   request->Send();
//   co_await WaitUntil([r = request.get()] { return r->IsDone(); });
//
// Main thread only, except the transfer itself. Destroying a request stops its transfer and waits for
// its thread.
//
// A worker that already runs off the main thread (the network-time sources) calls the blocking form,
// PerformHttpTransfer, which runs one transfer on the calling thread and hands back the same reply.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

/// How a transfer ended.
enum class HttpOutcome {
    InProgress = 0,
    Success = 1,
    ConnectionError = 2,      // no reply: refused, unreachable, cut off or past the time limit
    ProtocolError = 3,        // a reply with an HTTP error status (400 and above)
    DataProcessingError = 4,  // a reply that could not be taken in (over the byte cap)
};

/// Limits of every transfer.
struct HttpSettings {
    /// Seconds a whole transfer may take, connecting included.
    double timeLimitSeconds = 15.0;
    /// Largest reply body taken in.
    std::size_t maxResponseBytes = 4u * 1024u * 1024u;

    /// The limits in force for new transfers.
    static HttpSettings Current();
    /// Replaces them (tests and tools).
    static void Set(const HttpSettings& settings);

    /// When on, only this machine is reached (127.0.0.1, localhost, [::1]): a transfer to any other host
    /// fails at once as a connection error, nothing looked up or sent. The test programs turn it on for
    /// their whole run (apart from the limits above), so no test leaves the machine whatever address a
    /// shipped setting names.
    static void SetLoopbackOnly(bool on);
    static bool LoopbackOnly();
};

/// What one transfer sends.
struct HttpTransfer {
    std::string url;
    /// "GET" sends no body; any other method sends `body` as it is.
    std::string method = "GET";
    std::map<std::string, std::string> headers;
    std::string body;
    /// The limits of this transfer.
    HttpSettings settings = HttpSettings::Current();
};

/// How one transfer ended, with the reply it got.
struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::ConnectionError;
    /// The HTTP status of the reply, 0 when there was none.
    long code = 0;
    /// The reply body; empty when the transfer got no whole reply.
    std::string text;
    /// What went wrong, empty on success.
    std::string error;
    /// The header fields of the final reply in the order received (names as sent, values trimmed);
    /// empty when there was no reply.
    std::vector<std::pair<std::string, std::string>> headers;

    /// The value of the first header field called `name` (the case of letters aside); none when absent.
    std::optional<std::string> Header(std::string_view name) const;
};

/// Runs one transfer on the calling thread and returns once it ended (any thread; needs no engine).
/// Setting `*abort` from another thread stops the transfer within a few tens of milliseconds; it then
/// ends as a connection error.
HttpResponse PerformHttpTransfer(const HttpTransfer& transfer, const std::atomic<bool>* abort = nullptr);

class HttpRequest {
public:
    HttpRequest(std::string url, std::string method);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    /// Sets (or replaces) one request header; before Send only.
    void SetRequestHeader(const std::string& name, const std::string& value);
    /// The raw body sent (UTF-8 text as given); before Send only.
    void SetBody(std::string body);
    /// Starts the transfer; a second call is ignored.
    void Send();

    const std::string& url() const { return _url; }
    const std::string& method() const { return _method; }
    /// True once the completion reached the main thread.
    bool IsDone() const;
    HttpOutcome outcome() const;
    /// The HTTP status of the reply, 0 when there was none.
    long responseCode() const;
    /// The reply body (empty while running or when there was none).
    const std::string& text() const;
    /// What went wrong, empty on success.
    const std::string& error() const;
    /// The header fields of the reply in the order received (empty while running or without a reply).
    const std::vector<std::pair<std::string, std::string>>& responseHeaders() const;
    /// The value of the reply's first header field called `name` (any case); empty when absent.
    std::string GetResponseHeader(std::string_view name) const;

private:
    struct Shared;
    static void Run(std::shared_ptr<Shared> shared);

    std::string _url, _method, _body;
    std::map<std::string, std::string> _headers;
    std::shared_ptr<Shared> _shared;
    std::thread _thread;
};
