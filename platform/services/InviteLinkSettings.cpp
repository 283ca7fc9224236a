/*
 * Builds the link settings in layers: the defaults, then a JSON file, then environment values
 * obtained through a function the caller passes in. Both sources go through Set, which checks a
 * value by the rules of its field and leaves the field alone if it fails, so one bad entry does
 * not spoil the rest. WebPath later fills the placeholders of the path from the loaded ids.
 */
#include "platform/services/InviteLinkSettings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/JsonLimits.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr size_t kMaxFileBytes = 64 * 1024;

// Plain ASCII ranges, so the result does not depend on the locale. The colon admits a port, as in
// "host:8080".
bool IsHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == ':';
}

// Letters, digits and the few marks a path or an id needs; nothing that would end the path,
// start a query or need escaping.
bool IsPathChar(char c) {
    return IsHostChar(c) || c == '/' || c == '_' || c == '~' || c == '{' || c == '}';
}

bool Valid(const std::string& name, const std::string& value) {
    // The key is the one field that may be empty or longer than 200 characters; it just has to
    // stay on one line.
    if (name == "developerKey") return value.find_first_of("\r\n") == std::string::npos;
    if (value.empty() || value.size() > 200) return false;
    if (name == "webHost") {
        for (char c : value)
            if (!IsHostChar(c)) return false;
        return true;
    }
    if (name == "webPath" && value.front() != '/') return false;
    // Slashes and braces belong to the path alone: "/{template}/{app}" passes as webPath, while
    // "a/b" fails as appId.
    for (char c : value)
        if (!IsPathChar(c) || (name != "webPath" && (c == '/' || c == '{' || c == '}')))
            return false;
    return true;
}

void Set(InviteLinkSettings& s, const std::string& name, const std::string& value,
         const std::string& source) {
    std::string* field = name == "developerKey" ? &s.developerKey
                         : name == "appId"      ? &s.appId
                         : name == "templateId" ? &s.templateId
                         : name == "webHost"    ? &s.webHost
                         : name == "webPath"    ? &s.webPath
                                                : nullptr;
    // Unknown names are passed over silently, so the file may hold other text entries.
    if (!field) return;
    // The field keeps what it had: after an unusable environment value, a good value from the file
    // still stands.
    if (!Valid(name, value)) {
        // The value itself is left out: it may be the secret.
        Log::Warning("invite links: " + source + " has an unusable " + name +
                     "; keeping the default");
        return;
    }
    *field = value;
}

void ReadFile(InviteLinkSettings& s, const std::filesystem::path& file) {
    std::error_code ec;
    // The file is optional, so its absence is not logged. The error code overloads keep file
    // system errors from throwing.
    if (!std::filesystem::exists(file, ec)) return;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFileBytes) {
        Log::Warning("invite links: " + file.string() + " is unreadable or too large; ignored");
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    // The limits come before parsing, which could otherwise recurse too deeply. A document that
    // breaks them becomes a discarded value, so it meets the same check as a syntax error.
    const auto document = json::CheckLimits(content).empty()
                              ? nlohmann::json::parse(content, nullptr, false)
                              : nlohmann::json(nlohmann::json::value_t::discarded);
    if (document.is_discarded() || !document.is_object()) {
        Log::Warning("invite links: " + file.string() + " is not a JSON object; ignored");
        return;
    }
    for (const auto& [name, value] : document.items()) {
        if (value.is_string())
            Set(s, name, value.get<std::string>(), file.string());
        else
            Log::Warning("invite links: " + file.string() + ": " + name + " is not a text");
    }
}

}  // namespace

InviteLinkSettings InviteLinkSettings::Load(
    const std::filesystem::path& file,
    const std::function<std::optional<std::string>(const std::string&)>& environment) {
    InviteLinkSettings s;
    ReadFile(s, file);
    // Runs after the file so that the environment wins. An empty function skips this layer.
    if (environment) {
        for (const auto& [variable, name] :
             {std::pair{"HANGMAN_LINK_DEVELOPER_KEY", "developerKey"},
              {"HANGMAN_LINK_APP_ID", "appId"},
              {"HANGMAN_LINK_TEMPLATE_ID", "templateId"},
              {"HANGMAN_LINK_WEB_HOST", "webHost"},
              {"HANGMAN_LINK_WEB_PATH", "webPath"}}) {
            // A variable that is set but empty still counts: it clears the developer key, while
            // the other fields refuse it.
            if (auto value = environment(variable)) Set(s, name, *value, variable);
        }
    }
    return s;
}

std::optional<std::string> InviteLinkSettings::FromProcess(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    // Unset and empty are kept apart, because Load treats them differently.
    if (!value) return std::nullopt;
    return std::string(value);
}

std::string InviteLinkSettings::WebPath() const {
    std::string path = webPath;
    for (const auto& [token, value] :
         {std::pair<std::string, const std::string*>{"{template}", &templateId},
          {"{app}", &appId}}) {
        // With templateId "t1" and appId "a9", "/{template}/{app}" becomes "/t1/a9". The search
        // goes on behind the inserted text, so a value that contained its own token could not make
        // the loop endless.
        for (size_t at = path.find(token); at != std::string::npos;
             at = path.find(token, at + value->size()))
            path.replace(at, token.size(), *value);
    }
    return path;
}

}  // namespace platform
