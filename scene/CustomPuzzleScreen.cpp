/*
 * Builds the puzzle editor's page and runs it as a loop between two inputs and a validator. A
 * change in either input goes to the validator, whose view is then copied to the labels,
 * backgrounds and buttons by one drawing method. The character filter of the puzzle input asks the
 * same validator before a letter is taken. The builder has to fill in the editor's pointers before
 * Start runs, since Start binds the handlers and gives up if a required one is missing. Play and
 * Share test both verdicts again before they act.
 */
#include "scene/CustomPuzzleScreen.h"

#include "framework/screens/UIController.h"
#include "framework/screens/UIScreen.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/services/LocalizationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/TextInput.h"
#include "puzzles/KeyboardComponent.h"
#include "puzzles/PuzzleManager.h"
#include "scene/DisabledLook.h"
#include "scene/GameViewEntry.h"
#include "scene/LocalizedLabel.h"
#include "scene/MainScene.h"
#include "scene/Palette.h"
#include "scene/Widgets.h"
#include "session/GameController.h"

namespace scene {
namespace {

using platform::SceneObject;
using platform::Vec2;
using Rules = screens::CustomPuzzleValidator;

// The background of an input the validator calls wrong.
constexpr platform::Color kWrong = Palette::Missed;

// Black leaves the switch and shares the final return, so a tone outside the three cases is drawn
// in ink as well.
platform::Color ToneColor(Rules::Tone tone) {
    switch (tone) {
        case Rules::Tone::Red:
            return Palette::WrongInk;
        case Rules::Tone::Green:
            return Palette::RightInk;
        case Rules::Tone::Black:
            break;
    }
    return Palette::Ink;
}

// A white field with a pencil outline holding a one-line input and its placeholder.
platform::TextInput& Field(SceneObject& parent, const char* name, float y, const char* hint,
                           const char* hintKey, platform::Image** background) {
    auto& box = Panel(parent, name, {0, y}, {440, 64}, Palette::Card);
    auto& image = *box.GetComponent<platform::Image>();
    image.cornerRadius = 14;
    image.outline = Palette::SoftInk;
    image.outlineWidth = 2;
    *background = &image;
    auto& field = box.CreateChild("Input");
    field.transform().size = {410, 56};
    field.AddComponent<platform::Label>("", 30, Palette::Ink).bold = true;
    auto& input = field.AddComponent<platform::TextInput>();
    input.placeholder =
        &Localize(Text(box, "Placeholder", {0, 0}, {410, 56}, hint, 24, Palette::SoftInk), hintKey);
    return input;
}

// Puts the opacity group on the button's own object, so that DisabledLook can dim it when Draw
// makes the button non-interactable.
void Button(platform::Button& button) {
    auto& look = button.gameObject().AddComponent<DisabledLook>();
    look.button = &button;
    look.group = &button.gameObject().AddComponent<platform::OpacityGroup>();
}

}  // namespace

// The validator gets a lookup function instead of finished texts, so each text it asks for comes
// from the localization table at that moment.
void CustomPuzzleScreen::Awake() {
    _validator = std::make_unique<Rules>(
        [this](const std::string& key) { return services().Localization().Get(key); });
}

void CustomPuzzleScreen::Start() {
    // Leaving here means that no filter or handler is bound and nothing is drawn; the error in the
    // log is the only sign.
    if (!game || !grid || !_puzzleField || !_clueField || !_playButton || !_shareButton) {
        platform::Log::Error("CustomPuzzleScreen: the scene gave no game, grid, inputs or buttons");
        return;
    }
    _puzzleField->characterLimit = Rules::kPuzzleLimit;
    _clueField->characterLimit = Rules::kClueLimit;
    // Replaces an earlier filter of the same input.
    _puzzleField->characterFilter = [this](const std::string& text, size_t, char32_t c) {
        // The validator's state matches the text only if that text was the last one checked. When
        // "AB" is pasted into an empty input, A is judged against "", which matches; B is judged
        // against "A", while the last check still stands at "".
        if (text == _checkedPuzzle) return _validator->AcceptsPuzzleChar(text, c);
        // Inside a paste the change handlers have not heard the letters taken so far: the
        // filter judges against a check of the text as it stands, not the one before the paste.
        Rules pasting = *_validator;
        // The check runs on a copy, so the real validator and the view that Draw reads stay as
        // they were, even if the paste is not completed.
        pasting.OnPuzzleChanged(text);
        return pasting.AcceptsPuzzleChar(text, c);
    };
    _puzzleField->onValueChanged.Add(this, [this](const std::string& t) { OnPuzzleChanged(t); });
    _clueField->onValueChanged.Add(this, [this](const std::string& t) { OnClueChanged(t); });
    // Drawing comes last because it only shows what the validator already holds; the texts must be
    // renewed in the new language first.
    services().Localization().languageChanged.Add(this, [this] {
        _validator->OnLanguageChanged();
        RefreshKeyboardLetters();
        Draw();
    });
    RefreshKeyboardLetters();
    Draw();
}

void CustomPuzzleScreen::OnDestroy() {
    // The handler captures this component, so it must not stay in the localization service after
    // the component is gone.
    services().Localization().languageChanged.Remove(this);
}

void CustomPuzzleScreen::RefreshKeyboardLetters() {
    if (!game) return;
    const WordPuzzles::PuzzleManager* supply = game->GeneralPuzzleManager();
    // Without a supply or a keyboard the validator keeps the letters it had before.
    if (supply && supply->Keyboard())
        _validator->SetKeyboardLetters(supply->Keyboard()->LettersString());
}

void CustomPuzzleScreen::GetCurrentPuzzle(std::string& puzzle, std::string& clue) const {
    puzzle = _puzzleField ? _puzzleField->Text() : std::string();
    clue = _clueField ? _clueField->Text() : std::string();
}

void CustomPuzzleScreen::OnPuzzleChanged(const std::string& text) {
    // Must be updated together with the validator, because the filter compares against it to tell
    // whether the validator's state fits the text.
    _checkedPuzzle = text;
    _validator->OnPuzzleChanged(text);
    if (_validator->GetView().puzzleTitleTone == Rules::Tone::Red) {
        // The red title is temporary. The callback has to draw again after ending the warning,
        // since the label keeps its colour until the next Draw.
        Invoke("PuzzleTitleWarning", Rules::kTitleWarningSeconds, [this] {
            _validator->EndPuzzleTitleWarning();
            Draw();
        });
    }
    Draw();
}

void CustomPuzzleScreen::OnClueChanged(const std::string& text) {
    _validator->OnClueChanged(text);
    if (_validator->GetView().clueTitleTone == Rules::Tone::Red) {
        Invoke("ClueTitleWarning", Rules::kTitleWarningSeconds, [this] {
            _validator->EndClueTitleWarning();
            Draw();
        });
    }
    Draw();
}

// Copies the validator's whole view to the widgets and decides nothing itself. It writes to
// labels, images and buttons but not to the two inputs, so drawing does not set off another
// change.
void CustomPuzzleScreen::Draw() {
    const Rules::View& view = _validator->GetView();
    _puzzleTitle->SetText(view.puzzleTitle);
    _puzzleTitle->color = ToneColor(view.puzzleTitleTone);
    _clueTitle->SetText(view.clueTitle);
    _clueTitle->color = ToneColor(view.clueTitleTone);
    _checklist_puzzle->SetText(view.puzzleVerdict.text);
    _checklist_puzzle->color = ToneColor(view.puzzleVerdict.tone);
    _checklist_clue->SetText(view.clueVerdict.text);
    _checklist_clue->color = ToneColor(view.clueVerdict.tone);
    for (int row = 0; row < Rules::kRows; ++row) {
        _rowText[row]->SetText(view.rowText[row]);
        _rowCharDisplayText[row]->SetText(view.rowCount[row]);
    }
    _puzzleBG->color = view.puzzleBackgroundWrong ? kWrong : Palette::Card;
    _clueBG->color = view.clueBackgroundWrong ? kWrong : Palette::Card;
    _wrongPuzzleOverlay->SetActive(view.wrongPuzzleMarker);
    // Both buttons follow the same flag, so they rest and wake together.
    _playButton->interactable = view.buttonsInteractable;
    _shareButton->interactable = view.buttonsInteractable;
}

void CustomPuzzleScreen::OnPlay() {
    std::string puzzle, clue;
    GetCurrentPuzzle(puzzle, clue);
    // The verdicts are asked again here, so a call that does not come from an enabled button
    // cannot start an invalid puzzle.
    if (!_validator->ValidPuzzle() || !_validator->ValidClue()) return;
    // If the game refuses the puzzle, the view does not change and the player stays in the editor
    // with the texts intact.
    if (!game->StartCustomGame(puzzle, clue)) return;
    EnterGameView(*game, *grid);
}

void CustomPuzzleScreen::OnShare() {
    if (!_validator->ValidPuzzle() || !_validator->ValidClue()) return;
    game->ShowPopup(kSharePopup);
}

CustomPuzzleScreenParts BuildCustomPuzzleScreen(SceneObject& menu, GameController& game,
                                                WordPuzzles::LetterDisplayComponent& grid) {
    auto& page = DimmedPage(menu, "CustomPuzzleScreen");
    page.transform().localPosition = {0, kMainViewY};
    // The page starts fully transparent.
    page.GetComponent<platform::OpacityGroup>()->alpha = 0;
    auto& screen = page.AddComponent<ZYR::UIScreen>();
    screen.id = CustomPuzzleScreen::kScreenId;
    screen.IsPopup = true;
    auto& editor = page.AddComponent<CustomPuzzleScreen>();
    // The fields are filled after the component is added, which is why their presence is checked
    // in Start and not in Awake.
    editor.game = &game;
    editor.grid = &grid;

    auto& card = Panel(page, "Card", {0, 0}, {500, 900}, Palette::Paper);
    card.GetComponent<platform::Image>()->cornerRadius = 26;
    Localize(Text(card, "Title", {0, 404}, {460, 60}, "Write a puzzle", 40), "MP.Title").bold =
        true;

    editor._puzzleTitle = &Text(card, "PuzzleTitle", {0, 330}, {440, 70}, "", 24);
    editor._puzzleTitle->bold = true;
    // The last argument receives the field's background image, which Draw later tints when the
    // validator calls the puzzle wrong.
    editor._puzzleField =
        &Field(card, "PuzzleField", 262, "THE HIDDEN WORDS", "MP.PuzzleHint", &editor._puzzleBG);
    // A red mark at the field's end while the puzzle cannot be played.
    auto& marker = Panel(card, "WrongPuzzle", {206, 262}, {36, 36}, Palette::Wrong);
    marker.GetComponent<platform::Image>()->cornerRadius = 18;
    Text(marker, "Mark", {0, 1}, {36, 36}, "!", 26, Palette::Card).bold = true;
    editor._wrongPuzzleOverlay = &marker;
    editor._checklist_puzzle = &Text(card, "PuzzleVerdict", {0, 206}, {440, 36}, "", 22);

    // The preview: the rows the custom grid will show, each with its count.
    auto& preview = Panel(card, "Preview", {0, 108}, {440, 150}, Palette::Key);
    auto& previewImage = *preview.GetComponent<platform::Image>();
    previewImage.outline = Palette::SoftInk;
    previewImage.outlineWidth = 1;
    for (int row = 0; row < Rules::kRows; ++row) {
        // Rows lie 46 apart from the top down: row 0 at 46, row 1 at 0, row 2 at -46. At a height
        // of 44 they leave 2 between them and fit the preview, which reaches from 75 to -75.
        const float y = 46.0f - 46.0f * row;
        const std::string name = "Row" + std::to_string(row + 1);
        // The row's text spans x -204 to 116 and its count 116 to 216, so the two meet without
        // overlapping.
        auto& text = Text(preview, name.c_str(), {-44, y}, {320, 44}, "", 30, Palette::Pencil);
        text.bold = true;
        text.align = platform::TextAlign::Left;
        editor._rowText[row] = &text;
        auto& count =
            Text(preview, (name + "Count").c_str(), {166, y}, {100, 44}, "", 22, Palette::SoftInk);
        count.align = platform::TextAlign::Right;
        editor._rowCharDisplayText[row] = &count;
    }

    editor._clueTitle = &Text(card, "ClueTitle", {0, -8}, {440, 44}, "", 24);
    editor._clueTitle->bold = true;
    editor._clueField =
        &Field(card, "ClueField", -64, "A hint for the guesser", "MP.ClueHint", &editor._clueBG);
    editor._checklist_clue = &Text(card, "ClueVerdict", {0, -118}, {440, 36}, "", 22);

    editor._playButton = &Localize(
        TextButton(card, "PlayButton", {-112, -222}, {200, 84}, "Play", 36, Palette::Accent),
        "MP.Play");
    editor._playButton->onClick.Add(&editor, [&editor] { editor.OnPlay(); });
    Button(*editor._playButton);
    editor._shareButton = &Localize(
        TextButton(card, "ShareButton", {112, -222}, {200, 84}, "Share", 36, Palette::Video),
        "MP.Share");
    editor._shareButton->onClick.Add(&editor, [&editor] { editor.OnShare(); });
    Button(*editor._shareButton);
    auto& back =
        Localize(TextButton(card, "BackButton", {0, -356}, {220, 76}, "Back", 32, Palette::SoftInk),
                 "Shop.Back");
    back.onClick.Add(&editor, [] {
        // The handler captures nothing and finds the screen by its id; if the controller does not
        // exist, the tap does nothing.
        if (ZYR::UIController::Exists())
            ZYR::UIController::Instance()->Hide(CustomPuzzleScreen::kScreenId);
    });
    // A hidden screen takes no keys: the round's keyboard gets them back.
    screen.OnHide.push_back([&editor] {
        editor._puzzleField->Unfocus();
        editor._clueField->Unfocus();
    });
    screen.OnShow.push_back([&editor] {
        // The letters are refreshed before the input takes focus, so the first key typed is
        // already judged by the current keyboard.
        editor.RefreshKeyboardLetters();
        editor._puzzleField->Focus();
    });
    return {&screen, &editor};
}

}  // namespace scene
