#pragma once
// The client of the online database and its anonymous sign-in, over the REST exchange of the
// hosted service (so the game works unchanged against a hosted project or against our own
// server). A static class: the app (or a test fixture) hands it the HTTP client, the settings
// and the preference store; the controller session puts it back as before the run.
//
// It signs the device in anonymously once, keeps the tokens in the preference store under
// "AuthAnon", renews the token when it is older than 3000 s (only inside Init), builds database
// URLs that carry the token, and offers typed GET, PUT, POST and DELETE. Every completion runs on
// the main thread, from the client's Poll.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "online/LoginAnon.h"
#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/OnlineSettings.h"

namespace platform {
class PreferenceStore;
}

class DatabaseManager {
public:
    static constexpr const char* kAuthKey = "AuthAnon";

    // Empty when the request was answered with a success status; otherwise why not (the
    // transport's error, or the status and the service's own words).
    using Error = std::optional<std::string>;
    using Response = platform::net::HttpResponse;
    template <typename T>
    using Callback = std::function<void(const Error&, const Response&, const std::optional<T>&)>;
    using ResponseCallback = std::function<void(const Error&, const Response&)>;
    using UserCallback = std::function<void(const LoginAnon&)>;

    static inline std::optional<LoginAnon> CurrentUser;
    // The database root, ending in "/".
    static inline std::string basePath = platform::net::OnlineSettings::kLocalRoot;

    // --- Wiring (the app and the test fixtures) ----------------------------------------------
    // None: requests are dropped (logged) and never answered.
    static void SetHttpClient(platform::net::HttpClient* client);
    static void SetSettings(const platform::net::OnlineSettings& settings);
    // Where "AuthAnon" lives; none: the sign-in lasts for the run only.
    static void SetPreferences(platform::PreferenceStore* store);
    // Back to the start: no user, no client, no store, the default settings.
    static void Reset();

    // --- Sign-in ------------------------------------------------------------------------------
    static void Init();
    static bool IsAuthenticated();
    static void CheckRefresh();
    static void SignInAnonymous(UserCallback callback);
    static void RefreshToken(UserCallback callback);
    static void SetNewUser(LoginAnon newuser);
    // The signed-in user's id; "" without a user.
    static std::string GetUserID();

    // --- Database -----------------------------------------------------------------------------
    // basePath + arguments + ".json", then query unchanged, then the token ("?auth=" or
    // "&auth=") when auth is set and a user exists.
    static std::string DataBaseURL(const std::string& arguments, const std::string& query,
                                   bool auth);

    template <typename T>
    static void Get(const std::string& url, Callback<T> callback) {
        Send(platform::net::HttpMethod::Get, url, "", kJson, Parsed<T>(std::move(callback)));
    }
    template <typename T>
    static void GetArray(const std::string& url, Callback<std::vector<T>> callback) {
        Send(platform::net::HttpMethod::Get, url, "", kJson,
             Parsed<std::vector<T>>(std::move(callback)));
    }
    // On success, the records of the answer that carry the anchor field; on failure no call.
    template <typename T>
    static void GetQueryArray(const std::string& url, const std::string& anchor,
                              std::function<void(std::vector<T>)> callback) {
        Send(platform::net::HttpMethod::Get, url, "", kJson,
             [anchor, callback = std::move(callback)](const Response& response) {
                 if (ErrorOf(response)) {
                     platform::Log::Warning("DatabaseManager: a query was not answered: " +
                                            *ErrorOf(response));
                     return;
                 }
                 if (callback) callback(GetObjectsFromString<T>(response.body, anchor));
             });
    }
    template <typename T>
    static void Put(const std::string& url, const std::string& bodyString, Callback<T> callback) {
        Send(platform::net::HttpMethod::Put, url, bodyString, kJson,
             Parsed<T>(std::move(callback)));
    }
    template <typename T>
    static void Post(const std::string& url, const std::string& bodyString, Callback<T> callback) {
        Post<T>(url, bodyString, kJson, std::move(callback));
    }
    template <typename T>
    static void Post(const std::string& url, const std::string& bodyString,
                     const std::string& contentType, Callback<T> callback) {
        Send(platform::net::HttpMethod::Post, url, bodyString, contentType,
             Parsed<T>(std::move(callback)));
    }
    static void Post(const std::string& url, const std::string& bodyString,
                     ResponseCallback callback);
    static void Delete(const std::string& url, ResponseCallback callback);
    // A GET whose answer is handed over as it came (the caller reads the text itself).
    static void GetText(const std::string& url, ResponseCallback callback);
    // Cancels the tracked request, when there is one (the board's operations track none).
    static void AbortRequest();

    // The records of type T in a database answer: every object that has the anchor field. A
    // valid JSON answer is read with a real parse (a brace inside a string stays in its record);
    // any other text is cut at its braces and each piece that mentions the anchor is tried.
    // A record that cannot be read is logged ("Failed to parse JSON") and skipped; null gives
    // none. In answer order.
    template <typename T>
    static std::vector<T> GetObjectsFromString(const std::string& msg, const std::string& anchor) {
        std::vector<T> records;
        for (const nlohmann::json& object : RecordObjects(msg, anchor)) {
            try {
                records.push_back(object.get<T>());
            } catch (const std::exception&) {
                platform::Log::Warning("Failed to parse JSON");
            }
        }
        return records;
    }

    // Whether the network answered lately (the HTTP client's view); false without a client.
    static bool IsNetworkReachable();

    // The error of an answer: none for a success status.
    static Error ErrorOf(const Response& response);
    // The candidate record objects of an answer (a fragment that is not JSON is logged and left
    // out); used by GetObjectsFromString.
    static std::vector<nlohmann::json> RecordObjects(const std::string& msg,
                                                     const std::string& anchor);

private:
    static constexpr const char* kJson = "application/json";

    static void Send(platform::net::HttpMethod method, const std::string& url,
                     const std::string& body, const std::string& contentType,
                     platform::net::HttpCompletion done);
    // The answer's text as JSON (not null); nothing when it is not JSON or over the limits.
    static std::optional<nlohmann::json> ParseBody(const std::string& body);
    template <typename T>
    static platform::net::HttpCompletion Parsed(Callback<T> callback) {
        return [callback = std::move(callback)](const Response& response) {
            std::optional<T> body;
            const Error error = ErrorOf(response);
            // An error answer is the service's complaint, not a T.
            if (auto json = error ? std::nullopt : ParseBody(response.body)) {
                try {
                    body = json->get<T>();
                } catch (const std::exception&) {
                    platform::Log::Warning(
                        "DatabaseManager: the answer is not of the expected shape");
                }
            }
            if (callback) callback(error, response, body);
        };
    }
    // The sign-up and refresh answers: their fields under the service's names.
    struct AnswerNames {
        const char* idToken;
        const char* localId;
        const char* refreshToken;
        const char* expiresIn;
    };
    static LoginAnon ReadLoginAnswer(const std::string& text, const AnswerNames& names);
    static void Store(const LoginAnon& user);

    static inline platform::net::HttpClient* _client = nullptr;
    static inline platform::PreferenceStore* _store = nullptr;
    static inline std::string _signUpHost = platform::net::OnlineSettings::kLocalRoot;
    static inline std::string _tokenHost = platform::net::OnlineSettings::kLocalRoot;
    static inline std::string _apiKey = "local";
    static inline std::optional<platform::net::HttpRequestId> _trackedRequest;
};
