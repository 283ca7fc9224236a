/*
 * Drives the static game services controller against the local game service, which keeps its
 * scores in a preference store. A sign-in records a permission in that store, and a later Init
 * that finds it starts the service without being asked. The controller outlives a single test, so
 * the fixture connects it at the start and resets it at the end.
 */
#include "services/GameServicesController.h"

#include <gtest/gtest.h>

#include "platform/storage/PreferenceStore.h"
#include "services/LocalGameService.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

using ZYR::GameServicesController;

class GameServicesControllerTest : public ::testing::Test {
protected:
    // The members are complete when this body runs, and the destructor body resets the controller
    // before they go, so its pointers do not outlast them.
    GameServicesControllerTest() { GameServicesController::SetCollaborators(&service, &store); }
    ~GameServicesControllerTest() override { GameServicesController::Reset(); }

    platform::testing::TempFolder folder;
    platform::PreferenceStore store{folder.Path() / "preferences.sqlite"};
    int shown = 0;
    ZYR::LocalGameService service{store, [this] { ++shown; }};
};

}  // namespace

TEST_F(GameServicesControllerTest, BeforeAnySignInNothingIsReportedAndNothingStarts) {
    GameServicesController::Init();
    EXPECT_FALSE(service.IsStarted());
    GameServicesController::ReportScoreBoardsGameCenter(500, "TopScores");
    EXPECT_EQ(service.BestScore("TopScores"), 0);
    EXPECT_EQ(store.GetInt(GameServicesController::kAllowsKey, 0), 0);
}

TEST_F(GameServicesControllerTest, AScreenAskedForBeforeTheSignInShowsAtIt) {
    GameServicesController::Init();
    // The request is remembered, not dropped: nothing shows now, and the sign-in below brings up
    // the screen once.
    GameServicesController::OpenBoardsGameCenter();
    EXPECT_EQ(shown, 0);
    service.Start();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(store.GetInt(GameServicesController::kAllowsKey), 1);
    GameServicesController::OpenBoardsGameCenter();
    EXPECT_EQ(shown, 2);
}

TEST_F(GameServicesControllerTest, OnceAllowedABootStartsTheServiceOnlyOnce) {
    store.SetInt(GameServicesController::kAllowsKey, 1);
    int signIns = 0;
    // Added before Init, so the first sign-in is counted as well.
    service.signedIn.Add(this, [&] { ++signIns; });
    GameServicesController::Init();
    GameServicesController::Init();
    EXPECT_TRUE(service.IsStarted());
    EXPECT_EQ(signIns, 1);
}

TEST_F(GameServicesControllerTest, OnlyABetterScoreIsKeptAndEachAchievementUnlocksAtItsScore) {
    service.Start();
    GameServicesController::Init();
    const auto& achievements = ZYR::LocalGameService::Achievements();
    for (const auto& achievement : achievements) {
        SCOPED_TRACE(achievement.id);
        // One point below and then exactly at the limit: for 1000 points, 999 leaves it locked and
        // 1000 unlocks it. This relies on the list rising in score, since an earlier, higher
        // report would already have unlocked the next entry.
        GameServicesController::ReportScoreBoardsGameCenter(achievement.score - 1, "TopScores");
        EXPECT_FALSE(service.Unlocked(achievement));
        GameServicesController::ReportScoreBoardsGameCenter(achievement.score, "TopScores");
        EXPECT_TRUE(service.Unlocked(achievement));
        EXPECT_EQ(service.BestScore("TopScores"), achievement.score);
    }
    // A low score afterwards must neither replace the best one nor take an achievement back.
    GameServicesController::ReportScoreBoardsGameCenter(3, "TopScores");
    EXPECT_EQ(service.BestScore("TopScores"), achievements.back().score);
    EXPECT_TRUE(service.Unlocked(achievements.front()));
}
