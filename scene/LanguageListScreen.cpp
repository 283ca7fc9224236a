/*
 * Shows the game's languages in a recycled list and passes the picked code to the listeners of the
 * shared LanguageSelection. Start copies and sorts the languages and gives the list its callbacks:
 * BuildRow makes a row's parts once, FillRow puts a language into them. A tap goes through Choose
 * to SetSelectedCell, which stores the code and invokes the listeners; Close invokes them once
 * more before hiding the screen. Row objects are reused, so the shared code, not a row object,
 * says which language is selected. On a first launch a coroutine opens the same list while the
 * session holds its start-up arrivals.
 */
#include "scene/LanguageListScreen.h"

#include <algorithm>
#include <utility>

#include "framework/screens/UIController.h"
#include "framework/screens/UIScreen.h"
#include "platform/core/TweenManager.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/text/CultureCompare.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/UiFocus.h"
#include "puzzles/LanguageSelection.h"
#include "scene/LanguageIcon.h"
#include "scene/LocalizedLabel.h"
#include "scene/Palette.h"
#include "scene/Widgets.h"
#include "services/AdsController.h"
#include "session/GameController.h"

namespace scene {
namespace {

using platform::SceneObject;
using WordPuzzles::LanguageSelection;

// Set in Awake and cleared in OnDestroy. The static Open functions reach the component through it
// and return false while it is null.
LanguageListScreen* g_instance = nullptr;

constexpr float kListWidth = 400;

// Ignores case, so "pt-BR" and "pt-br" count as the same language.
bool SameCode(const std::string& a, const std::string& b) {
    return platform::text::ToLower(a) == platform::text::ToLower(b);
}

}  // namespace

LanguageListScreen* LanguageListScreen::Instance() {
    return g_instance;
}

// Both hooks capture this, which is why OnDestroy has to clear them.
void LanguageListScreen::Awake() {
    g_instance = this;
    auto& shared = LanguageSelection::Shared();
    shared.SetupFornormal = [this] { SetupFornormal(); };
    shared.SetupForBilingual = [this] { SetupForBilingual(); };
}

void LanguageListScreen::OnDestroy() {
    // If another instance has taken the pointer over since, it is left alone.
    if (g_instance == this) g_instance = nullptr;
    auto& shared = LanguageSelection::Shared();
    shared.SetupFornormal = nullptr;
    shared.SetupForBilingual = nullptr;
    shared.LanguageCodeSelected.Remove(this, "open");
}

void LanguageListScreen::Start() {
    // The session's languages, without the stand-in for a language the game does not know. The
    // list sorts its own copy: the session's first language stays its fallback.
    if (game) _data = game->Languages();
    std::erase_if(
        _data, [](const WordPuzzles::Language& l) { return SameCode(l.LanguageCode, "unknown"); });
    Sort();
    // From here OnShow and SetupForBilingual may refresh the list; earlier, its callbacks are not
    // set and there are no rows to show.
    _loaded = true;
    if (list) {
        list->rowCount = [this] { return RowCount(); };
        list->rowHeight = kRowHeight;
        list->rowPrefab = [this](SceneObject& row) { BuildRow(row); };
        list->fillRow = [this](SceneObject& row, int index) { FillRow(row, index); };
        list->onSubmit = [this] { Close(); };
        list->Refresh();
    }
    // Only the presence of the key counts, not its value. _pending goes up before the coroutine
    // starts, so QuestionPending is already true during the frames in which the list is not open
    // yet.
    if (askOnFirstLaunch && !services().Preferences().HasKey(kChosenKey)) {
        _pending = true;
        StartCoroutine(AskForTheLanguage());
    }
}

// Each way out that leaves the list closed resets _pending here; once the list is open, Close does
// it.
platform::Sequence LanguageListScreen::AskForTheLanguage() {
    // Once the session has loaded and applied its first language, which the list then marks.
    co_await platform::NextFrame();
    co_await platform::NextFrame();
    // A player from before the list was there (the first round is counted as played as soon as
    // it is prepared, so wins tell).
    if (!game || game->TotalWins() > 0) {
        _pending = false;
        co_return;
    }
    // Counts the flag that makes a row choosable in normal mode; with fewer than two such
    // languages there is nothing to ask.
    const auto playable = std::count_if(_data.begin(), _data.end(),
                                        [](const WordPuzzles::Language& l) { return l.HasUI; });
    if (playable < 2) {
        _pending = false;
        co_return;
    }
    // A shared puzzle or an opened notification that came with the launch would take the player
    // away from the question: the session keeps them until the list closes.
    _asking = true;
    // Held before the wait for the ad, so that an arrival during the ad cannot get ahead of the
    // question.
    game->HoldStartUpArrivals(true);
    while (ZYR::AdsController::IsAdShowing())
        co_await platform::NextFrame();
    // When the list fails to open, no Close will follow to release the hold, so it is undone here.
    if (!OpenForGameLanguage()) {
        _asking = false;
        _pending = false;
        game->HoldStartUpArrivals(false);
    }
}

// Puts the choosable languages of the current mode first and orders each group by code, not by
// display name. With "en" and "de" choosable and "af" not, the order is de, en, af.
void LanguageListScreen::Sort() {
    const bool bilingual = _bilingual;
    std::stable_sort(_data.begin(), _data.end(),
                     [bilingual](const WordPuzzles::Language& a, const WordPuzzles::Language& b) {
                         const bool ka = bilingual ? a.HasBilingual : a.HasUI;
                         const bool kb = bilingual ? b.HasBilingual : b.HasUI;
                         // The flags differ, so a goes first exactly when it is the choosable one.
                         if (ka != kb) return ka;
                         return platform::text::CultureCompare(a.LanguageCode, b.LanguageCode) < 0;
                     });
}

// Rows already on screen keep their contents until the next refresh, such as the one in OnShow.
void LanguageListScreen::SetupFornormal() {
    _bilingual = false;
    Sort();
}

void LanguageListScreen::SetupForBilingual() {
    _bilingual = true;
    Sort();
    if (list && _loaded) list->Refresh();
}

void LanguageListScreen::OnShow() {
    auto& shared = LanguageSelection::Shared();
    // Falls back on the game's language only when nothing is selected, so a code given to Open is
    // kept.
    if (shared.SelectedLanguage.empty() && game)
        shared.SelectedLanguage = game->CurrentLanguageCode;
    // Cleared before the refresh, because FillRow sets it again when it fills the row of the
    // selected code. It stays null while that language has no row.
    _selectedCell = nullptr;
    if (list && _loaded) {
        list->Refresh();
        list->ScrollTo(0);
        list->Focus();  // Enter confirms, the arrow keys scroll
    }
}

void LanguageListScreen::OnBack() {
    const Row* selected = _selectedCell ? RowData(*_selectedCell) : nullptr;
    // The selected row may have scrolled out of view; the shared code still names it.
    std::string code = selected ? selected->code : LanguageSelection::Shared().SelectedLanguage;
    if (code.empty()) code = "en";
    LanguageSelection::Shared().LanguageCodeSelected.Invoke(code);
}

// The order matters: OnBack must run while the "open" listener is still registered, or the caller
// of Open would miss the confirming code.
void LanguageListScreen::Close() {
    OnBack();
    LanguageSelection::Shared().LanguageCodeSelected.Remove(this, "open");
    // Gives up the focus only if the list holds it, so focus that has moved elsewhere stays there.
    if (list && list->IsFocused()) platform::UiFocus::Set(engine(), nullptr);
    if (ui) ui->Hide(kScreenId);
    // Reads and clears _asking in one step: the hold is released by the close that ends the
    // first-launch question, not by later ones.
    if (std::exchange(_asking, false) && game) game->HoldStartUpArrivals(false);
    _pending = false;
}

std::vector<std::string> LanguageListScreen::ShownCodes() const {
    std::vector<std::string> out;
    for (const auto& l : _data)
        out.push_back(l.LanguageCode);
    return out;
}

// Null for an object that BuildRow has not seen. The pointer leads into the map, whose entries
// keep their addresses when more rows are added.
const LanguageListScreen::Row* LanguageListScreen::RowData(const SceneObject& row) const {
    auto it = _rows.find(&row);
    return it == _rows.end() ? nullptr : &it->second;
}

SceneObject* LanguageListScreen::RowOf(const std::string& code) const {
    for (const auto& [object, row] : _rows) {
        // An inactive row still holds the code it showed last, so it must not count as being in
        // view.
        if (object->ActiveSelf() && SameCode(row.code, code))
            return const_cast<SceneObject*>(object);
    }
    return nullptr;
}

// Runs per row object, not per language. Texts that depend on the language stay empty until
// FillRow, and parts are placed from the row's centre.
void LanguageListScreen::BuildRow(SceneObject& object) {
    Row row;
    auto& back = object.CreateChild("Background");
    // 384 by 88 in a row of 400 by 100, which leaves a gap of 12 between neighbouring cards.
    back.transform().size = {kListWidth - 16, kRowHeight - 12};
    row.background =
        &back.AddComponent<platform::Image>(defaultColor, platform::ImageShape::RoundedRect);
    row.background->cornerRadius = 16;
    row.background->outline = Palette::SoftInk;
    row.background->outlineWidth = 1.5f;
    // The centre lies at -200 + 62 = -138, so the 72 wide icon ends at -102, just left of the
    // name, which begins at 10 - 100 = -90.
    row.icon = &BuildLanguageIconHolder(object, "Icon", {-kListWidth / 2 + 62, 0}, {72, 54});
    auto& name = object.CreateChild("Name");
    name.transform().localPosition = {10, 10};
    name.transform().size = {200, 44};
    row.name = &name.AddComponent<platform::Label>("", 30, Palette::Ink);
    row.name->align = platform::TextAlign::Left;
    row.name->bold = true;
    auto& soon = object.CreateChild("ComingSoon");
    soon.transform().localPosition = {10, -24};
    soon.transform().size = {200, 30};
    auto& soonLabel =
        Localize(soon.AddComponent<platform::Label>("Coming soon", 20, Palette::Pencil),
                 "Languages.ComingSoon");
    soonLabel.align = platform::TextAlign::Left;
    row.comingSoon = &soon;
    auto& marker = object.CreateChild("Selected");
    marker.transform().localPosition = {kListWidth / 2 - 48, 0};
    marker.transform().size = {40, 40};
    marker.AddComponent<platform::Image>(Palette::RightInk, platform::ImageShape::Circle);
    auto& tick = marker.CreateChild("Tick");
    tick.transform().size = {40, 40};
    tick.AddComponent<platform::Label>("\u2713", 28, Palette::Card).bold = true;
    row.selectedMarker = &marker;
    row.button = &object.AddComponent<platform::Button>();
    // Captures the row object rather than a code: the same object shows other languages after
    // scrolling, and the tap must take the one it shows then.
    row.button->onClick.Add(this, [this, &object] { Choose(object); });
    _rows[&object] = row;
}

// Called again whenever a row object is reused, so it has to set every part that depends on the
// language, including those to be switched off.
void LanguageListScreen::FillRow(SceneObject& object, int index) {
    auto it = _rows.find(&object);
    if (it == _rows.end() || index < 0 || index >= RowCount()) return;
    Row& row = it->second;
    const WordPuzzles::Language& language = _data[static_cast<size_t>(index)];
    // A colour tween left from the row's earlier language would otherwise go on overwriting the
    // colour set below.
    Tweens().Kill(row.background);
    row.code = language.LanguageCode;
    row.name->SetText(language.LanguageDisplayName);
    // A language's own Icon entry takes precedence over its code.
    ShowLanguageIcon(*row.icon, language.Icon.empty() ? language.LanguageCode : language.Icon);
    const bool selected = SameCode(row.code, LanguageSelection::Shared().SelectedLanguage);
    row.background->color = selected ? selectedColor : defaultColor;
    row.selectedMarker->SetActive(selected);
    if (selected) {
        _selectedCell = &object;
    } else if (_selectedCell == &object) {
        _selectedCell = nullptr;  // this row object now shows another language
    }
    row.choosable = _bilingual ? language.HasBilingual : language.HasUI;
    row.button->interactable = row.choosable;
    row.comingSoon->SetActive(!row.choosable);
    // The name sits in the middle of its row unless the coming-soon line is under it.
    row.name->transform().localPosition = {10, row.choosable ? 0.0f : 10.0f};
    // Comes last so that it wins over the selected colour: a selected language that cannot be
    // chosen in this mode is shown in fakeColor, though its marker stays on.
    if (!row.choosable) row.background->color = fakeColor;
}

// Fades from whatever colour the image has now, so a fade cut short by another tap continues
// without a jump. The image is the tween's target, which lets Kill find it here and in FillRow.
void LanguageListScreen::TweenColour(Row& row, platform::Color to) {
    platform::Image* image = row.background;
    Tweens().Kill(image);
    Tweens().To<platform::Color>(
        image, [image] { return image->color; },
        [image](const platform::Color& c) { image->color = c; }, to, kTweenSeconds,
        platform::Color::Lerp);
}

// Checks choosable itself and does not rely on the button being off, since this method can be
// called directly.
void LanguageListScreen::Choose(SceneObject& object) {
    auto it = _rows.find(&object);
    if (it == _rows.end() || !it->second.choosable) return;
    TweenColour(it->second, selectedColor);
    SetSelectedCell(object);
}

void LanguageListScreen::SetSelectedCell(SceneObject& object) {
    // Choosing the selected row again skips the unmarking, but the listeners below still hear the
    // code.
    if (_selectedCell && _selectedCell != &object) {
        auto previous = _rows.find(_selectedCell);
        if (previous != _rows.end()) {
            TweenColour(previous->second, defaultColor);
            previous->second.selectedMarker->SetActive(false);
        }
    }
    _selectedCell = &object;
    Row& row = _rows.at(&object);
    row.selectedMarker->SetActive(true);
    auto& shared = LanguageSelection::Shared();
    // Stored before the listeners run: if one refills the rows, FillRow compares them with this
    // code and marks the new choice.
    shared.SelectedLanguage = row.code;
    const std::string code = row.code;  // a listener may refill the rows
    shared.LanguageCodeSelected.Invoke(code);
}

// Mode, selection and listener are all set before Show, because OnShow fills the rows from them.
// Returns false, changing nothing, when there is no list or no controller.
bool LanguageListScreen::Open(Mode mode, const std::string& selected,
                              std::function<void(const std::string&)> onChosen) {
    LanguageListScreen* self = Instance();
    if (!self || !self->ui) return false;
    if (mode == Mode::Bilingual)
        self->SetupForBilingual();
    else
        self->SetupFornormal();
    auto& shared = LanguageSelection::Shared();
    // An empty code leaves the shared selection as it was; OnShow takes the game's language only
    // if that is empty too.
    if (!selected.empty()) shared.SelectedLanguage = selected;
    // Removed even when no new callback is given, so an earlier caller cannot hear a choice meant
    // for this one.
    shared.LanguageCodeSelected.Remove(self, "open");
    if (onChosen) shared.LanguageCodeSelected.Add(self, "open", std::move(onChosen));
    self->ui->Show(kScreenId);
    return true;
}

// Passes no callback: the session is set to listen first and hears the choice through the shared
// selection.
bool LanguageListScreen::OpenForGameLanguage() {
    LanguageListScreen* self = Instance();
    if (!self || !self->game) return false;
    self->game->StartListenLanguageChange();
    return Open(Mode::Normal, self->game->CurrentLanguageCode, nullptr);
}

LanguageListScreen& BuildLanguageListScreen(SceneObject& layer, GameController& game,
                                            ZYR::UIController& ui) {
    auto& object = DimmedPage(layer, "LanguageListScreen");
    object.GetComponent<platform::OpacityGroup>()->alpha = 0;
    auto& screen = object.AddComponent<ZYR::UIScreen>();
    screen.id = LanguageListScreen::kScreenId;
    screen.IsPopup = true;

    auto& card = Panel(object, "Card", {0, 0}, {kListWidth + 40, 760}, Palette::Card);
    Localize(Text(card, "Title", {0, 330}, {400, 64}, "Language", 42), "Languages.Title").bold =
        true;
    auto& listObject = card.CreateChild("List");
    // Spans 290 down to -270, between the title's lower edge at 298 and the button's upper edge at
    // -289. At 100 a row, a little over five rows show at once.
    listObject.transform().localPosition = {0, 10};
    listObject.transform().size = {kListWidth, 560};
    auto& list = listObject.AddComponent<platform::RecyclingListView>();

    auto& component = object.AddComponent<LanguageListScreen>();
    // Set only after AddComponent, so Awake must not depend on these references; Start and the
    // later methods read them.
    component.game = &game;
    component.ui = &ui;
    component.screen = &screen;
    component.list = &list;
    Localize(TextButton(card, "Done", {0, -325}, {220, 72}, "Done", 32, Palette::Accent),
             "Options.Done")
        .onClick.Add(&component, [&component] { component.Close(); });
    screen.OnShow.push_back([&component] { component.OnShow(); });
    screen.bClosePopupOnEsc = false;  // the back key confirms the choice first
    screen.OnEscKey = [&component] { component.Close(); };
    ui.uiScreens.push_back(&screen);
    return component;
}

}  // namespace scene
