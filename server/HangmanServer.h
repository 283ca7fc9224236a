#pragma once
// hangman-server: anonymous sign-up and token refresh at the hosted authentication service's
// REST paths, the JSON tree at /<path>.json with the hosted database's REST verbs and board
// queries, the access rules, GET /status, the remote settings document (GET /remote-settings)
// and the shared-puzzle web page. One data folder holds
// the database (hangman-server.db), the token secret (secret.key, mode 0600) and rules.json; one
// server at a time may use it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "server/Accounts.h"
#include "server/Database.h"
#include "server/PushId.h"
#include "server/RateLimiter.h"
#include "server/RemoteSettingsFile.h"
#include "server/Rules.h"
#include "server/ServerOptions.h"
#include "server/TokenSigner.h"
#include "server/Tree.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

class HangmanServer {
public:
    static constexpr size_t kMaxBodyBytes = 64 * 1024;

    // Opens (or makes) the data folder; throws std::runtime_error with a reason when it cannot.
    explicit HangmanServer(ServerOptions options);
    ~HangmanServer();
    HangmanServer(const HangmanServer&) = delete;
    HangmanServer& operator=(const HangmanServer&) = delete;

    int Bind();  // the port now listened on, or -1 (logged)
    void Run();  // serves until Stop()
    void Stop();
    Tree& Data() { return *_tree; }

private:
    void Routes();
    void SignUp(const httplib::Request& request, httplib::Response& response);
    void Token(const httplib::Request& request, httplib::Response& response);
    void Serve(const httplib::Request& request, httplib::Response& response);
    void Dispatch(const httplib::Request& request, httplib::Response& response);
    void Read(const httplib::Request& request, httplib::Response& response, const DbPath& path);
    void Write(const httplib::Request& request, httplib::Response& response, const DbPath& path,
               const std::string& userId);
    // The read's answer from the cache, or made by `make` and kept.
    std::string Cached(const std::string& key, const std::function<std::string()>& make);
    bool KeyAccepted(const httplib::Request& request, httplib::Response& response) const;
    int64_t Now() const;
    void Log(const std::string& line) const;

    ServerOptions _options;
    int _lockFd = -1;
    std::unique_ptr<Database> _db;
    std::unique_ptr<Tree> _tree;
    std::unique_ptr<Accounts> _accounts;
    std::unique_ptr<TokenSigner> _signer;
    Rules _rules;
    RateLimiter _signUps;
    PushId _pushIds;
    std::mutex _writeMutex;  // a record's check and its write are one step
    // Answers of recent reads, good until the next write: a board read by every player after
    // each change is built once per change.
    struct CachedAnswer {
        uint64_t generation;
        std::string text;
    };
    std::mutex _cacheMutex;
    std::map<std::string, CachedAnswer> _cache;
    size_t _cacheBytes = 0;
    std::unique_ptr<RemoteSettingsFile> _remoteSettings;
    std::unique_ptr<httplib::Server> _http;
};

}  // namespace server
