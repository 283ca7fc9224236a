#pragma once
// The play record of one map in a profile: when it was first and last started, how often it was
// started and completed, and the best results.
#include <nlohmann/json_fwd.hpp>

namespace ZYR {

struct MapInfo {
    explicit MapInfo(int id = 0) : MapID(id) {}

    int MapID = 0;
    double LastDatePlayed = 0;   // clock seconds
    double FirstDatePlayed = 0;  // clock seconds; 0 = never
    int TimesStarted = 0;
    int TimesCompleted = 0;
    int BestScore = 0;
    int BestTime = 0;  // whole seconds; 0 = none yet
    int TopDifficulty = -1;

    // The record object of the profile file, keys in their saved order.
    nlohmann::ordered_json ToJson() const;
    // Fills every field from a record object; a missing or mistyped key reads as 0.
    void FromJson(const nlohmann::ordered_json& node);
};

}  // namespace ZYR
