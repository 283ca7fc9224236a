/*
 * Applies a document of remote settings to the game's current values, and writes the matching
 * document of defaults. Both directions walk one table, kKeys, whose entries point at the member
 * each key fills. The type of that member picks the check: Whole for numbers, Flag for booleans,
 * Text for strings. A check returns the value, or nothing after logging a warning through Refuse,
 * so a bad entry costs only its own field and the rest are still applied.
 */
#include "session/RemoteValues.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>
#include <variant>

#include "platform/core/Log.h"

namespace session {

namespace {

constexpr int64_t kMaxAmount = 1'000'000'000;   // coins and score: far above any sane setting
constexpr int64_t kMaxSeconds = 366LL * 86400;  // a timer longer than a year is a mistake

// Where a value lands, by its type.
using Target = std::variant<int RemoteValues::*, bool RemoteValues::*, std::string RemoteValues::*,
                            int Tunables::*, double Tunables::*, bool Tunables::*>;

// Both bounds are inclusive. A number entry has to give them: left at their defaults, they would
// accept only 0.
struct Key {
    const char* name;
    Target target;
    int64_t min = 0;  // for numbers; ignored for the others
    int64_t max = 0;
    // For texts: the accepted names, or none for any short text.
    std::initializer_list<const char*> names = {};
};

// Every remote key in the order it is read, with its type (the target's), its range and its
// field. The defaults are the fields' values at that moment.
const Key kKeys[] = {
    {"scoreWin", &Tunables::_scoreWin, 0, kMaxAmount},
    {"scorePerfectBonus", &Tunables::_scorePerfectBonus, 0, kMaxAmount},
    {"priceHint", &Tunables::_priceHint, 0, kMaxAmount},
    {"chestRewardAmount", &Tunables::_chestRewardAmount, 0, kMaxAmount},
    {"gameRewardAmount", &Tunables::_gameRewardAmount, 0, kMaxAmount},
    {"freeCoinsAmount", &Tunables::_freeCoinsAmount, 0, kMaxAmount},
    {"adCoinsAmount", &Tunables::_adCoinsAmount, 0, kMaxAmount},
    // Whole seconds (64-bit), kept in the double fields; a timer of zero would fire at once.
    {"timerDailyGift", &Tunables::_timerDailyGift, 1, kMaxSeconds},
    {"timerDailyGiftComeBack", &Tunables::_timerDailyGiftComeBack, 1, kMaxSeconds},
    {"sudokuActive", &RemoteValues::sudokuActive},
    {"heartColor", &RemoteValues::heartColor},
    {"startingFreeChests", &Tunables::_startingFreeChests, 0, 1000},
    {"mainUI_ID", &Tunables::_mainUI_ID, 0, 1},
    {"gamesToRateApp", &Tunables::_gamesToRateApp, 0, kMaxAmount},
    {"ComebackCoinsNotification", &Tunables::_bComebackCoinsNotification},
    {"ShowMask", &RemoteValues::showMask},
    {"filterType", &RemoteValues::filterType, 0, 3},
    {"currentBackground", &RemoteValues::currentBackground, 0, 0, {"sky", "mountains"}},
    {"_UITheme", &RemoteValues::uiTheme, 0, 2},
};

// Counted in bytes, so a text with non-ASCII letters reaches the limit with fewer characters.
constexpr size_t kMaxText = 64;

void Refuse(const Key& key, const std::string& why) {
    platform::Log::Warning(std::string("remote settings: ") + key.name + " " + why +
                           "; keeping the current value");
}

// The whole number of `value` within the key's range, or nothing (logged).
std::optional<int64_t> Whole(const Key& key, const nlohmann::json& value) {
    if (!value.is_number_integer()) {
        Refuse(key, "is not a whole number");
        return std::nullopt;
    }
    // Only a signed value can be negative. Others are read as unsigned and capped at the largest
    // int64_t, so 18446744073709551615 stays a huge positive number and fails the range check
    // instead of wrapping to -1.
    const bool negative = value.is_number_unsigned() ? false : value.get<int64_t>() < 0;
    const int64_t n = negative ? value.get<int64_t>()
                               : static_cast<int64_t>(std::min<uint64_t>(
                                     value.get<uint64_t>(), std::numeric_limits<int64_t>::max()));
    if (n < key.min || n > key.max) {
        Refuse(key, "is " + value.dump() + ", outside " + std::to_string(key.min) + " to " +
                        std::to_string(key.max));
        return std::nullopt;
    }
    return n;
}

// Strict about the type: 1 and "true" are refused, not converted.
std::optional<bool> Flag(const Key& key, const nlohmann::json& value) {
    if (!value.is_boolean()) {
        Refuse(key, "is not true or false");
        return std::nullopt;
    }
    return value.get<bool>();
}

std::optional<std::string> Text(const Key& key, const nlohmann::json& value) {
    // The type test has to come first, because get_ref throws on a value that isn't a string.
    if (!value.is_string() || value.get_ref<const std::string&>().size() > kMaxText) {
        Refuse(key, "is not a short text");
        return std::nullopt;
    }
    const std::string& text = value.get_ref<const std::string&>();
    // Without a list of names, as for heartColor, any text within the limit is accepted, even an
    // empty one.
    if (key.names.size() == 0) return text;
    // The match is exact, including case: "sky" is accepted for currentBackground, "Sky" is
    // refused.
    for (const char* name : key.names)
        if (text == name) return text;
    Refuse(key, "names nothing the game knows");
    return std::nullopt;
}

}  // namespace

// Works on its own copy of `current` and returns it. A document that isn't an object changes
// nothing, and a missing key keeps its value without a warning.
RemoteValues ReadRemoteValues(const nlohmann::json& document, RemoteValues current) {
    if (!document.is_object()) return current;
    for (const Key& key : kKeys) {
        const auto found = document.find(key.name);
        if (found == document.end()) continue;
        const nlohmann::json& value = *found;
        // The lambda is compiled once for each member type in Target. The branches must be `if
        // constexpr`, since a pointer into Tunables can't be applied to RemoteValues, or the other
        // way round. A new type in Target needs its own branch; otherwise it falls into the last
        // one, for texts.
        std::visit(
            [&](auto member) {
                using Member = decltype(member);
                if constexpr (std::is_same_v<Member, int RemoteValues::*>) {
                    // The cast loses nothing as long as the key's range fits an int; the largest
                    // bound used for an int field is 1000000000.
                    if (auto n = Whole(key, value)) current.*member = static_cast<int>(*n);
                } else if constexpr (std::is_same_v<Member, int Tunables::*>) {
                    if (auto n = Whole(key, value)) current.tunables.*member = static_cast<int>(*n);
                } else if constexpr (std::is_same_v<Member, double Tunables::*>) {
                    if (auto n = Whole(key, value))
                        current.tunables.*member = static_cast<double>(*n);
                } else if constexpr (std::is_same_v<Member, bool RemoteValues::*>) {
                    if (auto b = Flag(key, value)) current.*member = *b;
                } else if constexpr (std::is_same_v<Member, bool Tunables::*>) {
                    if (auto b = Flag(key, value)) current.tunables.*member = *b;
                } else {
                    if (auto t = Text(key, value)) current.*member = *t;
                }
            },
            key.target);
    }
    return current;
}

// Built from the same table, so a key added there appears here too. The ordered JSON type keeps
// the table's order, where the plain one would sort the keys.
std::string DefaultRemoteDocument() {
    const RemoteValues defaults;
    nlohmann::ordered_json ordered = nlohmann::ordered_json::object();
    for (const Key& key : kKeys) {
        std::visit(
            [&](auto member) {
                using Member = decltype(member);
                // Timers are written as whole numbers because Whole refuses anything else: a
                // double of 60 would be printed as 60.0 and rejected when read back.
                if constexpr (std::is_same_v<Member, double Tunables::*>)
                    ordered[key.name] = static_cast<int64_t>(defaults.tunables.*member);
                else if constexpr (std::is_member_object_pointer_v<Member> &&
                                   (std::is_same_v<Member, int Tunables::*> ||
                                    std::is_same_v<Member, bool Tunables::*>))
                    ordered[key.name] = defaults.tunables.*member;
                else
                    ordered[key.name] = defaults.*member;
            },
            key.target);
    }
    return ordered.dump(2) + "\n";
}

}  // namespace session
