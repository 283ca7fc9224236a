#pragma once
// The player's statistics: rounds played and won per mode, the win streak, perfect rounds, hints,
// letters guessed, solved puzzles per category and language, and the last 30 days day by day.
//
// A round counts once it ends, won or lost; a round left half-way counts nothing. A lost round
// that a revive takes back is not lost: TakeBackLoss undoes the last loss (once), and the round
// counts again when it ends. Days are whole local days (day numbers the caller gives, so tests
// move time); days older than the last 30 are dropped. Plain data, no store of its own: the
// session writes it as one JSON text in the same transaction as its save.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace session {

class PlayerStatistics {
public:
    enum class Mode { Normal = 0, Category = 1, Bilingual = 2, Custom = 3 };
    static constexpr int kModes = 4;
    static constexpr int kDays = 30;

    struct Tally {
        int played = 0;
        int won = 0;
    };
    struct Day {
        int64_t day = 0;  // the day's number (whole local days since year 1)
        Tally rounds;
    };
    // One ended round.
    struct Round {
        Mode mode = Mode::Normal;
        bool won = false;
        int wrongLetters = 0;
        int lettersGuessed = 0;  // letters the player tapped (hints not counted)
        int hints = 0;
        std::string category;  // empty: not counted per category
        std::string language;  // the puzzle's language code; empty: not counted per language
        int64_t day = 0;
    };

    // Counts an ended round, and drops the days older than the last 30 before its day.
    void Record(const Round& round);
    // A revive: the last recorded round, when it was a loss, is taken back whole (its streak
    // too). False when there is nothing to take back.
    bool TakeBackLoss();
    // Forgets the days older than the last 30 up to `today`.
    void DropOldDays(int64_t today);

    const Tally& ByMode(Mode mode) const { return _modes[static_cast<size_t>(mode)]; }
    int Played() const;
    int Won() const;
    // Whole percent, rounded; 0 before the first round.
    int WinRatePercent() const;
    int CurrentStreak() const { return _currentStreak; }
    int BestStreak() const { return _bestStreak; }
    // Won rounds without a wrong letter.
    int PerfectRounds() const { return _perfect; }
    int HintsUsed() const { return _hints; }
    int LettersGuessed() const { return _letters; }
    // Letters guessed per ended round, in tenths (rounded); 0 before the first round.
    int LettersPerRoundTenths() const;
    const std::map<std::string, int>& SolvedByCategory() const { return _byCategory; }
    const std::map<std::string, int>& SolvedByLanguage() const { return _byLanguage; }
    // The 30 days up to `today`, oldest first, days without a round included (as zeros).
    std::vector<Day> LastDays(int64_t today) const;
    bool Empty() const { return Played() == 0; }
    // How many days with a round are kept (never more than the last 30).
    size_t DaysKept() const { return _days.size(); }

    // The stored form: compact JSON.
    std::string ToJson() const;
    // The statistics of a stored text; nothing, with the reason in `error`, when it cannot be
    // read (not JSON, too deep or large, or a field of the wrong kind). Negative counts read as 0.
    static std::optional<PlayerStatistics> FromJson(const std::string& text, std::string* error);

    // Whether something changed since the last MarkSaved: the session writes it only then.
    bool Changed() const { return _changed; }
    void MarkSaved() { _changed = false; }

private:
    struct Undo {
        Round round;
        int streakBefore = 0;
    };
    void Apply(const Round& round, int sign);

    std::array<Tally, kModes> _modes{};
    int _currentStreak = 0;
    int _bestStreak = 0;
    int _perfect = 0;
    int _hints = 0;
    int _letters = 0;
    std::map<std::string, int> _byCategory;
    std::map<std::string, int> _byLanguage;
    std::map<int64_t, Tally> _days;
    std::optional<Undo> _lastLoss;  // for this run only: a revive comes before any restart
    bool _changed = false;
};

}  // namespace session
