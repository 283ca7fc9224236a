#pragma once
// Where one run's analytics events go: two JSON-lines files in "<data folder>/analytics/"
// ("engine.jsonl" for the game's own record, "attribution.jsonl" for the attribution record),
// and, when the privacy settings name an endpoint, batches posted there through the game's HTTP
// client. With analytics off in the settings no sink is made and nothing is written.
//
// Made before the controller session (which hands the sinks to the analytics facade) and gone
// after it; the endpoint is connected once the HTTP client exists and disconnected before it
// goes.
#include <chrono>
#include <filesystem>
#include <memory>

#include "platform/services/JsonLinesSink.h"
#include "platform/services/PrivacySettings.h"
#include "services/AnalyticsController.h"

namespace platform::net {
class HttpClient;
class HttpAnalyticsSink;
}  // namespace platform::net

namespace app {

class AnalyticsRecord {
public:
    AnalyticsRecord(const std::filesystem::path& dataRoot,
                    const platform::PrivacySettings& settings);
    ~AnalyticsRecord();
    AnalyticsRecord(const AnalyticsRecord&) = delete;
    AnalyticsRecord& operator=(const AnalyticsRecord&) = delete;

    // The file sinks, for the controller session.
    ZYR::AnalyticsSinks Sinks();
    // Adds the endpoint's sink (when one is configured) to the facade.
    void ConnectEndpoint(platform::net::HttpClient& client);
    // Takes it away again; its last batch gets up to kLastBatchWait to arrive.
    void DisconnectEndpoint();

    static constexpr std::chrono::milliseconds kLastBatchWait{1000};

private:
    platform::net::HttpClient* _client = nullptr;
    std::string _endpoint;
    std::unique_ptr<platform::JsonLinesSink> _engine;
    std::unique_ptr<platform::JsonLinesSink> _attribution;
    std::unique_ptr<platform::net::HttpAnalyticsSink> _http;
};

}  // namespace app
