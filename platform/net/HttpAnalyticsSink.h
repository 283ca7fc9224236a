#pragma once
// An analytics sink that posts its events to an HTTP endpoint in batches, through the game's
// HTTP client (answers come on the main thread from the client's Poll, so nothing here waits).
// A batch goes out on Flush, or as soon as a full batch is held; one batch is under way at a
// time. A batch that fails (no network, an error status) goes back to the front of the queue
// and is tried again at the next flush. The queue is bounded: when it is full (the endpoint has
// been unreachable for a while) the oldest events are dropped, with one log line each time
// dropping begins.
//
// The body is {"events":[<event>,...]} with each event as the JSON-lines sink writes it. The
// endpoint's URL is never written to the log (it may carry a key).
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/services/AnalyticsSink.h"

namespace platform::net {

struct HttpAnalyticsSinkSettings {
    std::size_t batchSize = 50;
    std::size_t queueLimit = 1000;
};

class HttpAnalyticsSink : public platform::AnalyticsSink {
public:
    using Settings = HttpAnalyticsSinkSettings;

    // The client must outlive the sink.
    HttpAnalyticsSink(HttpClient& client, std::string url, Settings settings = {});
    ~HttpAnalyticsSink() override;
    HttpAnalyticsSink(const HttpAnalyticsSink&) = delete;
    HttpAnalyticsSink& operator=(const HttpAnalyticsSink&) = delete;

    void Record(const platform::AnalyticsEvent& event) override;
    void Flush() override;

    // Events waiting, not counting the batch under way.
    std::size_t Queued() const { return _queue.size(); }
    bool Sending() const { return _inFlight.has_value(); }
    std::size_t Dropped() const { return _dropped; }
    std::size_t Sent() const { return _sent; }

private:
    void SendBatch();
    void Done(const HttpResponse& response);
    void Enqueue(std::string line);
    void DropOldest();

    HttpClient& _client;
    std::string _url;
    Settings _settings;
    std::deque<std::string> _queue;
    std::vector<std::string> _batch;
    std::optional<HttpRequestId> _inFlight;
    std::size_t _dropped = 0;
    std::size_t _sent = 0;
    bool _dropping = false;
    bool _failing = false;
};

}  // namespace platform::net
