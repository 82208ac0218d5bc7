// The tests' HTTP server: cpp-httplib on 127.0.0.1 at a port the system picks, started by the fixture that
// owns it. Replies are scripted per path and attempt (the n-th request to a path gets the n-th reply, the
// last one repeating); every request is recorded whole. Unscripted paths answer 404.
//
//   TestHttpServer server;
//   server.Script("/auth/login", {{500, "oops"}, {200, R"({"data":{"access_token":"t"}})"}});
//   manager.BaseUrlString = server.BaseUrl();
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct TestHttpReply {
    int status = 200;
    std::string body;
    /// Milliseconds the server waits before answering.
    int delayMs = 0;
    std::string contentType = "application/json";
    /// Held until `Release()` (or the server's end).
    bool held = false;
    /// Extra header fields of the reply (e.g. {"Date", "Tue, 15 Nov 1994 08:12:31 GMT"}).
    std::vector<std::pair<std::string, std::string>> headers = {};
};

struct TestHttpRecord {
    std::string method;
    std::string path;                                // without the query
    std::string target;                              // as sent: path and raw query
    std::multimap<std::string, std::string> params;  // the query, decoded by the server
    std::multimap<std::string, std::string> headers;
    std::string body;
};

class TestHttpServer {
public:
    /// Starts listening; `Port()` is 0 when that failed.
    TestHttpServer();
    /// Stops and waits for the server's thread.
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int Port() const { return _port; }
    /// "http://127.0.0.1:<port>".
    std::string BaseUrl() const;
    /// Replaces the replies of one path.
    void Script(const std::string& path, std::vector<TestHttpReply> replies);
    /// Lets held replies go.
    void Release();
    /// How many requests are waiting on a hold.
    int HeldCount() const;
    /// The requests received so far, in order.
    std::vector<TestHttpRecord> Requests() const;
    /// The requests received for one path.
    std::vector<TestHttpRecord> Requests(const std::string& path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    int _port = 0;
};
