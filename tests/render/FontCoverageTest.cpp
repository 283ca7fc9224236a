#include "platform/render/FontCoverage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/render/SdlRenderer.h"
#include "platform/text/Utf8.h"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// Every character a shipped pack can put on a tile, a key or the clue panel has a glyph in both
// weights of the game's font.
TEST(FontCoverageTest, TheGameFontDrawsEveryCharacterOfEveryShippedPack) {
    std::string everything;
    int files = 0;
    for (const char* folder : {"Puzzles", "Bilingual", "Localization"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(
                 std::filesystem::path(HANGMAN_ASSETS_DIR) / folder)) {
            if (!entry.is_regular_file()) continue;
            everything += ReadAll(entry.path());
            ++files;
        }
    }
    ASSERT_GT(files, 5);
    for (bool bold : {false, true}) {
        std::string error;
        const auto missing =
            platform::MissingGlyphs(platform::SdlRenderer::FontPath(bold), everything, &error);
        ASSERT_TRUE(error.empty()) << error;
        std::string list;
        for (char32_t c : missing)
            list += platform::text::FromCodePoint(c) + " ";
        EXPECT_TRUE(missing.empty()) << "no glyph for: " << list;
    }
}

TEST(FontCoverageTest, ReportsCharactersTheFontLacks) {
    std::string error;
    // A private-use code point is in no font.
    const auto missing =
        platform::MissingGlyphs(platform::SdlRenderer::FontPath(false), "A\xEE\x80\x80", &error);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0], U'\uE000');
}
