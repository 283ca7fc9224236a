#pragma once
// Where the rating and feedback actions lead: the store page of the game and the support
// address. Read from "actions.json" in the data folder ({"storePageUrl": "...",
// "supportEmail": "..."}); a missing file, a file that is not JSON, or a value that is not a
// text keeps the default (with a log line for the last two).
#include <filesystem>
#include <string>

namespace ZYR {

struct DeviceActionSettings {
    static constexpr const char* kFileName = "actions.json";

    std::string storePageUrl = "https://example.org/hangman/";
    std::string supportEmail = "support@example.org";

    static DeviceActionSettings Load(const std::filesystem::path& file);
};

}  // namespace ZYR
