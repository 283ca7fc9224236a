#pragma once
// The player's privacy settings on a desktop, read from "privacy.json" in the data folder when it
// is there, then from the environment, which wins:
//   HANGMAN_CONSENT_REGION     "ask" (the default) or "outside"
//   HANGMAN_ANALYTICS          "on" (the default) or "off"
//   HANGMAN_ANALYTICS_ENDPOINT an http(s) URL that receives the events in batches; empty: none
// The file holds the same as {"consentRegion": "ask", "analytics": true, "analyticsEndpoint": ""}.
//
// A phone tells whether the device is in the European Economic Area; a desktop cannot, so the
// answer is a setting. "ask" counts as inside the area: nothing is granted until the player has
// answered the consent popups. "outside" grants by default until the player decides otherwise.
// A damaged file or a bad value is logged and the default kept.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

enum class ConsentRegion { Ask, Outside };

struct PrivacySettings {
    ConsentRegion consentRegion = ConsentRegion::Ask;
    bool analytics = true;          // false: no sink is made, nothing is recorded
    std::string analyticsEndpoint;  // empty: the events stay in the data folder

    using Environment = std::function<std::optional<std::string>(const std::string&)>;
    static PrivacySettings Load(const std::filesystem::path& file, const Environment& environment);
    static std::optional<std::string> FromProcess(const std::string& name);
};

}  // namespace platform
