#pragma once
// The remote settings: one JSON document fetched once per launch, in the background, from a
// configured URL (http or https through the game's HTTP client, or file:// read from disk). The
// answer is delivered once per run through Completed: the server's document when it answers
// within the wait, otherwise (no answer in time, a failure, or a document that cannot be used)
// the last good document kept in the data folder, or nothing at all. A late answer is not
// delivered in the run that gave up on it (the game's numbers do not change under the player),
// but a good one is kept for the next launch.
//
// Completed(wasUpdatedFromServer, settingsChanged, serverResponse):
//   wasUpdatedFromServer  the document is a server's: this answer or the kept one
//   settingsChanged       this answer differs from the kept one
//   serverResponse        the HTTP status of this run's answer (0 when none)
#include <cstddef>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/CallbackList.h"
#include "platform/net/HttpClient.h"

namespace platform {
class DataFolder;
class Scheduler;
}  // namespace platform

namespace ZYR {

class RemoteSettingsService {
public:
    static constexpr std::size_t kMaxDocumentBytes = 256 * 1024;  // ours is under one kilobyte
    static constexpr double kAnswerWaitSeconds = 4;
    static constexpr const char* kCacheName = "remote-settings.json";
    // The game's own server answers this path (outside its database tree, whose paths end in
    // ".json").
    static constexpr const char* kServerPath = "remote-settings";

    struct Options {
        std::string url;  // http(s):// or file://
        double answerWaitSeconds = kAnswerWaitSeconds;
        std::size_t maxDocumentBytes = kMaxDocumentBytes;
    };

    // `http` may be null (then only file:// URLs are fetched); `cache` may be null (nothing is
    // kept). Both must outlive the service.
    RemoteSettingsService(Options options, platform::net::HttpClient* http,
                          platform::DataFolder* cache);
    ~RemoteSettingsService();
    RemoteSettingsService(const RemoteSettingsService&) = delete;
    RemoteSettingsService& operator=(const RemoteSettingsService&) = delete;

    // The service of this run, reached by the session the way the database client reaches its
    // HTTP client; null when the run has none (its defaults then stay).
    static void SetCurrent(RemoteSettingsService* service);
    static RemoteSettingsService* Current() { return _current; }

    // Starts the one fetch of the run and the wait for it on `scheduler`; a later call starts
    // nothing, and once the run's answer is known it is delivered again to the new subscriber
    // (at once).
    void Fetch(platform::Scheduler& scheduler);

    platform::CallbackList<bool, bool, int> Completed;

    bool HasCompleted() const { return _completed; }
    // The document delivered (an empty object until then, or when there was none).
    const nlohmann::json& Document() const { return _document; }

    // The JSON object in `text`, or nothing with `why` set: too large (checked before anything
    // is parsed), nested too deep, not JSON (a cut-off answer among them), or not an object.
    static std::optional<nlohmann::json> Parse(const std::string& text, std::size_t maxBytes,
                                               std::string& why);

private:
    void Answered(const platform::net::HttpResponse& response);
    void ReadFileUrl();
    // The run's answer: a usable document of the server, or nothing (the kept one is used).
    void Complete(std::optional<nlohmann::json> fresh, int status);
    void GiveUp();
    std::optional<nlohmann::json> ReadCache() const;

    Options _options;
    platform::net::HttpClient* _http;
    platform::DataFolder* _cache;
    std::optional<platform::net::HttpRequestId> _request;
    bool _started = false;
    bool _completed = false;
    bool _fromServer = false;
    bool _changed = false;
    int _status = 0;
    nlohmann::json _document = nlohmann::json::object();
    // The scheduler's and the client's calls hold this weakly: they do nothing once the service
    // is gone.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);

    static inline RemoteSettingsService* _current = nullptr;
};

}  // namespace ZYR
