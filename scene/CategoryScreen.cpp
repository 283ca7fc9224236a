#include "scene/CategoryScreen.h"

#include <algorithm>
#include <span>

#include "framework/screens/UIController.h"
#include "framework/screens/UIScreen.h"
#include "platform/core/Log.h"
#include "platform/events/GameEvents.h"
#include "platform/scene/Engine.h"
#include "platform/scene/EngineServices.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/LocalizationTable.h"
#include "platform/storage/DataFolder.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RecyclingListView.h"
#include "puzzles/LetterDisplayComponent.h"
#include "puzzles/PuzzleFileLoader.h"
#include "puzzles/PuzzleManager.h"
#include "puzzles/UserPackReader.h"
#include "scene/LocalizedLabel.h"
#include "scene/MainScene.h"
#include "scene/Palette.h"
#include "scene/Widgets.h"
#include "session/GameController.h"

namespace scene {
namespace {

using platform::SceneObject;
using platform::Vec2;

constexpr const char* kTitleKey = "Categories.Title";
constexpr float kListWidth = 500;
constexpr float kListTop = 368;
constexpr float kListBottom = -456;
// A solved puzzle and a finished category sit on a pale green page, the rest on white.
constexpr platform::Color kUnselected = Palette::Card;
constexpr platform::Color kCompleted = platform::Color::Hex(0xe3f4dc);

// One row: a card with the position, the title and, on the right, the category's progress and
// arrow or the puzzle's done mark. The list sizes the row; the card leaves a gap between rows.
void BuildRow(SceneObject& row) {
    auto& card =
        Panel(row, "Card", {0, 0}, {kListWidth - 22, CategoryScreen::kRowHeight - 10}, kUnselected);
    auto& image = *card.GetComponent<platform::Image>();
    image.cornerRadius = 14;
    image.outline = Palette::SoftInk;
    image.outlineWidth = 1.5f;
    card.transform().localPosition = {-7, 0};
    Text(row, "Position", {-206, 0}, {64, 40}, "", 20, Palette::SoftInk);
    // The player's own packs: a small gold tag with a star under the position.
    auto& own = Panel(row, "OwnTag", {-206, -22}, {40, 20}, Palette::Gold);
    own.GetComponent<platform::Image>()->cornerRadius = 8;
    Text(own, "Star", {0, 0}, {40, 20}, "\u2605", 14, Palette::DarkWood);
    // The title ends where the widest count, "(000/000)", begins; one line, smaller when long.
    auto& title = Text(row, "Title", {-33, 0}, {262, 44}, "", 26, Palette::Ink);
    title.align = platform::TextAlign::Left;
    title.bold = true;
    auto& category = row.CreateChild("CategoryPart");
    // Clear of the arrow, also at the larger text sizes.
    auto& progress = Text(category, "Progress", {146, 0}, {88, 40}, "", 22, Palette::Pencil);
    progress.align = platform::TextAlign::Right;
    progress.bold = true;
    Text(category, "Arrow", {206, 2}, {24, 50}, "\u203A", 38, Palette::SoftInk).bold = true;
    auto& done = row.CreateChild("Done");
    done.transform().localPosition = {196, 0};
    done.transform().size = {40, 40};
    done.AddComponent<platform::Image>(Palette::Right, platform::ImageShape::Circle);
    Text(done, "Tick", {0, 1}, {40, 40}, "\u2714", 22, Palette::Card).bold = true;
    row.AddComponent<platform::Button>();
}

}  // namespace

CategoryScreen& CategoryScreen::Build(SceneObject& layer, GameController& game,
                                      WordPuzzles::LetterDisplayComponent& grid) {
    auto& page = layer.CreateChild("CategoryScreen");
    page.transform().localPosition = {0, kMainViewY};
    page.transform().size = {540, 960};
    page.AddComponent<platform::Image>(Palette::Paper, platform::ImageShape::Rect);
    page.AddComponent<platform::OpacityGroup>(0.0f);
    auto& screen = page.AddComponent<ZYR::UIScreen>();
    screen.id = kScreenId;
    // It lies over the main view, which stays open under it; back walks the list itself.
    screen.IsPopup = true;
    screen.bClosePopupOnEsc = false;

    auto& self = page.AddComponent<CategoryScreen>();
    self._game = &game;
    self._grid = &grid;
    self._screen = &screen;

    auto& back = TextButton(page, "BackButton", {-220, 420}, {72, 72}, "<", 40, Palette::SoftInk);
    back.onClick.Add(&self, [&self] { self.Back(); });
    self._title = &Text(page, "Title", {40, 420}, {380, 64}, "Categories", 38, Palette::Ink);
    self._title->bold = true;
    Panel(page, "Rule", {0, kListTop + 6}, {kListWidth, 2}, Palette::SoftInk);
    self._empty = &Localize(Text(page, "Empty", {0, 120}, {440, 80}, "No categories in this pack",
                                 28, Palette::SoftInk),
                            "Categories.Empty");
    self._empty->gameObject().SetActive(false);

    auto& listObject = page.CreateChild("List");
    listObject.transform().localPosition = {0, (kListTop + kListBottom) / 2};
    listObject.transform().size = {kListWidth, kListTop - kListBottom};
    // Filled while hidden, brought to life when the screen shows.
    listObject.SetActive(false);
    auto& list = listObject.AddComponent<platform::RecyclingListView>();
    list.rowHeight = kRowHeight;
    list.rowPrefab = BuildRow;
    list.rowCount = [&self] { return static_cast<int>(self._catalog.RowCount()); };
    list.fillRow = [&self](SceneObject& row, int index) { self.Fill(row, index); };
    self._list = &list;

    screen.OnShow.push_back([&self] { self.Show(); });
    // A hidden list takes no keys and scrolls no more.
    screen.OnHide.push_back([&listObject] { listObject.SetActive(false); });
    screen.OnEscKey = [&self] { self.Back(); };
    return self;
}

void CategoryScreen::Awake() {
    if (!_game || !_grid || !_screen || !_list)
        platform::Log::Error("CategoryScreen: built without its game, grid, screen or list");
}

void CategoryScreen::Show() {
    WordPuzzles::PuzzleManager* general = _game->GeneralPuzzleManager();
    std::span<const WordPuzzles::PuzzleElement> all;
    if (general) all = general->AllPuzzles();
    if (all.empty()) platform::Log::Error("WORDS NOT LOADED");
    const std::string& language = GameController::CurrentLanguageCode;
    const bool ownChanged = LoadOwnPacks(language);
    // A language change (or a pack loaded again) groups the new records.
    if (ownChanged || !_catalog.IsBuiltFor(all, language, _own))
        _catalog.Build(all, language, _own);
    if (const auto* found = _game->FoundPuzzles()) {
        _catalog.RefreshProgress(*found);
    } else {
        _catalog.RefreshProgress({});
    }
    const size_t first = _catalog.Reopen(services().Preferences());
    _list->gameObject().SetActive(true);
    ShowRows(first);
    _list->Focus();
}

bool CategoryScreen::LoadOwnPacks(const std::string& language) {
    const std::string code = platform::text::ToLower(language);
    const platform::DataFolder& data = services().Data();
    std::string signature = WordPuzzles::UserPackReader::Signature(data, code);
    if (code == _ownLanguage && signature == _ownSignature) return false;
    const std::string keyboard =
        WordPuzzles::PuzzleFileLoader::LoadKeyboard(services().Assets(), {}, code, true);
    _own = WordPuzzles::UserPackReader::Load(data, code, keyboard);
    _ownLanguage = code;
    _ownSignature = std::move(signature);
    return true;
}

void CategoryScreen::ShowRows(size_t first) {
    std::string title = _catalog.OpenCategoryName();
    if (!_catalog.ShowingPuzzles()) {
        // A table without the key shows the English title, not the key.
        title = services().Localization().Get(kTitleKey);
        if (title == kTitleKey) title = "Categories";
    }
    _title->SetText(title);
    _empty->gameObject().SetActive(!_catalog.ShowingPuzzles() && _catalog.RowCount() == 0);
    _list->Refresh();
    _list->ScrollTo(static_cast<int>(first));
}

void CategoryScreen::Fill(SceneObject& row, int index) {
    if (index < 0 || static_cast<size_t>(index) >= _catalog.RowCount()) return;
    const screens::CategoryCatalog::Row data = _catalog.RowAt(static_cast<size_t>(index));
    row.Find("Position")->GetComponent<platform::Label>()->SetText(data.positionText);
    row.Find("OwnTag")->SetActive(data.own);
    row.Find("Title")->GetComponent<platform::Label>()->SetText(data.title);
    row.Find("Card")->GetComponent<platform::Image>()->color = data.done ? kCompleted : kUnselected;
    SceneObject& category = *row.Find("CategoryPart");
    category.SetActive(data.isCategory);
    auto& progress = *category.Find("Progress")->GetComponent<platform::Label>();
    progress.SetText(data.progressText);
    progress.color = data.done ? Palette::RightInk : Palette::Pencil;
    row.Find("Done")->SetActive(!data.isCategory && data.done);
    row.GetComponent<platform::Button>()->onClick.Add(this, [this, index] { Tap(index); });
}

void CategoryScreen::Tap(int index) {
    if (index < 0 || static_cast<size_t>(index) >= _catalog.RowCount()) return;
    const screens::CategoryCatalog::Row row = _catalog.RowAt(static_cast<size_t>(index));
    if (!row.isCategory) {
        StartPuzzle(index);
        return;
    }
    if (_catalog.OpenCategory(row.category)) ShowRows(0);
}

void CategoryScreen::Back() {
    if (!_catalog.ShowingPuzzles()) {
        if (ZYR::UIController::Exists()) ZYR::UIController::Instance()->Hide(kScreenId);
        return;
    }
    // Back on the categories, the one just left is in view.
    const std::string left = _catalog.OpenCategoryId();
    _catalog.ShowCategories();
    const auto& names = _catalog.CategoryNames();
    const auto at = std::find(names.begin(), names.end(), left);
    ShowRows(at == names.end() ? 0 : static_cast<size_t>(at - names.begin()));
}

void CategoryScreen::StartPuzzle(int index) {
    const WordPuzzles::PuzzleElement* picked =
        _catalog.SelectPuzzle(static_cast<size_t>(index), services().Preferences());
    if (!picked) return;
    // Copies: starting a round may load the pack again under the catalog.
    const WordPuzzles::PuzzleElement puzzle = *picked;
    if (!_game->StartCategorySelectGame(puzzle.Puzzle, puzzle.Clue, puzzle.Category)) return;
    if (ZYR::UIController::Exists()) {
        ZYR::UIController& ui = *ZYR::UIController::Instance();
        ui.Hide(kScreenId);
        // The game layer takes the touches from here on, as after PLAY.
        ui.FadeGameCanvas(false);
    }
    _game->GameLevelUp();
    _grid->OnShowTimed();
    engine().Events().Send("Play_Category", &gameObject());
}

}  // namespace scene
