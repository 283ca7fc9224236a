/*
 * Looks up one Spanish text from files that are broken, incomplete or complete, with a good
 * English file in place to fall back on. The fixture writes both files to a folder of its own
 * under the system's temporary folder, and an AssetLoader rooted there hands them to the table.
 * Both results of a lookup are checked: the text it returns and the lines it logs.
 */
#include "platform/services/LocalizationTable.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/storage/AssetLoader.h"

namespace {

namespace fs = std::filesystem;

class LocalizationTableTest : public ::testing::Test {
protected:
    LocalizationTableTest()
        : _root(fs::temp_directory_path() / ("hangman-l10n-" + std::to_string(::getpid()))),
          _assets(_root) {
        fs::create_directories(_root / "Localization");
        Write("en", R"({"Shop.Title":"Shop","Options.Done":"Done"})");
    }
    ~LocalizationTableTest() override {
        // With an error_code a failed removal is reported in ec; the other overload would throw,
        // and out of a destructor that ends the process.
        std::error_code ec;
        fs::remove_all(_root, ec);
    }
    void Write(const std::string& code, const std::string& text) {
        std::ofstream(_root / "Localization" / (code + ".json"), std::ios::binary) << text;
    }
    fs::path _root;
    platform::AssetLoader _assets;
};

TEST_F(LocalizationTableTest, ABrokenOrIncompleteTableIsLoggedByFileAndShowsTheEnglishText) {
    struct Case {
        const char* name;
        const char* table;     // the Spanish table
        const char* expected;  // what Shop.Title shows in Spanish
        const char* logged;    // a piece of the one log line about it
    } const cases[] = {
        {"not JSON", "{\"Shop.Title\":", "Shop", "is not a JSON object"},
        {"not an object", "[\"Tienda\"]", "Shop", "is not a JSON object"},
        {"lacks the key", R"({"Options.Done":"Hecho"})", "Shop",
         "has no text for 'Shop.Title'; showing the English text 'Shop'"},
        {"complete", R"({"Shop.Title":"Tienda"})", "Tienda", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("es", c.table);
        platform::LogCapture log;
        // A new table for each case has reported nothing yet, so the count below belongs to this
        // case alone.
        platform::LocalizationTable table(_assets);
        table.SetLanguage("es");
        EXPECT_EQ(table.Get("Shop.Title"), c.expected);
        EXPECT_EQ(table.Get("Shop.Title"), c.expected);  // asked again: no second line
        // The path stops before ".json", so a line counts whether or not it names the extension.
        const std::string file = (_root / "Localization/es").string();
        int lines = 0;
        for (const auto& line : log.Lines()) {
            if (line.text.find(file) != std::string::npos) ++lines;
        }
        if (c.logged) {
            EXPECT_EQ(lines, 1);
            EXPECT_TRUE(log.Contains(c.logged));
        } else {
            EXPECT_EQ(lines, 0);
        }
    }
}

}  // namespace
