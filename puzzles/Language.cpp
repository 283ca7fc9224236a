/*
 * Finds a language by a linear scan that lowers both codes, so "EN" matches "en".
 */
#include "puzzles/Language.h"

#include "platform/text/Utf8.h"

namespace WordPuzzles {

const Language* FindLanguage(const LanguageList& languages, std::string_view code) {
    const std::string wanted = platform::text::ToLower(code);
    for (const Language& l : languages) {
        // Points into the caller's list, so it is valid only until that list is changed or
        // destroyed.
        if (platform::text::ToLower(l.LanguageCode) == wanted) return &l;
    }
    return nullptr;
}

}  // namespace WordPuzzles
