#pragma once
// The server's settings, from its command line (see Usage()).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct ServerOptions {
    std::filesystem::path dataDir;
    int port = 47821;
    std::string bind = "127.0.0.1";
    std::optional<std::string> apiKey;  // a secret: never logged
    size_t signUpsPerMinute = 20;       // per client address; 0 lifts the limit
    std::string linkPath = "/open";     // the web form of our invite links
    size_t maxReadLeaves = 1'000'000;   // a bigger read is refused (400), not built in memory
    // The game that started this server (its parent): when the game is gone, quit or killed, so
    // is the server. 0: runs until stopped.
    int parentPid = 0;
    // Seconds since the epoch; tests turn it to expire tokens.
    std::function<int64_t()> now;
    // One line of the log; standard error by default.
    std::function<void(const std::string&)> log;

    static std::string Usage();
    struct Parsed;
    static Parsed Parse(const std::vector<std::string>& args);
};

struct ServerOptions::Parsed {
    std::optional<ServerOptions> options;
    bool help = false;
    std::string problem;
};

}  // namespace server
