#pragma once
// Which characters of a text a font file has no glyph for (a tile must never show a box).
#include <string>
#include <vector>

namespace platform {

// The characters of `text` without a glyph in the font at `fontPath`; nullopt-like failure is
// reported through `error` (the font could not be opened).
std::vector<char32_t> MissingGlyphs(const std::string& fontPath, const std::string& text,
                                    std::string* error);

}  // namespace platform
