#pragma once
// The languages this build knows, in display order (English first: the fallback of every
// lookup). What a language offers is read from the assets, so a language lights up as its
// content lands: it can be played once Puzzles/<code>/ holds its packs, and chosen for bilingual
// rounds once Bilingual/Easy/<code> exists. Until then the language list shows it as coming soon.
#include <string_view>

#include "puzzles/Language.h"

namespace platform {
class AssetLoader;
}

namespace scene {

// The puzzle files every normal-mode language needs (the two supplies of the game view).
inline constexpr std::string_view kLanguagePackFiles[] = {"levels", "puzzles"};

WordPuzzles::LanguageList GameLanguages(const platform::AssetLoader& assets);

// True for a language that is only ever a bilingual puzzle language (its keyboard is drawn at
// random for each round, it has no packs of its own and no interface).
bool IsBilingualOnlyLanguage(std::string_view code);

}  // namespace scene
