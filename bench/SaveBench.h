#pragma once
// The two saves the game makes when the app is paused: the session's (GameController, through
// the engine's pause, as the app does it) with a long used list and many solved puzzles, and the
// profile file's (UserController::Save: a temporary file, flushed and renamed). And the saves
// made while playing: the one at the letter that wins a round (the win booked, the used and
// solved lists rewritten when they changed, a month of statistics with them) and the one at every
// other letter (the round in play).
#include <memory>
#include <ostream>
#include <string>

namespace bench {

class SaveBench {
public:
    static constexpr size_t kPuzzles = 100000;
    static constexpr size_t kUsed = 50000;
    static constexpr size_t kFound = 10000;

    // Writes the pack, stores the used list and the solved puzzles, launches the main scene and
    // fills a profile (all before any timing).
    SaveBench();
    ~SaveBench();
    SaveBench(const SaveBench&) = delete;
    SaveBench& operator=(const SaveBench&) = delete;

    void Register();
    void Summarise(std::ostream& out) const;

private:
    struct Session;
    struct Profile;
    std::unique_ptr<Session> _session;
    std::unique_ptr<Profile> _profile;
};

}  // namespace bench
