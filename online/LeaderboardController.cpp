/*
 * Fetches score boards and uploads the player's own record through DatabaseManager. GetLeaderboard
 * starts up to two requests, one for the best rows and one for the player's record, which share a
 * Fetch; Finish runs after each answer and goes on only when both halves are done. It then merges
 * and sorts the rows, and FetchComplete stores them in Boards and announces them through
 * BoardFetched. Fetch callbacks reach the controller through _self, because an answer can arrive
 * after it has been destroyed.
 */
#include "online/LeaderboardController.h"

#include <unicode/datefmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "framework/profile/TimeController.h"
#include "online/DatabaseManager.h"
#include "platform/core/Log.h"
#include "session/GameController.h"

using platform::Log;

namespace {

constexpr const char* kAnchor = "date";
constexpr const char* kTopScores = "LB_TopScores";

// The session's wall clock (local time) as the locale's short date and medium time.
std::string LocalDateText() {
    // Ticks since 0001-01-01 are local time: they are formatted as if they were UTC, so no zone
    // moves them a second time.
    constexpr int64_t kTicksTo1970 = 621'355'968'000'000'000;
    // A tick is 100 nanoseconds, so 10,000 make the millisecond ICU counts in. For example,
    // 621,355,968,600,000,000 ticks are 600,000,000 past 1970, which is 60,000 ms, or one minute
    // after midnight.
    const double ms =
        static_cast<double>(ZYR::TimeController::NowTicks() - kTicksTo1970) / 10'000.0;
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kMedium));
    if (!format) return "";
    // The format takes ownership of the zone, so it must not be deleted here. Without it ICU would
    // apply the default zone and shift a time that is already local.
    format->adoptTimeZone(icu::TimeZone::createTimeZone("UTC"));
    icu::UnicodeString text;
    format->format(ms, text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace

// State of one GetLeaderboard call, kept alive by the callbacks that hold it. The flag failed
// concerns only the board itself; own simply stays empty when the player has no record, is not
// signed in or the request fails.
struct LeaderboardController::Fetch {
    std::string boardname;
    std::vector<TopScore> top;
    std::optional<TopScore> own;
    bool topDone = false;
    bool ownDone = false;
    bool failed = false;
};

void LeaderboardController::Awake() {
    SetInstance();
}

void LeaderboardController::Start() {
    Boards.clear();
    Invoke("TryInit", 0.25, [this] { TryInit(); });
}

void LeaderboardController::OnDestroy() {
    CancelInvoke();
    *_self = nullptr;
}

// Each failed attempt schedules the next one, so the chain ends at the first attempt that finds
// the network, or when OnDestroy cancels it.
void LeaderboardController::TryInit() {
    if (DatabaseManager::IsNetworkReachable()) {
        DatabaseManager::Init();
    } else {
        Invoke("TryInit", 1.0, [this] { TryInit(); });
    }
}

void LeaderboardController::GetLeaderboard(const std::string& boardname) {
    auto fetch = std::make_shared<Fetch>();
    fetch->boardname = boardname;
    std::weak_ptr<LeaderboardController*> self = _self;
    // %22 is an encoded double quote, giving orderBy="score". The database orders ascending, so
    // the last kTopRows entries are the highest scores.
    const std::string top = DatabaseManager::DataBaseURL(
        boardname, "?orderBy=%22score%22&limitToLast=" + std::to_string(kTopRows), true);
    DatabaseManager::GetText(top, [self, fetch](const DatabaseManager::Error& error,
                                                const DatabaseManager::Response& response) {
        auto owner = self.lock();
        // Two checks are needed: lock fails once the controller's memory is released, and the
        // inner pointer is null from OnDestroy until then.
        if (!owner || !*owner) return;
        if (!error) {
            fetch->top = DatabaseManager::GetObjectsFromString<TopScore>(response.body, kAnchor);
        } else if (response.status == 400) {
            // The database would not order the board (a hosted one says "Index not defined"):
            // the whole board, as before.
            Log::Warning("LeaderboardController: " + *error + "; reading the whole board");
            (*owner)->ReadWholeBoard(fetch);
            // Leaves topDone false, so an answer for the player's own record cannot finish the
            // fetch before ReadWholeBoard has its rows.
            return;
        } else {
            Log::Warning("LeaderboardController: the board " + fetch->boardname +
                         " was not fetched: " + *error);
            fetch->failed = true;
        }
        fetch->topDone = true;
        (*owner)->Finish(fetch);
    });
    const std::string id = DatabaseManager::GetUserID();
    if (id.empty()) {
        // No own record will come, so that half counts as done. Finish is left to the board's
        // answer, which has to arrive after this flag is set.
        fetch->ownDone = true;
        return;
    }
    DatabaseManager::Get<TopScore>(
        DatabaseManager::DataBaseURL(boardname + "/" + id, "", true),
        [self, fetch](const DatabaseManager::Error& error, const DatabaseManager::Response&,
                      const std::optional<TopScore>& record) {
            auto owner = self.lock();
            if (!owner || !*owner) return;
            // An error or a missing record is not a failure of the fetch: the board is then
            // announced without adding the player's row.
            if (!error && record) fetch->own = record;
            fetch->ownDone = true;
            (*owner)->Finish(fetch);
        });
}

// Second attempt at the board half of a fetch, without order or limit, so every record is
// transferred and Finish does all the sorting. It sets topDone on success and on error alike;
// otherwise the fetch would never end.
void LeaderboardController::ReadWholeBoard(const std::shared_ptr<Fetch>& fetch) {
    std::weak_ptr<LeaderboardController*> self = _self;
    DatabaseManager::GetText(DatabaseManager::DataBaseURL(fetch->boardname, "", true),
                             [self, fetch](const DatabaseManager::Error& error,
                                           const DatabaseManager::Response& response) {
                                 auto owner = self.lock();
                                 if (!owner || !*owner) return;
                                 if (error) {
                                     Log::Warning("LeaderboardController: the board " +
                                                  fetch->boardname + " was not fetched: " + *error);
                                     fetch->failed = true;
                                 } else {
                                     fetch->top = DatabaseManager::GetObjectsFromString<TopScore>(
                                         response.body, kAnchor);
                                 }
                                 fetch->topDone = true;
                                 (*owner)->Finish(fetch);
                             });
}

void LeaderboardController::Finish(const std::shared_ptr<Fetch>& fetch) {
    if (!fetch->topDone || !fetch->ownDone) return;
    // A failed fetch announces nothing: the rows shown stay as they were.
    if (fetch->failed) return;
    std::vector<TopScore> list = std::move(fetch->top);
    if (fetch->own) {
        // The player may already be among the best rows, and adding the record again would show
        // two rows for one user. When it is missing, an ordered board of 100 rows grows to 101.
        const bool listed = std::any_of(list.begin(), list.end(), [&](const TopScore& s) {
            return s.userID == fetch->own->userID;
        });
        if (!listed) list.push_back(*fetch->own);
    }
    if (list.empty()) Log::Info("NO TOP SCORE FOUND");
    // Higher score first; SortByScore says the same, but it is not a strict order (two
    // records of one score each come "first"), which std::sort may not be given.
    std::stable_sort(list.begin(), list.end(),
                     [](const TopScore& a, const TopScore& b) { return a.score > b.score; });
    FetchComplete(fetch->boardname, list);
}

void LeaderboardController::FetchComplete(const std::string& boardname,
                                          const std::vector<TopScore>& list) {
    // Stored before the announcement, so a listener that looks in Boards finds the new result. An
    // empty list is stored and announced too.
    Boards[boardname] = FetchedBoards{list, ZYR::TimeController::NowSec()};
    BoardFetched.Invoke(boardname, list);
}

void LeaderboardController::GetLeaderboard_TopScore() {
    GetLeaderboard(kTopScores);
}

// Level 7, for example, reads the board "LB_lvl7".
void LeaderboardController::GetLeaderboard_StageScore(int levelid) {
    GetLeaderboard("LB_lvl" + std::to_string(levelid));
}

// Builds the record from the game session and stores it under the player's id, so each player has
// one entry per board and a new send replaces it. The callback is not called without a session or
// a nickname, so a caller that waits for it needs a time limit. A null callback is allowed.
void LeaderboardController::Send_TopScore(SendCallback callback) {
    auto* game = GameController::Exists() ? GameController::Instance() : nullptr;
    if (!game) {
        // Without the session there is no score to send, and a 0 would replace the real one.
        Log::Warning("LeaderboardController: no game session; the score is not sent");
        return;
    }
    TopScore record;
    record.userName = game->GetUserName();
    if (record.userName.empty()) return;
    record.userID = DatabaseManager::GetUserID();
    if (record.userID.empty()) {
        // Not signed in yet: the record would land on the board's own node.
        Log::Warning("LeaderboardController: not signed in; the score is not sent");
        if (callback) callback(std::string("not signed in"), platform::net::HttpResponse{});
        return;
    }
    record.userCountry = GameController::GetUserCountry();
    record.userPlatform = GameController::GetUserPlatform();
    record.score = game->GetTopScore();
    record.date = LocalDateText();
    record.Ranking = 0;
    const nlohmann::ordered_json json = record;
    // The answer handler uses only the captured callback and never the controller, so it needs no
    // _self check.
    DatabaseManager::Put<TopScore>(
        DatabaseManager::DataBaseURL(std::string(kTopScores) + "/" + record.userID, "", true),
        json.dump(4),
        [callback](const DatabaseManager::Error& error, const DatabaseManager::Response& response,
                   const std::optional<TopScore>&) {
            Log::Info("Data Sent response " + response.body);
            if (callback) callback(error, response);
        });
}

int LeaderboardController::SortByScore(const TopScore& a, const TopScore& b) {
    if (&a == &b) return 0;
    return a.score < b.score ? 1 : -1;
}
