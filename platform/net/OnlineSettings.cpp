/*
 * Builds the online settings in layers: the defaults of the struct, then a small JSON file, then
 * named environment variables. Both sources pass their texts through SetText, so the same checks
 * hold wherever a value comes from, while numbers can come only from the file. A value that fails
 * its check is logged by name and leaves the field as the earlier layer set it, so loading goes on
 * with the rest.
 */
#include "platform/net/OnlineSettings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/JsonLimits.h"
#include "platform/core/Log.h"

namespace platform::net {

// Holds no state of its own; it is a friend of OnlineSettings so that SetText can set the private
// _databaseConfigured.
struct OnlineSettingsReader {
    static constexpr size_t kMaxFileBytes = 64 * 1024;

    static bool IsUrl(const std::string& value) {
        if (value.size() > 500 || value.back() != '/') return false;
        if (value.rfind("https://", 0) != 0 && value.rfind("http://", 0) != 0) return false;
        // Bytes are taken as unsigned so that those from 0x80 up compare as large values and are
        // refused. A "?" or "#" would turn the appended path into part of a query or fragment.
        for (unsigned char c : value)
            if (c <= ' ' || c >= 0x7f || c == '?' || c == '#' || c == '"') return false;
        return true;
    }

    // A document's address: http(s) or a file:// path, printable and of sane length.
    static bool IsDocumentUrl(const std::string& value) {
        if (value.size() > 1000) return false;
        if (value.rfind("https://", 0) != 0 && value.rfind("http://", 0) != 0 &&
            value.rfind("file:///", 0) != 0)
            return false;
        // Looser than IsUrl, as nothing is appended to this address: spaces, a query and non-ASCII
        // bytes pass, and only control characters are refused.
        for (unsigned char c : value)
            if (c < ' ' || c == 0x7f) return false;
        return true;
    }

    // Text settings; the value itself is never logged (the key is a secret, and a wrong host may
    // be a key pasted into the wrong place).
    static void SetText(OnlineSettings& s, const std::string& name, const std::string& value,
                        const std::string& source) {
        std::string* field = name == "signUpHost"          ? &s.signUpHost
                             : name == "tokenHost"         ? &s.tokenHost
                             : name == "databaseRoot"      ? &s.databaseRoot
                             : name == "apiKey"            ? &s.apiKey
                             : name == "remoteSettingsUrl" ? &s.remoteSettingsUrl
                                                           : nullptr;
        // A timeout written as a text, such as "15" in quotes, also ends here, because only
        // SetNumber knows those names.
        if (!field) {
            Log::Warning("online settings: " + source + " has an unknown setting " + name);
            return;
        }
        bool ok;
        if (name == "remoteSettingsUrl") {
            ok = IsDocumentUrl(value);
        } else if (name == "apiKey") {
            // From 1 to 200 characters, without white space or the characters that separate the
            // parts of a URL.
            ok = !value.empty() && value.size() <= 200 &&
                 value.find_first_of("&?#=/ \r\n\t\"") == std::string::npos;
        } else {
            ok = !value.empty() && IsUrl(value);
        }
        if (!ok) {
            Log::Warning("online settings: " + source + " has an unusable " + name +
                         (name == "apiKey"              ? ""
                          : name == "remoteSettingsUrl" ? " (an http, https or file:// URL)"
                                                        : " (a URL ending in \"/\" is expected)") +
                         "; keeping the default");
            return;
        }
        *field = value;
        // Reached only by an accepted root, so a refused one does not count as configured. Naming
        // the default address explicitly does count.
        if (name == "databaseRoot") s._databaseConfigured = true;
    }

    static void SetNumber(OnlineSettings& s, const std::string& name, const nlohmann::json& value,
                          const std::string& source) {
        double* field = name == "connectTimeoutSeconds" ? &s.connectTimeoutSeconds
                        : name == "timeoutSeconds"      ? &s.timeoutSeconds
                                                        : nullptr;
        if (!field) {
            Log::Warning("online settings: " + source + " has an unknown setting " + name);
            return;
        }
        // Anything but a number becomes -1, which the range check below refuses.
        const double seconds = value.is_number() ? value.get<double>() : -1;
        // Written as a negated range so that NaN, which fails every comparison, is refused too.
        // 600 is accepted and 0 is not.
        if (!(seconds > 0 && seconds <= 600)) {
            Log::Warning("online settings: " + source + ": " + name +
                         " must be a number of seconds between 0 and 600; keeping the default");
            return;
        }
        *field = seconds;
    }

    static void ReadFile(OnlineSettings& s, const std::filesystem::path& file) {
        std::error_code ec;
        // A missing file is normal and passes without a warning. The error_code overloads report
        // trouble through ec instead of throwing.
        if (!std::filesystem::exists(file, ec)) return;
        const auto size = std::filesystem::file_size(file, ec);
        if (ec || size > kMaxFileBytes) {
            Log::Warning("online settings: " + file.string() +
                         " is unreadable or too large; using the defaults");
            return;
        }
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string content = text.str();
        // The limits are checked before parsing, so a text that breaks them does not reach the
        // parser. Parsing runs with exceptions off, so both kinds of bad text end as a discarded
        // value and share one warning.
        const auto document = json::CheckLimits(content).empty()
                                  ? nlohmann::json::parse(content, nullptr, false)
                                  : nlohmann::json(nlohmann::json::value_t::discarded);
        if (document.is_discarded() || !document.is_object()) {
            Log::Warning("online settings: " + file.string() +
                         " is not a JSON object; using the defaults");
            return;
        }
        // Each entry stands alone: a bad one is logged and the others still apply.
        for (const auto& [name, value] : document.items()) {
            if (value.is_string())
                SetText(s, name, value.get<std::string>(), file.string());
            else if (value.is_number())
                SetNumber(s, name, value, file.string());
            else
                Log::Warning("online settings: " + file.string() + ": " + name +
                             " is neither a text nor a number; ignored");
        }
    }
};

OnlineSettings OnlineSettings::Load(
    const std::filesystem::path& file,
    const std::function<std::optional<std::string>(const std::string&)>& environment) {
    OnlineSettings s;
    OnlineSettingsReader::ReadFile(s, file);
    // An empty function is allowed and leaves the environment out.
    if (environment) {
        for (const auto& [variable, name] :
             {std::pair{"HANGMAN_ONLINE_SIGNUP_HOST", "signUpHost"},
              {"HANGMAN_ONLINE_TOKEN_HOST", "tokenHost"},
              {"HANGMAN_ONLINE_DATABASE", "databaseRoot"},
              {"HANGMAN_ONLINE_API_KEY", "apiKey"},
              {"HANGMAN_REMOTE_SETTINGS_URL", "remoteSettingsUrl"}}) {
            // The variable's name is passed as the source, so a warning points at the variable. An
            // unset variable leaves what the file gave.
            if (auto value = environment(variable))
                OnlineSettingsReader::SetText(s, name, *value, variable);
        }
    }
    return s;
}

// A variable set to an empty text is returned as an empty string, not as nullopt, and SetText then
// refuses it with a warning. The text is copied because the buffer behind getenv may change later.
std::optional<std::string> OnlineSettings::FromProcess(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

}  // namespace platform::net
