/*
 * Runs one fetch against a wait timer and settles the run's answer in Complete. Fetch starts the
 * timer and one source: a file read, an HTTP request, or an empty answer when there is no address
 * or client. Each source ends in Complete, which compares a usable document with the cached one,
 * stores it if it differs, and delivers the first result through Completed. After that, _completed
 * lets later results affect only the cache. Callbacks given to the scheduler and the client check
 * a weak token before touching the service.
 */
#include "services/RemoteSettingsService.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/JsonLimits.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/storage/DataFolder.h"

namespace ZYR {

namespace {

constexpr const char* kFileScheme = "file://";

}  // namespace

RemoteSettingsService::RemoteSettingsService(Options options, platform::net::HttpClient* http,
                                             platform::DataFolder* cache)
    : _options(std::move(options)), _http(http), _cache(cache) {}

RemoteSettingsService::~RemoteSettingsService() {
    // Clears only its own registration; another service made current since then stays.
    if (_current == this) _current = nullptr;
    // The client may outlive us; a request of ours must not call back into a dead service.
    if (_request && _http) _http->Cancel(*_request);
}

void RemoteSettingsService::SetCurrent(RemoteSettingsService* service) {
    _current = service;
}

std::optional<nlohmann::json> RemoteSettingsService::Parse(const std::string& text,
                                                           std::size_t maxBytes, std::string& why) {
    platform::json::Limits limits;
    limits.maxBytes = maxBytes;
    limits.maxDepth = 16;
    // An empty reason means the text is within the limits, so why is also empty when a document is
    // returned.
    why = platform::json::CheckLimits(text, limits);
    if (!why.empty()) return std::nullopt;
    // With exceptions turned off, bad text gives a discarded value instead of a throw.
    auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        why = "is not JSON (or was cut off)";
        return std::nullopt;
    }
    if (!document.is_object()) {
        why = "is not a JSON object";
        return std::nullopt;
    }
    return document;
}

void RemoteSettingsService::Fetch(platform::Scheduler& scheduler) {
    if (_completed) {
        Completed.Invoke(_fromServer, _changed, _status);
        return;
    }
    if (_started) return;
    _started = true;
    std::weak_ptr<int> alive = _alive;
    // Armed before any source is started, so it covers every path below; when an answer comes
    // first, GiveUp finds _completed set and returns.
    scheduler.Invoke(this, "RemoteSettingsWait", _options.answerWaitSeconds, [this, alive] {
        if (!alive.expired()) GiveUp();
    });
    if (_options.url.rfind(kFileScheme, 0) == 0) {
        // Read on the next frame, as an answer would come, never inside the caller's call.
        scheduler.Invoke(this, "RemoteSettingsFile", 0, [this, alive] {
            if (!alive.expired()) ReadFileUrl();
        });
        return;
    }
    if (!_http || _options.url.empty()) {
        platform::Log::Info("remote settings: no address to fetch from; using what is kept");
        scheduler.Invoke(this, "RemoteSettingsNone", 0, [this, alive] {
            if (!alive.expired()) Complete(std::nullopt, 0);
        });
        return;
    }
    platform::net::HttpRequest request;
    request.url = _options.url;
    request.maxAnswerBytes = _options.maxDocumentBytes;
    _request = _http->Send(std::move(request), [this, alive](const auto& response) {
        if (alive.expired()) return;
        _request.reset();
        Answered(response);
    });
}

void RemoteSettingsService::Answered(const platform::net::HttpResponse& response) {
    if (!response.Ok()) {
        platform::Log::Warning("remote settings: the server did not give the document (" +
                               (response.error.empty() ? "status " + std::to_string(response.status)
                                                       : response.error) +
                               ")");
        Complete(std::nullopt, static_cast<int>(response.status));
        return;
    }
    std::string why;
    // A 200 answer with an unusable body still reports status 200, although the document delivered
    // is then the kept one or none.
    auto document = Parse(response.body, _options.maxDocumentBytes, why);
    if (!document) platform::Log::Warning("remote settings: the server's document " + why);
    Complete(std::move(document), static_cast<int>(response.status));
}

void RemoteSettingsService::ReadFileUrl() {
    // Cuts the seven characters of the scheme, so a URL with three slashes leaves a path beginning
    // with one.
    const std::filesystem::path file = _options.url.substr(std::string(kFileScheme).size());
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) {
        platform::Log::Warning("remote settings: cannot read " + file.string() + " (" +
                               error.message() + ")");
        Complete(std::nullopt, 0);
        return;
    }
    // Checked before reading, so an oversized file is not loaded; one of exactly the limit is
    // read.
    if (size > _options.maxDocumentBytes) {
        platform::Log::Warning("remote settings: " + file.string() + " is larger than " +
                               std::to_string(_options.maxDocumentBytes) + " bytes; not read");
        Complete(std::nullopt, 0);
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string why;
    auto document = Parse(text.str(), _options.maxDocumentBytes, why);
    if (!document) platform::Log::Warning("remote settings: " + file.string() + " " + why);
    // A file answers as a server would: 200 when it was read.
    Complete(std::move(document), document ? 200 : 0);
}

std::optional<nlohmann::json> RemoteSettingsService::ReadCache() const {
    if (!_cache || !_cache->Exists(kCacheName)) return std::nullopt;
    std::string problem;
    const auto text = _cache->ReadText(kCacheName, &problem);
    // Holds the read problem when there is no text; otherwise Parse replaces it with its own
    // reason.
    std::string why = problem;
    auto document = text ? Parse(*text, _options.maxDocumentBytes, why) : std::nullopt;
    if (!document)
        platform::Log::Warning(std::string("remote settings: the kept ") + kCacheName + " " +
                               (why.empty() ? "cannot be read" : why) + "; not used");
    return document;
}

void RemoteSettingsService::Complete(std::optional<nlohmann::json> fresh, int status) {
    // Read before anything is written, because the comparison below needs the earlier document.
    const auto kept = ReadCache();
    if (fresh) {
        // Values are compared, not text: the same members in another order or spacing count as
        // unchanged, and nothing is rewritten.
        const bool changed = !kept || *kept != *fresh;
        if (changed && _cache && !_cache->WriteTextAtomic(kCacheName, fresh->dump(2) + "\n"))
            platform::Log::Warning(
                "remote settings: the document could not be kept for an "
                "offline start");
        // With the default wait, GiveUp delivers after 4 seconds; a good answer at 6 seconds is
        // stored above if it differs and stops here, leaving _document as it was.
        if (_completed) {
            platform::Log::Info("remote settings: a late answer, kept for the next launch");
            return;
        }
        _document = std::move(*fresh);
        _fromServer = true;
        _changed = changed;
    } else {
        if (_completed) return;
        if (kept) {
            platform::Log::Info("remote settings: using the document kept from an earlier launch");
            _document = *kept;
            // _changed stays false here: a kept document is reported as the server's but not as a
            // change.
            _fromServer = true;
        } else {
            platform::Log::Info("remote settings: none; the defaults stay");
        }
    }
    // The fields are set before Invoke, so a subscriber that reads Document or HasCompleted sees
    // the final answer.
    _status = status;
    _completed = true;
    Completed.Invoke(_fromServer, _changed, _status);
}

void RemoteSettingsService::GiveUp() {
    if (_completed) return;
    platform::Log::Warning("remote settings: no answer within " +
                           std::to_string(static_cast<int>(_options.answerWaitSeconds)) +
                           " s; going on without waiting");
    // The request stays under way: a good late answer is kept for the next launch.
    Complete(std::nullopt, 0);
}

}  // namespace ZYR
