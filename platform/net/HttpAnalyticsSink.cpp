/*
 * Turns recorded events into JSON lines, queues them, and moves up to one batch at a time into
 * _batch, which is kept until Done learns how the post went. Success discards the batch; failure
 * puts it back ahead of the newer events. _inFlight keeps a second post from starting, and
 * _failing leaves the retry to Flush, so new events do not each prompt another attempt.
 */
#include "platform/net/HttpAnalyticsSink.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform::net {

HttpAnalyticsSink::HttpAnalyticsSink(HttpClient& client, std::string url, Settings settings)
    : _client(client), _url(std::move(url)), _settings(settings) {
    // With a size of zero an empty queue would count as a full batch, and Done would post empty
    // batches one after another.
    _settings.batchSize = std::max<std::size_t>(1, _settings.batchSize);
    // A queue shorter than a batch could not fill one: a limit of 10 with batches of 50 becomes
    // 50.
    _settings.queueLimit = std::max(_settings.queueLimit, _settings.batchSize);
}

HttpAnalyticsSink::~HttpAnalyticsSink() {
    // The completion would reach a sink that is gone.
    if (_inFlight) _client.Cancel(*_inFlight);
}

void HttpAnalyticsSink::Record(const platform::AnalyticsEvent& event) {
    Enqueue(AnalyticsEventJson(event));
    if (!_inFlight && !_failing && _queue.size() >= _settings.batchSize) SendBatch();
}

void HttpAnalyticsSink::Flush() {
    if (_inFlight || _queue.empty()) return;
    SendBatch();
}

void HttpAnalyticsSink::Enqueue(std::string line) {
    if (_queue.size() >= _settings.queueLimit) DropOldest();
    _queue.push_back(std::move(line));
}

void HttpAnalyticsSink::DropOldest() {
    if (!_dropping) {
        _dropping = true;
        Log::Warning(
            "analytics: the endpoint has not taken the events for a while; the oldest "
            "are dropped from now on");
    }
    _queue.pop_front();
    ++_dropped;
}

void HttpAnalyticsSink::SendBatch() {
    const std::size_t n = std::min(_settings.batchSize, _queue.size());
    // The lines move rather than copy: with 120 waiting and batches of 50, 50 leave and 70 stay.
    _batch.assign(std::make_move_iterator(_queue.begin()),
                  std::make_move_iterator(_queue.begin() + static_cast<std::ptrdiff_t>(n)));
    _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(n));
    std::string body = "{\"events\":[";
    for (std::size_t i = 0; i < _batch.size(); ++i) {
        if (i) body += ',';
        body += _batch[i];
    }
    body += "]}";
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = _url;
    request.body = std::move(body);
    // Send does not run the completion itself, so the id is stored before Done resets it.
    _inFlight =
        _client.Send(std::move(request), [this](const HttpResponse& response) { Done(response); });
}

void HttpAnalyticsSink::Done(const HttpResponse& response) {
    _inFlight.reset();
    if (response.Ok()) {
        _sent += _batch.size();
        _batch.clear();
        _dropping = false;
        if (_failing) Log::Info("analytics: the endpoint takes the events again");
        _failing = false;
        // What came in meanwhile goes at once when it makes a batch.
        if (_queue.size() >= _settings.batchSize) SendBatch();
        return;
    }
    if (!_failing) {
        Log::Warning("analytics: the endpoint did not take a batch (" +
                     (response.error.empty() ? "status " + std::to_string(response.status)
                                             : response.error) +
                     "); keeping the events to try again");
    }
    _failing = true;
    // Back to the front, in order; the queue stays within its bound (the oldest go first).
    for (auto it = _batch.rbegin(); it != _batch.rend(); ++it) {
        // The walk starts at the newest line, so the newest get the free places: with a limit of
        // 1000 and 980 waiting, 20 lines of a batch of 50 return and 30 count as dropped.
        if (_queue.size() >= _settings.queueLimit) {
            if (!_dropping) {
                _dropping = true;
                Log::Warning(
                    "analytics: the endpoint has not taken the events for a while; the "
                    "oldest are dropped from now on");
            }
            ++_dropped;
            continue;
        }
        _queue.push_front(std::move(*it));
    }
    _batch.clear();
}

}  // namespace platform::net
