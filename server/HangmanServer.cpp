/*
 * Sets up the data folder and its stores, then answers HTTP requests from them on the library's
 * threads. The constructor takes the folder's lock, opens the stores and registers the routes;
 * after that Bind must succeed before Run is called. A tree request goes through Serve and
 * Dispatch, which check the path, the print option and the token, and on to Read or Write, where
 * the access rules are asked. Reads share a cache of answers stamped with the tree's generation,
 * and writes take turns under one mutex, so that the record the rules approve is the one stored.
 */
#include "server/HangmanServer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "platform/core/JsonLimits.h"
#include "platform/services/LinkUrl.h"
#include "server/Crypto.h"
#include "server/PuzzlePage.h"

namespace server {
namespace {
using nlohmann::json;

// Set by the pre-routing handler and read by the logger. One value per thread is enough because
// the library serves the requests of a connection one after another on the same thread.
thread_local std::chrono::steady_clock::time_point requestStart;

void SendJson(httplib::Response& response, int status, const json& body, bool pretty = false) {
    response.status = status;
    response.set_content(pretty ? body.dump(2) : body.dump(), "application/json; charset=utf-8");
}
// An answer already in JSON text; parsed again only to be pretty-printed.
void SendText(httplib::Response& response, int status, const std::string& text, bool pretty) {
    if (pretty) return SendJson(response, status, json::parse(text), true);
    response.status = status;
    response.set_content(text, "application/json; charset=utf-8");
}
void Error(httplib::Response& response, int status, const std::string& message) {
    SendJson(response, status, {{"error", message}});
}
// The authentication service's error shape.
void AuthError(httplib::Response& response, int status, const std::string& message) {
    // The status is repeated in the body as "code", next to the message.
    SendJson(response, status, {{"error", {{"code", status}, {"message", message}}}});
}

// Checks the keys at every level, going through arrays as well, since an object inside an array
// brings keys of its own. Array positions need no check: they become plain decimal keys.
bool ValidKeys(const json& value) {
    if (value.is_object()) {
        for (const auto& [key, child] : value.items())
            if (!DbPath::IsValidKey(key) || !ValidKeys(child)) return false;
    } else if (value.is_array()) {
        for (const json& child : value)
            if (!ValidKeys(child)) return false;
    }
    return true;
}

// The value as the tree keeps it: arrays become objects keyed by index, nulls and empty
// objects vanish.
json Normalized(const json& value) {
    // Works from the leaves up, so an object whose children all vanish becomes null and vanishes
    // from its parent too: {"a":{"b":null}} ends as null. The index also counts the nulls that are
    // dropped, so [null,"x"] becomes {"1":"x"} and "x" keeps its position.
    if (!value.is_object() && !value.is_array()) return value;
    json result = json::object();
    size_t index = 0;
    for (auto it = value.begin(); it != value.end(); ++it, ++index) {
        json child = Normalized(*it);
        if (!child.is_null())
            result[value.is_array() ? std::to_string(index) : it.key()] = std::move(child);
    }
    return result.empty() ? json() : result;
}

// Walks down one key per call and replaces the node at the end of the path. A missing or plain
// value on the way gives way to an object: setting a/b to 1 in {"a":5} gives {"a":{"b":1}}. A null
// value is stored as null here; Normalized removes it afterwards.
void SetAt(json& node, const std::vector<std::string>& keys, size_t from, const json& value) {
    if (from == keys.size()) {
        node = value;
        return;
    }
    if (!node.is_object()) node = json::object();
    SetAt(node[keys[from]], keys, from + 1, value);
}

// Finds the first pair with this name in a form body such as "a=1&b=2". The name is compared as it
// was sent, and the split is at the first '=', so a value may hold more of them. A pair without
// '=' is skipped.
std::optional<std::string> FormValue(const std::string& body, const std::string& name) {
    size_t start = 0;
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        const size_t equals = pair.find('=');
        if (equals != std::string::npos && pair.substr(0, equals) == name)
            return platform::LinkUrl::PercentDecode(pair.substr(equals + 1));
        start = end + 1;
    }
    return std::nullopt;
}

// Keeps a log entry on one line: a decoded path may hold a line break, which comes out here as the
// four characters \x0a. Bytes of 128 and above pass unchanged, so UTF-8 text stays readable.
std::string Printable(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte == 127) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// The request's path with only the query parameters that are neither secrets nor payloads: the
// auth token and the API key never reach the log.
std::string LoggedTarget(const httplib::Request& request) {
    std::string target = request.path;
    // The first parameter found is joined with '?', the later ones with '&'.
    char separator = '?';
    for (const char* name : {"orderBy", "limitToFirst", "limitToLast", "startAt", "endAt",
                             "equalTo", "shallow", "print"}) {
        if (request.has_param(name)) {
            target += separator + std::string(name) + "=" + request.get_param_value(name);
            separator = '&';
        }
    }
    return Printable(target);
}

// The library reads a route as a regular expression, so a configured path has to be escaped to
// match literally: "/a.b" becomes "/a\.b".
std::string RegexEscape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) out += '\\';
        out.push_back(c);
    }
    return out;
}

// Digits alone are let through because std::stoul would also take signs and leading blanks. Nine
// digits at most keep the value to 999999999, so the conversion cannot throw for range. Zero is
// refused, which lets the cache key in Read use 0 for an absent limit.
std::optional<size_t> ReadLimit(const std::string& text) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != text.npos)
        return std::nullopt;
    const size_t value = std::stoul(text);
    if (value == 0) return std::nullopt;
    return value;
}
}  // namespace

// The order of the steps matters: the log and the clock get their defaults before anything uses
// them, the lock is held before a store is opened, and the routes come last because they need the
// HTTP server and the remote settings.
HangmanServer::HangmanServer(ServerOptions options)
    : _options(std::move(options)), _signUps(_options.signUpsPerMinute) {
    if (!_options.log) {
        _options.log = [](const std::string& line) {
            // The line and its break go out in one fwrite, so lines logged by several threads at
            // once do not mix.
            const std::string text = line + "\n";
            std::fwrite(text.data(), 1, text.size(), stderr);
        };
    }
    if (!_options.now) {
        // Whole seconds since the epoch. Sign-up limits, new accounts and token times all take
        // their time from this clock, so a caller that supplies its own controls all of them.
        _options.now = [] {
            return std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
    }
    namespace fs = std::filesystem;
    // With an error code these calls report instead of throwing. Whether the folder is usable is
    // decided by is_directory, which also covers a folder that was there before.
    std::error_code error;
    fs::create_directories(_options.dataDir, error);
    if (!fs::is_directory(_options.dataDir, error))
        throw std::runtime_error("cannot make the data folder " + _options.dataDir.string());
    fs::permissions(_options.dataDir, fs::perms::owner_all, fs::perm_options::replace, error);
    const fs::path lock = _options.dataDir / "server.lock";
    // The lock belongs to the open descriptor, not to the file's existence: the kernel drops it
    // when the process ends, so a leftover server.lock does not stop the next start. LOCK_NB makes
    // a second server fail at once instead of waiting, and O_CLOEXEC keeps the descriptor out of
    // programs started with exec.
    _lockFd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (_lockFd < 0 || ::flock(_lockFd, LOCK_EX | LOCK_NB) != 0) {
        // The destructor does not run for an object whose constructor throws, so the descriptor is
        // closed here.
        if (_lockFd >= 0) ::close(_lockFd);
        throw std::runtime_error("another hangman-server is using " + _options.dataDir.string());
    }
    // The tree and the accounts are built on this one connection. It is declared before them in
    // the class, so it is destroyed after them.
    _db = std::make_unique<Database>(_options.dataDir / "hangman-server.db");
    _tree = std::make_unique<Tree>(*_db, _options.maxReadLeaves);
    _accounts = std::make_unique<Accounts>(*_db);
    _signer = std::make_unique<TokenSigner>(_options.dataDir / "secret.key", _options.log);
    _rules = Rules::Load(_options.dataDir / "rules.json", _options.log);
    _remoteSettings = std::make_unique<RemoteSettingsFile>(_options.dataDir, _options.log);
    _http = std::make_unique<httplib::Server>();
    Routes();
}

HangmanServer::~HangmanServer() {
    // The handlers hold `this`, so the HTTP server goes before the members they use.
    _http.reset();
    if (_lockFd >= 0) ::close(_lockFd);
}

int HangmanServer::Bind() {
    // SO_REUSEADDR only: a restart may take the port at once, but a second server cannot share it.
    _http->set_socket_options([](int socket) {
        int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    int port = _options.port;
    // Port 0 asks the system for a free port. The number it picked is returned, and that is how
    // the caller learns it.
    if (port == 0) {
        port = _http->bind_to_any_port(_options.bind);
    } else if (!_http->bind_to_port(_options.bind, port)) {
        port = -1;
    }
    if (port <= 0) {
        Log("cannot listen on " + _options.bind + ":" + std::to_string(_options.port));
        return -1;
    }
    return port;
}

// Blocks the calling thread until Stop is called, normally from another thread. Bind must have
// succeeded first.
void HangmanServer::Run() {
    _http->listen_after_bind();
}
void HangmanServer::Stop() {
    _http->stop();
}

int64_t HangmanServer::Now() const {
    return _options.now();
}
void HangmanServer::Log(const std::string& line) const {
    _options.log(line);
}

// The library tries the routes of a method in the order they were added and takes the first match.
// The pattern at the end matches every path, so a new route has to be added above it.
void HangmanServer::Routes() {
    httplib::Server& http = *_http;
    http.set_payload_max_length(kMaxBodyBytes);
    // Headers and body go out in separate writes; without this, a kept-alive connection waits on
    // the peer's delayed acknowledgement (40 ms) before every answer's body.
    http.set_tcp_nodelay(true);
    http.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = std::chrono::steady_clock::now();
        // Unhandled lets the normal routing go on; this handler is here for the time stamp alone.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        const double ms = std::chrono::duration<double, std::milli>(
                              std::chrono::steady_clock::now() - requestStart)
                              .count();
        char time[32];
        std::snprintf(time, sizeof time, "%.1f ms", ms);
        Log(request.method + " " + LoggedTarget(request) + " " + std::to_string(response.status) +
            " " + time);
    });
    // The library calls this for error statuses, including those a handler set itself. A body that
    // is already there is kept, so the messages sent by Error and AuthError are not overwritten;
    // the rest covers failures the library found, such as a body over the payload limit (413).
    http.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) return;
        if (response.status == 413) return Error(response, 413, "Payload too large");
        Error(response, response.status,
              response.status == 404
                  ? "Not found"
                  : "Request failed with status " + std::to_string(response.status));
    });
    // Receives what a handler let escape. The reason goes to the log and the client sees a plain
    // 500, so internal details such as database messages stay on the server.
    http.set_exception_handler(
        [this](const httplib::Request&, httplib::Response& response, std::exception_ptr failure) {
            std::string what = "unknown";
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            Log("request failed: " + what);
            Error(response, 500, "Internal error");
        });

    http.Get("/status", [](const httplib::Request&, httplib::Response& response) {
        SendJson(response, 200, {{"service", "hangman-server"}});
    });
    // Before the database tree, whose paths end in ".json": this one never does.
    _remoteSettings->Register(http);
    // This page needs no token. Its headers allow inline styles and nothing else, so a script in
    // the page would not run and no outside resource would load, and they tell the browser to keep
    // to the declared content type.
    http.Get(RegexEscape(_options.linkPath),
             [](const httplib::Request& request, httplib::Response& response) {
                 const auto page = PuzzlePage::Render(request.get_param_value("gameData"));
                 response.status = page.status;
                 response.set_header("Content-Security-Policy",
                                     "default-src 'none'; style-src 'unsafe-inline'");
                 response.set_header("X-Content-Type-Options", "nosniff");
                 response.set_content(page.html, "text/html; charset=utf-8");
             });
    http.Post("/identitytoolkit/v3/relyingparty/signupNewUser",
              [this](const httplib::Request& request, httplib::Response& response) {
                  SignUp(request, response);
              });
    http.Post("/v1/token", [this](const httplib::Request& request, httplib::Response& response) {
        Token(request, response);
    });
    const auto serve = [this](const httplib::Request& request, httplib::Response& response) {
        Serve(request, response);
    };
    // Any path at all (a decoded path may hold a line break, which "." would not match), so that
    // even a bad one is answered by the path check.
    const std::string any = R"(/[\s\S]*)";
    http.Get(any, serve);
    http.Put(any, serve);
    http.Post(any, serve);
    http.Patch(any, serve);
    http.Delete(any, serve);
}

// With no key configured, every request passes. On a refusal the answer is already filled in, so
// the caller just returns.
bool HangmanServer::KeyAccepted(const httplib::Request& request,
                                httplib::Response& response) const {
    if (!_options.apiKey || Crypto::SameBytes(request.get_param_value("key"), *_options.apiKey))
        return true;
    AuthError(response, 400, "API_KEY_INVALID");
    return false;
}

void HangmanServer::SignUp(const httplib::Request& request, httplib::Response& response) {
    if (!KeyAccepted(request, response)) return;
    // Comes after the key check, so a request with a wrong key never reaches the limiter, and
    // before Create, so a refused sign-up leaves no account behind. Attempts are told apart by the
    // peer's address.
    if (!_signUps.Allow(request.remote_addr, Now()))
        return AuthError(response, 429, "TOO_MANY_ATTEMPTS_TRY_LATER");
    const auto account = _accounts->Create(Now());
    SendJson(response, 200,
             {{"kind", "identitytoolkit#SignupNewUserResponse"},
              {"idToken", _signer->Sign(account.userId, Now())},
              {"refreshToken", account.refreshToken},
              {"expiresIn", std::to_string(TokenSigner::kLifetimeSeconds)},
              {"localId", account.userId}});
}

void HangmanServer::Token(const httplib::Request& request, httplib::Response& response) {
    if (!KeyAccepted(request, response)) return;
    // A missing grant_type is an empty optional, which also differs from the text, so it gets the
    // same answer as a wrong one.
    if (FormValue(request.body, "grant_type") != "refresh_token")
        return AuthError(response, 400, "INVALID_GRANT_TYPE");
    const auto token = FormValue(request.body, "refresh_token");
    if (!token || token->empty()) return AuthError(response, 400, "MISSING_REFRESH_TOKEN");
    const auto user = _accounts->UserOf(*token);
    if (!user) return AuthError(response, 400, "INVALID_REFRESH_TOKEN");
    // One new token is sent under two names, access_token and id_token, and the client gets back
    // the refresh token it sent.
    const std::string idToken = _signer->Sign(*user, Now());
    SendJson(response, 200,
             {{"access_token", idToken},
              {"expires_in", std::to_string(TokenSigner::kLifetimeSeconds)},
              {"token_type", "Bearer"},
              {"refresh_token", *token},
              {"id_token", idToken},
              {"user_id", *user},
              {"project_id", "hangman"}});
}

// A read that the tree finds too large is the client's to narrow, so it is answered with 400 here.
// Other exceptions go on to the handler that answers 500.
void HangmanServer::Serve(const httplib::Request& request, httplib::Response& response) {
    try {
        Dispatch(request, response);
    } catch (const Tree::TooLarge&) {
        Error(response, 400,
              "Data requested exceeds the maximum size that can be accessed with a single "
              "request.");
    }
}

// The checks run from cheap to costly: the path and the print option are judged before the token
// is verified, and the token before any data is touched.
void HangmanServer::Dispatch(const httplib::Request& request, httplib::Response& response) {
    std::string problem;
    const auto path = DbPath::FromRequest(request.path, problem);
    if (!path) return Error(response, 400, problem);
    const std::string print = request.get_param_value("print");
    if (!print.empty() && print != "pretty" && print != "silent")
        return Error(response, 400, "print must be pretty or silent");
    const auto checked = _signer->Verify(request.get_param_value("auth"), Now());
    // Expiry has a message of its own, so a client can tell that it needs a new token and not
    // other rights.
    if (checked.expired) return Error(response, 401, "Auth token is expired");
    if (checked.userId.empty()) return Error(response, 401, "Permission denied");
    if (request.method == "GET") return Read(request, response, *path);
    Write(request, response, *path, checked.userId);
}

void HangmanServer::Read(const httplib::Request& request, httplib::Response& response,
                         const DbPath& path) {
    // The rule for reading looks at the path alone; which user asks makes no difference once the
    // token is accepted.
    if (!_rules.MayRead(path)) return Error(response, 401, "Permission denied");
    const bool pretty = request.get_param_value("print") == "pretty";
    const bool filtered = request.has_param("limitToFirst") || request.has_param("limitToLast") ||
                          request.has_param("startAt") || request.has_param("endAt") ||
                          request.has_param("equalTo");
    if (request.has_param("shallow")) {
        if (request.get_param_value("shallow") != "true")
            return Error(response, 400, "shallow must be true");
        if (filtered || request.has_param("orderBy"))
            return Error(response, 400,
                         "Mixing shallow with other query parameters is not allowed");
        return SendJson(response, 200, _tree->Shallow(path), pretty);  // rare: not cached
    }
    if (!request.has_param("orderBy")) {
        if (filtered)
            return Error(response, 400,
                         "orderBy must be defined when other query parameters are defined");
        return SendText(response, 200, Cached(path.Stored(), [&] { return _tree->GetText(path); }),
                        pretty);
    }
    // The parameter is JSON text, so the name arrives inside quotes. Score is the one order
    // served; another name, such as "name" in quotes, gets the 400 answer.
    if (json::parse(request.get_param_value("orderBy"), nullptr, false) != "score")
        return Error(response, 400,
                     "Index not defined, add \".indexOn\": \"" +
                         request.get_param_value("orderBy") + "\", for path \"" + path.Stored() +
                         "\", to the rules");
    // Without a limit or a bound the ordering leaves nothing out, and the members of a JSON object
    // have no order to keep. The plain read's text is therefore sent, from the same cache entry.
    if (!filtered)
        return SendText(response, 200, Cached(path.Stored(), [&] { return _tree->GetText(path); }),
                        pretty);
    Tree::ScoreQuery query;
    for (const char* name : {"limitToFirst", "limitToLast"}) {
        if (!request.has_param(name)) continue;
        const auto limit = ReadLimit(request.get_param_value(name));
        if (!limit) return Error(response, 400, std::string(name) + " must be a positive integer");
        (std::string(name) == "limitToFirst" ? query.limitToFirst : query.limitToLast) = limit;
    }
    if (query.limitToFirst && query.limitToLast)
        return Error(response, 400, "limitToFirst and limitToLast cannot both be set");
    for (const char* name : {"startAt", "endAt", "equalTo"}) {
        if (!request.has_param(name)) continue;
        const json bound = json::parse(request.get_param_value(name), nullptr, false);
        if (!bound.is_number())
            return Error(response, 400, std::string(name) + " must be a number for a score");
        const double value = bound.get<double>();
        // equalTo is neither of the two names, so it passes both tests and sets both ends:
        // equalTo=50 asks for scores from 50 to 50. It comes last in the list, so it replaces a
        // startAt or endAt sent with it.
        if (std::string(name) != "endAt") query.startAt = value;
        if (std::string(name) != "startAt") query.endAt = value;
    }
    const auto bound = [](const std::optional<double>& value) {
        return value ? json(*value).dump() : std::string("-");
    };
    // Every part of the query that changes the answer has to be in the key. For the path /b with
    // limitToFirst=10 and startAt=50 it is "/b?score&10&0&50.0&-", where 0 and "-" stand for what
    // was not given.
    const std::string key = path.Stored() + "?score&" +
                            std::to_string(query.limitToFirst.value_or(0)) + "&" +
                            std::to_string(query.limitToLast.value_or(0)) + "&" +
                            bound(query.startAt) + "&" + bound(query.endAt);
    SendText(response, 200, Cached(key, [&] { return _tree->ByScore(path, query); }), pretty);
}

std::string HangmanServer::Cached(const std::string& key,
                                  const std::function<std::string()>& make) {
    // Read before the answer is made: a write meanwhile leaves the answer already stale.
    const uint64_t generation = _tree->Generation();
    {
        std::lock_guard lock(_cacheMutex);
        const auto found = _cache.find(key);
        // An entry of another generation counts as missing. It stays in the map until it is
        // replaced or the cache is emptied.
        if (found != _cache.end() && found->second.generation == generation)
            return found->second.text;
    }
    // Runs without the lock, so a slow read does not hold up answers that are ready. Two threads
    // may build the same answer at once; the later one replaces the earlier, and the stamp still
    // tells whether it is current.
    std::string text = make();
    constexpr size_t kMaxEntries = 64, kMaxBytes = 32u << 20;
    std::lock_guard lock(_cacheMutex);
    // There is no order of age to go by: at 64 entries, or when the new text would take the total
    // past 32 MiB, the whole cache is emptied and fills again from the next reads.
    if (_cache.size() >= kMaxEntries || _cacheBytes + text.size() > kMaxBytes) {
        _cache.clear();
        _cacheBytes = 0;
    }
    // A text larger than the whole allowance is returned but not kept.
    if (text.size() <= kMaxBytes) {
        _cacheBytes += text.size();
        auto& entry = _cache[key];
        // Takes off the size of the text being replaced; a new entry is empty and takes off 0.
        // Replacing 100 bytes with 120 therefore adds 20, and the total stays equal to the texts
        // held.
        _cacheBytes -= entry.text.size();
        entry = {generation, text};
    }
    return text;
}

// Works in three stages: judge the body, turn the request into a list of changes inside one
// record, then apply and check them under the mutex. Nothing is stored before the last stage, so
// an early return leaves the tree as it was.
void HangmanServer::Write(const httplib::Request& request, httplib::Response& response,
                          const DbPath& path, const std::string& userId) {
    // A chunked body is not held to the length header's check; it is held here.
    if (request.body.size() > kMaxBodyBytes) return Error(response, 413, "Payload too large");
    const std::string& method = request.method;
    json value;
    if (method != "DELETE") {
        // POST puts the value under a new key, one level further down. At a path of depth 2 a PUT
        // body may be 30 levels deep and a POST body 29. The signed arithmetic lets a POST at
        // depth 32 give -1, which is then raised to 0, instead of wrapping round.
        const size_t extra = method == "POST" ? 1 : 0;
        const int depthLeft =
            static_cast<int>(DbPath::kMaxDepth) - static_cast<int>(path.Depth() + extra);
        // Runs on the raw text, before the parser and the recursive functions of this file get to
        // see the value. An empty result means the body is within its limits.
        if (const std::string limit =
                platform::json::CheckLimits(request.body, {kMaxBodyBytes, std::max(depthLeft, 0)});
            !limit.empty())
            return Error(response, 400, "Invalid data; the value is " + limit);
        value = json::parse(request.body, nullptr, false);
        if (value.is_discarded())
            return Error(response, 400,
                         "Invalid data; couldn't parse JSON object, array, or value.");
        if (!ValidKeys(value))
            return Error(response, 400,
                         "Invalid data; a key is empty or holds . $ # [ ] / or "
                         "control characters");
        if (method == "PATCH" && !value.is_object())
            return Error(response, 400, "Invalid data; a PATCH body is an object");
    }
    // The record is the part of the tree that is checked and stored as a whole. It must be the
    // path itself or one of its ancestors, because its depth is used just below to cut the leading
    // segments off the path.
    const auto record = _rules.WritableRecord(userId, path);
    if (!record) {
        Log("refused: " + method + " " + Printable(path.Stored()) +
            " is outside the writer's own record");
        return Error(response, 401, "Permission denied");
    }
    // Where under the record the write lands.
    std::vector<std::string> inside(path.Segments().begin() + static_cast<long>(record->Depth()),
                                    path.Segments().end());
    std::string pushId;
    // Each change is a list of keys under the record and the new value there. An empty list of
    // keys replaces the whole record, and null removes what is at the place.
    std::vector<std::pair<std::vector<std::string>, json>> changes;
    if (method == "PUT") {
        changes.emplace_back(inside, value);
    } else if (method == "DELETE") {
        changes.emplace_back(inside, json());
    } else if (method == "POST") {
        // The id is made from milliseconds, so the clock is read directly; the server's own Now
        // gives whole seconds.
        pushId = _pushIds.Next(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count());
        auto keys = inside;
        keys.push_back(pushId);
        changes.emplace_back(keys, value);
    } else {
        // Each member of the body becomes a change of its own, so children that the PATCH does not
        // name keep their values. A PUT at the same path would replace them all.
        for (const auto& [key, child] : value.items()) {
            const auto relative = DbPath::FromRelative(key);
            if (!relative || path.Depth() + relative->Depth() > DbPath::kMaxDepth)
                return Error(response, 400, "Invalid data; a PATCH key is not a valid path");
            auto keys = inside;
            keys.insert(keys.end(), relative->Segments().begin(), relative->Segments().end());
            changes.emplace_back(keys, child);
        }
    }
    {
        // Held from the read to the store. Without it, two writes to one record could start from
        // the same old state, and the later one would undo the earlier; the rules would also have
        // judged a record that is no longer there.
        std::lock_guard lock(_writeMutex);
        json after = _tree->Get(*record);
        for (const auto& [keys, change] : changes)
            SetAt(after, keys, 0, change);
        // Done before the check, so the rules see the record in the form in which it will be kept,
        // with arrays as objects and removed values gone.
        after = Normalized(after);
        // The reason is empty when the write is allowed. Otherwise it goes to the log, and the
        // client is told no more than that permission was denied.
        if (const std::string why = _rules.CheckRecord(userId, *record, after); !why.empty()) {
            Log("refused: " + method + " " + Printable(path.Stored()) + ": " + why);
            return Error(response, 401, "Permission denied");
        }
        _tree->Set(*record, after);
    }
    if (request.get_param_value("print") == "silent") {
        response.status = 204;
        return;
    }
    const bool pretty = request.get_param_value("print") == "pretty";
    // The client could not know the generated key otherwise.
    if (method == "POST") return SendJson(response, 200, {{"name", pushId}}, pretty);
    // The value goes back as it was sent, not as it was stored: a PUT of [null,1] is answered with
    // [null,1], though the tree keeps {"1":1}. A DELETE is answered with null.
    SendJson(response, 200, method == "DELETE" ? json() : value, pretty);
}

}  // namespace server
