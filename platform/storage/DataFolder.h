#pragma once
// The player's persistent data folder. Names are relative to the root; one leading "/" is
// accepted because the game writes names like "/save_users_data.json". A name that would
// leave the root is refused with an error logged. Nothing here throws.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class DataFolder {
public:
    // Creates the folder (and its parents) if missing; a failure is logged, and every later
    // write then fails and says so.
    explicit DataFolder(std::filesystem::path root);

    // $XDG_DATA_HOME/hangman, else $HOME/.local/share/hangman, else ./hangman-data.
    static std::filesystem::path DefaultRoot();

    const std::filesystem::path& Root() const { return _root; }

    // Whole contents of a regular file; nullopt when missing, not a file or unreadable.
    std::optional<std::string> ReadText(std::string_view name) const;
    // Writes a temporary file in the same folder, flushes it to disk, renames it over the old
    // one and flushes the folder, so a crash leaves either the old or the new file, never a
    // mix. Creates missing folders under the root. On failure the old file is left as it was,
    // the temporary file is removed and the result is false; the one exception is a failed
    // flush of the folder after the rename, where the new file is in place but may not
    // survive a power cut, and the result is false too.
    bool WriteTextAtomic(std::string_view name, std::string_view text);
    // True when a file was removed; false when there was none or it could not be removed.
    bool Delete(std::string_view name);
    // True for a regular file (or a link to one).
    bool Exists(std::string_view name) const;
    // Renames the file to name + ".broken-YYYYMMDD-HHMMSS" beside it ("-2", "-3", ... when
    // taken, never replacing a file) and returns the new path; nullopt when missing.
    std::optional<std::filesystem::path> MoveAside(std::string_view name);

private:
    // The full path for a name, or nullopt (logged) when the name leaves the root or names
    // no file.
    std::optional<std::filesystem::path> Resolve(std::string_view name) const;

    std::filesystem::path _root;
};

}  // namespace platform
