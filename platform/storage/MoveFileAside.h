#pragma once
// Setting a damaged file aside instead of deleting it, so a player's data can still be rescued
// by hand. Used by the preference store and the data folder.
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The stamp used in names of files set aside: local time as "YYYYMMDD-HHMMSS".
std::string BrokenStamp();

// Renames file to "<name>.broken-YYYYMMDD-HHMMSS" in the same folder, adding "-2", "-3", ...
// when that name is taken; never replaces an existing file. Returns the new path, or nullopt
// (with an error logged) when the file is missing or cannot be renamed.
std::optional<std::filesystem::path> MoveFileAside(const std::filesystem::path& file);

}  // namespace platform
