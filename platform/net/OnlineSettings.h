#pragma once
// Where the online services are: the sign-up host, the token host and the database root (each
// ending in "/"; a host may carry a path prefix), the web API key, and the client's timeouts.
// Read from "online.json" in the data folder when it is there, then from the environment, which
// wins:
//   HANGMAN_ONLINE_SIGNUP_HOST, HANGMAN_ONLINE_TOKEN_HOST, HANGMAN_ONLINE_DATABASE,
//   HANGMAN_ONLINE_API_KEY, HANGMAN_REMOTE_SETTINGS_URL
// The defaults are the game's own server on loopback.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform::net {

struct OnlineSettings {
    // The game's own server: port and root agree.
    static constexpr int kLocalPort = 47821;
    static constexpr const char* kLocalRoot = "http://127.0.0.1:47821/";

    std::string signUpHost = kLocalRoot;
    std::string tokenHost = kLocalRoot;
    std::string databaseRoot = kLocalRoot;
    std::string apiKey = "local";  // a secret: never written to the log
    double connectTimeoutSeconds = 5;
    double timeoutSeconds = 15;  // the whole transfer
    // Where the remote settings document is fetched from (http, https or file://); empty: the
    // database root's server, at its "remote-settings" path.
    std::string remoteSettingsUrl;

    std::string RemoteSettingsUrl() const {
        return remoteSettingsUrl.empty() ? databaseRoot + "remote-settings" : remoteSettingsUrl;
    }

    // The defaults, then the file (when present and readable), then the environment. A damaged
    // file or a bad value is logged and the default kept; `environment` looks a name up.
    static OnlineSettings Load(
        const std::filesystem::path& file,
        const std::function<std::optional<std::string>(const std::string&)>& environment);
    // The process's own environment.
    static std::optional<std::string> FromProcess(const std::string& name);

    // Whether the file or the environment named a database: when not, the game starts its own
    // server on loopback.
    bool DatabaseConfigured() const { return _databaseConfigured; }

private:
    friend struct OnlineSettingsReader;
    bool _databaseConfigured = false;
};

}  // namespace platform::net
