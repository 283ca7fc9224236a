/*
 * Keeps the running counts of ended rounds, derives totals and rates from them, and turns them
 * into JSON and back. Record and TakeBackLoss both go through Apply, with sign 1 or -1, so a loss
 * is undone by the same steps that counted it; the streaks are handled outside Apply. Totals are
 * not stored: Played and Won add up the modes when asked. ToJson and FromJson have to agree on the
 * field names, because a field not found under its name reads as zero or empty.
 */
#include "session/PlayerStatistics.h"

#include <algorithm>
#include <climits>

#include <nlohmann/json.hpp>

#include "platform/core/JsonLimits.h"
#include "platform/core/Saturate.h"

namespace session {
namespace {

using Json = nlohmann::ordered_json;

// Indexed by the value of Mode, so the order must follow the enum. These are also the stored keys:
// renaming one makes older texts read as zero for that mode. ToJson writes them without escaping.
constexpr const char* kModeNames[PlayerStatistics::kModes] = {"Normal", "Category", "Bilingual",
                                                              "Custom"};

// Adds `sign` (1 or -1) to a counter that never wraps and never goes below zero.
void Count(int& counter, int amount, int sign) {
    counter = std::max(0, platform::SaturatingAdd(counter, sign * amount));
}

void CountKey(std::map<std::string, int>& counts, const std::string& key, int sign) {
    if (key.empty()) return;
    int& n = counts[key];
    Count(n, 1, sign);
    // A key at zero is removed, so the maps hold positive counts only, the same rule Counts keeps
    // when reading.
    if (n == 0) counts.erase(key);
}

// A stored count: a whole number, clamped to 0..INT_MAX; anything else is a broken text.
struct Reader {
    // The first problem found. Reading goes on with zeros after it, and FromJson checks it once at
    // the end and refuses the whole text.
    std::string problem;

    int Number(const Json& object, const char* key) {
        const auto it = object.find(key);
        if (it == object.end()) return 0;  // a field added later reads as none yet
        if (!it->is_number_integer()) {
            if (problem.empty()) problem = std::string("'") + key + "' is not a whole number";
            return 0;
        }
        // Unsigned values are capped before any signed conversion, which could turn a huge one
        // negative. So 3000000000 reads as 2147483647, and -5 takes the signed path below and
        // reads as 0.
        if (it->is_number_unsigned())
            return static_cast<int>(std::min<uint64_t>(it->get<uint64_t>(), INT_MAX));
        return static_cast<int>(std::clamp<int64_t>(it->get<int64_t>(), 0, INT_MAX));
    }

    // Null means absent or of the wrong kind; only the wrong kind is noted as a problem.
    const Json* Object(const Json& parent, const char* key) {
        const auto it = parent.find(key);
        if (it == parent.end()) return nullptr;
        if (!it->is_object()) {
            if (problem.empty()) problem = std::string("'") + key + "' is not an object";
            return nullptr;
        }
        return &*it;
    }

    void Counts(const Json& parent, const char* key, std::map<std::string, int>& into) {
        const Json* object = Object(parent, key);
        if (!object) return;
        for (const auto& [name, value] : object->items()) {
            if (!value.is_number_integer()) {
                if (problem.empty())
                    problem = std::string("a count under '") + key + "' is not a whole number";
                return;
            }
            const int64_t n =
                value.is_number_unsigned()
                    ? static_cast<int64_t>(std::min<uint64_t>(value.get<uint64_t>(), INT_MAX))
                    : std::clamp<int64_t>(value.get<int64_t>(), 0, INT_MAX);
            if (!name.empty() && n > 0) into[name] = static_cast<int>(n);
        }
    }
};

}  // namespace

// Changes every counter a round touches except the streaks, which depend on the order of rounds
// and can't be undone by subtracting.
void PlayerStatistics::Apply(const Round& round, int sign) {
    Tally& mode = _modes[static_cast<size_t>(round.mode)];
    Count(mode.played, 1, sign);
    Tally& day = _days[round.day];
    Count(day.played, 1, sign);
    if (round.won) {
        Count(mode.won, 1, sign);
        Count(day.won, 1, sign);
        if (round.wrongLetters == 0) Count(_perfect, 1, sign);
        CountKey(_byCategory, round.category, sign);
        CountKey(_byLanguage, round.language, sign);
    }
    // The lookup above creates the day if it was missing. Taking back the only round of a day
    // brings it to zero, and the entry goes again.
    if (day.played == 0) _days.erase(round.day);
    Count(_hints, std::max(0, round.hints), sign);
    Count(_letters, std::max(0, round.lettersGuessed), sign);
    _changed = true;
}

void PlayerStatistics::Record(const Round& round) {
    DropOldDays(round.day);
    Apply(round, 1);
    if (round.won) {
        _currentStreak = platform::SaturatingAdd(_currentStreak, 1);
        _bestStreak = std::max(_bestStreak, _currentStreak);
        // A win ends the chance to take back an earlier loss: only the latest round can be undone.
        _lastLoss.reset();
    } else {
        // The streak is saved before it is cleared. With a streak of 4, a loss stores 4 and sets
        // 0; TakeBackLoss restores 4, and a win after that makes 5.
        _lastLoss = Undo{round, _currentStreak};
        _currentStreak = 0;
    }
}

bool PlayerStatistics::TakeBackLoss() {
    if (!_lastLoss) return false;
    // Hints and letters are subtracted too, so they aren't counted twice when the revived round
    // ends and is recorded again.
    Apply(_lastLoss->round, -1);
    _currentStreak = _lastLoss->streakBefore;
    _lastLoss.reset();
    return true;
}

void PlayerStatistics::DropOldDays(int64_t today) {
    // The first day to keep, or the next stored one after it. For today = 100 the bound is 71, so
    // days 71 to 100 stay, 30 in all.
    const auto keep = _days.lower_bound(today - (kDays - 1));
    // Nothing is older, so `_changed` stays as it was and no save is asked for.
    if (keep == _days.begin()) return;
    _days.erase(_days.begin(), keep);
    _changed = true;
}

int PlayerStatistics::Played() const {
    int n = 0;
    for (const Tally& t : _modes)
        n = platform::SaturatingAdd(n, t.played);
    return n;
}

int PlayerStatistics::Won() const {
    int n = 0;
    for (const Tally& t : _modes)
        n = platform::SaturatingAdd(n, t.won);
    return n;
}

int PlayerStatistics::WinRatePercent() const {
    const int64_t played = Played();
    if (played == 0) return 0;
    // Adding half the divisor rounds to the nearest percent without floating point: 2 won of 3
    // gives (400 + 3) / 6 = 67. The product is 64-bit because 200 times a large count overflows an
    // int.
    return static_cast<int>((int64_t{Won()} * 200 + played) / (played * 2));
}

int PlayerStatistics::LettersPerRoundTenths() const {
    const int64_t played = Played();
    if (played == 0) return 0;
    // Rounded the same way, in tenths: 8 letters in 3 rounds give (160 + 3) / 6 = 27, meaning 2.7.
    return static_cast<int>((int64_t{_letters} * 20 + played) / (played * 2));
}

std::vector<PlayerStatistics::Day> PlayerStatistics::LastDays(int64_t today) const {
    std::vector<Day> days;
    days.reserve(kDays);
    for (int64_t d = today - (kDays - 1); d <= today; ++d) {
        // Looked up with find, since indexing would add empty days to the map.
        const auto it = _days.find(d);
        days.push_back({d, it == _days.end() ? Tally{} : it->second});
    }
    return days;
}

// Written by hand: it goes out with every round's save, and building a JSON tree first costs
// several times the write itself. The reader below is the ordinary parser.
std::string PlayerStatistics::ToJson() const {
    std::string out;
    // An estimate to save reallocations; a longer text still fits, as the string grows.
    out.reserve(160 + 40 * (_byCategory.size() + _byLanguage.size() + _days.size()));
    auto field = [&out](const char* name, int64_t value) {
        out += '"';
        out += name;
        out += "\":";
        out += std::to_string(value);
    };
    auto counts = [&out](const std::map<std::string, int>& map) {
        out += '{';
        bool first = true;
        for (const auto& [name, n] : map) {
            if (!first) out += ',';
            first = false;
            out += Json(name).dump();  // the name, quoted and escaped
            out += ':';
            out += std::to_string(n);
        }
        out += '}';
    };
    out += "{\"Modes\":{";
    for (int i = 0; i < kModes; ++i) {
        if (i > 0) out += ',';
        out += '"';
        out += kModeNames[i];
        out += "\":{";
        field("Played", _modes[static_cast<size_t>(i)].played);
        out += ',';
        field("Won", _modes[static_cast<size_t>(i)].won);
        out += '}';
    }
    out += "},";
    field("CurrentStreak", _currentStreak);
    out += ',';
    field("BestStreak", _bestStreak);
    out += ',';
    field("Perfect", _perfect);
    out += ',';
    field("Hints", _hints);
    out += ',';
    field("Letters", _letters);
    out += ",\"Categories\":";
    counts(_byCategory);
    out += ",\"Languages\":";
    counts(_byLanguage);
    out += ",\"Days\":[";
    bool first = true;
    for (const auto& [day, tally] : _days) {
        if (!first) out += ',';
        first = false;
        out += '{';
        field("Day", day);
        out += ',';
        field("Played", tally.played);
        out += ',';
        field("Won", tally.won);
        out += '}';
    }
    out += "]}";
    return out;
}

std::optional<PlayerStatistics> PlayerStatistics::FromJson(const std::string& text,
                                                           std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<PlayerStatistics> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Checked before parsing, so a text over the limits never reaches the parser.
    if (const std::string problem = platform::json::CheckLimits(text); !problem.empty())
        return fail(problem);
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) return fail("not JSON");
    if (!doc.is_object()) return fail("not a JSON object");

    PlayerStatistics stats;
    Reader read;
    if (const Json* modes = read.Object(doc, "Modes")) {
        for (int i = 0; i < kModes; ++i) {
            if (const Json* mode = read.Object(*modes, kModeNames[i])) {
                Tally& t = stats._modes[static_cast<size_t>(i)];
                t.played = read.Number(*mode, "Played");
                // Wins can't exceed rounds played, which keeps the win rate at 100 or below: 3
                // played and 5 won reads as 3 won.
                t.won = std::min(read.Number(*mode, "Won"), t.played);
            }
        }
    }
    stats._currentStreak = read.Number(doc, "CurrentStreak");
    // Restores the rule Record keeps, that the best streak is at least the current one.
    stats._bestStreak = std::max(read.Number(doc, "BestStreak"), stats._currentStreak);
    stats._perfect = read.Number(doc, "Perfect");
    stats._hints = read.Number(doc, "Hints");
    stats._letters = read.Number(doc, "Letters");
    read.Counts(doc, "Categories", stats._byCategory);
    read.Counts(doc, "Languages", stats._byLanguage);
    if (const auto days = doc.find("Days"); days != doc.end()) {
        if (!days->is_array()) return fail("'Days' is not a list");
        for (const auto& entry : *days) {
            if (!entry.is_object()) return fail("a day is not an object");
            const auto day = entry.find("Day");
            // Refused at once, unlike a missing count: the number is the map key, and zero would
            // be a wrong day rather than none.
            if (day == entry.end() || !day->is_number_integer()) return fail("a day has no number");
            Tally t;
            t.played = read.Number(entry, "Played");
            t.won = std::min(read.Number(entry, "Won"), t.played);
            // Days without a round are not kept, as in Apply. If a day appears twice, the later
            // entry replaces the earlier.
            if (t.played > 0) stats._days[day->get<int64_t>()] = t;
        }
    }
    if (!read.problem.empty()) return fail(read.problem);
    // The result starts unchanged and with no loss to take back, as neither is part of the text.
    return stats;
}

}  // namespace session
