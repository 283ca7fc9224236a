#pragma once
// Writes an 8-bit RGBA image as a PNG file: one IDAT chunk compressed with zlib, no filters.
// Enough for the icons the build draws; not a general image library.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

// `rgba` holds width * height pixels, row by row from the top, four bytes each. False, with the
// reason in `error`, when the sizes do not match or the file cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint8_t>& rgba, std::string& error);

}  // namespace tools
