/*
 * Talks to the online database and its sign-in services through one static HTTP client pointer.
 * Each request goes through Send, and its completion later sorts the answer with ErrorOf before
 * reading the body. Init starts the sign-in: IsAuthenticated loads the stored user, then either
 * the token is refreshed or a new anonymous user is signed up, and both paths end in SetNewUser,
 * which updates CurrentUser and the preference store. DataBaseURL then takes the token from
 * CurrentUser. The client, settings and store have to be set before Init for any of this to reach
 * the services or last beyond the run.
 */
#include "online/DatabaseManager.h"

#include <cctype>

#include "framework/profile/TimeController.h"
#include "online/AnswerRecords.h"
#include "platform/core/JsonLimits.h"
#include "platform/net/UrlRedaction.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/text/Utf8.h"

using platform::Log;
using platform::net::HttpMethod;
using platform::net::HttpRequest;

namespace {

// A whole board of a hundred thousand players is about 15 MB; the client refuses answers past
// 32 MiB before they get here.
const platform::json::Limits kAnswerLimits{64u << 20, 64};

// The casts matter: std::isspace is undefined for a negative char, which any non-ASCII byte can be
// where char is signed. Text of nothing but spaces gives "".
std::string Trim(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return std::string(text.substr(begin, end - begin));
}

// Splits at the commas that are not inside a quoted string (a comma inside a value stays in it).
std::vector<std::string> SplitOutsideStrings(const std::string& text) {
    // Starting with one piece lets pieces.back() work from the first character; empty text yields
    // one empty piece.
    std::vector<std::string> pieces(1);
    bool quoted = false, escaped = false;
    for (char c : text) {
        if (quoted) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                quoted = false;
        } else if (c == '"') {
            // The quotes and backslashes stay in the piece, since QuotedAt needs them later. So
            // "a":"x,y","b":1 becomes "a":"x,y" and "b":1. A quote that is never closed takes the
            // rest of the text into its piece.
            quoted = true;
        } else if (c == ',') {
            pieces.emplace_back();
            continue;
        }
        pieces.back().push_back(c);
    }
    return pieces;
}

// Reads a quoted string at the start of text; nothing when it is not closed (a cut answer).
std::optional<std::string> QuotedAt(std::string_view text, size_t& used) {
    if (text.empty() || text.front() != '"') return std::nullopt;
    std::string out;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // Counts both quotes, so the caller can go on right behind the string: for "ab":1 the
            // result is ab and used is 4. On failure used is left as it was.
            used = i + 1;
            return out;
        }
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        // A backslash as the last character means the text was cut in the middle of an escape.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case 'n':
                out.push_back('\n');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            default:
                out.push_back(text[i]);  // \" \\ \/ (a \u escape is kept as its letters)
        }
    }
    return std::nullopt;
}

// One "name": value piece of an answer that is not JSON as a whole: the name and the value, or
// nothing when the piece is not of that form.
std::optional<std::pair<std::string, std::string>> NameAndValue(const std::string& rawPiece) {
    // The first piece of an answer still has the opening brace of the object in front of its name,
    // so braces and spaces are stripped until the quote comes first.
    std::string piece = Trim(rawPiece);
    while (!piece.empty() &&
           (piece.front() == '{' || std::isspace(static_cast<unsigned char>(piece.front()))))
        piece.erase(0, 1);
    size_t used = 0;
    auto name = QuotedAt(piece, used);
    if (!name) return std::nullopt;
    std::string rest = Trim(std::string_view(piece).substr(used));
    if (rest.empty() || rest.front() != ':') return std::nullopt;
    rest = Trim(std::string_view(rest).substr(1));
    // A value that is not UTF-8 is no token of any service: the field stays empty (it could not
    // be stored as JSON either).
    if (!rest.empty() && rest.front() == '"') {
        auto value = QuotedAt(rest, used);
        if (!value || !platform::text::IsValidUtf8(*value)) return std::nullopt;
        return std::pair{*name, *value};
    }
    // A bare value (a number, as some services write "expiresIn"): up to a brace or space.
    const size_t end = rest.find_first_of("}] \t\r\n");
    // For 3600} this keeps 3600. Without a stop character end is npos and substr takes the whole
    // rest; an empty rest gives an empty value, not a failure.
    std::string bare = rest.substr(0, end);
    if (!platform::text::IsValidUtf8(bare)) return std::nullopt;
    return std::pair{*name, std::move(bare)};
}

// Form values: everything but the unreserved characters percent-encoded.
std::string FormEncode(const std::string& value) {
    // Each other byte becomes a percent sign and two hex digits: a slash is 0x2F, so c >> 4 is 2
    // and c & 15 is 15, giving %2F. The loop variable is unsigned so that both indexes stay within
    // 0 to 15 for bytes above 127.
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

// The token service's words for a refresh token that will never work again.
bool TokenRefused(const platform::net::HttpResponse& response) {
    // Both the status and a known reason must match. A 400 with some other text, or a 503 that
    // happens to contain one of the words, does not cost the user their sign-in. The reason is
    // searched as plain text, so the body need not be valid JSON.
    if (response.status != 400 && response.status != 401 && response.status != 403) return false;
    for (const char* reason : {"INVALID_REFRESH_TOKEN", "TOKEN_EXPIRED", "USER_DISABLED",
                               "USER_NOT_FOUND", "MISSING_REFRESH_TOKEN", "INVALID_ID_TOKEN"})
        if (response.body.find(reason) != std::string::npos) return true;
    return false;
}

}  // namespace

// --- Wiring --------------------------------------------------------------------------------------

void DatabaseManager::SetHttpClient(platform::net::HttpClient* client) {
    // The pointer is not owned: the client must outlive its use here, until another one is set or
    // Reset drops it. The same goes for the preference store.
    _client = client;
}

void DatabaseManager::SetSettings(const platform::net::OnlineSettings& settings) {
    // Paths are appended to these roots without a separator, so the two hosts must end in a slash
    // just as basePath does.
    basePath = settings.databaseRoot;
    _signUpHost = settings.signUpHost;
    _tokenHost = settings.tokenHost;
    _apiKey = settings.apiKey;
}

void DatabaseManager::SetPreferences(platform::PreferenceStore* store) {
    _store = store;
}

void DatabaseManager::Reset() {
    // The cancel needs the client, so it comes before the pointer is cleared. The sign-in kept in
    // the preference store is not erased; a later Init with that store finds it again.
    if (_client && _trackedRequest) _client->Cancel(*_trackedRequest);
    _trackedRequest.reset();
    CurrentUser.reset();
    _client = nullptr;
    _store = nullptr;
    SetSettings(platform::net::OnlineSettings{});
}

// --- Sign-in -------------------------------------------------------------------------------------

void DatabaseManager::Init() {
    // This call does more than ask: it fills CurrentUser from the store, and CheckRefresh depends
    // on that because it looks at CurrentUser alone.
    if (IsAuthenticated()) {
        CheckRefresh();
    } else {
        SignInAnonymous([](const LoginAnon&) { Log::Info("Authentificated"); });
    }
}

bool DatabaseManager::IsAuthenticated() {
    if (!CurrentUser) {
        if (!_store || !_store->HasKey(kAuthKey)) return false;
        const std::string text = _store->GetString(kAuthKey, "");
        const auto json = nlohmann::json::parse(text, nullptr, false);
        try {
            // Throwing here sends text that is not an object down the same path as a failed
            // conversion. CurrentUser is assigned only after get succeeds, so it stays empty in
            // both cases and Init signs up a new user.
            if (!json.is_object()) throw std::invalid_argument("not an object");
            CurrentUser = json.get<LoginAnon>();
        } catch (const std::exception&) {
            Log::Warning("DatabaseManager: the stored sign-in under AuthAnon cannot be read");
            return false;
        }
    }
    // The age of the token plays no part here; that is left to CheckRefresh. A refused refresh
    // leaves a user with an empty idToken, which counts as signed out, so the next Init signs up
    // again.
    return !CurrentUser->localId.empty() && !CurrentUser->idToken.empty();
}

void DatabaseManager::CheckRefresh() {
    if (CurrentUser && CurrentUser->NeedsRefresh())
        RefreshToken([](const LoginAnon&) { Log::Info("Refreshed Token"); });
}

// Reads the answers of both services, whose fields differ only in name (localId in one, user_id in
// the other). It does not report failure: what is missing or of the wrong type stays empty, and
// callers judge by idToken.
LoginAnon DatabaseManager::ReadLoginAnswer(const std::string& text, const AnswerNames& names) {
    LoginAnon record;
    // Entry i here belongs to entry i of keys below, so the two arrays must keep the same order.
    std::string* fields[] = {&record.idToken, &record.localId, &record.refreshToken,
                             &record.expiresIn};
    const char* keys[] = {names.idToken, names.localId, names.refreshToken, names.expiresIn};
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_discarded()) {
        // A JSON answer (a success or the service's error) is read by its names.
        if (!json.is_object()) return record;
        if (json.contains("kind") && json["kind"].is_string()) record.kind = json["kind"];
        for (int i = 0; i < 4; ++i) {
            // The lookup below is on a const value, where operator[] with a missing key is
            // undefined, so contains has to come first.
            if (!json.contains(keys[i])) continue;
            const auto& value = json[keys[i]];
            if (value.is_string())
                *fields[i] = value.get<std::string>();
            else if (value.is_number())
                *fields[i] = value.dump();
        }
        return record;
    }
    // Any other text is read piece by piece; a name must be a piece's whole name, and a value
    // is taken whole (it may hold a comma, a colon, a brace or another field's name).
    for (const std::string& piece : SplitOutsideStrings(text)) {
        const auto pair = NameAndValue(piece);
        if (!pair) continue;
        for (int i = 0; i < 4; ++i) {
            if (pair->first == keys[i]) {
                *fields[i] = pair->second;
                break;
            }
        }
    }
    return record;
}

void DatabaseManager::SignInAnonymous(UserCallback callback) {
    const std::string url =
        _signUpHost + "identitytoolkit/v3/relyingparty/signupNewUser?key=" + _apiKey;
    Send(HttpMethod::Post, url, "", kJson, [callback](const Response& response) {
        // Without a body there is nothing to read, so the current user is left alone and the
        // callback is not called.
        if (response.body.empty()) {
            Log::Warning("DatabaseManager: the sign-up was not answered" +
                         (ErrorOf(response) ? ": " + *ErrorOf(response) : std::string()));
            return;
        }
        LoginAnon record =
            ReadLoginAnswer(response.body, {"idToken", "localId", "refreshToken", "expiresIn"});
        if (record.idToken.empty())
            Log::Warning("DatabaseManager: the sign-up was refused" +
                         (ErrorOf(response) ? ": " + *ErrorOf(response) : std::string()));
        SetNewUser(record);
        if (callback) callback(*CurrentUser);
    });
}

void DatabaseManager::RefreshToken(UserCallback callback) {
    if (!CurrentUser) {
        Log::Warning("DatabaseManager: no user to refresh the token of");
        return;
    }
    const std::string url = _tokenHost + "v1/token?key=" + _apiKey;
    // The body is a form, in which a plus or an ampersand inside the token would change its
    // meaning; hence the encoding.
    const std::string body =
        "grant_type=refresh_token&refresh_token=" + FormEncode(CurrentUser->refreshToken);
    Send(HttpMethod::Post, url, body, "application/x-www-form-urlencoded",
         [callback](const Response& response) {
             if (response.body.empty()) {
                 Log::Warning("DatabaseManager: the token refresh was not answered" +
                              (ErrorOf(response) ? ": " + *ErrorOf(response) : std::string()));
                 return;
             }
             LoginAnon record = ReadLoginAnswer(
                 response.body, {"id_token", "user_id", "refresh_token", "expires_in"});
             // The answer arrives later, and Reset may have removed the user in between; the lines
             // below dereference CurrentUser.
             if (!CurrentUser) return;  // the run ended meanwhile
             if (record.idToken.empty()) {
                 // The service refused this refresh token (400 and the like): it is dead, and
                 // the next Init signs up anew. A busy or broken service (429, 5xx, a page that
                 // is not its answer) says nothing about the token: the user is kept, and the
                 // next Init tries the refresh again.
                 const bool refused = TokenRefused(response);
                 Log::Warning("DatabaseManager: the token refresh failed" +
                              (ErrorOf(response) ? ": " + *ErrorOf(response) : std::string()) +
                              (refused ? "" : "; keeping the current sign-in"));
                 if (!refused) return;
             }
             // The new record replaces the whole user, so the id and kind are carried over from
             // the current one. The id must not change with a refresh, since GetUserID hands it
             // out as the player's identity.
             record.localId = CurrentUser->localId;
             record.kind = CurrentUser->kind;
             SetNewUser(record);
             if (callback) callback(*CurrentUser);
         });
}

void DatabaseManager::SetNewUser(LoginAnon newuser) {
    // The time is set before the user is kept and stored, so CheckRefresh measures the token's age
    // from the arrival of this answer.
    newuser.LastRefresh = ZYR::TimeController::NowSec();
    CurrentUser = std::move(newuser);
    Store(*CurrentUser);
}

void DatabaseManager::Store(const LoginAnon& user) {
    if (_store) _store->SetString(kAuthKey, user.ToString());
}

std::string DatabaseManager::GetUserID() {
    return CurrentUser ? CurrentUser->localId : "";
}

// --- Database ------------------------------------------------------------------------------------

std::string DatabaseManager::DataBaseURL(const std::string& arguments, const std::string& query,
                                         bool auth) {
    // With arguments "scores/p1", query "?limit=5" and token T this gives the root plus
    // scores/p1.json?limit=5&auth=T; with an empty query it ends in .json?auth=T. The query must
    // bring its own question mark.
    std::string url = basePath + (arguments.empty() ? "" : arguments) + ".json";
    if (!query.empty()) url += query;
    if (auth && CurrentUser) {
        url += url.find('?') == std::string::npos ? "?" : "&";
        url += "auth=" + CurrentUser->idToken;
    }
    return url;
}

void DatabaseManager::Post(const std::string& url, const std::string& bodyString,
                           ResponseCallback callback) {
    // The callback gets the raw response beside the error, with no parse of a successful body,
    // unlike the template overloads, which convert it to a T.
    Send(HttpMethod::Post, url, bodyString, kJson, [callback](const Response& response) {
        if (callback) callback(ErrorOf(response), response);
    });
}

void DatabaseManager::GetText(const std::string& url, ResponseCallback callback) {
    Send(HttpMethod::Get, url, "", kJson, [callback](const Response& response) {
        if (callback) callback(ErrorOf(response), response);
    });
}

void DatabaseManager::Delete(const std::string& url, ResponseCallback callback) {
    Send(HttpMethod::Delete, url, "", kJson, [callback](const Response& response) {
        if (callback) callback(ErrorOf(response), response);
    });
}

void DatabaseManager::AbortRequest() {
    if (!_trackedRequest) return;
    if (_client) _client->Cancel(*_trackedRequest);
    _trackedRequest.reset();
}

bool DatabaseManager::IsNetworkReachable() {
    return _client && _client->IsReachable();
}

// The single way out for requests. When there is no client, done is dropped without being called,
// so a caller must not wait for its callback to go on.
void DatabaseManager::Send(HttpMethod method, const std::string& url, const std::string& body,
                           const std::string& contentType, platform::net::HttpCompletion done) {
    if (!_client) {
        // Database URLs can carry the user's token and the sign-in URLs the key, so a URL is
        // redacted before it goes into the log.
        Log::Warning("DatabaseManager: no HTTP client; " +
                     std::string(platform::net::MethodName(method)) + " " +
                     platform::net::RedactUrl(url) + " dropped");
        return;
    }
    HttpRequest request;
    request.method = method;
    request.url = url;
    request.body = body;
    request.contentType = contentType;
    _client->Send(std::move(request), std::move(done));
}

DatabaseManager::Error DatabaseManager::ErrorOf(const Response& response) {
    // The order matters: a transport error comes first, then status 0 for no answer at all, and
    // only then is the status taken as the service's verdict. A 401 with {"error":"Permission
    // denied"} reads "HTTP 401: Permission denied"; a 503 with an HTML page is just "HTTP 503".
    if (!response.error.empty()) return response.error;
    if (response.status == 0) return std::string("no answer");
    if (response.status >= 200 && response.status < 300) return std::nullopt;
    std::string error = "HTTP " + std::to_string(response.status);
    // The services say why in {"error": "..."} or {"error": {"message": "..."}}.
    const auto json = nlohmann::json::parse(response.body, nullptr, false);
    if (json.is_object() && json.contains("error")) {
        const auto& e = json["error"];
        if (e.is_string())
            error += ": " + e.get<std::string>();
        else if (e.is_object() && e.contains("message") && e["message"].is_string())
            error += ": " + e["message"].get<std::string>();
    }
    return error;
}

std::optional<nlohmann::json> DatabaseManager::ParseBody(const std::string& body) {
    if (body.empty()) return std::nullopt;
    // The text is measured before it is parsed, so an answer over the limits never gets built in
    // memory. CheckLimits returns what was exceeded, or "" when all is within bounds.
    const std::string over = platform::json::CheckLimits(body, kAnswerLimits);
    if (!over.empty()) {
        Log::Warning("DatabaseManager: the answer is " + over + "; ignored");
        return std::nullopt;
    }
    auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded()) {
        Log::Warning("DatabaseManager: the answer is not JSON");
        return std::nullopt;
    }
    // A null answer is treated like an empty body: the callback made by Parsed then sees no error
    // and no value, which callers must be ready for.
    if (json.is_null()) return std::nullopt;
    return json;
}

std::vector<nlohmann::json> DatabaseManager::RecordObjects(const std::string& msg,
                                                           const std::string& anchor) {
    const std::string over = platform::json::CheckLimits(msg, kAnswerLimits);
    if (!over.empty()) {
        Log::Warning("DatabaseManager: the answer is " + over + "; no records read");
        return {};
    }
    // The condition tests whether the text was JSON, not whether records were found: a valid
    // answer without matches returns an empty list here and is not read by hand. The move hands a
    // large board over without copying its records.
    if (auto records = AnswerRecords::Parsed(msg, anchor)) return std::move(*records);
    Log::Warning("DatabaseManager: the answer is not JSON; reading its records piece by piece");
    return AnswerRecords::ByHand(msg, anchor);
}
