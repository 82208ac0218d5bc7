/*
 * Answers HTTP requests on a background thread from replies scripted per path, and records what
 * was asked. The four verbs share one handler, which records the request and picks its reply under
 * a mutex, then holds, delays and sends it outside that lock. The test's thread reads and changes
 * the same state through the public methods, under the same mutex. Destruction first frees held
 * replies, then stops the server and joins its thread.
 */
#include "tests/support/TestHttpServer.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

struct TestHttpServer::Impl {
    httplib::Server server;
    std::thread thread;
    // Mutable so that the const readers can lock it.
    mutable std::mutex mutex;
    std::map<std::string, std::vector<TestHttpReply>> scripts;
    std::map<std::string, std::size_t> attempts;
    std::vector<TestHttpRecord> records;
    std::condition_variable gate;
    bool released = false;
    int held = 0;

    void Handle(const httplib::Request& request, httplib::Response& response) {
        // Stands unless a non-empty script for the path replaces it below.
        TestHttpReply reply{404, "", 0, "text/plain"};
        {
            std::lock_guard<std::mutex> lock(mutex);
            TestHttpRecord record;
            record.method = request.method;
            record.path = request.path;
            record.target = request.target;
            for (const auto& p : request.params)
                record.params.emplace(p.first, p.second);
            for (const auto& h : request.headers)
                record.headers.emplace(h.first, h.second);
            record.body = request.body;
            records.push_back(std::move(record));
            auto found = scripts.find(request.path);
            if (found != scripts.end() && !found->second.empty()) {
                std::size_t& n = attempts[request.path];
                // With two replies, attempts 0, 1 and 2 pick indexes 0, 1 and 1, so the last one
                // repeats.
                reply = found->second[std::min(n, found->second.size() - 1)];
                ++n;
            }
        }
        if (reply.held) {
            std::unique_lock<std::mutex> lock(mutex);
            ++held;
            // Waiting gives up the mutex, so other requests and `HeldCount()` go on. `released` is
            // never set back: after one release, later held replies pass straight through.
            gate.wait(lock, [this] { return released; });
            --held;
        }
        if (reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
        response.status = reply.status;
        for (const auto& field : reply.headers)
            response.set_header(field.first, field.second);
        response.set_content(reply.body, reply.contentType);
    }
};

TestHttpServer::TestHttpServer() : _impl(std::make_unique<Impl>()) {
    Impl* impl = _impl.get();
    // Captures the heap-allocated Impl, whose address stays fixed for as long as the server runs.
    auto handler = [impl](const httplib::Request& rq, httplib::Response& rs) { impl->Handle(rq, rs); };
    impl->server.Get(".*", handler);
    impl->server.Post(".*", handler);
    impl->server.Put(".*", handler);
    impl->server.Delete(".*", handler);
    const int port = impl->server.bind_to_any_port("127.0.0.1");
    if (port <= 0) return;
    _port = port;
    impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
    // Returns only once the server runs, so a first request or an early stop finds it ready.
    while (!impl->server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestHttpServer::~TestHttpServer() {
    // Must come first: a handler still waiting at the gate would keep the server's thread from
    // ending.
    Release();
    _impl->server.stop();
    if (_impl->thread.joinable()) _impl->thread.join();
}

std::string TestHttpServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(_port);
}

void TestHttpServer::Script(const std::string& path, std::vector<TestHttpReply> replies) {
    std::lock_guard<std::mutex> lock(_impl->mutex);
    _impl->scripts[path] = std::move(replies);
    // A new script starts again at its first reply; recorded requests are kept.
    _impl->attempts[path] = 0;
}

std::vector<TestHttpRecord> TestHttpServer::Requests() const {
    std::lock_guard<std::mutex> lock(_impl->mutex);
    return _impl->records;
}

std::vector<TestHttpRecord> TestHttpServer::Requests(const std::string& path) const {
    std::vector<TestHttpRecord> out;
    // The other overload takes the lock and returns a copy. Locking here as well would deadlock,
    // as the mutex is not recursive.
    for (auto& r : Requests())
        if (r.path == path) out.push_back(r);
    return out;
}

void TestHttpServer::Release() {
    {
        std::lock_guard<std::mutex> lock(_impl->mutex);
        _impl->released = true;
    }
    _impl->gate.notify_all();
}

int TestHttpServer::HeldCount() const {
    std::lock_guard<std::mutex> lock(_impl->mutex);
    return _impl->held;
}
