// Every text a player reads comes from the localization tables: each key the scene or the game
// asks for is in every shipped table, and a label without a key holds only text the game writes
// itself (names, numbers, the clue, the answer) — never a fixed English phrase.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/storage/AssetLoader.h"
#include "platform/ui/Label.h"
#include "scene/GameLanguages.h"
#include "scene/LocalizedLabel.h"
#include "support/GameFixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = HANGMAN_ASSETS_DIR;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// code -> keys of each shipped table.
std::map<std::string, std::set<std::string>> ShippedTables() {
    std::map<std::string, std::set<std::string>> tables;
    for (const auto& entry : fs::directory_iterator(kAssets / "Localization")) {
        if (entry.path().extension() != ".json") continue;
        auto& keys = tables[entry.path().stem().string()];
        const nlohmann::json table = nlohmann::json::parse(ReadFile(entry.path()));
        for (auto& [key, value] : table.items())
            keys.insert(key);
    }
    return tables;
}

// Keys the game's code reads by name (Get("...")), outside the labels.
std::set<std::string> KeysReadInCode() {
    std::set<std::string> keys;
    const std::regex get(R"(Get\(\s*"([A-Za-z]+\.[A-Za-z0-9_.]+)\"\s*\))");
    const std::regex chosen(
        R"(\?\s*"((?:Options|Game|Shop)\.[A-Za-z]+)\"\s*:\s*"((?:Options|Game|Shop)\.[A-Za-z]+)\")");
    for (const char* folder : {"scene", "session", "framework", "services", "screens"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kAssets.parent_path() / folder)) {
            if (entry.path().extension() != ".cpp") continue;
            const std::string text = ReadFile(entry.path());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), get);
                 it != std::sregex_iterator(); ++it)
                keys.insert((*it)[1]);
            for (auto it = std::sregex_iterator(text.begin(), text.end(), chosen);
                 it != std::sregex_iterator(); ++it) {
                keys.insert((*it)[1]);
                keys.insert((*it)[2]);
            }
        }
    }
    return keys;
}

// Labels whose text the game writes itself, by path; each says what it shows.
const std::vector<std::regex> kDynamicLabels = {
    std::regex(R"(.*/Tile\d+/Label)"),                      // a key's or a tile's letter
    std::regex(R"(Main/GameView/LevelText)"),               // the table's level format
    std::regex(R"(Main/GameView/CluePanel/(Title|Clue))"),  // the clue and its title
    std::regex(R"(Main/GameView/DefeatScreen/Sheet/Card/(ClueTitle|Clue))"),
    std::regex(R"(Main/Menu/OptionsScreen/Card/Paper/(State|LookName))"),  // the paper look
    std::regex(R"(Main/Menu/OptionsScreen/Card/Language/State)"),    // the language's own name
    std::regex(R"(Main/Menu/OptionsScreen/Card/Name/Field/Input)"),  // the player's name
    // The theme's and the scenery's names, from the table by the current choice.
    std::regex(R"(Main/Menu/OptionsScreen/Card/(Theme|Background)/State)"),
    std::regex(R"(Main/Menu/AboutScreen/Card/Version)"),  // the table's version format
    // The about card: the game's own name, and the libraries and licences by their names.
    std::regex(R"(Main/Menu/AboutScreen/Card/Game)"),
    std::regex(R"(Main/Menu/AboutScreen/Card/Licences/Rows/Row/(Name|Licence))"),
    std::regex(R"(Main/Overlay/ShopScreen/Card/(FreeGift|WatchVideo)/Text)"),      // offer + amount
    std::regex(R"(Main/Overlay/LanguageListScreen/Card/List/Rows/Row/Name)"),      // language names
    std::regex(R"(Main/Menu/MainView/LayoutA/ExtraContentButton/Lock/WinsText)"),  // wins format
    std::regex(R"(Main/Menu/MainView/LayoutA/BilingualButton/Icon[AB]/Code)"),     // codes
    std::regex(R"(Main/Menu/CategoryScreen/Title)"),  // the table's title or a category's name
    // The editor's titles and verdicts: the checks write them from the table as the player types.
    std::regex(R"(Main/Menu/CustomPuzzleScreen/Card/(Puzzle|Clue)(Title|Verdict))"),
    // The colour-blind switch's state, and the text size from the table's percent format with
    // its smaller and larger signs.
    std::regex(R"(Main/Menu/OptionsScreen/Card/ColourBlind/State)"),
    std::regex(R"(Main/Menu/OptionsScreen/Card/TextSize/(Value|Smaller/Sign|Larger/Sign))"),
};

bool Dynamic(const std::string& path) {
    for (const std::regex& r : kDynamicLabels) {
        if (std::regex_match(path, r)) return true;
    }
    return false;
}

class LocalizationCoverageTest : public testing_support::GameFixture {
protected:
    LocalizationCoverageTest() {
        for (const auto& entry : fs::directory_iterator(kAssets / "Localization"))
            WriteAsset("Localization/" + entry.path().filename().string(), ReadFile(entry.path()));
    }
};

TEST_F(LocalizationCoverageTest, EveryKeyIsInEveryShippedTableAndNoLabelHoldsFixedText) {
    Launch();
    PressPlay();  // the game view's texts are written once a round is on
    const auto tables = ShippedTables();
    ASSERT_GE(tables.size(), 2u);
    ASSERT_TRUE(tables.contains("en"));
    // Every language the game can be played in speaks its own interface: a table ships for each
    // one that is not only a bilingual puzzle language.
    const platform::AssetLoader shipped(kAssets);
    size_t interfaces = 0;
    for (const WordPuzzles::Language& language : scene::GameLanguages(shipped)) {
        const std::string& code = language.LanguageCode;
        if (code == "unknown" || scene::IsBilingualOnlyLanguage(code)) continue;
        ++interfaces;
        EXPECT_TRUE(tables.contains(code)) << "no Localization/" << code << ".json";
    }
    EXPECT_GE(interfaces, 8u);

    std::set<std::string> used = KeysReadInCode();
    const std::vector<platform::Label*> labels = Engine().FindObjectsOfType<platform::Label>(true);
    const std::vector<scene::LocalizedLabel*> localized =
        Engine().FindObjectsOfType<scene::LocalizedLabel>(true);
    std::set<const platform::Label*> keyed;
    for (const scene::LocalizedLabel* l : localized) {
        if (!l->label) continue;
        keyed.insert(l->label);
        used.insert(l->key);
    }
    EXPECT_GT(used.size(), 40u);
    for (const auto& [code, keys] : tables) {
        for (const std::string& key : used)
            EXPECT_TRUE(keys.contains(key)) << "Localization/" << code << ".json lacks " << key;
    }

    const std::regex letter(R"([A-Za-z])");
    for (const platform::Label* label : labels) {
        if (keyed.contains(label)) continue;
        const std::string path = label->gameObject().Path();
        if (!std::regex_search(label->Text(), letter)) continue;  // numbers, marks, empty
        EXPECT_TRUE(Dynamic(path))
            << path << " shows '" << label->Text() << "' without a localization key";
    }
}

}  // namespace
