// The language list: its two orders, coming-soon rows, the choice that reloads the game in the
// new language at once, the back that confirms, and codes the game cannot play.
#include <gtest/gtest.h>

#include "framework/screens/UIController.h"
#include "framework/screens/UIScreen.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "puzzles/LanguageSelection.h"
#include "scene/LanguageListScreen.h"
#include "support/GameFixture.h"

namespace {

using scene::LanguageListScreen;
using Codes = std::vector<std::string>;

class LanguageListTest : public testing_support::GameFixture {
protected:
    LanguageListTest() {
        // Russian: a bilingual-only language with its list and the keyboard its rounds draw from.
        WriteAsset("Puzzles/ru/Keyboard.txt", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
        WriteAsset("Bilingual/Easy/en.txt", "CAT\n");
        WriteAsset("Bilingual/Easy/ru.txt", "КОТ\n");
        WriteAsset("Localization/es.json", "{\"Game.Clue\":\"Pista\",\"Options.Done\":\"Hecho\"}");
    }
    LanguageListScreen& List() { return *LanguageListScreen::Instance(); }
    bool Visible() {
        return ZYR::UIController::Instance()
            ->GetScreenInfo(LanguageListScreen::kScreenId)
            ->IsActive();
    }
    // A tap on the row of `code`; false when the row takes no tap.
    bool TapRow(const std::string& code) {
        platform::SceneObject* row = List().RowOf(code);
        if (!row) {
            ADD_FAILURE() << "no row for " << code;
            return false;
        }
        return row->GetComponent<platform::Button>()->Click();
    }
    platform::Color RowColour(const std::string& code) {
        return List().RowData(*List().RowOf(code))->background->color;
    }
    std::string Text(const std::string& path) {
        auto* o = Engine().Find(path);
        return o ? o->GetComponent<platform::Label>()->Text() : "(none)";
    }
    void OpenFromOptions() {
        ZYR::UIController::Instance()->Show("options");
        Run(0.5);
        ASSERT_TRUE(Engine()
                        .Find("Main/Menu/OptionsScreen/Card/Language")
                        ->GetComponent<platform::Button>()
                        ->Click());
        Run(0.5);
    }
};

TEST_F(LanguageListTest, EachModeListsItsChoosableLanguagesFirstAndTheRestAsComingSoon) {
    Launch();
    // Only English and Spanish have their packs here; "unknown" is never listed.
    const Codes normal = {"en", "es", "de", "el", "fr", "it", "nl", "pt", "ru", "tr"};
    const Codes bilingual = {"en", "ru", "de", "el", "es", "fr", "it", "nl", "pt", "tr"};
    struct Case {
        LanguageListScreen::Mode mode;
        const Codes& order;
        Codes choosable;
    } const cases[] = {
        {LanguageListScreen::Mode::Normal, normal, {"en", "es"}},
        {LanguageListScreen::Mode::Bilingual, bilingual, {"en", "ru"}},
        {LanguageListScreen::Mode::Normal, normal, {"en", "es"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode == LanguageListScreen::Mode::Normal ? "normal" : "bilingual");
        ASSERT_TRUE(LanguageListScreen::Open(c.mode, "en", nullptr));
        Run(0.6);
        EXPECT_EQ(List().ShownCodes(), c.order);
        for (const std::string& code : c.order) {
            platform::SceneObject* row = List().RowOf(code);
            if (!row) continue;  // scrolled out of view
            const bool choosable =
                std::find(c.choosable.begin(), c.choosable.end(), code) != c.choosable.end();
            SCOPED_TRACE(code);
            EXPECT_EQ(List().RowData(*row)->choosable, choosable);
            EXPECT_EQ(List().RowData(*row)->comingSoon->ActiveSelf(), !choosable);
            EXPECT_EQ(row->GetComponent<platform::Button>()->CanClick(), choosable);
        }
        List().Close();
        Run(0.6);
    }
    // The session's own list keeps its order: English stays its fallback.
    EXPECT_EQ(Game().Languages().front().LanguageCode, "en");
}

TEST_F(LanguageListTest, ChoosingALanguageFromTheOptionsChangesTheWholeGameAtOnce) {
    Launch();
    Store().DeleteKey("bHasSelectedLanguage");  // as a player who has never chosen one
    EXPECT_FALSE(Store().GetBool("bHasSelectedLanguage"));
    OpenFromOptions();
    ASSERT_TRUE(Visible());
    EXPECT_EQ(RowColour("en"), List().selectedColor);

    EXPECT_FALSE(TapRow("fr"));  // coming soon: takes no tap
    EXPECT_EQ(Game().CurrentLanguageCode, "en");
    ASSERT_TRUE(TapRow("es"));

    // No restart: the table, the supplies, the prepared round and the labels are Spanish now.
    EXPECT_EQ(Game().CurrentLanguageCode, "es");
    EXPECT_EQ(Localization().Language(), "es");
    EXPECT_EQ(Store().GetString("CurrentLanguageCode"), "es");
    EXPECT_TRUE(Store().GetBool("bHasSelectedLanguage"));
    EXPECT_EQ(Round().Puzzle().Puzzle, "AÑO");
    EXPECT_EQ(Text("Main/Menu/OptionsScreen/Card/Close/Label"), "Hecho");
    EXPECT_EQ(Text("Main/Menu/OptionsScreen/Card/Language/State"), "Español");
    // The selection glides: the new row to the selected colour, the old one back.
    EXPECT_NE(RowColour("es"), List().selectedColor);
    Run(0.6);
    EXPECT_EQ(RowColour("es"), List().selectedColor);
    EXPECT_EQ(RowColour("en"), List().defaultColor);

    // The choice is kept: the next launch plays Spanish.
    Quit();
    Launch();
    EXPECT_EQ(Game().CurrentLanguageCode, "es");
    EXPECT_EQ(Round().Puzzle().Puzzle, "AÑO");
}

TEST_F(LanguageListTest, LeavingTheListConfirmsTheSelectedCodeAndEachChoiceIsHeard) {
    Launch();
    Codes heard;
    auto listen = [&heard](const std::string& code) { heard.push_back(code); };
    ASSERT_TRUE(LanguageListScreen::Open(LanguageListScreen::Mode::Bilingual, "ru", listen));
    Run(0.6);
    ASSERT_TRUE(TapRow("en"));
    ASSERT_TRUE(TapRow("en"));  // twice in a row: heard twice
    EXPECT_EQ(heard, (Codes{"en", "en"}));
    // The back key confirms the selected row once more and closes the list.
    Engine()
        .Find("Main/Overlay/LanguageListScreen")
        ->GetComponent<ZYR::UIScreen>()
        ->EscapePressed();
    Run(0.6);
    EXPECT_EQ(heard, (Codes{"en", "en", "en"}));
    EXPECT_FALSE(Visible());
    // Closed, the list tells that listener nothing more; the game language never moved.
    WordPuzzles::LanguageSelection::Shared().LanguageCodeSelected.Invoke("es");
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(Game().CurrentLanguageCode, "en");

    // Opened and left without a tap: the preselected code.
    heard.clear();
    ASSERT_TRUE(LanguageListScreen::Open(LanguageListScreen::Mode::Bilingual, "ru", listen));
    Run(0.6);
    List().Close();
    EXPECT_EQ(heard, Codes{"ru"});
}

TEST_F(LanguageListTest, ACodeTheGameCannotPlayIsLoggedAndEnglishIsPlayed) {
    WriteAsset("Localization/tr.json", "{\"Game.Clue\":\"İpucu\"}");
    struct Case {
        const char* name;
        const char* stored;     // nullptr: nothing stored (a first launch)
        const char* interface;  // the system's language
        const char* logged;     // the code the warning names
    } const cases[] = {
        {"unknown code stored", "xx", "en", "'xx'"},
        {"the stand-in stored", "unknown", "en", "'unknown'"},
        {"a language whose packs are to come", "fr", "en", "'fr'"},
        {"empty", "", "en", "''"},
        {"a system language without packs", nullptr, "tr", "'tr'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WipeData();
        Launch(0);
        if (c.stored) Store().SetString("CurrentLanguageCode", c.stored);
        Quit();
        platform::LogCapture log;
        Launch(0);
        Localization().SetLanguage(c.interface);
        Run(3);
        EXPECT_EQ(log.Count(platform::LogLevel::Warning, std::string("The language ") + c.logged),
                  1);
        EXPECT_EQ(Game().CurrentLanguageCode, "en");
        ASSERT_NE(Game().CurrentLevel(), nullptr);
        EXPECT_EQ(Round().Puzzle().Puzzle, "CAT");
    }
}

}  // namespace
