#include "scene/GameLanguages.h"

#include <string>

#include "platform/storage/AssetLoader.h"

namespace scene {
namespace {

struct Planned {
    const char* code;
    const char* name;  // in its own language, as a player looks for it
    bool bilingualOnly;
};

// Every language the game is made for. Russian and Greek are bilingual puzzle languages only.
constexpr Planned kPlanned[] = {
    {"en", "English", false},    {"es", "Español", false},  {"fr", "Français", false},
    {"de", "Deutsch", false},    {"it", "Italiano", false}, {"pt", "Português", false},
    {"nl", "Nederlands", false}, {"tr", "Türkçe", false},   {"ru", "Русский", true},
    {"el", "Ελληνικά", true},
};

bool HasPacks(const platform::AssetLoader& assets, const std::string& code) {
    for (std::string_view file : kLanguagePackFiles) {
        if (!assets.LoadText("Puzzles/" + code + "/" + std::string(file))) return false;
    }
    return assets.LoadText("Puzzles/" + code + "/Keyboard").has_value();
}

}  // namespace

bool IsBilingualOnlyLanguage(std::string_view code) {
    for (const Planned& p : kPlanned) {
        if (p.bilingualOnly && code == p.code) return true;
    }
    return false;
}

WordPuzzles::LanguageList GameLanguages(const platform::AssetLoader& assets) {
    WordPuzzles::LanguageList list;
    for (const Planned& p : kPlanned) {
        WordPuzzles::Language language;
        language.LanguageCode = p.code;
        language.LanguageDisplayName = p.name;
        const bool packs = !p.bilingualOnly && HasPacks(assets, p.code);
        // A language without its packs would play English puzzles: it is not offered yet.
        language.HasUI = packs;
        language.HasPuzzles = packs;
        language.HasBilingual =
            assets.LoadText("Bilingual/Easy/" + std::string(p.code)).has_value() &&
            (packs ||
             (p.bilingualOnly &&
              assets.LoadText("Puzzles/" + std::string(p.code) + "/Keyboard").has_value()));
        language.RandomizeKeyboard = p.bilingualOnly;
        language.Icon = p.code;
        list.push_back(language);
    }
    // Stands for a language the game does not know: never offered, never pre-loaded.
    WordPuzzles::Language unknown;
    unknown.LanguageCode = "unknown";
    unknown.LanguageDisplayName = "Unknown";
    unknown.Icon = "unknown";
    list.push_back(unknown);
    return list;
}

}  // namespace scene
