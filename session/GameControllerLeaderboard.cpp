#include "online/LeaderboardController.h"
#include "platform/core/Log.h"
#include "session/GameController.h"

void GameController::OnLeaderboards() {
    ShowPopup("leaderboards");
}

void GameController::ReportScore(int total) {
    // A platform's game service would take the total here; on this desktop the online board
    // does, under the player's nickname (without one nothing is sent).
    if (!LeaderboardController::Exists()) return;
    LeaderboardController::Instance()->Send_TopScore(
        [total](const std::optional<std::string>& error, const platform::net::HttpResponse&) {
            if (error)
                platform::Log::Warning("The score " + std::to_string(total) +
                                       " did not reach the leaderboard: " + *error);
        });
}
