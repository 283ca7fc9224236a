#pragma once
// Where the rating, feedback and cross-promotion actions lead: the store page of the game, the
// support address and the other game's page. Read from "actions.json" in the data folder
// ({"storePageUrl": "...", "supportEmail": "...", "crossPromotionUrl": "..."}); a missing file, a
// file that is not JSON, or a value that is not a text keeps the default (with a log line for the
// last two).
#include <filesystem>
#include <string>

namespace ZYR {

struct DeviceActionSettings {
    static constexpr const char* kFileName = "actions.json";

    std::string storePageUrl = "https://example.org/hangman/";
    std::string supportEmail = "support@example.org";
    std::string crossPromotionUrl = "https://example.org/more-games/";

    static DeviceActionSettings Load(const std::filesystem::path& file);
};

}  // namespace ZYR
