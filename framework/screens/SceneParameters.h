#pragma once
// The table handed from the code that loads a scene to the code in that scene. It lives for the
// whole run; each SceneController::LoadScene replaces it.
#include <any>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ZYR {

class SceneParameters {
public:
    using Map = std::map<std::string, std::any, std::less<>>;

    static inline Map Parameters;

    // The text stored under key (a std::string or a C string); nothing when the key is missing or
    // holds something else.
    static std::optional<std::string> GetString(std::string_view key);
};

}  // namespace ZYR
