#pragma once
// The game's HTTP client, as the game library sees it. Requests are queued and answered later,
// on the main thread, from Poll (called once per frame): no thread per request, and a completion
// never runs inside Send. The libcurl back end is CurlHttpClient (library platform_net, linked
// by the app); headless tests use a scripted twin.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace platform::net {

enum class HttpMethod { Get, Put, Post, Patch, Delete };

// The method as HTTP spells it.
inline const char* MethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get:
            return "GET";
        case HttpMethod::Put:
            return "PUT";
        case HttpMethod::Post:
            return "POST";
        case HttpMethod::Patch:
            return "PATCH";
        case HttpMethod::Delete:
            return "DELETE";
    }
    return "GET";
}

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::string body;
    std::string contentType = "application/json";
    // A smaller cap than the client's own for this answer (0: the client's): a larger answer
    // fails with an error, and the transfer stops there.
    std::size_t maxAnswerBytes = 0;
};

struct HttpResponse {
    long status = 0;   // the HTTP status; 0 when no answer came
    std::string body;  // the answer's text (may be partial when error is set)
    std::string
        error;  // why no whole answer came (refused, reset, timeout, TLS, ...); empty otherwise

    bool Answered() const { return error.empty() && status != 0; }
    bool Ok() const { return Answered() && status >= 200 && status < 300; }
};

using HttpRequestId = uint64_t;
using HttpCompletion = std::function<void(const HttpResponse&)>;

class HttpClient {
public:
    virtual ~HttpClient() = default;

    // Queues a request; `done` runs exactly once, from a later Poll, unless the request is
    // cancelled first (a cancelled request never calls back).
    virtual HttpRequestId Send(HttpRequest request, HttpCompletion done) = 0;
    virtual void Cancel(HttpRequestId id) = 0;
    // Abandons every request (the game is quitting); no completion runs after it.
    virtual void CancelAll() = 0;
    // Moves transfers on and runs the completions of those that ended.
    virtual void Poll() = 0;
    // Whether the network answered lately: the outcome of the last request, refreshed by a cheap
    // probe when nothing has been asked for a while.
    virtual bool IsReachable() const = 0;

protected:
    HttpClient() = default;
};

}  // namespace platform::net
