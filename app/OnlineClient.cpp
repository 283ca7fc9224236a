/*
 * Connects the HTTP client to the database client and to the engine's scheduler for as long as
 * this object lives. The constructor hands out a plain pointer to _http, so Shutdown has to take
 * it back before _http is destroyed. The destructor calls Shutdown too, for a caller that has not
 * done so.
 */
#include "app/OnlineClient.h"

#include "online/DatabaseManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace app {

platform::net::OnlineSettings OnlineClient::LoadSettings(const std::filesystem::path& dataRoot) {
    return platform::net::OnlineSettings::Load(dataRoot / "online.json",
                                               platform::net::OnlineSettings::FromProcess);
}

OnlineClient::OnlineClient(const platform::net::OnlineSettings& settings, platform::Engine& engine)
    : _settings(settings),
      _engine(engine),
      _http(platform::net::CurlHttpClient::SettingsFor(settings)) {
    DatabaseManager::SetSettings(_settings);
    DatabaseManager::SetHttpClient(&_http);
    // Every frame, paused or not (a rate this small comes round at each frame).
    _engine.GetScheduler().InvokeRepeating(this, "OnlinePoll", 0, 1e-9, [this] { Poll(); });
    platform::Log::Info("online: the database is " +
                        std::string(_settings.DatabaseConfigured() ? "the configured one at "
                                                                   : "the game's own at ") +
                        _settings.databaseRoot);
}

OnlineClient::~OnlineClient() {
    Shutdown();
}

void OnlineClient::Poll() {
    // The terminal's idle call can still come here after Shutdown, when no transfer may be moved
    // on.
    if (!_shut) _http.Poll();
}

void OnlineClient::Shutdown() {
    if (_shut) return;
    // Set before anything is cancelled, so a Poll or a second Shutdown reached from the calls
    // below does nothing.
    _shut = true;
    _engine.GetScheduler().CancelInvoke(this);
    _http.CancelAll();
    DatabaseManager::SetHttpClient(nullptr);
}

}  // namespace app
