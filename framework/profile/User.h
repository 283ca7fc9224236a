#pragma once
// One player's profile: item amounts, scores, equipped items, named timers, the ids of scheduled
// notifications, map play records, a display name and experience with its level curve.
//
// Named timers: the start date of each name is part of the profile (saved); its duration is
// registered again by the timer's owner after every start of the app (never saved). Timer
// queries answer kNoTimer (-666) for a timer that does not exist.
//
// "Now" comes from the clock the profile's owner gives it (UserController hands on the one it was
// given at Init); a profile without one reads the device's local clock.
//
// Nothing here saves, except setting a timer's start date, which saves every profile through
// UserController.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/profile/MapInfo.h"
#include "framework/profile/OrderedMap.h"

namespace ZYR {

class User {
public:
    static constexpr double kNoTimer = -666;
    // Clock seconds since 0001-01-01 (TimeController.NowSec).
    using Clock = std::function<double()>;

    User(std::string name, int xp);

    // The clock timers and map records read; an empty one: the device's local clock.
    void SetClock(Clock now) { _now = std::move(now); }

    // Plain access.
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int XP() const { return _xp; }
    void SetXP(int xp) { _xp = xp; }
    const OrderedMap<int>& Inventory() const { return inventory; }
    int Level() const { return GetLevelFromXP(_xp); }

    // Items: an absent item reads -1. Adding to an absent item sets it to the amount added.
    // Sums saturate at the int range rather than wrap.
    int GetItemAmount(std::string_view type) const;
    void SetItemAmount(int value, std::string_view type);
    int AddItemAmount(int value, std::string_view type);
    void RemoveItem(std::string_view id);

    // Scores: the same rules as items.
    int GetScoreAmount(std::string_view type) const;
    void SetScoreAmount(int value, std::string_view type);
    int AddScoreAmount(int value, std::string_view type);

    // Equipped items: location -> item id; "" where nothing is equipped.
    void SetEquippedItem(std::string_view itemId, std::string_view location);
    std::string GetEquippedItem(std::string_view location) const;
    bool IsItemEquipped(std::string_view itemId) const;

    // Named timers.
    void SetTimerTotalTime(std::string_view name, double seconds);
    double GetTimerTotalTime(std::string_view name) const;
    // Starts the timer now (or at the given clock seconds), then saves every profile.
    void SetTimerStartDate(std::string_view name);
    void SetTimerStartDate(double value, std::string_view name);
    double GetTimerStartDate(std::string_view name) const;
    // Seconds since the start; kNoTimer without a start date.
    double GetTimerTimeEllapsed(std::string_view name) const;
    // Duration - (now - start): negative once run out, longer than the duration when the clock
    // was set back. kNoTimer without a start date, or (logged) without a registered duration.
    double GetTimerTimeRemaining(std::string_view name) const;
    double GetTimerTimeRemaining(std::string_view name, double totalTime) const;
    bool TimerExists(std::string_view name) const;
    // Forgets the start date; the registered duration stays.
    void DeleteTimer(std::string_view name);

    // Notification ids by name; "" when absent.
    void SetNotificationID(std::string_view name, std::string_view id);
    std::string GetNotificationID(std::string_view name) const;
    std::string GetNotificationFromID(std::string_view id) const;
    bool IsNotificationSet(std::string_view name) const;
    void RemoveNotification(std::string_view name);

    // Experience and levels. Level n + 1 begins at GetXPForLevel(n) experience: 1500, 3824, 6611,
    // 9748, 13174, ...; the curve is computed in single precision, as it always was.
    void AddXP(int amount);
    static int GetLevelFromXP(int totalxp);
    static int GetXPForLevel(int n);
    static float GetLevelPercent(int currentXP);

    // Map records.
    void MapStarted(int id);
    void MapComplete(int id, bool bVictory, int Difficulty);
    MapInfo* GetMapFromID(int id);
    const MapInfo* GetMapFromID(int id) const;
    // Map 0 is never locked; a map with a record is open; any other opens once the map before it
    // was completed.
    bool IsMapLocked(int id) const;
    int GetLastUnlockedMap() const;
    int GetStars(int id) const;
    int GetTopDifficulty(int id) const;
    int GetTotalStars() const;
    int GetTotalMapsCompleted() const;

    // One debug-log line per entry, "name: value".
    void LogInventory() const;
    void LogTimers() const;
    void LogNotifications() const;

    // The profile record as compact JSON text.
    std::string Save() const;
    // Replaces everything saved in the profile with the record's contents (registered
    // durations and listeners stay). A key whose value is missing or of the wrong type is
    // dropped with a warning rather than given a made-up value.
    void LoadSave(const nlohmann::ordered_json& node);

    // Optional single listeners.
    std::function<void(int amount, int newTotal)> OnXPEarned;
    std::function<void(const std::string& type, int added, int newAmount)> OnItemAdded;
    std::function<void(const std::string& type, int added, int newAmount)> OnScoreAdded;
    std::function<void(int mapId)> OnMapStarted;
    std::function<void(int mapId, bool victory)> OnMapComplete;

    std::vector<MapInfo> mapsPlayed;
    OrderedMap<int> scores;
    OrderedMap<int> inventory;
    OrderedMap<std::string> inventory_equiped;
    OrderedMap<std::string> notifications;
    OrderedMap<double> timers;          // name -> start date, clock seconds
    OrderedMap<double> TimerTotalTime;  // name -> duration in seconds; never saved

private:
    double Now() const;

    Clock _now;
    std::string _name;
    int _xp = 0;
};

}  // namespace ZYR
