#include "platform/render/FontCoverage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/render/SdlRenderer.h"
#include "platform/storage/AssetLoader.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Utf8.h"
#include "scene/GameLanguages.h"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// Every character a shipped pack or table can put on a tile, a key, the clue panel or a label has
// a glyph in both weights of the game's font: the texts as written, their capitals and small
// letters in their own language's rules (a Turkish i shows as İ), the language list's names and
// the numbers as each language writes them.
TEST(FontCoverageTest, TheGameFontDrawsEveryCharacterOfEveryShippedPack) {
    namespace fs = std::filesystem;
    std::string everything;
    int files = 0;
    for (const char* folder : {"Puzzles", "Bilingual", "Localization"}) {
        for (const auto& entry :
             fs::recursive_directory_iterator(fs::path(HANGMAN_ASSETS_DIR) / folder)) {
            if (!entry.is_regular_file()) continue;
            // Puzzles/<code>/..., Bilingual/Easy/<code>.txt, Localization/<code>.json
            const std::string code = folder == std::string("Puzzles")
                                         ? entry.path().parent_path().filename().string()
                                         : entry.path().stem().string();
            const std::string text = ReadAll(entry.path());
            everything += text;
            everything += platform::text::ToUpperSimple(text, code);
            everything += platform::text::ToLowerSimple(text, code);
            ++files;
        }
    }
    ASSERT_GT(files, 5);
    const platform::AssetLoader assets{fs::path(HANGMAN_ASSETS_DIR)};
    for (const auto& language : scene::GameLanguages(assets)) {
        everything += language.LanguageDisplayName;
        everything += platform::text::FormatInteger(-1234567, language.LanguageCode);
    }
    everything += "\u2605\u2713";  // the score's star, the list's tick
    everything += "İıIiςΣ";        // Turkish and Greek letters a pack in either case brings
    // Cyrillic and Greek are among what is checked.
    for (const char* letter : {"Ж", "Я", "Ω"})
        EXPECT_NE(everything.find(letter), std::string::npos) << letter;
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
