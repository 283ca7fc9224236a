#pragma once
// What the fuzz targets share: a quiet log, a scratch folder of their own for the readers that
// take a file, and the input split into parts.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace fuzzing {

namespace fs = std::filesystem;

// Log lines cost more than the reading they report; a target wants neither the time nor the noise.
inline void QuietLog() {
    platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
}

// A fresh folder for this process, removed at exit; Clear empties it between inputs.
class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "hangman-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        _root = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(_root, ec);
    }
    const fs::path& Root() const { return _root; }
    void Clear() const {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(_root, ec))
            fs::remove_all(entry.path(), ec);
    }
    // Writes `text` at root/path, creating its folders.
    void Write(const std::string& path, std::string_view text) const {
        const fs::path file = _root / path;
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(text.data(), static_cast<std::streamsize>(text.size()));
    }

private:
    fs::path _root;
};

// The one scratch folder of this process, for the targets that need a single one.
inline const Scratch& SharedScratch() {
    static const Scratch scratch;
    return scratch;
}

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input cut at every NUL byte: how targets that read several texts get them.
inline std::vector<std::string> SplitAtNul(std::string_view text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find('\0', start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

}  // namespace fuzzing
