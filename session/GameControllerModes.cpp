// The game modes besides normal play: the player's own puzzles, puzzles picked from the category
// list and puzzles received as links; sharing a puzzle as a link; the categories and
// extra-content buttons of the main view.
#include <nlohmann/json.hpp>

#include "platform/core/JsonLimits.h"
#include "platform/core/Log.h"
#include "platform/events/GameEvents.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/LocalizationTable.h"
#include "platform/text/Format.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "puzzles/JsonFields.h"
#include "puzzles/Level.h"
#include "puzzles/PuzzleManager.h"
#include "screens/CustomPuzzleValidator.h"
#include "services/AnalyticsController.h"
#include "session/GameController.h"

namespace {

// Starts rounds on a given puzzle text instead of one the game picks, and turns puzzles into links
// and back. The own-puzzle, category and link starters share one pattern: refuse bad text before
// touching the session, then set the state, reset the old level, set the game type, and keep the
// level the general puzzle manager returns. Sharing builds a JSON record and hands it to the
// puzzle sharer; an incoming record is remembered first and checked before it is played. The sum
// of wins over the modes decides whether the extra content is open.
constexpr const char* kLinkWrong = "ZYR.QJ.LINK GAME WRONG!";

bool Blank(const std::string& s) {
    return platform::text::Trim(s).empty();
}

}  // namespace

int GameController::TotalWins() const {
    return _gamesWonNormal + _gamesWonCustom + _gamesWonCategory + _gamesWonBilingual;
}

void GameController::SetClueTitles() {
    // The table words it: "Clue:" in English, "Indice :" in French.
    const auto& table = services().Localization();
    std::string pattern = table.Get("Game.ClueTitleFormat");
    // The table is taken to answer a missing key with the key itself, so that answer selects the
    // built-in pattern.
    if (pattern == "Game.ClueTitleFormat") pattern = "{0}:";
    const std::string title = platform::text::FormatNumbered(pattern, {table.Get("Game.Clue")});
    // Bilingual rounds write their language pair into these same two labels, so a normal title has
    // to be set again when another mode starts.
    _game._categoryTextUI_Title->SetText(title);
    _defeat._categoryTextUI_defeat_Title->SetText(title);
}

bool GameController::StartCustomGame(const std::string& word, const std::string& clue) {
    // Checked before anything changes, so a refused start leaves the current round as it was.
    if (Blank(word)) {
        platform::Log::Warning("A custom game without a puzzle text starts nothing.");
        return false;
    }
    SetGameState(GameStates::Game);
    ResetLevel();
    GameType = GameTypes::Game_Custom;
    // The manager takes the clue first and the word second, the reverse of this method's own
    // parameters.
    _currentLevel = _game._generalPuzzleManager->StartLevelCustom(clue, word, "custom");
    _customGamesPlayed += 1;
    ZYR::AnalyticsController::CustomEvent("StartLevelCustom", std::to_string(_customGamesPlayed));
    SetCategoryText(_currentLevel->Puzzle().Clue);
    SetCurrentLevelText(_gamesWonCustom);
    SetClueTitles();
    return true;
}

bool GameController::StartCategorySelectGame(const std::string& word, const std::string& clue,
                                             const std::string& category) {
    if (Blank(word)) {
        platform::Log::Warning("A category game without a puzzle text starts nothing.");
        return false;
    }
    SetGameState(GameStates::Game);
    ResetLevel();
    // The defeat screen depends on this type: a lost category round hides the answer grid and
    // sends the cleared event at once.
    GameType = GameTypes::Game_Category;
    _currentLevel = _game._generalPuzzleManager->StartLevelCustom(clue, word, category);
    _categoryGamesPlayed += 1;
    ZYR::AnalyticsController::CustomEvent("StartCategoryGame",
                                          std::to_string(_categoryGamesPlayed));
    SetCategoryText(_currentLevel->Puzzle().Clue);
    SetCurrentLevelText(_gamesWonCategory);
    SetClueTitles();
    return true;
}

// Makes the text that a link carries; StartLinkGame reads the same PuzzleElement type back from an
// incoming one.
std::string GameController::LinkPuzzleRecord(const std::string& name, const std::string& puzzle,
                                             const std::string& clue) {
    const WordPuzzles::PuzzleElement record(puzzle, clue, "linkgame",
                                            name.empty() ? kLinkDefaultName : name, 0);
    return record.ToJson();
}

session::ShareResult GameController::ShareCustomLinkGame(const std::string& name,
                                                         const std::string& message,
                                                         const std::string& puzzle,
                                                         const std::string& clue) {
    ZYR::AnalyticsController::CustomEvent("ShareCustomLinkGame", puzzle);
    // Built before the sharer is checked, so that the error below can log the record that went
    // nowhere.
    const std::string json = LinkPuzzleRecord(name, puzzle, clue);
    if (!_puzzleSharer) {
        platform::Log::Error("ZYR.QJ.No link manager to share the puzzle with: " + json);
        return session::ShareResult::Failed("no link manager");
    }
    session::ShareResult result =
        _puzzleSharer->SharePuzzle(json, message.empty() ? kLinkDefaultMessage : message);
    if (!result.shared)
        platform::Log::Warning("ZYR.QJ.The puzzle could not be shared: " + result.reason);
    return result;
}

session::ShareResult GameController::ShareCurrentLevel(const std::string& location) {
    ZYR::AnalyticsController::CustomEvent("ShareCurrentLevel", location);
    if (!_currentLevel) {
        platform::Log::Warning("ZYR.QJ.There is no round to share.");
        return session::ShareResult::Failed("no round");
    }
    const WordPuzzles::PuzzleElement& p = _currentLevel->Puzzle();
    // The empty message makes ShareCustomLinkGame use its default wording.
    return ShareCustomLinkGame("Custom Game", "", p.Puzzle, p.Clue);
}

void GameController::SetLinkGame(const std::string& json) {
    // Only the last record is compared: after links A and B, A plays again. An empty record is
    // stored too, which lets the same link through once more.
    if (json == _sentLinkGame) return;  // the same link is not played twice in a row
    // Stored before the record is judged, so a refused link sent again straight away is ignored as
    // well.
    _sentLinkGame = json;
    // Before start-up has finished, the post-load sequence starts it.
    if (_openIncomingLinkGames && !json.empty()) StartLinkGame(json);
}

bool GameController::StartLinkGame(const std::string& json) {
    // The record comes from outside: a link anybody can write.
    const std::string tooLarge = platform::json::CheckLimits(json);
    nlohmann::ordered_json parsed;
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object and
    // fails the next test. Text over the limits is never parsed.
    if (tooLarge.empty()) parsed = nlohmann::ordered_json::parse(json, nullptr, false);
    // Valid JSON of another kind, such as an array or a number, is refused here too, before the
    // conversion to a puzzle record.
    if (!tooLarge.empty() || !parsed.is_object()) {
        platform::Log::Error(kLinkWrong);
        platform::Log::Error("ZYR.QJ.The link's record is no puzzle record" +
                             (tooLarge.empty() ? std::string() : " (" + tooLarge + ")") + ".");
        return false;
    }
    const WordPuzzles::PuzzleElement record = parsed.get<WordPuzzles::PuzzleElement>();
    // Composes letters first: an "e" followed by a combining acute becomes the single character
    // "é" before the text is measured against the grid and played.
    const std::string puzzle = platform::text::Nfc(record.Puzzle);
    if (Blank(puzzle)) {
        platform::Log::Error(kLinkWrong);
        platform::Log::Error("ZYR.QJ.The link's record has no puzzle.");
        return false;
    }
    // Whatever a link says, the round must fit the custom grid that the editor guarantees.
    if (!screens::CustomPuzzleValidator::Fits(platform::text::Trim(puzzle))) {
        platform::Log::Error(kLinkWrong);
        platform::Log::Error("ZYR.QJ.The link's puzzle does not fit the custom grid: " + puzzle);
        return false;
    }
    ZYR::AnalyticsController::CustomEvent("StartLinkGame", puzzle);
    SetGameState(GameStates::Game);
    ShowPopup("LinkGamePopup");
    ResetLevel();
    // A link round counts as a custom game, in its type and in the played count below.
    GameType = GameTypes::Game_Custom;
    _currentLevel = _game._generalPuzzleManager->StartLevelCustom(record.Clue, puzzle, "custom");
    _customGamesPlayed += 1;
    ZYR::AnalyticsController::CustomEvent("StartLevelCustom", std::to_string(_customGamesPlayed));
    // A link round leaves the level label and the clue titles as they were.
    SetCategoryText(_currentLevel->Puzzle().Clue);
    return true;
}

void GameController::OnChooseCategory() {
    ZYR::AnalyticsController::CustomEvent("Open Categories", "True");
    engine().Events().Send("open_category_main");
}

void GameController::UpdateExtraConentButton() {
    const int total = TotalWins();
    // Reaching the limit exactly is enough. If the limit were 10, 7 wins would show 3 games to go,
    // and the tenth win would open the content.
    if (total < kExtraContentWins) {
        if (_extra._extraConentWinsText) {
            // The table words it ("WIN {0} GAMES"); the number is in the language's digits.
            const auto& table = services().Localization();
            std::string pattern = table.Get("Main.WinGames");
            if (pattern == "Main.WinGames") pattern = "WIN {0} GAMES";
            _extra._extraConentWinsText->SetText(platform::text::FormatNumbered(
                pattern,
                {platform::text::FormatInteger(kExtraContentWins - total, table.Language())}));
        }
        if (_extra._extraContentButton) _extra._extraContentButton->interactable = false;
        return;
    }
    // The label, the lock and the button are each optional, and a missing one does not keep the
    // others from being updated.
    if (_extra._extraContentLock) _extra._extraContentLock->SetActive(false);
    if (_extra._extraContentButton) _extra._extraContentButton->interactable = true;
}
