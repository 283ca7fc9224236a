// Session persistence: the counters and the solved puzzles in the preference store.
#include <optional>
#include <type_traits>
#include <variant>

#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "puzzles/JsonHelper.h"
#include "puzzles/PuzzleManager.h"
#include "session/GameController.h"

namespace {
constexpr const char* kFoundPuzzlesKey = "_foundPuzzles";
}

// One row per stored key: Load reads every row marked read, in order, and Save writes every row,
// in order. A key that is absent leaves the field as it is (its value from construction), unless
// the row names another default.
struct GameController::StoredField {
    using Field =
        std::variant<int GameController::*, bool GameController::*, std::string GameController::*>;
    const char* key;
    Field field;
    std::optional<int> absent = std::nullopt;
    bool read = true;
};

const std::vector<GameController::StoredField>& GameController::StoredFields() {
    using G = GameController;
    static const std::vector<StoredField> kFields = {
        {"_score", &G::_score},
        {"_gamesPlayed", &G::_gamesPlayed},
        // Written for the bilingual mode to come; nothing reads it back yet.
        {"BL_GamesPlayed", &G::BL_GamesPlayed, std::nullopt, false},
        {"_coins", &G::_coins, 250},
        {"_chestChecksAmount", &G::_chestChecksAmount},
        {"_chestsOpened", &G::_chestsOpened},
        {"_gameRuns", &G::_gameRuns},
        {"_customGamesPlayed", &G::_customGamesPlayed},
        {"_categoryGamesPlayed", &G::_categoryGamesPlayed},
        {"_filterType", &G::_filterType},
        {"_currentBackground", &G::_currentBackground},
        {"_bgChanged", &G::_bgChanged},
        {"_uiThemeChanged", &G::_uiThemeChanged},
        {"_UITheme", &G::UITheme_},
        {"_gamesWonNormal", &G::_gamesWonNormal},
        {"_gamesWonCustom", &G::_gamesWonCustom},
        {"_gamesWonCategory", &G::_gamesWonCategory},
        {"_gamesWonBilingual", &G::_gamesWonBilingual},
    };
    return kFields;
}

void GameController::Load() {
    platform::PreferenceStore& store = services().Preferences();
    for (const StoredField& row : StoredFields()) {
        if (!row.read) continue;
        std::visit(
            [&](auto member) {
                auto& value = this->*member;
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, int>) {
                    value = store.GetInt(row.key, row.absent.value_or(value));
                } else if constexpr (std::is_same_v<T, bool>) {
                    value = store.GetBool(row.key, value);
                } else {
                    value = store.GetString(row.key, value);
                }
            },
            row.field);
    }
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
    for (const StoredField& row : StoredFields()) {
        std::visit(
            [&](auto member) {
                const auto& value = this->*member;
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, int>) {
                    store.SetInt(row.key, value);
                } else if constexpr (std::is_same_v<T, bool>) {
                    store.SetBool(row.key, value);
                } else {
                    store.SetString(row.key, value);
                }
            },
            row.field);
    }
    _game._generalPuzzleManager->Save();
    _game._levelsPuzzleManager->Save();
    if (_foundPuzzles && !_foundPuzzles->empty()) {
        store.SetString(kFoundPuzzlesKey, WordPuzzles::FoundPuzzlesToJson(*_foundPuzzles));
    }
    if (!batch.Commit())
        platform::Log::Error("The game could not be saved: " + store.SaveProblem());
}
