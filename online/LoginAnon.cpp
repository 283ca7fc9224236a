#include "online/LoginAnon.h"

#include <nlohmann/json.hpp>

#include "framework/profile/TimeController.h"

bool LoginAnon::NeedsRefresh() const {
    return ZYR::TimeController::NowSec() - LastRefresh >= kRefreshAfterSec;
}

std::string LoginAnon::ToString() const {
    nlohmann::ordered_json j;
    j["kind"] = kind;
    j["idToken"] = idToken;
    j["refreshToken"] = refreshToken;
    j["expiresIn"] = expiresIn;
    j["localId"] = localId;
    j["LastRefresh"] = LastRefresh;
    // Every reader keeps the fields UTF-8; should one slip through, the stored record replaces
    // the bad bytes rather than the game stopping on them.
    return j.dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void to_json(nlohmann::json& j, const LoginAnon& login) {
    j = nlohmann::json::parse(login.ToString());
}

void from_json(const nlohmann::json& j, LoginAnon& login) {
    const auto text = [&j](const char* name, std::string& field) {
        if (j.contains(name)) field = j.at(name).get<std::string>();
    };
    text("kind", login.kind);
    text("idToken", login.idToken);
    text("refreshToken", login.refreshToken);
    text("expiresIn", login.expiresIn);
    text("localId", login.localId);
    if (j.contains("LastRefresh")) login.LastRefresh = j.at("LastRefresh").get<double>();
}
