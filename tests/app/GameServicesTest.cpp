/*
 * Builds app::GameServices over a temporary data folder and a real engine, and checks how the
 * static calls of AdsController and NotificationsController answer while it lives, after Shutdown
 * and after it is destroyed. Ads move on with engine frames, so the tests call RunFor before they
 * expect a loaded or finished ad. Notifications move on with Poll, which shows what is due and
 * reports what was opened. The recording display stands in for the desktop: tests read what was
 * shown from it and queue the ids to open.
 */
#include "app/GameServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/profile/UserController.h"
#include "platform/scene/Engine.h"
#include "platform/services/AdvertisementPanel.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "services/AdsController.h"
#include "services/ControllerSession.h"
#include "services/NotificationsController.h"
#include "tests/platform/services/RecordingDisplay.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

using ZYR::AdsController;
using ZYR::NotificationsController;
using ZYR::UserController;

constexpr float kFrame = 1.0f / 60.0f;

// The app's start-up over a fresh data folder: profile, engine with a scene, clock, and a launch
// late enough for the ads to start.
class GameServicesTest : public ::testing::Test {
protected:
    GameServicesTest() {
        // Has to be set before Make, so that the services find the run count when they are built.
        preferences.SetInt("_gameRuns", 2);
        engine.CreateScene("Main");
    }
    // Static because it runs while the fixture's members are still being initialized; it touches
    // only the two objects passed in, both declared before controllers.
    static ZYR::ControllerSession::Parts Parts(platform::DataFolder& data,
                                               platform::Engine& engine) {
        ZYR::ControllerSession::Parts parts;
        parts.profile = &data;
        parts.frames = &engine.Clock();
        return parts;
    }

    std::unique_ptr<app::GameServices> Make(bool ads) {
        app::GameServices::Settings settings;
        settings.ads = ads;
        settings.video.loadSeconds = 0.2;
        settings.video.videoSeconds = 3;
        auto recording = std::make_unique<platform::testing::RecordingDisplay>();
        // Taken before the move below, which leaves recording empty. The pointer does not own the
        // display, so it is usable only while the services keep it.
        display = recording.get();
        return std::make_unique<app::GameServices>(controllers, engine, data, preferences, settings,
                                                   std::move(recording));
    }
    static std::string ScheduleGift(double delay) {
        return NotificationsController::ScheduleLocalNotification(
            NotificationsController::kDailyGift, {{"title", "Gift"}, {"body", "Open it"}}, delay, 0,
            false);
    }
    static std::string KeptId() {
        return UserController::GetUser(0)->GetNotificationID(NotificationsController::kDailyGift);
    }

    // The order matters: data and preferences need the folder's path, and controllers needs data
    // and engine. Destruction runs backwards, so the folder goes last.
    platform::testing::TempFolder folder;
    platform::DataFolder data{folder.Path()};
    platform::PreferenceStore preferences{folder.Path() / "preferences.sqlite"};
    platform::Engine engine;
    ZYR::ControllerSession controllers{Parts(data, engine)};
    platform::testing::RecordingDisplay* display = nullptr;
};

TEST_F(GameServicesTest, OnceDestroyedNoControllerReachesTheProviderOrTheService) {
    {
        auto services = Make(true);
        engine.RunFor(0.5, kFrame);
        // Loading takes 0.2 seconds and 0.5 have run, about 30 frames, so the ad is ready.
        ASSERT_TRUE(AdsController::IsRewardedAdLoaded(""));
        ASSERT_NE(ScheduleGift(3600), "");
    }
    EXPECT_FALSE(AdsController::IsRewardedAdLoaded(""));
    EXPECT_FALSE(AdsController::ShowRewardedAd("", "after"));
    EXPECT_EQ(ScheduleGift(3600), "");
    // Only the first one was kept for the next launch.
    platform::DesktopNotifications next(data, nullptr);
    // Two gifts were scheduled but one is pending: the call that returned an empty id left nothing
    // in the data folder.
    EXPECT_EQ(next.Pending().size(), 1u);
}

TEST_F(GameServicesTest, TerminalPlayHasNoAdsButKeepsItsNotifications) {
    auto services = Make(false);
    engine.RunFor(1.0, kFrame);
    EXPECT_FALSE(AdsController::IsRewardedAdLoaded(""));
    EXPECT_FALSE(AdsController::ShowRewardedAd("", "terminal"));
    EXPECT_FALSE(services->AdOnScreen());
    // A non-empty id means it was scheduled, so turning ads off leaves notifications working.
    EXPECT_NE(ScheduleGift(3600), "");
}

TEST_F(GameServicesTest, AnAdCoversTheGameUntilItsPanelIsClosedAndItsRewardReachesTheProfile) {
    auto services = Make(true);
    int rewarded = 0;
    AdsController::RewardedAdComplete.Add(this, [&](const std::string&) { ++rewarded; });
    engine.RunFor(0.5, kFrame);
    ASSERT_FALSE(services->AdOnScreen());
    ASSERT_TRUE(AdsController::ShowRewardedAd("", "revive"));
    EXPECT_TRUE(services->AdOnScreen());
    // The profile's count is already 1 with no frame run since the ad was shown; the completion
    // event comes only later.
    EXPECT_EQ(UserController::GetItemAmount(0, AdsController::kAdsRewardedItem), 1);

    // Watched to the end: the reward is paid, and the panel still covers the game.
    engine.RunFor(4, kFrame);
    // The video lasts 3 seconds and 4 have run, so the event has fired, once.
    EXPECT_EQ(rewarded, 1);
    EXPECT_FALSE(AdsController::IsAdShowing());
    ASSERT_NE(services->Ads()->Panel(), nullptr);
    EXPECT_TRUE(services->AdOnScreen());

    services->Ads()->Panel()->CloseButton().Click();
    engine.RunFor(0.1, kFrame);
    EXPECT_FALSE(services->AdOnScreen());
    // Closing the panel must not pay the reward a second time.
    EXPECT_EQ(rewarded, 1);
}

TEST_F(GameServicesTest, AnOpenedNotificationIsFoundByTheIdTheProfileKept) {
    auto services = Make(true);
    std::vector<std::string> opened;
    NotificationsController::LocalNotificationOpened.Add(
        this, [&](const std::string& name) { opened.push_back(name); });
    // With a delay of 0 the gift is due at the very next Poll.
    const std::string id = ScheduleGift(0);
    ASSERT_EQ(KeptId(), id);

    services->Poll();
    ASSERT_EQ(display->shown.size(), 1u);
    // Queued as if the player had clicked it; the second Poll picks it up and raises the event
    // with the notification's name, not its id.
    display->toOpen.push_back(id);
    services->Poll();
    EXPECT_EQ(opened, std::vector<std::string>{NotificationsController::kDailyGift});
    EXPECT_EQ(KeptId(), "");
}

TEST_F(GameServicesTest, ShutdownWritesTheProfileThenLetsGoOfTheServices) {
    auto services = Make(true);
    engine.RunFor(0.5, kFrame);
    // The amount comes first and the user index second, the other way round from GetItemAmount.
    UserController::SetItemAmount(7, 0, "coins");  // kept in memory until the next save
    services->Shutdown();
    EXPECT_FALSE(AdsController::IsRewardedAdLoaded(""));
    EXPECT_EQ(ScheduleGift(60), "");

    // Starting the profile again from the same folder means the 7 coins must come from what
    // Shutdown wrote.
    UserController::Reset();
    UserController::Init(data);
    EXPECT_EQ(UserController::GetItemAmount(0, "coins"), 7);
}

}  // namespace
