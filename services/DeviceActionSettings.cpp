/*
 * Reads the action settings from a JSON file over built-in defaults, one field at a time, so a bad
 * value costs only its own default and the others still load.
 */
#include "services/DeviceActionSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace ZYR {

DeviceActionSettings DeviceActionSettings::Load(const std::filesystem::path& file) {
    DeviceActionSettings settings;
    std::ifstream in(file);
    if (!in) return settings;
    // Malformed JSON gives a discarded value here, not an exception, and that is not an object
    // either, so the check below covers both cases.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (!document.is_object()) {
        platform::Log::Warning("The device actions' settings in " + file.string() +
                               " are not a JSON object; the defaults are used.");
        return settings;
    }
    for (auto [name, field] : {std::pair{"storePageUrl", &settings.storePageUrl},
                               std::pair{"supportEmail", &settings.supportEmail},
                               std::pair{"crossPromotionUrl", &settings.crossPromotionUrl}}) {
        const auto it = document.find(name);
        // An absent key keeps its default silently; an empty text is treated like a wrong type,
        // with a warning.
        if (it == document.end()) continue;
        if (it->is_string() && !it->get<std::string>().empty())
            *field = it->get<std::string>();
        else
            platform::Log::Warning(std::string("The setting ") + name + " in " + file.string() +
                                   " is not a text; the default is used.");
    }
    return settings;
}

}  // namespace ZYR
