/*
 * Checks that the static controllers serve one session at a time: a session gives them their parts
 * when it starts, and when it ends they lose those parts and whatever they held in memory. Launch
 * owns the parts for one folder and outlives the sessions started from it, so a test can end a
 * session and still inspect the store, the profile file and the provider. The tests run launches
 * one after another in one process, call controllers after their session has gone, change clocks,
 * and try a second session beside a live one.
 */
#include "services/ControllerSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "framework/audio/OptionsController.h"
#include "framework/profile/TimeController.h"
#include "framework/profile/User.h"
#include "framework/profile/UserController.h"
#include "framework/screens/SceneParameters.h"
#include "platform/core/Log.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/ScriptedRewardedVideo.h"
#include "platform/storage/AssetLoader.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "puzzles/PuzzleFileLoader.h"
#include "services/AdsController.h"
#include "services/NotificationsCollaborators.h"
#include "services/NotificationsController.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/support/ConsentSeed.h"

namespace {

using WordPuzzles::PuzzleFileLoader;
using ZYR::AdsController;
using ZYR::ControllerSession;
using ZYR::NotificationsController;
using ZYR::OptionsController;
using ZYR::UserController;

// The parts of one launch over a folder: its store, data folder, assets, ad provider and
// notifications, and the wall clock the test sets.
struct Launch {
    explicit Launch(const std::filesystem::path& root)
        : store(root / "preferences.sqlite"), data(root / "data"), assets(root / "assets") {
        std::filesystem::create_directories(root / "assets/Puzzles/en");
        // The text marks whose assets were read: the second launch replaces its own file with XYZ.
        std::ofstream(root / "assets/Puzzles/en/Keyboard.txt") << "ABC";
        store.SetInt("_gameRuns", 2);              // late enough for the ads to start at once
        testing_support::SeedConsentGiven(store);  // and the player has agreed to them
    }

    // The clock callback holds a pointer to this launch, so the launch must stay where it is and
    // outlive the session. In return, a change to nowTicks is seen without telling the session.
    ControllerSession::Parts Parts() {
        ControllerSession::Parts parts;
        parts.nowTicks = [this] { return nowTicks; };
        parts.options = &store;
        parts.profile = &data;
        return parts;
    }
    // Starts everything a launch starts, as the app does.
    std::unique_ptr<ControllerSession> Start() {
        // The session comes first because the ads and the notifications are attached to it.
        auto session = std::make_unique<ControllerSession>(Parts());
        ZYR::AdsCollaborators ads;
        ads.provider = &provider;
        ads.preferences = &store;
        session->AttachAds(ads, true);
        session->AttachNotifications(ZYR::ProfileNotificationsCollaborators(&notifications));
        return session;
    }
    // Goes through the static loader, so a text cached during an earlier launch would come back
    // here in place of this folder's own.
    std::string LoadKeyboard() {
        WordPuzzles::LanguageList languages(1);
        languages[0].HasPuzzles = true;
        return PuzzleFileLoader::LoadKeyboard(assets, languages, "en", false);
    }

    int64_t nowTicks = 638'500'000'000'000'000;
    platform::PreferenceStore store;
    platform::DataFolder data;
    platform::AssetLoader assets;
    platform::ScriptedRewardedVideo provider;
    // Built on the data folder, so it has to be declared after it.
    platform::DesktopNotifications notifications{data, nullptr};
};

// The folders belong to the fixture and so outlast the launches, with their open stores, that a
// test makes over them.
class ControllerSessionTest : public ::testing::Test {
protected:
    platform::testing::TempFolder first;
    platform::testing::TempFolder second;
};

// Everything a run can leave in the statics, set in one run.
void UseEverything(Launch& launch) {
    UserController::SetItemAmount(7, 0, "coins");  // in memory, not saved
    UserController::GetUser(0)->SetName("Ana");
    OptionsController::SetMusicVolume(0.25f);
    OptionsController::SetLanguage("es");
    // ASSERT_EQ needs a function returning void, and a failure ends only this helper, not the test
    // that called it.
    ASSERT_EQ(launch.LoadKeyboard(), "ABC");
    // Neither handler is removed by hand, so it is the end of the session that must clear them.
    AdsController::RewardedAdComplete.Add(&launch, [](const std::string&) {});
    NotificationsController::LocalNotificationOpened.Add(&launch, [](const std::string&) {});
    ZYR::SceneParameters::Parameters["UISCREEN_0"] = std::string("Shop");
    ZYR::TimeController::bPaused = true;
}

TEST_F(ControllerSessionTest, ASecondLaunchInTheSameProcessStartsFromNothing) {
    Launch one(first.Path());
    {
        auto session = one.Start();
        UseEverything(one);
        // This provider stays ready after its session has ended. The false expected in the second
        // launch therefore shows that the ads no longer ask it.
        one.provider.ready = true;
        ASSERT_TRUE(AdsController::IsRewardedAdLoaded(""));
    }
    // A new launch over a fresh folder: no profile, option, cache or handler of the first.
    Launch two(second.Path());
    std::ofstream(second.Path() / "assets/Puzzles/en/Keyboard.txt") << "XYZ";
    {
        auto session = two.Start();
        EXPECT_EQ(UserController::UserCount(), 1);
        EXPECT_EQ(UserController::GetUser(0)->Name(), "Guest");
        // An item the profile does not hold reads as -1, so neither 7 nor 0 may appear here.
        EXPECT_EQ(UserController::GetItemAmount(0, "coins"), -1);
        EXPECT_EQ(OptionsController::Language(), "");
        EXPECT_EQ(OptionsController::MusicVolume(), 1.0f);
        EXPECT_EQ(two.LoadKeyboard(), "XYZ");
        EXPECT_TRUE(AdsController::RewardedAdComplete.Empty());
        EXPECT_TRUE(NotificationsController::LocalNotificationOpened.Empty());
        EXPECT_TRUE(ZYR::SceneParameters::Parameters.empty());
        EXPECT_FALSE(ZYR::TimeController::Paused());
        EXPECT_FALSE(AdsController::IsRewardedAdLoaded(""));  // the first provider is gone
    }
    // The first folder again: what was saved comes back, what was only in memory does not.
    {
        auto session = one.Start();
        // The 7 coins were set without a save, and ending the session must not save them by
        // itself. The options below come back because their setters reach the store.
        EXPECT_EQ(UserController::GetItemAmount(0, "coins"), -1);
        EXPECT_EQ(OptionsController::Language(), "es");
        EXPECT_EQ(OptionsController::MusicVolume(), 0.25f);
    }
}

TEST_F(ControllerSessionTest, AControllerUsedAfterItsSessionIsGoneReachesNoneOfItsParts) {
    Launch launch(first.Path());
    // Starts a session and ends it at once, so the controllers have had their parts and lost them
    // again.
    launch.Start().reset();
    const auto profileFile = first.Path() / "data" / "save_users_data.json";
    // The traces of that short session are wiped, so anything found at the end of the test was
    // written by a controller after its session.
    std::filesystem::remove(profileFile);
    launch.store.DeleteAll();
    // With an ad ready, a refusal below cannot be put down to the provider having nothing to show.
    launch.provider.ready = true;
    launch.provider.calls.clear();

    platform::LogCapture log;
    UserController::AddItemAmount(5, 0, "coins");
    EXPECT_FALSE(UserController::Save());
    OptionsController::SetLanguage("es");
    EXPECT_FALSE(AdsController::IsRewardedAdLoaded(""));
    EXPECT_FALSE(AdsController::ShowRewardedAd("", "late"));
    EXPECT_EQ(NotificationsController::ScheduleLocalNotification(
                  NotificationsController::kDailyGift, {{"title", "Gift"}}, 60, 0, true),
              "");
    EXPECT_EQ(ZYR::TimeController::DeltaTime(), 0.0f);

    EXPECT_FALSE(std::filesystem::exists(profileFile));
    EXPECT_FALSE(launch.store.HasKey(OptionsController::kLanguageKey));
    EXPECT_EQ(launch.provider.showCount, 0);
    EXPECT_TRUE(launch.notifications.Pending().empty());
    // A lower bound: the late calls have to be reported, but the exact number of warnings is left
    // open.
    EXPECT_GE(log.Count(platform::LogLevel::Warning, ""), 3);
}

TEST_F(ControllerSessionTest, TheProfileReadsTheSessionsClockNotTheFrameworkOne) {
    Launch launch(first.Path());
    auto session = launch.Start();
    ZYR::User& player = *UserController::GetUser(0);
    player.SetTimerStartDate("gift");
    EXPECT_DOUBLE_EQ(player.GetTimerStartDate("gift"), session->NowSec());

    // Another clock set on the framework does not move the profile; the session's does.
    ZYR::TimeController::SetNowSource([] { return int64_t{0}; });
    // The test's clock has not moved, so exactly 0 seconds have passed; reading the framework's
    // zero clock would give a large difference instead.
    EXPECT_DOUBLE_EQ(player.GetTimerTimeEllapsed("gift"), 0.0);
    // Ninety seconds' worth of ticks must come back from the profile as 90.0 seconds.
    launch.nowTicks += 90 * ZYR::TimeController::kTicksPerSecond;
    EXPECT_DOUBLE_EQ(player.GetTimerTimeEllapsed("gift"), 90.0);
}

TEST_F(ControllerSessionTest, ASecondLiveSessionIsRefusedAndLeavesTheFirstOneItsControllers) {
    Launch one(first.Path());
    auto live = one.Start();
    UserController::SetItemAmount(3, 0, "coins");
    Launch two(second.Path());
    {
        platform::LogCapture log;
        // Lives in an inner scope so that its destructor runs before the checks on the first
        // session: a refused session must not reset controllers it never held.
        ControllerSession refused(two.Parts());
        EXPECT_FALSE(refused.Holds());
        EXPECT_EQ(log.Count(platform::LogLevel::Error, "second controller session"), 1);
    }
    EXPECT_TRUE(live->Holds());
    EXPECT_EQ(UserController::GetItemAmount(0, "coins"), 3);
    // The save has to land in the first folder; a file in the second would mean the refused
    // session had swapped the parts.
    EXPECT_TRUE(UserController::Save());
    EXPECT_TRUE(std::filesystem::exists(first.Path() / "data" / "save_users_data.json"));
    EXPECT_FALSE(std::filesystem::exists(second.Path() / "data" / "save_users_data.json"));
}

}  // namespace
