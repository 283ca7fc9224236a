#pragma once
// The settings of our invite links: the attribution keys (kept for the web service that will
// stand behind the https form; never logged) and where the https form points. Read from
// "links.json" in the data folder when it is there, then from the environment, which wins:
//   HANGMAN_LINK_DEVELOPER_KEY, HANGMAN_LINK_APP_ID, HANGMAN_LINK_TEMPLATE_ID,
//   HANGMAN_LINK_WEB_HOST, HANGMAN_LINK_WEB_PATH
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

struct InviteLinkSettings {
    std::string developerKey;  // a secret: never written to the log
    std::string appId = "hangman.desktop";
    std::string templateId = "hgmn";
    std::string webHost = "hangman.example";
    // The path of the https form; "{template}" and "{app}" are replaced by the ids.
    std::string webPath = "/open";

    // The defaults, then the file (when present and readable), then the environment. A damaged
    // file or a bad value is logged and the default kept; `environment` looks a name up.
    static InviteLinkSettings Load(
        const std::filesystem::path& file,
        const std::function<std::optional<std::string>(const std::string&)>& environment);
    // The process's own environment.
    static std::optional<std::string> FromProcess(const std::string& name);

    // The https form's path with the ids filled in.
    std::string WebPath() const;
};

}  // namespace platform
