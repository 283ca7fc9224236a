#pragma once
// Draws the engine's scenes into a picture of any size, with no window, and writes it as a PNG
// file (RGBA, 8 bits a channel): the development tool's store-size screenshots.
#include <filesystem>
#include <string>

namespace platform {

class Engine;

class OffscreenPicture {
public:
    // Replaces `file` whole (written next to it, then renamed); false with `error` set when the
    // picture could not be drawn or written.
    static bool Write(const Engine& engine, int width, int height,
                      const std::filesystem::path& file, std::string& error);
};

}  // namespace platform
