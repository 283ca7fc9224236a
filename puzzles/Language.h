#pragma once
// The configuration of one language the game knows.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace WordPuzzles {

struct Language {
    std::string LanguageCode = "en";
    std::string LanguageDisplayName = "English";
    bool HasUI = false;
    bool HasPuzzles = false;
    bool HasBilingual = false;
    bool RandomizeKeyboard = false;
    std::string Icon;  // the name of the flag or emblem sprite
};

using LanguageList = std::vector<Language>;

// The first language whose code equals `code` ignoring case; nullptr when there is none.
const Language* FindLanguage(const LanguageList& languages, std::string_view code);

}  // namespace WordPuzzles
