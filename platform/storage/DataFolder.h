#pragma once
// The player's persistent data folder. Names are relative to the root; one leading "/" is
// accepted because the game writes names like "/save_users_data.json". A name that would
// leave the root is refused with an error logged. Nothing here throws.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class DataFolder {
public:
    // Far above any file the game writes; a larger one is not ours to load whole.
    static constexpr std::size_t kMaxReadBytes = 16u << 20;

    // Creates the folder (and its parents) if missing, the folder itself private to the
    // player (0700); a failure is logged, and every later write then fails and says so.
    // Removes the temporary files that a process killed inside a write left behind, and checks
    // that the folder can be written (SaveProblem says why not).
    explicit DataFolder(std::filesystem::path root);

    // $XDG_DATA_HOME/hangman, else $HOME/.local/share/hangman, else the home folder of the
    // account, else <temporary folder>/hangman-<uid>; never relative to the current folder. The
    // last two are logged, so a player can find the progress.
    static std::filesystem::path DefaultRoot();

    const std::filesystem::path& Root() const { return _root; }

    // Whole contents of a regular file; nullopt when missing, not a file, unreadable or larger
    // than kMaxReadBytes (refused before anything is read). `problem`, when given, says why
    // ("" for a missing file) and the caller logs it; otherwise a failure is logged here.
    std::optional<std::string> ReadText(std::string_view name,
                                        std::string* problem = nullptr) const;
    // Writes a temporary file in the same folder, flushes it to disk, renames it over the old
    // one and flushes the folder, so a crash leaves either the old or the new file, never a
    // mix. A new file is private to the player (0600); an old file's permissions are kept.
    // Creates missing folders under the root. On failure the old file is left as it was,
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

    // "" while saving works; otherwise why the last write failed, or why the folder cannot be
    // written at all ("the data folder is on a read-only file system"), for the game to tell
    // the player. A later write that succeeds clears it.
    const std::string& SaveProblem() const { return _saveProblem; }
    // True when the last problem was a full device.
    bool OutOfSpace() const { return _outOfSpace; }

private:
    // The full path for a name, or nullopt (logged) when the name leaves the root or names
    // no file.
    std::optional<std::filesystem::path> Resolve(std::string_view name) const;
    void RemoveStaleTemporaries();
    void CheckWritable();
    void SetProblem(int error);

    std::filesystem::path _root;
    std::string _saveProblem;
    bool _outOfSpace = false;
};

}  // namespace platform
