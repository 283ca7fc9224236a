/*
 * Builds the privacy settings in layers: the struct's defaults, then the JSON file, then the
 * environment. Both sources pass their text values through the same setters, so a spelling
 * accepted in one is accepted in the other. Each setter works on the settings gathered so far,
 * which is why Load must read the file before the environment.
 */
#include "platform/services/PrivacySettings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Checked before the file is read, so an oversized file is never pulled into memory.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

// The comparison is exact and case-sensitive; "inside" is a second spelling of "ask".
void SetRegion(PrivacySettings& s, const std::string& value, const std::string& source) {
    if (value == "ask" || value == "inside") {
        s.consentRegion = ConsentRegion::Ask;
    } else if (value == "outside") {
        s.consentRegion = ConsentRegion::Outside;
    } else {
        Log::Warning("privacy settings: " + source + " names the consent region '" + value +
                     "', which is neither 'ask' nor 'outside'; asking the player");
    }
}

// An unknown word leaves the value set so far: with false from the file and "maybe" from the
// environment, analytics stays off.
void SetAnalytics(PrivacySettings& s, const std::string& value, const std::string& source) {
    if (value == "on" || value == "1" || value == "true") {
        s.analytics = true;
    } else if (value == "off" || value == "0" || value == "false") {
        s.analytics = false;
    } else {
        Log::Warning("privacy settings: " + source + " has analytics '" + value +
                     "', which is neither 'on' nor 'off'; keeping " + (s.analytics ? "on" : "off"));
    }
}

// Accepts an empty value, which means no endpoint, or a lower-case http(s) prefix with at most
// 2000 bytes and no blanks or line breaks. A bad value clears the endpoint instead of keeping an
// earlier one, so a mistyped override does not send events to the address from the file.
void SetEndpoint(PrivacySettings& s, const std::string& value, const std::string& source) {
    const bool web = value.rfind("http://", 0) == 0 || value.rfind("https://", 0) == 0;
    if (!value.empty() &&
        (!web || value.size() > 2000 || value.find_first_of(" \r\n\t") != std::string::npos)) {
        // The value is left out: a URL may carry a key.
        Log::Warning("privacy settings: " + source +
                     " has an analytics endpoint that is not an http(s) URL; sending nothing");
        s.analyticsEndpoint.clear();
        return;
    }
    s.analyticsEndpoint = value;
}

void ReadFile(PrivacySettings& s, const std::filesystem::path& file) {
    std::error_code error;
    // A missing file is normal and leaves the defaults without a warning.
    if (!std::filesystem::exists(file, error)) return;
    const std::string source = file.filename().string();
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > kMaxFileBytes) {
        Log::Warning("privacy settings: " + source + " cannot be read or is too large; ignored");
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The false turns parse exceptions off; damaged text comes back as a discarded value, tested
    // next.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Warning("privacy settings: " + source + " is not a JSON object; ignored");
        return;
    }
    // Each key is optional and judged alone, so a wrong type in one does not stop the others from
    // being applied.
    if (auto it = json.find("consentRegion"); it != json.end()) {
        if (it->is_string())
            SetRegion(s, it->get<std::string>(), source);
        else
            Log::Warning("privacy settings: consentRegion in " + source + " is not a text");
    }
    if (auto it = json.find("analytics"); it != json.end()) {
        if (it->is_boolean())
            s.analytics = it->get<bool>();
        else
            Log::Warning("privacy settings: analytics in " + source + " is not true or false");
    }
    if (auto it = json.find("analyticsEndpoint"); it != json.end()) {
        if (it->is_string())
            SetEndpoint(s, it->get<std::string>(), source);
        else
            Log::Warning("privacy settings: analyticsEndpoint in " + source + " is not a text");
    }
}

}  // namespace

PrivacySettings PrivacySettings::Load(const std::filesystem::path& file,
                                      const Environment& environment) {
    PrivacySettings s;
    ReadFile(s, file);
    // An empty function means no environment layer; calling it would throw.
    if (!environment) return s;
    if (auto v = environment("HANGMAN_CONSENT_REGION")) SetRegion(s, *v, "HANGMAN_CONSENT_REGION");
    if (auto v = environment("HANGMAN_ANALYTICS")) SetAnalytics(s, *v, "HANGMAN_ANALYTICS");
    if (auto v = environment("HANGMAN_ANALYTICS_ENDPOINT"))
        SetEndpoint(s, *v, "HANGMAN_ANALYTICS_ENDPOINT");
    return s;
}

// A variable that is set but empty comes back as an empty string, not nullopt, so it still
// overrides the file's endpoint.
std::optional<std::string> PrivacySettings::FromProcess(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

}  // namespace platform
