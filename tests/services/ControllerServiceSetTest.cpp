/*
 * Runs whole launches over one folder, with the boot component driving the real service set, to
 * see what survives from one launch to the next. BootedLaunch builds the store, the session and
 * the set, then adds the component to a scene, which boots the services before the constructor
 * returns. The earlier launch is confined to a scope, so it is torn down before the next one opens
 * the same folder.
 */
#include "services/ControllerServiceSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/profile/UserController.h"
#include "platform/scene/Engine.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "services/BrindlewoodComponent.h"
#include "services/ControllerSession.h"
#include "services/GameServicesController.h"
#include "services/LocalGameService.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

using ZYR::UserController;

// One launch of the game's services over a folder, booted the way the app boots them.
struct BootedLaunch {
    explicit BootedLaunch(const std::filesystem::path& root, const std::string& version)
        : store(root / "preferences.sqlite"), data(root / "data") {
        ZYR::ControllerSession::Parts parts;
        parts.options = &store;
        parts.profile = &data;
        parts.startedByBoot = true;
        session = std::make_unique<ZYR::ControllerSession>(parts);
        // Taken between the session and the boot: with startedByBoot set, the session must leave
        // the profiles for the component to start.
        profilesBeforeBoot = UserController::Initialised();
        set = std::make_unique<ZYR::ControllerServiceSet>(*session, store, &gameService);
        engine.CreateScene("Boot")
            .Root()
            .CreateChild("Services")
            .AddComponent<ZYR::BrindlewoodComponent>(*set, version);
    }
    // The body runs while the members are still alive, so the profiles shut down with their data
    // folder in place. Then the members go in reverse order, the engine and its component first.
    ~BootedLaunch() { UserController::OnShutdown(); }

    platform::PreferenceStore store;
    platform::DataFolder data;
    ZYR::LocalGameService gameService{store, nullptr};
    std::unique_ptr<ZYR::ControllerSession> session;
    std::unique_ptr<ZYR::ControllerServiceSet> set;
    // Starts as true so that the check for false passes only if the constructor really took the
    // reading.
    bool profilesBeforeBoot = true;
    platform::Engine engine;
};

}  // namespace

TEST(ControllerServiceSetTest, AnUpdateFromABuildWithoutLastVersionKeepsTheStoreAndTheProfile) {
    platform::testing::TempFolder folder;
    {
        BootedLaunch first(folder.Path(), "0.1.0");
        EXPECT_FALSE(first.profilesBeforeBoot);
        EXPECT_TRUE(UserController::Initialised());
        // The two amounts live in different places, 75 in the profile and 340 in the preference
        // store, so losing either one would show.
        UserController::AddItemAmount(75, 0, "coins");
        first.store.SetInt("_coins", 340);
        // As every earlier build left it: no version recorded.
        first.store.DeleteKey("LastVersion");
    }
    // The first pass is the update from no recorded version, the second a plain relaunch of the
    // same version.
    for (const char* version : {"0.2.0", "0.2.0"}) {
        SCOPED_TRACE(version);
        BootedLaunch next(folder.Path(), version);
        EXPECT_EQ(next.store.GetInt("_coins"), 340);
        EXPECT_EQ(UserController::GetItemAmount(0, "coins"), 75);
        EXPECT_EQ(next.store.GetString("LastVersion"), version);
    }
}

TEST(ControllerServiceSetTest, TheGameServiceSignsInOnceAndIsAllowedFromThenOn) {
    platform::testing::TempFolder folder;
    {
        BootedLaunch first(folder.Path(), "0.1.0");
        EXPECT_TRUE(first.gameService.IsStarted());
        EXPECT_EQ(first.store.GetInt(ZYR::GameServicesController::kAllowsKey), 1);
        ZYR::GameServicesController::ReportScoreBoardsGameCenter(1200, "TopScores");
        // The lower score comes second: keeping the latest report instead of the best would leave
        // 300, and the 1000-point achievement would not be earned by it.
        ZYR::GameServicesController::ReportScoreBoardsGameCenter(300, "TopScores");
    }
    BootedLaunch next(folder.Path(), "0.1.0");
    EXPECT_TRUE(ZYR::GameServicesController::bIsIniting);  // started by the boot itself
    EXPECT_EQ(next.gameService.BestScore("TopScores"), 1200);
    const auto& achievements = ZYR::LocalGameService::Achievements();
    EXPECT_TRUE(next.gameService.Unlocked(achievements[1]));   // 1000 points
    EXPECT_FALSE(next.gameService.Unlocked(achievements[2]));  // 5000 points
}
