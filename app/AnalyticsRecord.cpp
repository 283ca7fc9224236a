/*
 * Builds the sinks that take a run's analytics events and decides how long each stays connected.
 * The constructor creates the file sinks, Sinks lends them out as plain pointers, and
 * ConnectEndpoint later adds an HTTP sink to the facade. DisconnectEndpoint undoes that last step,
 * and the destructor calls it too.
 */
#include "app/AnalyticsRecord.h"

#include <chrono>
#include <thread>

#include "platform/core/Log.h"
#include "platform/net/HttpAnalyticsSink.h"

namespace app {

// With analytics off both file sinks stay null and _endpoint stays empty, which makes Sinks return
// empty lists and ConnectEndpoint do nothing.
AnalyticsRecord::AnalyticsRecord(const std::filesystem::path& dataRoot,
                                 const platform::PrivacySettings& settings) {
    if (!settings.analytics) {
        platform::Log::Info("analytics: off in the privacy settings; nothing is recorded");
        return;
    }
    const std::filesystem::path folder = dataRoot / "analytics";
    _engine = std::make_unique<platform::JsonLinesSink>(folder, "engine.jsonl");
    _attribution = std::make_unique<platform::JsonLinesSink>(folder, "attribution.jsonl");
    _endpoint = settings.analyticsEndpoint;
}

AnalyticsRecord::~AnalyticsRecord() {
    DisconnectEndpoint();
}

ZYR::AnalyticsSinks AnalyticsRecord::Sinks() {
    ZYR::AnalyticsSinks sinks;
    if (_engine) sinks.engine.push_back(_engine.get());
    if (_attribution) sinks.attribution.push_back(_attribution.get());
    return sinks;
}

void AnalyticsRecord::ConnectEndpoint(platform::net::HttpClient& client) {
    if (_endpoint.empty() || _http) return;
    _client = &client;
    _http = std::make_unique<platform::net::HttpAnalyticsSink>(client, _endpoint);
    ZYR::AnalyticsController::AddEngineSink(*_http);
    platform::Log::Info("analytics: events are also sent to the configured endpoint");
}

void AnalyticsRecord::DisconnectEndpoint() {
    if (!_http) return;
    ZYR::AnalyticsController::RemoveSink(*_http);  // sends what it holds
    // The game is quitting: the last batch gets a moment to arrive, no more.
    const auto until = std::chrono::steady_clock::now() + kLastBatchWait;
    // The caller is blocked here, so the loop polls the client itself; at 10 ms a round that is
    // about 100 rounds at most.
    while (_http->Sending() && std::chrono::steady_clock::now() < until) {
        _client->Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A null _http also makes the destructor's later call return at once.
    _http.reset();
    _client = nullptr;
}

}  // namespace app
