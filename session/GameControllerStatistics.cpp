// The player's statistics: read at launch, counted when a round ends, kept with the save that
// books the round (the write itself is in SaveProgress, in the same transaction).
#include <algorithm>
#include <cctype>
#include <cmath>

#include "framework/profile/TimeController.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "puzzles/Level.h"
#include "session/GameController.h"

namespace {

session::PlayerStatistics::Mode StatisticsMode(GameController::GameTypes type) {
    using Mode = session::PlayerStatistics::Mode;
    switch (type) {
        case GameController::GameTypes::Game_Category:
            return Mode::Category;
        case GameController::GameTypes::Game_Bilingual:
            return Mode::Bilingual;
        case GameController::GameTypes::Game_Custom:
            return Mode::Custom;
        case GameController::GameTypes::Game_Normal:
            break;
    }
    return Mode::Normal;
}

std::string UpperAscii(std::string code) {
    for (char& c : code)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return code;
}

}  // namespace

int64_t GameController::StatisticsToday() {
    // The session's clock (local time since year 1), never the system's directly: tests move it.
    return static_cast<int64_t>(std::floor(ZYR::TimeController::NowSec() / 86400.0));
}

void GameController::LoadStatistics() {
    platform::PreferenceStore& store = services().Preferences();
    const std::string text = store.GetString(kStatisticsKey, "");
    _statistics = {};
    if (!text.empty()) {
        std::string error;
        if (auto stats = session::PlayerStatistics::FromJson(text, &error)) {
            _statistics = std::move(*stats);
        } else {
            // Kept aside as the solved list is, so the next save does not overwrite what was there.
            platform::Log::Error(std::string("The stored statistics under '") + kStatisticsKey +
                                 "' cannot be read (" + error +
                                 "); starting them empty and keeping the old text under '" +
                                 kStatisticsKey + ".broken'.");
            store.SetString(std::string(kStatisticsKey) + ".broken", text);
        }
    }
    _statistics.DropOldDays(StatisticsToday());
    _statistics.MarkSaved();  // days dropped are dropped on disk at the next round's save
}

void GameController::RecordRoundStatistics(bool won) {
    session::PlayerStatistics::Round round;
    round.mode = StatisticsMode(GameType);
    round.won = won;
    round.hints = _roundHints;
    round.wrongLetters = _roundWrongLetters;
    round.lettersGuessed = std::max(0, _roundLettersTapped - _roundHints);
    round.day = StatisticsToday();
    if (_currentLevel) {
        // A player's own puzzle has no category of the pack.
        if (GameType != GameTypes::Game_Custom) round.category = _currentLevel->Puzzle().Category;
        round.language = UpperAscii(_currentLevel->Language());
    }
    if (round.language.empty()) round.language = CurrentLanguageCode;
    _statistics.Record(round);
}
