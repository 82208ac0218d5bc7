// A blocking HTTP GET over libcurl for callers that wait for the reply where they stand (developer tools,
// one-off downloads): the calling thread holds until the reply is in or the time limit passes. The limits
// are those of every transfer (HttpSettings); the outcomes are HttpRequest's. Any thread.
//
//   HttpReply reply = HttpGet::Fetch("https://example.net/sheet.csv", {{"Accept", "text/csv"}});
//   if (reply.outcome == HttpOutcome::Success) Use(reply.text);
#pragma once

#include <map>
#include <string>

#include "platform/net/HttpRequest.h"

/// How a blocking transfer ended, with the reply.
struct HttpReply {
    HttpOutcome outcome = HttpOutcome::ConnectionError;
    /// The HTTP status of the reply, 0 when there was none.
    long code = 0;
    /// The reply body (empty on a connection or data-processing error).
    std::string text;
    /// What went wrong, empty on success.
    std::string error;
};

class HttpGet {
public:
    /// GETs `url` with `headers` (http and https only, no redirects) and returns when it ended.
    static HttpReply Fetch(const std::string& url, const std::map<std::string, std::string>& headers = {});
};
