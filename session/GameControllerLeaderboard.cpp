#include "online/LeaderboardController.h"
#include "platform/core/Log.h"
#include "services/GameServicesController.h"
#include "services/LocalGameService.h"
#include "session/GameController.h"

void GameController::OnLeaderboards() {
    ShowPopup("leaderboards");
}

void GameController::OpenLeaderboards() {
    ZYR::GameServicesController::OpenBoardsGameCenter();
}

void GameController::ReportScore(int total) {
    // The game service keeps the best total and its achievements; the online board takes it
    // under the player's nickname (without one nothing is sent).
    ZYR::GameServicesController::ReportScoreBoardsGameCenter(
        total, std::string(ZYR::LocalGameService::kTopScores));
    if (!LeaderboardController::Exists()) return;
    LeaderboardController::Instance()->Send_TopScore(
        [total](const std::optional<std::string>& error, const platform::net::HttpResponse&) {
            if (error)
                platform::Log::Warning("The score " + std::to_string(total) +
                                       " did not reach the leaderboard: " + *error);
        });
}
