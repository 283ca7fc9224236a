#pragma once
// The anonymous sign-in: the tokens the authentication service gave this device and when they
// were last renewed. Stored as JSON under "AuthAnon" in the preference store.
#include <string>

#include <nlohmann/json_fwd.hpp>

class LoginAnon {
public:
    static constexpr double kRefreshAfterSec = 3000;  // the service's tokens last an hour

    std::string kind;          // the answer kind the sign-up service reported
    std::string idToken;       // appended to database URLs
    std::string refreshToken;  // trades for a new idToken
    std::string expiresIn;     // as the service reported it; kept, not consulted
    std::string localId;       // the anonymous user id: the player's key in the database
    double LastRefresh = 0;    // clock seconds of the last sign-in or refresh

    // True once the token is kRefreshAfterSec old (by the framework clock).
    bool NeedsRefresh() const;
    // The six fields by name, pretty-printed.
    std::string ToString() const;
};

// Fields absent from the JSON keep their defaults; other fields are ignored.
void to_json(nlohmann::json& j, const LoginAnon& login);
void from_json(const nlohmann::json& j, LoginAnon& login);
