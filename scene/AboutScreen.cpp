/*
 * Builds the about popup as scene objects: a card with a title, the version line and a scrolling
 * list of libraries, closed by a button. The list takes its row count from LibraryLicences, makes
 * rows with BuildLicenceRow and fills them by index with FillLicenceRow. Two actions in the
 * screen's OnShow write the version line again and take the list back to its top.
 */
#include "scene/AboutScreen.h"

#include "framework/screens/UIController.h"
#include "framework/screens/UIScreen.h"
#include "platform/services/LocalizationTable.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RecyclingListView.h"
#include "scene/LocalizedLabel.h"
#include "scene/MainScene.h"
#include "scene/Widgets.h"
#include "session/GameController.h"

namespace scene {
namespace {

using platform::SceneObject;

constexpr float kListWidth = 400;
constexpr float kLicenceRowHeight = 50;

// Makes a row with empty texts. FillLicenceRow finds the labels by the child names "Name" and
// "Licence", so a rename must be made in both places.
void BuildLicenceRow(SceneObject& row) {
    auto& name = Text(row, "Name", {-80, 0}, {220, 44}, "", 22, Palette::Ink);
    name.align = platform::TextAlign::Left;
    name.bold = true;
    auto& licence = Text(row, "Licence", {92, 0}, {170, 44}, "", 20, Palette::Pencil);
    licence.align = platform::TextAlign::Right;
    auto& rule = row.CreateChild("Rule");
    // One unit above the row's lower edge: -50 / 2 + 1 = -24.
    rule.transform().localPosition = {0, -kLicenceRowHeight / 2 + 1};
    rule.transform().size = {kListWidth - 40, 1.5f};
    // Shifted left to sit under the texts: 360 wide around -7 runs from -187 to 173, while the two
    // labels span -190 to 177.
    rule.transform().localPosition.x = -7;
    rule.AddComponent<platform::Image>(Palette::SoftInk, platform::ImageShape::Rect);
}

// Rows are reused while scrolling, so both texts are overwritten at each fill. An index outside
// the table makes at() throw.
void FillLicenceRow(SceneObject& row, int index) {
    const LibraryLicence& entry = LibraryLicences().at(static_cast<size_t>(index));
    row.Find("Name")->GetComponent<platform::Label>()->SetText(std::string(entry.name));
    row.Find("Licence")->GetComponent<platform::Label>()->SetText(std::string(entry.licence));
}

}  // namespace

// The table is built at the first call and lives until the program ends, so the returned reference
// stays valid. Its string views point at literals; an entry made from a temporary string would
// dangle.
const std::vector<LibraryLicence>& LibraryLicences() {
    // The licence of each as its Debian package ships it.
    static const std::vector<LibraryLicence> kLicences = {
        {"SDL2", "zlib"},         {"SDL2_ttf", "zlib"},       {"SDL2_mixer", "zlib"},
        {"SDL2_gfx", "zlib"},     {"ICU", "Unicode (ICU)"},   {"SQLite", "Public domain"},
        {"nlohmann/json", "MIT"}, {"simdjson", "Apache-2.0"}, {"libcurl", "curl (MIT-style)"},
        {"cpp-httplib", "MIT"},   {"OpenSSL", "Apache-2.0"},  {"DejaVu fonts", "Bitstream Vera"},
    };
    return kLicences;
}

ZYR::UIScreen& BuildAboutScreen(SceneObject& root, GameController& game) {
    auto& object = PopupPage(root, "AboutScreen", {0, kMainViewY}, 0.35f);
    auto& screen = object.AddComponent<ZYR::UIScreen>();
    screen.id = kAboutScreenId;
    screen.IsPopup = true;

    auto& card = Panel(object, "Card", {0, 0}, {kListWidth + 40, 880}, Palette::Card);
    Localize(Text(card, "Title", {0, 392}, {400, 56}, "About", 38), "About.Title").bold = true;
    Text(card, "Game", {0, 336}, {400, 48}, "Hangman", 30, Palette::Ink).bold = true;
    auto& version = Text(card, "Version", {0, 296}, {400, 36}, "", 22, Palette::Pencil);
    // Holds references to the game and the label, so both must last as long as the screen can be
    // shown.
    auto showVersion = [&game, &version] {
        std::string line = game.services().Localization().Get("About.Version");
        // A translation without the placeholder would hide the number, so the English pattern
        // takes its place. Version 1.2 then reads "Version 1.2".
        if (line.find("{0}") == std::string::npos) line = "Version {0}";
        version.SetText(platform::text::FormatNumbered(line, {GameController::Version()}));
    };
    // The line needs a number filled in, which a plain table text cannot give, so the label gets
    // this function as its rewrite.
    version.gameObject().AddComponent<LocalizedLabel>().rewrite = showVersion;
    screen.OnShow.push_back(showVersion);
    Localize(Text(card, "Libraries", {0, 246}, {400, 40}, "Built with", 24, Palette::Ink),
             "About.Libraries")
        .bold = true;

    auto& listObject = card.CreateChild("Licences");
    listObject.transform().localPosition = {0, -60};
    listObject.transform().size = {kListWidth, 560};
    auto& list = listObject.AddComponent<platform::RecyclingListView>();
    list.rowCount = [] { return static_cast<int>(LibraryLicences().size()); };
    // The 12 entries need 600 units and the list is 560 high, so the last one is reached by
    // scrolling.
    list.rowHeight = kLicenceRowHeight;
    list.rowPrefab = BuildLicenceRow;
    list.fillRow = FillLicenceRow;
    screen.OnShow.push_back([&list] {
        list.Refresh();
        list.ScrollTo(0);
    });

    Localize(TextButton(card, "Done", {0, -385}, {220, 64}, "Done", 30, Palette::Accent),
             "Options.Done")
        .onClick.Add(&game, [] {
            if (ZYR::UIController::Exists()) ZYR::UIController::Instance()->Hide(kAboutScreenId);
        });
    return screen;
}

}  // namespace scene
