#pragma once
// Packaged text assets, named by path without extension ("Puzzles/en/Keyboard").
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class AssetLoader {
public:
    explicit AssetLoader(std::filesystem::path root);

    // The first assets folder that exists, as an absolute path: "assets" beside the
    // executable, then <exe folder>/../share/hangman/assets (a relocated install), then
    // <install prefix>/share/hangman/assets, then ./assets. Empty when there is none. An argv0
    // without a folder (found on PATH) is replaced by /proc/self/exe.
    static std::filesystem::path FindRoot(std::string_view argv0);

    const std::filesystem::path& Root() const { return _root; }

    // Contents of Root/path + ".json", ".txt" or no extension, the first that is a file, with
    // a leading UTF-8 byte order mark dropped (editors add one; it is not text). Nullopt when
    // none exists or it cannot be read; ".." parts, absolute paths and an empty root are
    // refused with an error logged.
    std::optional<std::string> LoadText(std::string_view path) const;

private:
    std::filesystem::path _root;
};

}  // namespace platform
