/*
 * Builds and runs the popup where the player picks a clue language, an answer language and how the
 * two swap, then starts a game. BuildBilingualSetupScreen fills the screen's widget fields and
 * Start hooks their events, so the fields must be set before Start runs. Showing the screen reads
 * the mode from the preferences and the pair from the bilingual puzzle manager. A change of the
 * pair goes back to the manager at once, while the mode is taken from the two switches when Play
 * runs.
 */
#include "scene/BilingualSetupScreen.h"

#include "framework/screens/UIController.h"
#include "platform/events/GameEvents.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/LocalizationTable.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Toggle.h"
#include "puzzles/PuzzleManager_Bilingual.h"
#include "scene/LanguageBadge.h"
#include "scene/LocalizedLabel.h"
#include "scene/MainScene.h"
#include "scene/Palette.h"
#include "scene/Widgets.h"
#include "services/AnalyticsController.h"
#include "session/GameController.h"
#include "session/SessionParts.h"

namespace scene {
namespace {

using platform::SceneObject;
using platform::Vec2;

// Codes are compared without regard to case, so "pt-BR" and "pt-br" count as one language.
bool SameCode(const std::string& a, const std::string& b) {
    return platform::text::ToLower(a) == platform::text::ToLower(b);
}

// A wide button holding a language: its badge on the left, its name beside it.
platform::Button& LanguageRow(SceneObject& card, const char* name, float y, platform::Label*& text,
                              SceneObject*& icon) {
    auto& row = card.CreateChild(name);
    row.transform().localPosition = {0, y};
    row.transform().size = {380, 88};
    auto& image =
        row.AddComponent<platform::Image>(Palette::Key, platform::ImageShape::RoundedRect);
    image.cornerRadius = 16;
    image.outline = Palette::SoftInk;
    image.outlineWidth = 1.5f;
    // The badge and the label go back through the reference arguments, which lets ShowLanguage
    // change them later.
    icon = &LanguageBadge(row, "Icon", {-140, 0}, 64);
    text = &Text(row, "Name", {20, 0}, {250, 60}, "", 32, Palette::Ink);
    text->bold = true;
    text->align = platform::TextAlign::Left;
    auto& more = Text(row, "More", {165, 0}, {30, 60}, "\u203A", 40, Palette::SoftInk);
    more.bold = true;
    return row.AddComponent<platform::Button>();
}

// A switch row: a check slot and its caption; a tap anywhere on the row flips it.
platform::Toggle& SwitchRow(SceneObject& card, const char* name, float y,
                            const std::string& caption, const std::string& key) {
    auto& row = card.CreateChild(name);
    row.transform().localPosition = {0, y};
    row.transform().size = {380, 64};
    auto& toggle = CheckSlot(row, "Check", {-160, 0}, 44);
    // The row is a button: its tick reads in ink, as every button caption does.
    if (auto* tick = row.Find("Check/Check/Tick"))
        tick->GetComponent<platform::Label>()->color = Palette::Ink;
    auto& label =
        Localize(Text(row, "Caption", {30, 0}, {320, 56}, caption, 26, Palette::Ink), key);
    label.align = platform::TextAlign::Left;
    // The toggle sits under this row, so the captured reference lasts as long as the button.
    // Flipping it through SetIsOn raises onValueChanged, which is how a tap reaches OnToggle.
    row.AddComponent<platform::Button>().onClick.Add(&row,
                                                     [&toggle] { toggle.SetIsOn(!toggle.IsOn()); });
    return toggle;
}

}  // namespace

void BilingualSetupScreen::Start() {
    UIScreen::Start();
    // Each widget may be missing; its handler is then simply not added.
    if (_playButton) _playButton->onClick.Add(this, [this] { Play(); });
    if (_swapButton) _swapButton->onClick.Add(this, [this] { OnSwap(); });
    if (_selectClueLanguage) _selectClueLanguage->onClick.Add(this, [this] { Choose(true); });
    if (_selectPuzzleLanguage) _selectPuzzleLanguage->onClick.Add(this, [this] { Choose(false); });
    // Each switch turns the other off, so they are hooked as a pair or not at all.
    if (_randomSwaps && _sequentialSwaps) {
        _randomSwaps->onValueChanged.Add(
            this, [this](bool on) { OnToggle(*_randomSwaps, _sequentialSwaps, on); });
        _sequentialSwaps->onValueChanged.Add(
            this, [this](bool on) { OnToggle(*_sequentialSwaps, _randomSwaps, on); });
    }
}

void BilingualSetupScreen::OnShowScreen() {
    // Clears the message a failed Play left at an earlier showing.
    if (_problemText) _problemText->SetText("");
    // With nothing stored, the mode the screen already holds is kept.
    gameMode = services().Preferences().GetInt(GameController::kBilingualModeKey, gameMode);
    if (game && game->BilingualPuzzleManager()) {
        game->UpdateBilingualIconsMainScreen();  // fills empty languages with their defaults
        // Read after the call above; before it, a pair not yet chosen could still be empty.
        langClue = game->BilingualPuzzleManager()->BL_Lang_A;
        langPuzzle = game->BilingualPuzzleManager()->BL_Lang_B;
    }
    // Set without telling: a toggle switched on here must not switch the other off again.
    _syncingToggles = true;
    // While the flag is up OnToggle returns at once. Mode 2 ticks random, 1 ticks sequential, and
    // another value leaves both off.
    if (_randomSwaps) _randomSwaps->SetIsOn(gameMode == 2);
    if (_sequentialSwaps) _sequentialSwaps->SetIsOn(gameMode == 1);
    _syncingToggles = false;
    RefreshLanguageButtons();
}

// A code the game does not know is shown as it is, and the badge keeps its earlier look.
void BilingualSetupScreen::ShowLanguage(const std::string& code, platform::Label* text,
                                        platform::SceneObject* icon) {
    const WordPuzzles::Language* language = game ? game->GetLanguage(code) : nullptr;
    if (text) text->SetText(language ? language->LanguageDisplayName : code);
    if (icon && language && showIcon) showIcon(*icon, *language);
}

// The swap and both setters change the pair first and then come here, which shows it and passes it
// on. Code that changes langClue or langPuzzle without this call leaves the manager with the old
// pair.
void BilingualSetupScreen::RefreshLanguageButtons() {
    ShowLanguage(langClue, _clueLanguageText, _clueLanguageIcon);
    ShowLanguage(langPuzzle, _puzzleLanguageText, _puzzleLanguageIcon);
    if (!game || !game->BilingualPuzzleManager()) return;
    // Written at once: the direction chosen here is the next round's, even on a loaded pair.
    game->BilingualPuzzleManager()->BL_Lang_A = langClue;
    game->BilingualPuzzleManager()->BL_Lang_B = langPuzzle;
    game->UpdateBilingualIconsMainScreen();
}

void BilingualSetupScreen::OnSwap() {
    std::swap(langClue, langPuzzle);
    RefreshLanguageButtons();
}

// Choosing the answer's language for the clue swaps the two instead of making both sides the same:
// with clue "en" and answer "de", choosing "de" gives clue "de" and answer "en".
void BilingualSetupScreen::SetClueLanguage(const std::string& langcode) {
    if (SameCode(langcode, langClue)) return;
    if (SameCode(langcode, langPuzzle)) {
        OnSwap();
        return;
    }
    langClue = langcode;
    RefreshLanguageButtons();
}

// The mirror of SetClueLanguage: choosing the clue's language for the answer swaps the pair, and
// choosing the present one does nothing.
void BilingualSetupScreen::SetPuzzleLanguage(const std::string& langcode) {
    if (SameCode(langcode, langPuzzle)) return;
    if (SameCode(langcode, langClue)) {
        OnSwap();
        return;
    }
    langPuzzle = langcode;
    RefreshLanguageButtons();
}

std::string BilingualSetupScreen::NextBilingualLanguage(const std::string& code) const {
    if (!game) return code;
    // Languages with bilingual puzzles are gathered in the game's order and stepped through in a
    // ring: with "en", "de", "fr", the one after "fr" is "en". A code not in the ring gives the
    // first entry, and an empty ring gives the code back.
    std::vector<std::string> codes;
    for (const auto& language : game->Languages()) {
        if (language.HasBilingual) codes.push_back(language.LanguageCode);
    }
    for (size_t i = 0; i < codes.size(); ++i) {
        if (SameCode(codes[i], code)) return codes[(i + 1) % codes.size()];
    }
    return codes.empty() ? code : codes.front();
}

void BilingualSetupScreen::Choose(bool clue) {
    gameObject().GetEngine().Events().Send("Select_BL_Lang", &gameObject());
    const std::string& current = clue ? langClue : langPuzzle;
    // The callback holds this screen and which side was asked for, so a picker may call it later,
    // as long as the screen still exists.
    auto chosen = [this, clue](const std::string& code) {
        clue ? SetClueLanguage(code) : SetPuzzleLanguage(code);
    };
    if (chooseLanguage) {
        chooseLanguage(current, chosen);
    } else {
        // With no picker set, each tap moves on to the next bilingual language. If that is the
        // other side's, the setter swaps: with just "en" and "de", tapping either side turns the
        // pair round.
        chosen(NextBilingualLanguage(current));
    }
}

void BilingualSetupScreen::OnToggle(platform::Toggle& /*changed*/, platform::Toggle* other,
                                    bool on) {
    // Switching one off needs no answer: both may be off, which ChosenMode reads as 0.
    if (_syncingToggles || !on || !other) return;
    _syncingToggles = true;
    // SetIsOn can raise the other switch's own event; the flag makes that nested call return
    // early.
    other->SetIsOn(false);
    _syncingToggles = false;
}

// Turns the switches back into the numbers OnShowScreen reads: 2 for random, 1 for sequential, 0
// for neither. Random is asked first, so it wins should both be on.
int BilingualSetupScreen::ChosenMode() const {
    if (_randomSwaps && _randomSwaps->IsOn()) return 2;
    if (_sequentialSwaps && _sequentialSwaps->IsOn()) return 1;
    return 0;
}

bool BilingualSetupScreen::Play() {
    if (!game) return false;
    // Taken from the switches at this moment and handed to StartBilingualGame; this method does
    // not write the preference itself.
    gameMode = ChosenMode();
    ZYR::AnalyticsController::CustomEvent("Play Bilingual", std::to_string(gameMode));
    // A refused start shows the message and returns false without calling onStarted, so the player
    // can choose another pair.
    if (!game->StartBilingualGame(langClue, langPuzzle, gameMode)) {
        if (_problemText) _problemText->SetText(services().Localization().Get("Bilingual.NoWords"));
        return false;
    }
    if (onStarted) onStarted();
    return true;
}

platform::Button& BuildBilingualButton(SceneObject& parent, Vec2 at,
                                       session::BilingualButtonParts& parts) {
    // The button's own caption stays empty: the badges, the arrow and a separate label share its
    // width, and the label is moved right to clear them.
    auto& button = TextButton(parent, "BilingualButton", at, {452, 60}, "", 28, Palette::Video);
    auto& object = button.gameObject();
    // The badges and the function that draws them are handed over in parts, so the session can
    // update the button when the pair changes.
    parts.BL_LangIconMain_A = &LanguageBadge(object, "IconA", {-180, 0}, 48);
    Text(object, "Arrow", {-138, 2}, {30, 50}, "\u2192", 28, Palette::Card).bold = true;
    parts.BL_LangIconMain_B = &LanguageBadge(object, "IconB", {-96, 0}, 48);
    auto& caption =
        Localize(Text(object, "Caption", {75, 0}, {220, 60}, "Two languages", 28, Palette::Card),
                 "Main.Bilingual");
    caption.bold = true;
    parts.ShowLanguageIcon = ShowLanguageBadge;
    button.onClick.Add(&object, [] {
        if (ZYR::UIController::Exists()) ZYR::UIController::Instance()->ShowBasic("bilingual");
    });
    return button;
}

BilingualSetupScreen& BuildBilingualSetupScreen(SceneObject& root, GameController& game,
                                                std::function<void()> onStarted) {
    auto& screenObject = PopupPage(root, "BilingualScreen", {0, kMainViewY}, 0.45f);
    auto& screen = screenObject.AddComponent<BilingualSetupScreen>();
    screen.id = "bilingual";
    screen.IsPopup = true;
    screen.game = &game;
    screen.showIcon = ShowLanguageBadge;
    screen.onStarted = std::move(onStarted);
    // OnShowScreen runs through this hook, so without it the popup would open with old languages
    // and switches.
    screen.OnShow.push_back([&screen] { screen.OnShowScreen(); });

    auto& card = screenObject.CreateChild("Card");
    card.transform().size = {460, 800};
    card.AddComponent<platform::Image>(Palette::Card, platform::ImageShape::RoundedRect)
        .cornerRadius = 24;
    Localize(Text(card, "Title", {-20, 340}, {330, 64}, "Two languages", 36), "Bilingual.Title")
        .bold = true;
    auto& close = TextButton(card, "Close", {186, 346}, {60, 60}, "\u2715", 28, Palette::Key);
    auto* closeImage = close.gameObject().GetComponent<platform::Image>();
    closeImage->outline = Palette::SoftInk;
    closeImage->outlineWidth = 1.5f;
    // Closing does not undo a changed pair, as the manager already has it. A switch changed
    // without Play is set again from the stored mode at the next showing.
    close.onClick.Add(&screen, [] {
        if (ZYR::UIController::Exists()) ZYR::UIController::Instance()->Hide("bilingual");
    });

    Localize(Text(card, "ClueCaption", {0, 270}, {380, 40}, "Clue in", 24, Palette::SoftInk),
             "Bilingual.ClueLanguage");
    // LanguageRow also fills the screen's text and icon fields for this side, which ShowLanguage
    // needs.
    screen._selectClueLanguage =
        &LanguageRow(card, "ClueLanguage", 210, screen._clueLanguageText, screen._clueLanguageIcon);
    screen._swapButton =
        &TextButton(card, "Swap", {0, 120}, {76, 76}, "\u21C5", 40, Palette::Accent);
    Localize(Text(card, "PuzzleCaption", {0, 50}, {380, 40}, "Answer in", 24, Palette::SoftInk),
             "Bilingual.PuzzleLanguage");
    screen._selectPuzzleLanguage = &LanguageRow(
        card, "PuzzleLanguage", -10, screen._puzzleLanguageText, screen._puzzleLanguageIcon);

    // Both switches must be set here, since Start hooks neither if one is missing.
    screen._sequentialSwaps =
        &SwitchRow(card, "SequentialSwaps", -120, "Switch every round", "Bilingual.Sequential");
    screen._randomSwaps =
        &SwitchRow(card, "RandomSwaps", -190, "Switch at random", "Bilingual.Random");

    screen._playButton =
        &Localize(TextButton(card, "PlayButton", {0, -295}, {280, 90}, "PLAY", 42, Palette::Accent),
                  "Main.Play");
    // Stays empty until Play cannot start a game for the chosen pair.
    screen._problemText = &Text(card, "Problem", {0, -370}, {420, 40}, "", 22, Palette::WrongInk);
    return screen;
}

}  // namespace scene
