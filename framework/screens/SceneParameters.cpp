/*
 * Reads text out of the shared table, giving nullopt instead of throwing when the entry does not
 * fit.
 */
#include "framework/screens/SceneParameters.h"

namespace ZYR {

std::optional<std::string> SceneParameters::GetString(std::string_view key) {
    auto it = Parameters.find(key);
    if (it == Parameters.end()) return std::nullopt;
    if (auto* s = std::any_cast<std::string>(&it->second)) return *s;
    // A null C string counts as no text.
    if (auto* c = std::any_cast<const char*>(&it->second); c && *c) return std::string(*c);
    return std::nullopt;
}

}  // namespace ZYR
