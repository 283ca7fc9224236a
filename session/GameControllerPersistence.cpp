// Session persistence: the counters, the solved puzzles and the round in play in the
// preference store, and the build's version.
//
// What is saved when: every change the player earned (a win, a loss, coins paid or spent, a
// chest) saves the counters table at once, with the used and solved lists only when they
// changed; the round in play is written at each letter under "_roundInProgress" and removed when
// the round ends. A kill therefore loses nothing the player saw.
//
// The chest: a full meter ("_chestChecksAmount" 3 or more) is an earned chest not opened yet. It
// stays full on the chest screen until the chest is opened (back to 0) or the player leaves the
// screen without it; a game quit on the chest screen keeps it for the next chest screen. Older
// saves, which never stored a full meter after the screen, read the same way.
#include <algorithm>
#include <optional>
#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/core/JsonLimits.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "puzzles/JsonHelper.h"
#include "puzzles/Level.h"
#include "puzzles/PuzzleArrayWriter.h"
#include "puzzles/PuzzleManager.h"
#include "puzzles/PuzzleManager_Bilingual.h"
#include "session/GameController.h"

#ifndef HANGMAN_VERSION
#define HANGMAN_VERSION "0.0.0"
#endif

namespace {
constexpr const char* kFoundPuzzlesKey = "_foundPuzzles";
constexpr const char* kRecentFoundKey = "_foundPuzzlesRecent";
// Past this many changed entries the whole list is written instead.
constexpr size_t kMostRecentFound = 256;
constexpr const char* kRoundInProgressKey = "_roundInProgress";
constexpr const char* kLastVersionKey = "LastVersion";
}  // namespace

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
        {"BL_GamesPlayed", &G::BL_GamesPlayed},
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
        {"_themeChosen", &G::_themeChosen},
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
    LoadRecentFoundPuzzles();
    // The counter counts up to the coins the player has.
    StartCoroutine(CountCoins(0, _coins, 1.0f));
}

void GameController::NoteFoundChanged(size_t index) {
    _foundPuzzlesChanged = true;
    if (std::find(_foundRecent.begin(), _foundRecent.end(), index) == _foundRecent.end())
        _foundRecent.push_back(index);
}

void GameController::LoadRecentFoundPuzzles() {
    platform::PreferenceStore& store = services().Preferences();
    const std::string text = store.GetString(kRecentFoundKey, "");
    if (text.empty()) return;
    std::string problem = platform::json::CheckLimits(text);
    const auto doc = problem.empty() ? nlohmann::ordered_json::parse(text, nullptr, false)
                                     : nlohmann::ordered_json();
    const auto items = doc.is_object() ? doc.find("Items") : doc.end();
    if (problem.empty() && (!doc.is_object() || items == doc.end() || !items->is_array()))
        problem = "not a list of solved puzzles";
    if (!problem.empty()) {
        platform::Log::Warning(
            std::string("The solved puzzles saved since the last pause under '") + kRecentFoundKey +
            "' cannot be read (" + problem + "); they are left out.");
        return;
    }
    if (!_foundPuzzles) _foundPuzzles.emplace();
    for (const auto& item : *items) {
        const auto at = item.is_object() ? item.find("At") : item.end();
        if (at == item.end() || !at->is_number_unsigned()) continue;
        WordPuzzles::FoundPuzzle entry;
        try {
            entry = item.get<WordPuzzles::FoundPuzzle>();
        } catch (const nlohmann::json::exception&) {
            continue;
        }
        const auto index = at->get<uint64_t>();
        if (index < _foundPuzzles->size()) {
            (*_foundPuzzles)[index] = entry;
        } else if (index == _foundPuzzles->size()) {
            _foundPuzzles->push_back(entry);
        } else {
            continue;  // a gap: the whole list it belonged to is gone
        }
        NoteFoundChanged(static_cast<size_t>(index));
    }
    // On disk already, only not in the whole list yet.
    _foundPuzzlesChanged = false;
    _foundBehind = !_foundRecent.empty();
}

const char* GameController::Version() {
    return HANGMAN_VERSION;
}

void GameController::Save() {
    SaveProgress(true, true);
}

void GameController::SaveProgress(bool withLists, bool compact) {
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
    // Each supply writes its used list only when it changed.
    if (withLists) {
        // The bilingual pair's list is small: written whole whenever it changed.
        if (_game._blPuzzleManager) _game._blPuzzleManager->SaveBilingualUsedWordsPair();
        _game._generalPuzzleManager->Save(compact);
        _game._levelsPuzzleManager->Save(compact);
    }
    const bool haveFound = withLists && _foundPuzzles && !_foundPuzzles->empty();
    if (haveFound && (_foundPuzzlesChanged || (compact && _foundBehind))) {
        if (compact || _foundRecent.size() > kMostRecentFound) {
            store.SetString(kFoundPuzzlesKey, WordPuzzles::FoundPuzzlesToJson(*_foundPuzzles));
            if (store.HasKey(kRecentFoundKey)) store.DeleteKey(kRecentFoundKey);
            _foundRecent.clear();
            _foundBehind = false;
        } else {
            // Only the entries changed since the whole list was written, with their places.
            std::string recent = "{\"Items\":[";
            for (size_t i = 0; i < _foundRecent.size(); ++i) {
                if (i > 0) recent += ',';
                const auto& entry = (*_foundPuzzles)[_foundRecent[i]];
                recent += "{\"At\":" + std::to_string(_foundRecent[i]) + ",\"Puzzle\":";
                WordPuzzles::AppendPuzzleJson(recent, entry.Puzzle);
                recent += ",\"TimesSolved\":" + std::to_string(entry.TimesSolved) + "}";
            }
            store.SetString(kRecentFoundKey, recent + "]}");
            _foundBehind = true;
        }
        _foundPuzzlesChanged = false;
    }
    if (batch.Commit()) {
        _saveProblemLogged.clear();
    } else if (store.SaveProblem() != _saveProblemLogged || _saveProblemLogged.empty()) {
        // Once per problem: a save now follows every coin.
        _saveProblemLogged = store.SaveProblem().empty() ? "unknown" : store.SaveProblem();
        platform::Log::Error("The game could not be saved: " + _saveProblemLogged);
        // Once start-up is over, the player hears of it too (once).
        if (_openIncomingLinkGames) ShowSaveProblem();
    }
}

void GameController::StoreLastVersion() {
    services().Preferences().SetString(kLastVersionKey, HANGMAN_VERSION);
}

void GameController::StoreRoundInProgress() {
    const WordPuzzles::PuzzleManager* supply = SupplyOfCurrentRound();
    if (!supply || !_currentLevel) return;
    nlohmann::ordered_json round = {{"Language", supply->LangCode()},
                                    {"Supply", supply->FileName()},
                                    {"Puzzle", _currentLevel->Puzzle()},
                                    {"Found", _currentLevel->FoundLetters()},
                                    {"Wrong", _currentLevel->ErrorLetters()},
                                    {"Tries", _tries},
                                    {"Revived", _revivedTimes}};
    services().Preferences().SetString(kRoundInProgressKey, round.dump());
}

void GameController::ForgetRoundInProgress() {
    platform::PreferenceStore& store = services().Preferences();
    if (store.HasKey(kRoundInProgressKey)) store.DeleteKey(kRoundInProgressKey);
}

bool GameController::RestoreRoundInProgress() {
    platform::PreferenceStore& store = services().Preferences();
    const std::string text = store.GetString(kRoundInProgressKey, "");
    if (text.empty()) return false;
    auto ignore = [&](const std::string& why) {
        platform::Log::Warning(std::string("The round left in play under '") + kRoundInProgressKey +
                               "' is not taken back (" + why + "); a new round starts.");
        ForgetRoundInProgress();
        return false;
    };
    if (const std::string problem = platform::json::CheckLimits(text); !problem.empty())
        return ignore(problem);
    const auto round = nlohmann::ordered_json::parse(text, nullptr, false);
    if (round.is_discarded() || !round.is_object()) return ignore("not a JSON object");
    auto textOf = [&](const char* key) -> std::optional<std::string> {
        const auto it = round.find(key);
        if (it == round.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    auto numberOf = [&](const char* key) -> std::optional<int> {
        const auto it = round.find(key);
        if (it == round.end() || !it->is_number_integer()) return std::nullopt;
        return static_cast<int>(std::clamp<int64_t>(it->get<int64_t>(), 0, 1 << 20));
    };
    const auto language = textOf("Language"), supplyName = textOf("Supply"),
               found = textOf("Found"), wrong = textOf("Wrong");
    const auto tries = numberOf("Tries"), revived = numberOf("Revived");
    const auto puzzle = round.find("Puzzle");
    if (!language || !supplyName || !found || !wrong || !tries || !revived ||
        puzzle == round.end() || !puzzle->is_object())
        return ignore("a field is missing or of the wrong kind");
    WordPuzzles::PuzzleElement record = puzzle->get<WordPuzzles::PuzzleElement>();
    if (record.Puzzle.empty() || record.Clue.empty()) return ignore("the puzzle has no text");

    WordPuzzles::PuzzleManager* supply = nullptr;
    for (WordPuzzles::PuzzleManager* s :
         {_game._levelsPuzzleManager, _game._generalPuzzleManager}) {
        if (s && s->FileName() == *supplyName && s->LangCode() == *language) supply = s;
    }
    // A round of another language (the player switched since) is simply not this language's.
    if (!supply) return ignore("it belongs to another language or supply");
    WordPuzzles::Level* level = supply->ResumeLevel(record);
    if (!level) return ignore("its puzzle is no longer in the pack");
    _currentLevel = level;
    _restoringRound = true;
    const bool restored = level->Restore(*found, *wrong);
    _restoringRound = false;
    if (!restored) {
        _currentLevel = nullptr;
        return ignore("its letters do not fit its puzzle");
    }
    _tries = std::min(*tries, _tunables._maxTries - 1);
    _revivedTimes = std::min(*revived, _tunables._maxReviveTimes);
    SetDummyPartsActive(_tries);
    return true;
}
