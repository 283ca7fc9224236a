#include "online/TopScore.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

template <typename Json>
void Write(Json& j, const TopScore& record) {
    j = Json::object();
    j["userID"] = record.userID;
    j["userName"] = record.userName;
    j["userCountry"] = record.userCountry;
    j["userPlatform"] = record.userPlatform;
    j["score"] = record.score;
    j["date"] = record.date;
    j["Ranking"] = record.Ranking;
}

}  // namespace

void to_json(nlohmann::json& j, const TopScore& record) {
    Write(j, record);
}
void to_json(nlohmann::ordered_json& j, const TopScore& record) {
    Write(j, record);
}

void from_json(const nlohmann::json& j, TopScore& record) {
    // A record of another shape (not an object, a field of the wrong type) throws: the reader
    // that asked skips it.
    const auto text = [&j](const char* name, std::string& field) {
        if (j.contains(name)) field = j.at(name).get<std::string>();
    };
    const auto number = [&j](const char* name, int& field) {
        if (!j.contains(name)) return;
        const auto& value = j.at(name);
        // A score beyond int (or not a number at all) is a broken record, not a wrapped score.
        const double n = value.is_number() ? value.get<double>() : std::nan("");
        if (!(n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()))
            throw std::invalid_argument(std::string(name) + " is not a whole number in range");
        field = value.is_number_float() ? static_cast<int>(n) : value.get<int>();
    };
    text("userID", record.userID);
    text("userName", record.userName);
    text("userCountry", record.userCountry);
    text("userPlatform", record.userPlatform);
    number("score", record.score);
    text("date", record.date);
    number("Ranking", record.Ranking);
}
