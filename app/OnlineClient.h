#pragma once
// The online client of one run: the HTTP client made from the online settings, handed to the
// database client, moved on every frame by the engine's scheduler (and by the terminal's idle
// call while it waits for a line), and abandoned at quit before the services go.
//
// Made after the controller session (which resets the database client when it starts) and the
// engine; destroyed before the engine.
#include <filesystem>

#include "platform/net/CurlHttpClient.h"
#include "platform/net/OnlineSettings.h"

namespace platform {
class Engine;
}

namespace app {

class OnlineClient {
public:
    // `<data folder>/online.json`, then the environment.
    static platform::net::OnlineSettings LoadSettings(const std::filesystem::path& dataRoot);

    OnlineClient(const platform::net::OnlineSettings& settings, platform::Engine& engine);
    ~OnlineClient();
    OnlineClient(const OnlineClient&) = delete;
    OnlineClient& operator=(const OnlineClient&) = delete;

    // Moves the transfers on and runs their completions.
    void Poll();
    // Abandons every request (no completion runs after it) and takes the client away from the
    // database client. Later calls do nothing.
    void Shutdown();

    const platform::net::OnlineSettings& Settings() const { return _settings; }
    // The client itself, for the other services of the run that talk over the network (the
    // remote settings, the analytics endpoint).
    platform::net::HttpClient& Http() { return _http; }

private:
    platform::net::OnlineSettings _settings;
    platform::Engine& _engine;
    platform::net::CurlHttpClient _http;
    bool _shut = false;
};

}  // namespace app
