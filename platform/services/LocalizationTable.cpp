/*
 * Looks texts up in tables that are parsed at first use and then kept for the object's life. Get
 * asks Load for the current language and then for "en", and passes each gap to ReportGap. Load
 * notes damaged tables in _broken, which ReportGap reads, so the table must be loaded before a gap
 * is reported. The const methods fill these shared caches without a lock, so calls must not
 * overlap across threads.
 */
#include "platform/services/LocalizationTable.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonLimits.h"
#include "platform/core/Log.h"
#include "platform/storage/AssetLoader.h"
#include "platform/text/Utf8.h"

namespace platform {

LocalizationTable::LocalizationTable(const AssetLoader& assets) : _assets(assets) {}

// A missing or damaged table is kept as an empty one, so it is not read again. The returned
// reference survives later loads, because inserting into a std::map does not move its elements.
const LocalizationTable::Table& LocalizationTable::Load(const std::string& code) const {
    auto it = _tables.find(code);
    if (it != _tables.end()) return it->second;
    Table table;
    const std::string path = "Localization/" + code;
    if (auto text = _assets.LoadText(path)) {
        // Checked before anything is built: too deep a table would overflow the stack.
        const std::string problem = json::CheckLimits(*text);
        // With exceptions turned off, malformed text yields a discarded value, which is not an
        // object and so counts as broken.
        auto json =
            problem.empty() ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (!problem.empty() || !json.is_object()) _broken.insert(code);
        if (!problem.empty()) {
            Log::Error("The localization table " + (_assets.Root() / path).string() + " is " +
                       problem + "; its texts are not used.");
        } else if (json.is_object()) {
            for (auto& [key, value] : json.items()) {
                // Values that are not strings are left out, so their keys fall back like missing
                // ones.
                if (value.is_string()) table[key] = value.get<std::string>();
            }
        } else {
            Log::Error("The localization table '" + (_assets.Root() / path).string() +
                       "' is not a JSON object; its texts are not used, English shows instead.");
        }
    }
    return _tables.emplace(code, std::move(table)).first->second;
}

bool LocalizationTable::HasLanguage(std::string_view code) const {
    return !Load(text::ToLower(code)).empty();
}

void LocalizationTable::SetLanguage(std::string_view code) {
    std::string lower = text::ToLower(code);
    if (lower == _language) return;
    // Stored before the callbacks run, so a listener that calls Get already receives the new
    // language.
    _language = std::move(lower);
    languageChanged.Invoke();
}

std::string LocalizationTable::Get(std::string_view key) const {
    for (const std::string& code : {_language, std::string("en")}) {
        const Table& table = Load(code);
        if (auto it = table.find(key); it != table.end()) {
            if (code != _language) ReportGap(key, &it->second);
            return it->second;
        }
    }
    ReportGap(key, nullptr);
    return std::string(key);
}

void LocalizationTable::ReportGap(std::string_view key, const std::string* english) const {
    // A broken table was reported as a whole; then once per table and key (a label asks again
    // at every change of language).
    if (_broken.contains(_language)) return;
    // The line break keeps code and key apart in the combined entry; insert reports false when the
    // pair was seen before.
    if (!_reported.insert(_language + "\n" + std::string(key)).second) return;
    const std::string file = (_assets.Root() / ("Localization/" + _language)).string();
    if (english) {
        Log::Warning("The localization table " + file + " has no text for '" + std::string(key) +
                     "'; showing the English text '" + *english + "'.");
    } else {
        Log::Warning("No localization table has a text for '" + std::string(key) + "' (" + file +
                     " and the English one); showing the key.");
    }
}

}  // namespace platform
