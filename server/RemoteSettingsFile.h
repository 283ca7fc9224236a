#pragma once
// The remote settings document the server hands to every game at GET /remote-settings: the file
// remote-settings.json in its data folder, for the operator to edit (read again at each request,
// so an edit needs no restart). The first start writes it with the game's defaults. A file that
// is missing later, too large or not a JSON object answers 500 and is logged: a game must not
// take the defaults as if the operator had chosen them (it falls back on its own).
#include <filesystem>
#include <functional>
#include <string>

namespace httplib {
class Server;
}

namespace server {

class RemoteSettingsFile {
public:
    static constexpr const char* kFileName = "remote-settings.json";
    static constexpr const char* kPath = "/remote-settings";
    static constexpr std::size_t kMaxBytes = 256 * 1024;

    struct Answer {
        int status = 200;
        std::string body;  // the document, or {"error": ...}
    };

    // Writes the file with the defaults when it is not there (atomically, so a crash leaves no
    // half a file); a failure is logged, and the requests then answer 500.
    RemoteSettingsFile(std::filesystem::path dataDir, std::function<void(const std::string&)> log);

    Answer Read() const;
    // GET only; no sign-in needed.
    void Register(httplib::Server& http) const;

private:
    std::filesystem::path _file;
    std::function<void(const std::string&)> _log;
};

}  // namespace server
