/*
 * Writes a map record to a JSON object and reads it back by the same key names; a key renamed on
 * one side only would make its saved value read as 0.
 */
#include "framework/profile/MapInfo.h"

#include <nlohmann/json.hpp>

#include "framework/profile/ProfileJson.h"

namespace ZYR {

nlohmann::ordered_json MapInfo::ToJson() const {
    // An ordered_json keeps insertion order, so the order of these assignments is the key order in
    // the text.
    nlohmann::ordered_json j;
    j["MapID"] = MapID;
    j["LastDatePlayed"] = LastDatePlayed;
    j["FirstDatePlayed"] = FirstDatePlayed;
    j["TimesStarted"] = TimesStarted;
    j["TimesCompleted"] = TimesCompleted;
    j["BestScore"] = BestScore;
    j["BestTime"] = BestTime;
    j["TopDifficulty"] = TopDifficulty;
    return j;
}

void MapInfo::FromJson(const nlohmann::ordered_json& node) {
    using namespace ProfileJson;
    MapID = ReadInt(node, "MapID");
    LastDatePlayed = ReadDouble(node, "LastDatePlayed");
    FirstDatePlayed = ReadDouble(node, "FirstDatePlayed");
    TimesStarted = ReadInt(node, "TimesStarted");
    TimesCompleted = ReadInt(node, "TimesCompleted");
    BestScore = ReadInt(node, "BestScore");
    BestTime = ReadInt(node, "BestTime");
    TopDifficulty = ReadInt(node, "TopDifficulty");
}

}  // namespace ZYR
