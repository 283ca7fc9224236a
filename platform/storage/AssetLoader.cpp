/*
 * Finds the game's assets folder and reads text files from it. FindRoot tries the likely places in
 * order and returns the first that is a folder, or an empty path. LoadText checks the requested
 * name before touching the disk, then tries it with a few extensions under the root. Refusals and
 * read errors are logged, while a file that does not exist just gives nullopt.
 */
#include "platform/storage/AssetLoader.h"

#include <fstream>
#include <vector>

#include "platform/core/Log.h"

#ifndef HANGMAN_INSTALL_PREFIX
#define HANGMAN_INSTALL_PREFIX "/usr/local"
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;

bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// An argv0 without a folder was probably found through PATH and says nothing about the location,
// so Linux's link to the running program is read instead. Empty when that fails.
fs::path ExecutableFolder(std::string_view argv0) {
    std::error_code ec;
    const fs::path given(argv0);
    if (given.has_parent_path()) return fs::absolute(given, ec).parent_path();
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string contents;
    char buffer[8192];
    // The last block is usually short, which makes read fail although bytes arrived; gcount keeps
    // them. A 10000-byte file comes as 8192, then 1808, then 0, which ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        contents.append(buffer, static_cast<size_t>(in.gcount()));
    }
    // Only a stream that reached the end counts as read. A file that could not be opened never
    // sets eof and gives nullopt, while an empty file gives an empty string.
    if (in.bad() || !in.eof()) return std::nullopt;
    return contents;
}

}  // namespace

AssetLoader::AssetLoader(fs::path root) : _root(std::move(root)) {}

fs::path AssetLoader::FindRoot(std::string_view argv0) {
    std::vector<fs::path> candidates;
    const fs::path exe = ExecutableFolder(argv0);
    // For /opt/game/bin/hangman these are /opt/game/bin/assets and /opt/game/share/hangman/assets.
    if (!exe.empty()) {
        candidates.push_back(exe / "assets");
        candidates.push_back(exe.parent_path() / "share" / "hangman" / "assets");
    }
    candidates.push_back(fs::path(HANGMAN_INSTALL_PREFIX) / "share" / "hangman" / "assets");
    std::error_code ec;
    candidates.push_back(fs::current_path(ec) / "assets");
    for (const auto& candidate : candidates) {
        if (IsFolder(candidate)) return candidate.lexically_normal();
    }
    return {};
}

std::optional<std::string> AssetLoader::LoadText(std::string_view path) const {
    const auto refuse = [&](const char* why) -> std::optional<std::string> {
        Log::Error("assets: refused \"" + std::string(path) + "\": " + why);
        return std::nullopt;
    };
    if (_root.empty()) return refuse("no assets folder");
    if (path.empty()) return refuse("empty path");
    // System calls end a name at the first NUL, so the file opened would not be the name checked
    // here.
    if (path.find('\0') != std::string_view::npos) return refuse("contains a NUL byte");
    const fs::path relative(path);
    if (relative.has_root_path()) return refuse("absolute path");
    // Compares whole components: "a/../b" is refused even though it stays inside, while "a..b" is
    // an ordinary name.
    for (const auto& part : relative) {
        if (part == "..") return refuse("leaves the assets folder");
    }
    for (const char* extension : {".json", ".txt", ""}) {
        fs::path file = _root / relative;
        // Appends without replacing: "words" tries words.json, words.txt, then words, while
        // "words.txt" is found only on the last try.
        file += extension;
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        auto text = ReadFile(file);
        if (!text) {
            Log::Error("assets: cannot read " + file.string());
            // The first file that exists decides; a read error does not fall through to the next
            // extension.
            return std::nullopt;
        }
        // Drops a UTF-8 byte order mark, so callers get text that starts with its real first
        // character.
        if (text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
        return text;
    }
    return std::nullopt;
}

}  // namespace platform
