// The settings screen as a player uses it: opened by the gear through the real hit test, every
// row changing what it says, each change still there after the game is killed and started again,
// the three rows that ask other parts of the game sending their events, the about card's list of
// libraries, and the back key closing what is on top.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/screens/UIController.h"
#include "framework/screens/UIScreen.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/Label.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/TextInput.h"
#include "scene/AboutScreen.h"
#include "scene/LanguageListScreen.h"
#include "scene/PlayerKeys.h"
#include "support/GameFixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = HANGMAN_ASSETS_DIR;
// Ends in a slash so that a row's name can be put straight after it: "Sound" gives
// "Main/Menu/OptionsScreen/Card/Sound".
const std::string kCard = "Main/Menu/OptionsScreen/Card/";

// Binary mode keeps every byte of a table as it was shipped. A file that cannot be opened reads as
// an empty string, without an error here; a JSON parse of that text then throws.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SettingsScreenTest : public testing_support::GameFixture {
protected:
    // Runs before the test body and so before its Launch, which means the tables are in place when
    // the game starts.
    SettingsScreenTest() {
        // The shipped tables, so that the rows say what a player reads.
        for (const auto& entry : fs::directory_iterator(kAssets / "Localization"))
            WriteAsset("Localization/" + entry.path().filename().string(), ReadFile(entry.path()));
    }
    ZYR::UIController& Ui() { return *ZYR::UIController::Instance(); }
    bool Open(const char* id) { return Ui().GetScreenInfo(id)->IsActive(); }
    platform::SceneObject& Object(const std::string& path) {
        platform::SceneObject* o = Engine().Find(path);
        if (!o) ADD_FAILURE() << "no " << path;
        return *o;
    }
    // Opens the screen through the controller and leaves the gear out; the gear's own tap has its
    // test below. The half second lets the screen come in before a row is read or clicked.
    void ShowSettings() {
        Ui().ShowBasic("options");
        Run(0.5);
    }
    // Clicks the row's button directly, without a hit test, so it says nothing about whether a
    // finger could reach the row. ASSERT_TRUE needs a void function and leaves only this helper,
    // not the test that called it.
    void ClickRow(const std::string& row) {
        ASSERT_TRUE(Object(kCard + row).GetComponent<platform::Button>()->Click()) << row;
        Run(0.7);
    }
    // What the row shows on its right: its state word, the shown one of the on and off words,
    // or the text in its field.
    std::string Shown(const std::string& row) {
        platform::SceneObject& o = Object(kCard + row);
        // The words are named after their row: for "Sound" this looks for "SoundOn", then
        // "SoundOff", and takes the first that is active. A row without such words falls through
        // to its field and at last to its "State" label, so a row asked about here must have one
        // of the three.
        for (const char* part : {"On", "Off"}) {
            platform::SceneObject* word = o.Find(row + part);
            if (word && word->ActiveSelf()) return word->GetComponent<platform::Label>()->Text();
        }
        if (platform::SceneObject* input = o.Find("Field/Input"))
            return input->GetComponent<platform::Label>()->Text();
        return o.Find("State")->GetComponent<platform::Label>()->Text();
    }
    // A kill and a new start: nothing is quit, so only what was written at once comes back.
    void KillAndRestart() {
        Shutdown();
        Launch();
        ShowSettings();
    }
    // The same object carries the Label that Shown reads, so what is typed into this field is also
    // what the Name row is found to say.
    platform::TextInput& NameInput() {
        return *Object(kCard + "Name/Field/Input").GetComponent<platform::TextInput>();
    }
    // The language row changes nothing by itself: it opens a list, and the change is made there.
    // The list is then closed so that the settings are back in view when the caller reads the row.
    void ChooseSpanish() {
        ClickRow("Language");
        ASSERT_TRUE(Open(scene::LanguageListScreen::kScreenId));
        auto& list = *scene::LanguageListScreen::Instance();
        ASSERT_NE(list.RowOf("es"), nullptr);
        ASSERT_TRUE(list.RowOf("es")->GetComponent<platform::Button>()->Click());
        list.Close();
        Run(0.7);
    }
    // Goes into the field, types and leaves it, as a player does. The caller may kill the game
    // right afterwards, so the name has to be stored by the end of the 0.2 seconds.
    void TypeName(const std::string& name) {
        platform::TextInput& input = NameInput();
        input.Focus();
        input.SetText(name);
        input.Unfocus();
        Run(0.2);
    }
};

TEST_F(SettingsScreenTest, EveryRowChangesWhatItSaysAndTheChangeSurvivesAKill) {
    // The change is a function because one click is not enough for each row: the language needs
    // its list and the name needs typing.
    struct Case {
        const char* row;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"Sound", [this] { ClickRow("Sound"); }},
        {"Music", [this] { ClickRow("Music"); }},
        {"Theme", [this] { ClickRow("Theme"); }},
        {"Background", [this] { ClickRow("Background"); }},
        {"Paper", [this] { ClickRow("Paper"); }},
        {"Language", [this] { ChooseSpanish(); }},
        {"Name", [this] { TypeName("Ada Lovelace"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Each row starts from wiped data. Without this, the Spanish chosen in one case would
        // still be there for the next, and a row's first text would depend on the order of the
        // cases.
        WipeData();
        Launch();
        ShowSettings();
        const std::string before = Shown(c.row);
        c.change();
        const std::string after = Shown(c.row);
        // An empty text would also differ from the one before, so the next check rules it out.
        EXPECT_NE(after, before);
        EXPECT_FALSE(after.empty());
        KillAndRestart();
        // Compared with what the row said before the kill and not with a fixed word, so the test
        // holds when the wording of a table changes.
        EXPECT_EQ(Shown(c.row), after);
    }
}

TEST_F(SettingsScreenTest, TheThemeRowGoesThroughTheThreeLooksAndTheGameShowsEach) {
    Launch();
    ShowSettings();
    // The sum of the three counts lets the test ask for exactly one theme event per tap without
    // fixing which look comes at which step.
    auto themeEvents = [this] {
        return EventCount("Theme_A") + EventCount("Theme_B") + EventCount("Theme_C");
    };
    std::set<std::string> names;
    for (int i = 0; i < 3; ++i) {
        const int before = themeEvents();
        // Read before the click, so the three passes collect the look at the start and the two
        // after it; the third click leads back to the first. Three different names in the set mean
        // that no look was repeated or skipped.
        names.insert(Shown("Theme"));
        ClickRow("Theme");
        EXPECT_EQ(themeEvents(), before + 1);
    }
    EXPECT_EQ(names.size(), 3u);
    // Three untranslated keys would be three different names as well, so the size of the set alone
    // does not show that the tables were used.
    for (const char* key : {"Options.ThemeWarm", "Options.ThemeEvening", "Options.ThemeBlue"})
        EXPECT_EQ(names.count(key), 0u) << key;
    EXPECT_EQ(Game().UITheme(), 1);  // round again to the warm paper
}

TEST_F(SettingsScreenTest, ThePrivacyRatingAndFeedbackRowsEachSendTheirOwnEvent) {
    const std::pair<const char*, const char*> rows[] = {{"Consent", "settings_consent"},
                                                        {"Rate", "settings_rate"},
                                                        {"Feedback", "settings_feedback"}};
    Launch();
    ShowSettings();
    for (const auto& [row, event] : rows) {
        SCOPED_TRACE(row);
        std::map<std::string, int> before;
        // All three counts are taken before the tap, to show that a row sends its own event once
        // and neither of the others. For "Consent" the expected steps are 1, 0 and 0.
        for (const auto& other : rows)
            before[other.second] = EventCount(other.second);
        ClickRow(row);
        for (const auto& other : rows) {
            // One side is made a std::string so that the texts are compared; two plain char
            // pointers would compare addresses.
            const int sent = std::string(other.second) == event ? 1 : 0;
            EXPECT_EQ(EventCount(other.second), before[other.second] + sent) << other.second;
        }
        EXPECT_TRUE(Open("options"));  // nothing answers here: the settings stay
    }
}

TEST_F(SettingsScreenTest, TheGearOpensItThroughTheHitTestEveryRowTakesItsTapAndBackCloses) {
    Launch();
    // Asks what a tap at the object's position would reach. Anything lying over that point is
    // returned in its place, so the comparisons below also prove that the object is uncovered.
    auto hit = [this](platform::SceneObject& o) {
        return platform::HitTestUi(Engine(), o.transform().Position());
    };
    platform::SceneObject& gear = Object("Main/Menu/MainView/OptionsButton");
    platform::Button* tapped = hit(gear).button;
    ASSERT_EQ(tapped, gear.GetComponent<platform::Button>());
    ASSERT_TRUE(tapped->Click());
    Run(0.5);
    ASSERT_TRUE(Open("options"));

    // Every row is a whole thumb tall, inside the card, and nothing covers it.
    platform::SceneObject& card = Object("Main/Menu/OptionsScreen/Card");
    // The position is taken as the centre, with y growing upwards, so the edges lie half a height
    // away: a centre at 0 and a height of 900 give 450 and -450.
    const float top = card.transform().Position().y + card.transform().size.y / 2;
    const float bottom = card.transform().Position().y - card.transform().size.y / 2;
    EXPECT_LE(card.transform().size.y, 960);
    for (const char* row : {"Name", "Sound", "Music", "Theme", "Background", "Paper", "Language",
                            "Consent", "Rate", "Feedback", "About", "Close"}) {
        SCOPED_TRACE(row);
        platform::SceneObject& o = Object(kCard + row);
        EXPECT_GE(o.transform().size.y, 44);
        EXPECT_LE(o.transform().Position().y + o.transform().size.y / 2, top);
        EXPECT_GE(o.transform().Position().y - o.transform().size.y / 2, bottom);
        if (std::string(row) == "Name") {
            // The name row is a text field, so its hit is looked for as an input and not as a
            // button.
            EXPECT_EQ(hit(o).input, &NameInput());
        } else {
            EXPECT_EQ(hit(o).button, o.GetComponent<platform::Button>());
        }
    }

    // About opens over the settings; back closes it alone, then the settings.
    platform::Button* about = hit(Object(kCard + "About")).button;
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(about->Click());
    Run(0.5);
    ASSERT_TRUE(Open(scene::kAboutScreenId));
    auto& keys = *Engine().FindObjectOfType<scene::PlayerKeys>();
    // Each Back may close one screen only, so the settings must still be open after the first. The
    // wait lets the closing end before the next key.
    keys.Back();
    Run(0.6);
    EXPECT_FALSE(Open(scene::kAboutScreenId));
    EXPECT_TRUE(Open("options"));
    keys.Back();
    Run(0.6);
    EXPECT_FALSE(Open("options"));
    EXPECT_TRUE(Open("main"));
    // The gear takes a tap again, so neither closed screen has left anything lying over the menu.
    EXPECT_EQ(hit(gear).button, gear.GetComponent<platform::Button>());
}

TEST_F(SettingsScreenTest, TheAboutCardNamesTheVersionAndScrollsThroughEveryLibrary) {
    Launch();
    ShowSettings();
    ClickRow("About");
    ASSERT_TRUE(Open(scene::kAboutScreenId));
    const std::string version =
        Object("Main/Menu/AboutScreen/Card/Version").GetComponent<platform::Label>()->Text();
    // Searched for inside the label, because the version is set into a translated sentence at its
    // "{0}".
    EXPECT_NE(version.find(GameController::Version()), std::string::npos) << version;
    auto& list =
        *Object("Main/Menu/AboutScreen/Card/Licences").GetComponent<platform::RecyclingListView>();
    const auto& licences = scene::LibraryLicences();
    EXPECT_EQ(licences.size(), 12u);
    // An ASSERT, since the loop below uses the list's row numbers as indexes into licences.
    ASSERT_EQ(list.RowCount(), static_cast<int>(licences.size()));
    EXPECT_GT(list.MaxScroll(), 0);  // more than the card shows at once
    auto text = [&list](int index, const char* part) {
        return list.RowFor(index)->Find(part)->GetComponent<platform::Label>()->Text();
    };
    for (int i = 0; i < list.RowCount(); ++i) {
        SCOPED_TRACE(i);
        // The card shows only some of the rows at once, so each is scrolled into view and given
        // time to be filled before RowFor is asked for it.
        list.ScrollTo(i);
        Run(0.05);
        ASSERT_NE(list.RowFor(i), nullptr);
        EXPECT_EQ(text(i, "Name"), licences[i].name);
        EXPECT_EQ(text(i, "Licence"), licences[i].licence);
    }
}

// The settings' texts that code picks, not bound to one label, are in every table too.
TEST_F(SettingsScreenTest, EveryTextOfTheSettingsIsInEveryShippedTable) {
    const char* keys[] = {"Options.Title",        "Options.Theme",     "Options.ThemeWarm",
                          "Options.ThemeEvening", "Options.ThemeBlue", "Options.Consent",
                          "Options.Rate",         "Options.Feedback",  "Options.About",
                          "About.Title",          "About.Version",     "About.Libraries"};
    int tables = 0;
    for (const auto& entry : fs::directory_iterator(kAssets / "Localization")) {
        SCOPED_TRACE(entry.path().filename().string());
        ++tables;
        const auto table = nlohmann::json::parse(ReadFile(entry.path()));
        for (const char* key : keys) {
            // Has to stop the test: operator[] on a const json object must not be given a key that
            // is missing.
            ASSERT_TRUE(table.contains(key)) << key;
            EXPECT_FALSE(table[key].get<std::string>().empty()) << key;
        }
        // Without the placeholder the about card would have no place to put the version.
        EXPECT_NE(table["About.Version"].get<std::string>().find("{0}"), std::string::npos);
    }
    // Guards the loop itself, which would pass on an empty folder without checking anything.
    // Adding or removing a language means changing this number.
    EXPECT_EQ(tables, 8);
}

}  // namespace
