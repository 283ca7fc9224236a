#pragma once
// Interface texts by key in the current interface language, read from the JSON tables under
// assets/Localization/<code>. A key missing in the current language falls back to English, then
// to the key itself, so a gap in a table shows as a readable key instead of nothing.
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/CallbackList.h"

namespace platform {

class AssetLoader;

class LocalizationTable {
public:
    explicit LocalizationTable(const AssetLoader& assets);

    // The interface language code, "en" until something sets it.
    const std::string& Language() const { return _language; }
    // Switches the language (lower-cased code) and raises languageChanged when it changed.
    void SetLanguage(std::string_view code);
    bool HasLanguage(std::string_view code) const;

    std::string Get(std::string_view key) const;

    CallbackList<> languageChanged;

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    const Table& Load(const std::string& code) const;
    void ReportGap(std::string_view key, const std::string* english) const;

    const AssetLoader& _assets;
    std::string _language = "en";
    mutable std::map<std::string, Table, std::less<>> _tables;
    mutable std::set<std::string> _reported;
    mutable std::set<std::string> _broken;  // tables that are not JSON objects
};

}  // namespace platform
