/*
 * Holds one player's profile in memory: ordered dictionaries for items, scores, timers,
 * notification ids and equipped items, a list of map records and an experience total. Lookups
 * answer a sentinel (-1, kNoTimer or an empty string) for an absent name. The Add and map methods
 * tell optional listeners, while the plain setters do not. MapStarted must come before
 * MapComplete, which measures the run from the date stored there. Save turns the state into JSON
 * text, and LoadSave replaces it from a parsed record, dropping bad entries with a warning instead
 * of failing.
 */
#include "framework/profile/User.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "framework/profile/ProfileJson.h"
#include "framework/profile/UserController.h"
#include "framework/screens/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/core/Saturate.h"

namespace ZYR {
namespace {

using Json = nlohmann::ordered_json;

// The two exponents are inverses, one used from experience to level and the other from level to
// experience; changing one without the other would make GetLevelPercent compare against the wrong
// thresholds.
constexpr float kLevelExponent = 0.7407407f;  // 1 / 1.35, as the curve always used it
constexpr float kXPExponent = 1.35f;
constexpr float kXPPerLevel = 1500.0f;

using platform::SaturatingAdd;

// Adds to a present entry or creates it with value itself, so an absent name starts from 0 and not
// from the -1 the getters report. Adding 3 to a stored 5 returns 8 and tells the listener 3 and 8.
int AddTo(OrderedMap<int>& map, int value, std::string_view type,
          const std::function<void(const std::string&, int, int)>& listener) {
    int amount = value;
    if (int* present = map.Find(type)) {
        *present = SaturatingAdd(*present, value);
        amount = *present;
    } else {
        map.Set(type, value);
    }
    // Called last, with a copy of the total, so the listener finds the map up to date and may
    // change it freely.
    if (listener) listener(std::string(type), value, amount);
    return amount;
}

// The curve's level minus one; negative experience counts as none.
float LevelBase(int totalxp) {
    // For 3000 experience x is 2, the power is about 1.67 and the result 1, which GetLevelFromXP
    // reports as level 2.
    const float x = std::max(0.0f, static_cast<float>(totalxp) / kXPPerLevel);
    return std::floor(std::pow(x, kLevelExponent));
}

std::string Seconds(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    return buffer;
}

// The overloads let LoadPairs pick the check by its value type. Returning false, where ProfileJson
// would read a wrong type as 0 or empty, is what allows the pair to be dropped.
bool ValueOf(const Json& v, int& out) {
    if (!v.is_number()) return false;
    out = ProfileJson::ToInt(v);
    return true;
}
bool ValueOf(const Json& v, double& out) {
    if (!v.is_number()) return false;
    out = v.get<double>();
    return true;
}
bool ValueOf(const Json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

// Fills a dictionary from its two parallel arrays. A key without a value (a shorter values
// array, or a value of the wrong type) is dropped rather than given a value nobody saved; a
// name that appears twice keeps its first place and its last value.
template <typename V>
void LoadPairs(OrderedMap<V>& map, const Json& record, const std::string& field,
               const std::string& profile) {
    // Cleared before the checks, so a record without these arrays empties the dictionary instead
    // of leaving the previous profile's entries in it.
    map.Clear();
    const Json* keys = ProfileJson::Field(record, field + "Keys");
    const Json* values = ProfileJson::Field(record, field + "Values");
    if (!keys || !keys->is_array()) return;
    const size_t valueCount = values && values->is_array() ? values->size() : 0;
    size_t unpaired = 0, mistyped = 0, repeated = 0, clamped = 0;
    for (size_t i = 0; i < keys->size(); ++i) {
        if (i >= valueCount) {
            ++unpaired;
            continue;
        }
        const Json& key = (*keys)[i];
        V value{};
        if (!key.is_string() || !ValueOf((*values)[i], value)) {
            ++mistyped;
            continue;
        }
        if constexpr (std::is_same_v<V, int>) {
            if (ProfileJson::OutOfIntRange((*values)[i])) ++clamped;
        }
        // Has to be asked before Set, after which the name is always present.
        if (map.Contains(key.get_ref<const std::string&>())) ++repeated;
        map.Set(key.get_ref<const std::string&>(), std::move(value));
    }
    const std::string where = "ZYR. Profile \"" + profile + "\": ";
    if (unpaired > 0) {
        platform::Log::Warning(where + field + "Values holds " + std::to_string(valueCount) +
                               " values for " + std::to_string(keys->size()) + " keys; kept the " +
                               std::to_string(keys->size() - unpaired) + " complete pairs.");
    }
    if (mistyped > 0) {
        platform::Log::Warning(where + "dropped " + std::to_string(mistyped) + " " + field +
                               " entries of the wrong type.");
    }
    if (clamped > 0) {
        platform::Log::Warning(where + std::to_string(clamped) + " " + field +
                               " values beyond what an int holds were read as the largest (or "
                               "smallest) amount.");
    }
    if (repeated > 0) {
        platform::Log::Warning(where + std::to_string(repeated) + " repeated " + field +
                               " names; the last value of each was kept.");
    }
}

// Both arrays are filled in one pass over the map, so index i of one belongs to index i of the
// other. Empty maps still write two empty arrays.
template <typename V>
void SavePairs(Json& record, const OrderedMap<V>& map, const std::string& field) {
    Json keys = Json::array();
    Json values = Json::array();
    for (const auto& [key, value] : map) {
        keys.push_back(key);
        values.push_back(value);
    }
    record[field + "Keys"] = std::move(keys);
    record[field + "Values"] = std::move(values);
}

}  // namespace

User::User(std::string name, int xp) : _name(std::move(name)), _xp(xp) {}

// Tells an item never stored (-1) from one whose amount has dropped to 0.
int User::GetItemAmount(std::string_view type) const {
    const int* amount = inventory.Find(type);
    return amount ? *amount : -1;
}

void User::SetItemAmount(int value, std::string_view type) {
    inventory.Set(type, value);
}

int User::AddItemAmount(int value, std::string_view type) {
    return AddTo(inventory, value, type, OnItemAdded);
}

void User::RemoveItem(std::string_view id) {
    inventory.Remove(id);
}

int User::GetScoreAmount(std::string_view type) const {
    const int* amount = scores.Find(type);
    return amount ? *amount : -1;
}

void User::SetScoreAmount(int value, std::string_view type) {
    scores.Set(type, value);
}

int User::AddScoreAmount(int value, std::string_view type) {
    return AddTo(scores, value, type, OnScoreAdded);
}

// Keyed by location, so a location holds one item and equipping another replaces it. The same item
// may sit in several locations.
void User::SetEquippedItem(std::string_view itemId, std::string_view location) {
    inventory_equiped.Set(location, std::string(itemId));
}

std::string User::GetEquippedItem(std::string_view location) const {
    const std::string* item = inventory_equiped.Find(location);
    return item ? *item : std::string();
}

bool User::IsItemEquipped(std::string_view itemId) const {
    return std::any_of(inventory_equiped.begin(), inventory_equiped.end(),
                       [&](const auto& entry) { return entry.second == itemId; });
}

// Neither Save nor LoadSave touches the durations; only the start dates are in the record, so a
// duration has to be set again for a profile loaded into a new object.
void User::SetTimerTotalTime(std::string_view name, double seconds) {
    TimerTotalTime.Set(name, seconds);
}

double User::GetTimerTotalTime(std::string_view name) const {
    const double* total = TimerTotalTime.Find(name);
    return total ? *total : kNoTimer;
}

double User::Now() const {
    return _now ? _now() : LocalClock::NowSec();
}

void User::SetTimerStartDate(std::string_view name) {
    SetTimerStartDate(Now(), name);
}

// Of the methods here, only this one calls UserController::Save itself; after other changes the
// saving is left to the caller.
void User::SetTimerStartDate(double value, std::string_view name) {
    timers.Set(name, value);
    UserController::Save();
}

double User::GetTimerStartDate(std::string_view name) const {
    const double* start = timers.Find(name);
    return start ? *start : kNoTimer;
}

double User::GetTimerTimeEllapsed(std::string_view name) const {
    const double* start = timers.Find(name);
    return start ? Now() - *start : kNoTimer;
}

// Not clamped at zero: a 60 s timer started 45 s ago gives 15, and one started 70 s ago gives -10.
// Callers such as TimerDisplayComponent take a negative value as run out.
double User::GetTimerTimeRemaining(std::string_view name) const {
    const double* total = TimerTotalTime.Find(name);
    if (!total) {
        platform::Log::Warning("ZYR. NO TIMER FOUND WITH NAME " + std::string(name));
        return kNoTimer;
    }
    return GetTimerTimeRemaining(name, *total);
}

// Uses the caller's duration and ignores TimerTotalTime. A timer without a start date answers
// kNoTimer, without a log line.
double User::GetTimerTimeRemaining(std::string_view name, double totalTime) const {
    const double* start = timers.Find(name);
    if (!start) return kNoTimer;
    return totalTime - (Now() - *start);
}

bool User::TimerExists(std::string_view name) const {
    return timers.Contains(name);
}

// Removes the start date only; the duration stays, so SetTimerStartDate can run the timer again.
void User::DeleteTimer(std::string_view name) {
    timers.Remove(name);
}

void User::SetNotificationID(std::string_view name, std::string_view id) {
    notifications.Set(name, std::string(id));
}

std::string User::GetNotificationID(std::string_view name) const {
    const std::string* id = notifications.Find(name);
    return id ? *id : std::string();
}

// Searches by value; if two names share an id, the one added first wins.
std::string User::GetNotificationFromID(std::string_view id) const {
    for (const auto& [name, value] : notifications) {
        if (value == id) return name;
    }
    return std::string();
}

bool User::IsNotificationSet(std::string_view name) const {
    return notifications.Contains(name);
}

void User::RemoveNotification(std::string_view name) {
    if (!name.empty()) notifications.Remove(name);
}

void User::AddXP(int amount) {
    _xp = SaturatingAdd(_xp, amount);
    if (OnXPEarned) OnXPEarned(amount, _xp);
}

int User::GetLevelFromXP(int totalxp) {
    return static_cast<int>(LevelBase(totalxp)) + 1;
}

// Here n is the level minus one: 0 gives 0, 1 gives 1500 (where level 2 begins) and 2 gives 3824
// (level 3).
int User::GetXPForLevel(int n) {
    if (n < 0) return 0;
    const float xp = std::ceil(std::pow(static_cast<float>(n), kXPExponent) * kXPPerLevel);
    // Far beyond any level a player reaches; clamped so the cast stays defined.
    if (!(xp < static_cast<float>(std::numeric_limits<int>::max())))
        return std::numeric_limits<int>::max();
    return static_cast<int>(xp);
}

// Progress between the thresholds around currentXP: 3000 lies between 1500 and 3824, so the result
// is 1500 / 2324, about 0.65.
float User::GetLevelPercent(int currentXP) {
    const int base = static_cast<int>(LevelBase(currentXP));
    const auto low = static_cast<float>(GetXPForLevel(base));
    const auto high = static_cast<float>(GetXPForLevel(base + 1));
    // Avoids dividing by zero should both thresholds meet at the int maximum; the level then reads
    // as full.
    if (!(high > low)) return 1.0f;
    return std::clamp((static_cast<float>(currentXP) - low) / (high - low), 0.0f, 1.0f);
}

void User::MapStarted(int id) {
    // The listener runs before the record is made or updated, so it still sees the map as it was
    // before this start. Looking the map up afterwards also keeps the pointer valid if the
    // listener changes mapsPlayed.
    if (OnMapStarted) OnMapStarted(id);
    MapInfo* map = GetMapFromID(id);
    if (!map) map = &mapsPlayed.emplace_back(id);
    const double now = Now();
    if (map->FirstDatePlayed == 0) map->FirstDatePlayed = now;
    map->LastDatePlayed = now;
    map->TimesStarted = SaturatingAdd(map->TimesStarted, 1);
}

// The listener hears of defeats too, but only a victory changes the record. The run time counts
// from LastDatePlayed, which MapStarted sets on every start.
void User::MapComplete(int id, bool bVictory, int Difficulty) {
    if (OnMapComplete) OnMapComplete(id, bVictory);
    if (!bVictory) return;
    MapInfo* map = GetMapFromID(id);
    if (!map) {
        platform::Log::Warning("ZYR. Map Completed NOT FOUND!");
        return;
    }
    // Rounded to milliseconds before the truncation below, so 59.9996 s counts as 60 and not 59.
    const double seconds =
        static_cast<double>(std::llround((Now() - map->LastDatePlayed) * 1000)) / 1000.0;
    // A clock set back gives a negative time, which is no record.
    if (seconds >= 0 && (seconds < map->BestTime || map->BestTime == 0)) {
        map->BestTime = static_cast<int>(
            std::min(std::trunc(seconds), static_cast<double>(std::numeric_limits<int>::max())));
    }
    map->TimesCompleted = SaturatingAdd(map->TimesCompleted, 1);
    // A new record holds -1, so even a win at difficulty 0 raises it.
    if (map->TopDifficulty < Difficulty) map->TopDifficulty = Difficulty;
}

// The pointer leads into mapsPlayed; don't keep it across MapStarted or LoadSave, which can add or
// remove elements.
MapInfo* User::GetMapFromID(int id) {
    auto it = std::find_if(mapsPlayed.begin(), mapsPlayed.end(),
                           [id](const MapInfo& m) { return m.MapID == id; });
    return it == mapsPlayed.end() ? nullptr : &*it;
}

const MapInfo* User::GetMapFromID(int id) const {
    return const_cast<User*>(this)->GetMapFromID(id);
}

// A map with a record is open whatever the state of the one before it, and so are ids of 0 and
// below. Otherwise map 5 opens once map 4 has been completed; merely starting map 4 is not enough.
bool User::IsMapLocked(int id) const {
    if (GetMapFromID(id)) return false;
    if (id <= 0) return false;
    const MapInfo* previous = GetMapFromID(id - 1);
    return !previous || previous->TimesCompleted <= 0;
}

// Stops at the first locked id and answers the one before it. With maps 0 and 1 completed, 2 is
// open and 3 is locked, so the result is 2.
int User::GetLastUnlockedMap() const {
    for (int k = 0; k < 1000; ++k) {
        if (IsMapLocked(k)) return std::max(k - 1, 0);
    }
    return 0;
}

// All or nothing, whatever the difficulty; GetTotalStars does not add these up but counts by
// TopDifficulty.
int User::GetStars(int id) const {
    const MapInfo* map = GetMapFromID(id);
    return map && map->TimesCompleted > 0 ? 3 : 0;
}

// Shifted by one, so difficulty 0 reads as 1. An unplayed map gives 0, and one started but not yet
// won keeps its -1.
int User::GetTopDifficulty(int id) const {
    const MapInfo* map = GetMapFromID(id);
    if (!map) return 0;
    return map->TopDifficulty >= 0 ? SaturatingAdd(map->TopDifficulty, 1) : map->TopDifficulty;
}

// Top difficulties of 2, 0 and -1 count as 3, 1 and nothing, 4 in total.
int User::GetTotalStars() const {
    int stars = 0;
    for (const MapInfo& m : mapsPlayed) {
        if (m.TopDifficulty >= 0) stars = SaturatingAdd(stars, SaturatingAdd(m.TopDifficulty, 1));
    }
    return stars;
}

int User::GetTotalMapsCompleted() const {
    return static_cast<int>(std::count_if(mapsPlayed.begin(), mapsPlayed.end(),
                                          [](const MapInfo& m) { return m.TimesCompleted > 0; }));
}

void User::LogInventory() const {
    for (const auto& [name, amount] : inventory)
        platform::Log::Info(name + ": " + std::to_string(amount));
}

void User::LogTimers() const {
    for (const auto& [name, start] : timers)
        platform::Log::Info(name + ": " + Seconds(start));
}

void User::LogNotifications() const {
    for (const auto& [name, id] : notifications)
        platform::Log::Info(name + ": " + id);
}

// Returns the text without storing it anywhere. The map list is left out when empty, which
// LoadSave reads back as no maps.
std::string User::Save() const {
    Json record;
    record["_name"] = _name;
    record["_xp"] = _xp;
    SavePairs(record, inventory, "inventory");
    SavePairs(record, scores, "scores");
    SavePairs(record, timers, "timers");
    SavePairs(record, notifications, "notifications");
    SavePairs(record, inventory_equiped, "inventory_equiped");
    if (!mapsPlayed.empty()) {
        Json maps = Json::array();
        for (const MapInfo& m : mapsPlayed)
            maps.push_back(m.ToJson());
        record["_maps"] = std::move(maps);
    }
    return ProfileJson::Dump(record);
}

void User::LoadSave(const nlohmann::ordered_json& node) {
    // Anything but an object leaves the profile as it was; past this line the old contents are
    // replaced.
    if (!node.is_object()) return;
    // Read first, because the warnings below name the profile by it.
    _name = ProfileJson::ReadString(node, "_name");
    _xp = ProfileJson::ReadInt(node, "_xp");
    // The value has already been clamped by ReadInt; this only reports that it was.
    if (const Json* xp = ProfileJson::Field(node, "_xp"); xp && ProfileJson::OutOfIntRange(*xp)) {
        platform::Log::Warning("ZYR. Profile \"" + _name + "\": the experience " + xp->dump() +
                               " is beyond what an int holds; read as " + std::to_string(_xp) +
                               ".");
    }
    LoadPairs(inventory, node, "inventory", _name);
    LoadPairs(scores, node, "scores", _name);
    LoadPairs(timers, node, "timers", _name);
    LoadPairs(notifications, node, "notifications", _name);
    LoadPairs(inventory_equiped, node, "inventory_equiped", _name);
    mapsPlayed.clear();
    if (const Json* maps = ProfileJson::Field(node, "_maps"); maps && maps->is_array()) {
        size_t skipped = 0;
        for (const Json& element : *maps) {
            if (!element.is_object()) {
                ++skipped;
                continue;
            }
            // The id 0 is a placeholder that FromJson overwrites. Repeated ids are kept, and
            // GetMapFromID then finds the first.
            mapsPlayed.emplace_back(0).FromJson(element);
        }
        if (skipped > 0) {
            platform::Log::Warning("ZYR. Profile \"" + _name + "\": skipped " +
                                   std::to_string(skipped) + " map records that are not objects.");
        }
    }
}

}  // namespace ZYR
