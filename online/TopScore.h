#pragma once
// One record of an online board: sent and received as JSON with these field names, in this
// order. `date` is the sender's local date and time as text; the game never parses it.
#include <string>

#include <nlohmann/json_fwd.hpp>

struct TopScore {
    std::string userID;
    std::string userName;
    std::string userCountry;   // the name of the sender's system language ("English")
    std::string userPlatform;  // the name of the sender's platform ("Linux")
    int score = 0;
    std::string date;
    int Ranking = 0;  // 0 when sent; the row index when shown
};

// Fields absent from the JSON keep their defaults; other fields are ignored.
void to_json(nlohmann::json& j, const TopScore& record);
// The same, keeping the field order above (what is sent).
void to_json(nlohmann::ordered_json& j, const TopScore& record);
void from_json(const nlohmann::json& j, TopScore& record);
