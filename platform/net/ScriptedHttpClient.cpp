/*
 * Plays the part of the network from two lists: scripted answers and waiting requests. Send only
 * records and queues; Poll pairs each waiting request with the first answer that fits, through
 * Take, and runs its completion. Requests and answers may be queued in either order, since an
 * unmatched request stays for a later Poll.
 */
#include "platform/net/ScriptedHttpClient.h"

#include <algorithm>
#include <string>
#include <utility>

namespace platform::net {

void ScriptedHttpClient::Answer(std::string urlPart, long status, std::string body, bool repeat) {
    HttpResponse response;
    response.status = status;
    response.body = std::move(body);
    _answers.push_back({std::nullopt, std::move(urlPart), std::move(response), repeat});
}

void ScriptedHttpClient::Answer(HttpMethod method, std::string urlPart, long status,
                                std::string body, bool repeat) {
    HttpResponse response;
    response.status = status;
    response.body = std::move(body);
    _answers.push_back({method, std::move(urlPart), std::move(response), repeat});
}

// The status stays 0, so both Answered and Ok are false for the completion.
void ScriptedHttpClient::Fail(std::string urlPart, std::string error, bool repeat) {
    HttpResponse response;
    response.error = std::move(error);
    _answers.push_back({std::nullopt, std::move(urlPart), std::move(response), repeat});
}

HttpRequestId ScriptedHttpClient::Send(HttpRequest request, HttpCompletion done) {
    const HttpRequestId id = _nextId++;
    // Copied before the request is moved into the waiting list, so the record outlives its answer
    // or cancellation.
    _requests.push_back(request);
    _waiting.push_back({id, std::move(request), std::move(done)});
    return id;
}

void ScriptedHttpClient::Cancel(HttpRequestId id) {
    std::erase_if(_waiting, [id](const Pending& w) { return w.id == id; });
}

void ScriptedHttpClient::CancelAll() {
    _waiting.clear();
}

std::optional<HttpResponse> ScriptedHttpClient::Take(const HttpRequest& request) {
    for (auto it = _answers.begin(); it != _answers.end(); ++it) {
        if (it->method && *it->method != request.method) continue;
        if (request.url.find(it->urlPart) == std::string::npos) continue;
        // Copied first, because erasing a single-use entry destroys it and invalidates the
        // iterator.
        HttpResponse response = it->response;
        if (!it->repeat) _answers.erase(it);
        // As the real client: an answer over the request's cap stops at the cap, with an error.
        if (request.maxAnswerBytes > 0 && response.body.size() > request.maxAnswerBytes) {
            // With a cap of 10, a body of 25 bytes is cut to 10; the status is kept, but the error
            // makes Ok false even for a 200.
            response.body.resize(request.maxAnswerBytes);
            response.error =
                "the answer is larger than " + std::to_string(request.maxAnswerBytes) + " bytes";
        }
        return response;
    }
    return std::nullopt;
}

void ScriptedHttpClient::Poll() {
    // Only the requests waiting now: a completion may send more, or cancel others.
    std::vector<HttpRequestId> ids;
    // Ids are kept rather than iterators, which a completion's Send or Cancel would invalidate.
    for (const auto& w : _waiting)
        ids.push_back(w.id);
    for (HttpRequestId id : ids) {
        auto it = std::find_if(_waiting.begin(), _waiting.end(),
                               [id](const Pending& w) { return w.id == id; });
        if (it == _waiting.end()) continue;  // cancelled by an earlier completion
        auto response = Take(it->request);
        if (!response) continue;
        // The completion is taken out and its entry erased before the call, so it can change the
        // waiting list freely, and the request no longer counts as waiting while it runs.
        HttpCompletion done = std::move(it->done);
        _waiting.erase(it);
        if (done) done(*response);
    }
}

// Returns copies, which stay valid after ClearRequests.
std::vector<HttpRequest> ScriptedHttpClient::RequestsTo(const std::string& urlPart) const {
    std::vector<HttpRequest> found;
    for (const auto& r : _requests)
        if (r.url.find(urlPart) != std::string::npos) found.push_back(r);
    return found;
}

}  // namespace platform::net
