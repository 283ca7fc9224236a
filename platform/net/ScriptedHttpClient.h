#pragma once
// The headless twin of the HTTP client: it answers only what its test queues. A test queues
// answers (or transport failures) for URLs that contain a pattern, and reads back every request
// the game made. A request waits until a queued answer matches it; answers are delivered from
// Poll, never inside Send, as the real client does.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"

namespace platform::net {

class ScriptedHttpClient : public HttpClient {
public:
    // Answers the next request whose URL contains `urlPart` (of any method, or only of `method`).
    // A `repeat` answer stays and answers every later match; otherwise it is used once. Queued
    // answers of one pattern are used in order; the earliest queued pattern that matches wins.
    void Answer(std::string urlPart, long status, std::string body, bool repeat = false);
    void Answer(HttpMethod method, std::string urlPart, long status, std::string body,
                bool repeat = false);
    // The next matching request fails without an answer ("connection refused", "timed out"...).
    void Fail(std::string urlPart, std::string error, bool repeat = false);

    HttpRequestId Send(HttpRequest request, HttpCompletion done) override;
    void Cancel(HttpRequestId id) override;
    void CancelAll() override;
    // Answers every waiting request that a queued answer matches (those sent by the completions
    // it runs wait for the next Poll).
    void Poll() override;
    bool IsReachable() const override { return reachable; }

    // Every request made, in order (cancelled ones too).
    const std::vector<HttpRequest>& Requests() const { return _requests; }
    // The requests whose URL contains the text.
    std::vector<HttpRequest> RequestsTo(const std::string& urlPart) const;
    // Requests sent and neither answered nor cancelled.
    std::size_t Waiting() const { return _waiting.size(); }
    void ClearRequests() { _requests.clear(); }

    bool reachable = true;

private:
    struct Scripted {
        std::optional<HttpMethod> method;
        std::string urlPart;
        HttpResponse response;
        bool repeat = false;
    };
    struct Pending {
        HttpRequestId id;
        HttpRequest request;
        HttpCompletion done;
    };

    // The answer for the request, taken out of the queue unless it repeats.
    std::optional<HttpResponse> Take(const HttpRequest& request);

    std::deque<Scripted> _answers;
    std::deque<Pending> _waiting;
    std::vector<HttpRequest> _requests;
    HttpRequestId _nextId = 1;
};

}  // namespace platform::net
