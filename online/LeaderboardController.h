#pragma once
// Reads and writes the online boards: signs in at start-up (retrying every second while the
// network is unreachable), sends the player's record and announces each fetched board. The
// leaderboard screen and the session's score report are its callers.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/SingletonComponent.h"
#include "online/TopScore.h"
#include "platform/core/CallbackList.h"
#include "platform/net/HttpClient.h"

struct FetchedBoards {
    std::vector<TopScore> Scores;
    double LastFetched = 0;  // clock seconds
};

class LeaderboardController : public ZYR::SingletonComponent<LeaderboardController> {
public:
    // error is empty when the request was answered with success.
    using SendCallback = std::function<void(const std::optional<std::string>& error,
                                            const platform::net::HttpResponse&)>;

    // The last result of each board.
    std::map<std::string, FetchedBoards> Boards;
    // A board was fetched and sorted: its name and its records, best first.
    static inline platform::CallbackList<const std::string&, const std::vector<TopScore>&>
        BoardFetched;

    void GetLeaderboard(const std::string& boardname);
    void GetLeaderboard_TopScore();
    void GetLeaderboard_StageScore(int levelid);
    // Sends the player's record under the stored nickname; nothing (and no callback) without one.
    void Send_TopScore(SendCallback callback);
    // Descending score: 0 for the same record, 1 when a's score is lower, -1 otherwise.
    static int SortByScore(const TopScore& a, const TopScore& b);

    // A board is read as its best kTopRows records plus the player's own record (which may rank
    // below them): a board of up to kTopRows records comes whole, and a board of a hundred
    // thousand costs no more than one of a hundred. A database that cannot order the board
    // (one without an index on the score) is read whole.
    static constexpr int kTopRows = 100;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct Fetch;

    // Signs in when the network answers; otherwise tries again in a second.
    void TryInit();
    void ReadWholeBoard(const std::shared_ptr<Fetch>& fetch);
    void Finish(const std::shared_ptr<Fetch>& fetch);
    void FetchComplete(const std::string& boardname, const std::vector<TopScore>& list);

    // Answers that arrive after the controller is gone find this expired.
    std::shared_ptr<LeaderboardController*> _self = std::make_shared<LeaderboardController*>(this);
};
