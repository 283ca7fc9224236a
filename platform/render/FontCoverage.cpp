#include "platform/render/FontCoverage.h"

#include <SDL_ttf.h>

#include <set>

#include "platform/text/Utf8.h"

namespace platform {

std::vector<char32_t> MissingGlyphs(const std::string& fontPath, const std::string& text,
                                    std::string* error) {
    std::vector<char32_t> missing;
    const bool started = TTF_WasInit() == 0;
    if (started && TTF_Init() != 0) {
        if (error) *error = TTF_GetError();
        return missing;
    }
    if (TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 24)) {
        std::set<char32_t> seen;
        for (char32_t c : text::ToCodePoints(text)) {
            if (c == '\n' || c == '\r' || !seen.insert(c).second) continue;
            if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) missing.push_back(c);
        }
        TTF_CloseFont(font);
    } else if (error) {
        *error = TTF_GetError();
    }
    if (started) TTF_Quit();
    return missing;
}

}  // namespace platform
