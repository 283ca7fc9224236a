// Bilingual rounds: the clue in one language, the answer in another. Starting them from the setup
// screen and again after a win or a loss, their clue titles, and the two language icons of the
// main view's bilingual button.
#include "platform/core/Log.h"
#include "platform/core/Saturate.h"
#include "platform/services/LocalizationTable.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Label.h"
#include "puzzles/Level.h"
#include "puzzles/PuzzleManager_Bilingual.h"
#include "services/AnalyticsController.h"
#include "session/GameController.h"

namespace {

// Runs a bilingual round from a pair of language codes held by the bilingual puzzle supply. Both
// ways of starting end in the three-argument StartBilingualGame, which checks and stores the pair,
// lets the supply pick a level, and only then switches the session to the new round. The clue
// titles and the main view's icons read the pair back from the supply, so they follow what it
// holds and not what the caller asked for. The icon update also fills an empty pair, from the
// preferences first and from defaults after that.
std::string FormatPair(std::string format, const std::string& a, const std::string& b) {
    // A table without the key (or with a broken one) still gives both names, in order.
    const auto first = format.find("{0}");
    const auto second = format.find("{1}");
    if (first == std::string::npos || second == std::string::npos) format = "{0} -> {1}";
    // Each mark is looked up afresh because the first replacement moves the second: in "{0} ->
    // {1}" the "{1}" starts at 7, and at 11 once "English" has taken the place of "{0}". A table
    // may also put "{1}" first.
    for (const auto& [mark, text] : {std::pair{"{0}", a}, std::pair{"{1}", b}}) {
        const auto at = format.find(mark);
        format.replace(at, 3, text);
    }
    return format;
}

}  // namespace

// An empty result means the language is unknown or has no bilingual words; callers test for that
// instead of asking for the language again.
std::string GameController::BilingualCode(const std::string& code) const {
    const WordPuzzles::Language* language = GetLanguage(code);
    if (!language || !language->HasBilingual) return "";
    // One spelling per language, so that "EN" and "en" keep one progress list.
    return language->LanguageCode;
}

bool GameController::StartBilingualGame(const std::string& clue_lang,
                                        const std::string& puzzle_lang, int gamemode) {
    WordPuzzles::PuzzleManager_Bilingual* supply = _game._blPuzzleManager;
    // These are copies, which matters when the replay overload passes references to the supply's
    // own fields. The pair is compared after both codes are normalised, so two spellings of one
    // language count as equal.
    const std::string clue = BilingualCode(clue_lang), puzzle = BilingualCode(puzzle_lang);
    if (clue.empty() || puzzle.empty() || clue == puzzle) {
        platform::Log::Error(
            "A bilingual game needs two different languages with bilingual "
            "words; '" +
            clue_lang + "' and '" + puzzle_lang + "' start nothing.");
        return false;
    }
    if (gamemode < WordPuzzles::PuzzleManager_Bilingual::Fixed ||
        gamemode > WordPuzzles::PuzzleManager_Bilingual::RandomDirection) {
        platform::Log::Warning("The bilingual mode " + std::to_string(gamemode) +
                               " is not one the game knows; the direction stays fixed.");
        gamemode = WordPuzzles::PuzzleManager_Bilingual::Fixed;
    }
    supply->OnDirectionChanged = [this] { UpdateBilingualIconsMainScreen(); };
    supply->BL_GameMode = gamemode;
    {
        // The mode and the pair come back on the next launch, as the player last started them.
        auto& store = services().Preferences();
        // The batch lives only to the closing brace, so it has ended before the supply is
        // initialised.
        auto batch = store.BeginBatch();
        store.SetInt(kBilingualModeKey, gamemode);
        store.SetString(kBilingualClueKey, clue);
        store.SetString(kBilingualPuzzleKey, puzzle);
    }
    supply->Init(clue, puzzle);
    ResetLevel();
    WordPuzzles::Level* level = supply->StartLevel();
    // The played count, the state and the game type are set below this point, so a start without a
    // level does not count as a game.
    if (!level) return false;  // the supply has said why
    BL_GamesPlayed = platform::SaturatingAdd(BL_GamesPlayed, 1);
    ZYR::AnalyticsController::CustomEvent("StartLevel_BL", std::to_string(BL_GamesPlayed));
    SetGameState(GameStates::Game);
    GameType = GameTypes::Game_Bilingual;
    EnableShopButton(true);
    _currentLevel = level;
    SetCategoryText(_currentLevel->Puzzle().Clue);
    SetCurrentLevelText(_gamesWonBilingual);
    SetBilingualClueTitles();
    UpdateBilingualIconsMainScreen();
    return true;
}

// Replays the pair and mode the supply holds now.
bool GameController::StartBilingualGame() {
    const WordPuzzles::PuzzleManager_Bilingual& supply = *_game._blPuzzleManager;
    return StartBilingualGame(supply.BL_Lang_A, supply.BL_Lang_B, supply.BL_GameMode);
}

void GameController::SetBilingualClueTitles() {
    const WordPuzzles::PuzzleManager_Bilingual& supply = *_game._blPuzzleManager;
    auto name = [this](const std::string& code) {
        const WordPuzzles::Language* language = GetLanguage(code);
        // A code without a language entry is shown as it is.
        return language ? language->LanguageDisplayName : code;
    };
    const std::string title = FormatPair(services().Localization().Get("Bilingual.ClueTitle"),
                                         name(supply.BL_Lang_A), name(supply.BL_Lang_B));
    _game._categoryTextUI_Title->SetText(title);
    _defeat._categoryTextUI_defeat_Title->SetText(title);
}

// Changes the supply only when both stored codes pass the same test as a new game; otherwise its
// fields stay empty for the caller's defaults.
void GameController::RestoreBilingualPair(WordPuzzles::PuzzleManager_Bilingual& supply) const {
    auto& store = services().Preferences();
    if (!store.HasKey(kBilingualClueKey) && !store.HasKey(kBilingualPuzzleKey)) return;
    const std::string storedClue = store.GetString(kBilingualClueKey, "");
    const std::string storedPuzzle = store.GetString(kBilingualPuzzleKey, "");
    const std::string clue = BilingualCode(storedClue), puzzle = BilingualCode(storedPuzzle);
    if (clue.empty() || puzzle.empty() || clue == puzzle) {
        platform::Log::Warning("The stored bilingual pair '" + storedClue + "' and '" +
                               storedPuzzle + "' (under '" + kBilingualClueKey + "' and '" +
                               kBilingualPuzzleKey +
                               "') is not one the game can play; the default pair is offered.");
        return;
    }
    supply.BL_Lang_A = clue;
    supply.BL_Lang_B = puzzle;
}

void GameController::UpdateBilingualIconsMainScreen() {
    WordPuzzles::PuzzleManager_Bilingual* supply = _game._blPuzzleManager;
    if (!supply) return;
    // Only a wholly empty pair is restored, so a pair already in use is never overwritten by the
    // stored one.
    if (supply->BL_Lang_A.empty() && supply->BL_Lang_B.empty()) RestoreBilingualPair(*supply);
    // The defaults: the game language against English, or English against Spanish.
    if (supply->BL_Lang_A.empty()) {
        const std::string current = BilingualCode(CurrentLanguageCode);
        supply->BL_Lang_A = current.empty() ? "en" : current;
    }
    // With both sides empty, a game in "fr" with bilingual words gives "fr" and "en", while "en"
    // gives "en" and "es".
    if (supply->BL_Lang_B.empty()) supply->BL_Lang_B = supply->BL_Lang_A == "en" ? "es" : "en";
    // This test comes after the defaults, so the pair is filled even when no icon can be drawn.
    if (!_blButton.ShowLanguageIcon) return;
    for (const auto& [icon, code] : {std::pair{_blButton.BL_LangIconMain_A, supply->BL_Lang_A},
                                     std::pair{_blButton.BL_LangIconMain_B, supply->BL_Lang_B}}) {
        const WordPuzzles::Language* language = GetLanguage(code);
        if (icon && language) _blButton.ShowLanguageIcon(*icon, *language);
    }
}
