/*
 * Gathers language codes from SDL first and then from the environment, in order of preference.
 * Both sources go through LanguagePart, and a language named twice stays in the list twice.
 */
#include "app/SystemLanguage.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/text/Utf8.h"

namespace app {
namespace {

// "es_ES.UTF-8" or "pt-BR" -> "es" / "pt".
std::string LanguagePart(const std::string& locale) {
    // Without a separator end is npos, and substr then keeps the whole text.
    const auto end = locale.find_first_of("_-.@");
    return platform::text::ToLower(locale.substr(0, end));
}

}  // namespace

std::vector<std::string> PreferredLanguages() {
    std::vector<std::string> out;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL closes the list with an entry whose language is null.
        for (SDL_Locale* l = locales; l->language; ++l)
            out.push_back(LanguagePart(l->language));
        SDL_free(locales);
    }
    // Without SDL's answer (or in the terminal), the usual environment variables say it.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string list = value;
        size_t start = 0;
        // start may equal the size, as after the colon in "es:"; substr then gives an empty part,
        // which is dropped.
        while (start <= list.size()) {
            const size_t colon = list.find(':', start);
            const std::string part = LanguagePart(list.substr(start, colon - start));
            // The C and POSIX locales name no language; "C.UTF-8" arrives here as "c".
            if (!part.empty() && part != "c" && part != "posix") out.push_back(part);
            if (colon == std::string::npos) break;
            start = colon + 1;
        }
    }
    return out;
}

}  // namespace app
