#pragma once
// Where the session sends a puzzle to be shared as a link. The link manager is the real one; the
// scene connects it with GameController::SetPuzzleSharer. Sharing can fail (no link service, a
// record that the link format cannot carry), and the caller tells the player so.
#include <string>

namespace session {

struct ShareResult {
    bool shared = false;
    std::string reason;  // why it was not shared; empty when it was

    static ShareResult Shared() { return {true, {}}; }
    static ShareResult Failed(std::string why) { return {false, std::move(why)}; }
};

class PuzzleSharer {
public:
    virtual ~PuzzleSharer() = default;
    // `json` is the link-puzzle record; `message` the text that goes with the link.
    virtual ShareResult SharePuzzle(const std::string& json, const std::string& message) = 0;
};

}  // namespace session
