// Session persistence: the counters and the solved puzzles in the preference store.
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "puzzles/JsonHelper.h"
#include "puzzles/PuzzleManager.h"
#include "session/GameController.h"

namespace {
constexpr const char* kFoundPuzzlesKey = "_foundPuzzles";
}

void GameController::Load() {
    platform::PreferenceStore& store = services().Preferences();
    _score = store.GetInt("_score", 0);
    _gamesPlayed = store.GetInt("_gamesPlayed", 0);
    _coins = store.GetInt("_coins", 250);
    _chestChecksAmount = store.GetInt("_chestChecksAmount", 0);
    _chestsOpened = store.GetInt("_chestsOpened", 0);
    _gameRuns = store.GetInt("_gameRuns", 0);
    _customGamesPlayed = store.GetInt("_customGamesPlayed", 0);
    _categoryGamesPlayed = store.GetInt("_categoryGamesPlayed", 0);
    _filterType = store.GetInt("_filterType", _filterType);
    _currentBackground = store.GetString("_currentBackground", _currentBackground);
    _bgChanged = store.GetBool("_bgChanged", _bgChanged);
    _uiThemeChanged = store.GetBool("_uiThemeChanged", _uiThemeChanged);
    UITheme_ = store.GetInt("_UITheme", UITheme_);
    _gamesWonNormal = store.GetInt("_gamesWonNormal", _gamesWonNormal);
    _gamesWonCustom = store.GetInt("_gamesWonCustom", _gamesWonCustom);
    _gamesWonCategory = store.GetInt("_gamesWonCategory", _gamesWonCategory);
    _gamesWonBilingual = store.GetInt("_gamesWonBilingual", _gamesWonBilingual);
    if (_coins < 0) _coins = 0;  // coins never go below zero, whatever the store says

    const std::string found = store.GetString(kFoundPuzzlesKey, "");
    if (!found.empty()) {
        std::string error;
        if (auto list =
                WordPuzzles::JsonHelper::FromJson<WordPuzzles::FoundPuzzle>(found, &error)) {
            _foundPuzzles = std::move(*list);
        } else {
            // Kept aside so that nothing the player had is overwritten by the next save.
            platform::Log::Error(std::string("The stored solved puzzles under '") +
                                 kFoundPuzzlesKey + "' cannot be read (" + error +
                                 "); starting an empty list and keeping the old text under '" +
                                 kFoundPuzzlesKey + ".broken'.");
            store.SetString(std::string(kFoundPuzzlesKey) + ".broken", found);
        }
    }
    // The counter counts up to the coins the player has.
    StartCoroutine(CountCoins(0, _coins, 1.0f));
}

void GameController::Save() {
    platform::PreferenceStore& store = services().Preferences();
    // One transaction: a save is whole or not at all.
    auto batch = store.BeginBatch();
    store.SetInt("_score", _score);
    store.SetInt("_gamesPlayed", _gamesPlayed);
    store.SetInt("BL_GamesPlayed", BL_GamesPlayed);
    store.SetInt("_coins", _coins);
    store.SetInt("_chestChecksAmount", _chestChecksAmount);
    store.SetInt("_chestsOpened", _chestsOpened);
    store.SetInt("_gameRuns", _gameRuns);
    store.SetInt("_customGamesPlayed", _customGamesPlayed);
    store.SetInt("_categoryGamesPlayed", _categoryGamesPlayed);
    store.SetInt("_filterType", _filterType);
    store.SetString("_currentBackground", _currentBackground);
    store.SetBool("_bgChanged", _bgChanged);
    store.SetBool("_uiThemeChanged", _uiThemeChanged);
    store.SetInt("_UITheme", UITheme_);
    store.SetInt("_gamesWonNormal", _gamesWonNormal);
    store.SetInt("_gamesWonCustom", _gamesWonCustom);
    store.SetInt("_gamesWonCategory", _gamesWonCategory);
    store.SetInt("_gamesWonBilingual", _gamesWonBilingual);
    if (_generalPuzzleManager) _generalPuzzleManager->Save();
    if (_levelsPuzzleManager) _levelsPuzzleManager->Save();
    if (_foundPuzzles && !_foundPuzzles->empty()) {
        store.SetString(kFoundPuzzlesKey, WordPuzzles::FoundPuzzlesToJson(*_foundPuzzles));
    }
    if (!batch.Commit())
        platform::Log::Error("The game could not be saved: " + store.SaveProblem());
}
