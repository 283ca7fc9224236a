// The remote settings in the running game: a served document changes what a hint costs and what
// the daily gift pays, once per run; the rating card and the cross-promotion button.
#include <gtest/gtest.h>

#include <memory>

#include "platform/net/ScriptedHttpClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Popup.h"
#include "services/RemoteSettingsService.h"
#include "support/GameFixture.h"

namespace {

// Drives the whole game against a scripted HTTP client, so the answer a test queues under
// "remote-settings" is what the game's service receives. A launch builds a fresh service,
// registers it as the current one, starts the game and then alternates one client poll with one
// frame. The tests read the outcome from tunables, labels, popups and the event history. The game
// uses the service and the service uses the client, so they must be taken down in that order.
class RemoteSettingsGameTest : public testing_support::GameFixture {
protected:
    // The base fixture's destructor runs only after this class's members are gone, so the game has
    // to stop here, while remote and http still exist. Tests that end without Quit or Shutdown
    // depend on it.
    ~RemoteSettingsGameTest() override {
        Shutdown();  // the game lets go of the service first
        remote.reset();
    }
    // Launches with a remote settings service of its own (no kept document) over the scripted
    // client, and runs the start-up with the client polled each frame.
    void LaunchWithRemote(double seconds = 3.0) {
        ZYR::RemoteSettingsService::Options options;
        options.url = "http://127.0.0.1:47821/remote-settings";
        // Assigning here destroys the service of an earlier launch, so a test that launches twice
        // must Quit or Shutdown in between.
        remote = std::make_unique<ZYR::RemoteSettingsService>(options, &http, nullptr);
        // Only a raw pointer is registered; the fixture keeps ownership and must keep the service
        // alive for as long as the game runs.
        ZYR::RemoteSettingsService::SetCurrent(remote.get());
        // Launch gets 0 seconds so that the start-up frames run in RunPolling, where the client is
        // polled too.
        Launch(0);
        RunPolling(seconds);
    }
    void RunPolling(double seconds) {
        // The poll comes before the frame, so whatever it delivers is there for the frame of the
        // same pass.
        for (double t = 0; t < seconds; t += kFrame) {
            http.Poll();
            Run(kFrame);
        }
    }
    std::string HintPrice() {
        return Engine().Find("Main/GameView/HintPrice")->GetComponent<platform::Label>()->Text();
    }
    bool PopupShown(const std::string& name) {
        // A popup that cannot be found counts as not shown.
        auto* popup = platform::Popup::Find(Engine(), name);
        return popup && popup->IsShown();
    }

    // Declared before remote, because members are destroyed in reverse order and the service holds
    // a pointer to this client.
    platform::net::ScriptedHttpClient http;
    std::unique_ptr<ZYR::RemoteSettingsService> remote;
};

}  // namespace

TEST_F(RemoteSettingsGameTest, AServedDocumentChangesTheHintPriceAndTheDailyGift) {
    http.Answer("remote-settings", 200, R"({"priceHint": 40, "freeCoinsAmount": 350})");
    LaunchWithRemote();
    EXPECT_TRUE(Game().RemoteSettingsUpdated());
    EXPECT_EQ(Game().GetTunables()._priceHint, 40);
    // With 500 coins and the served price of 40 the hint leaves 460; the default price of 100
    // would leave 400.
    SetCoins(500);
    PressPlay();
    EXPECT_EQ(HintPrice(), "40");
    Game().UseHint(false);
    EXPECT_EQ(Game().Coins(), 460);

    Game().OnUpdateFreeCoins(true);
    EXPECT_EQ(Game().Parts().shop._freeCoinsText->Text(), "Shop.FreeCoins\n+350");
    // Read after the hint was paid for, so the next check measures the gift alone.
    const int coins = Game().Coins();
    Game().OnFreeCoins();
    EXPECT_EQ(Game().Coins(), coins + 350);
}

TEST_F(RemoteSettingsGameTest, BadValuesNeverReachTheGame) {
    http.Answer("remote-settings", 200,
                R"({"priceHint": -40, "freeCoinsAmount": "lots", "timerDailyGift": 0})");
    LaunchWithRemote();
    // A document whose values are all refused still counts as received; only the values fall back
    // to 100, 200 and 86400.
    EXPECT_TRUE(Game().RemoteSettingsUpdated());
    EXPECT_EQ(Game().GetTunables()._priceHint, 100);
    EXPECT_EQ(Game().GetTunables()._freeCoinsAmount, 200);
    EXPECT_EQ(Game().GetTunables()._timerDailyGift, 86400);
}

TEST_F(RemoteSettingsGameTest, ASilentServerLeavesTheDefaultsAndItsLateAnswerChangesNothing) {
    // No answer is scripted yet, and the run lasts one second longer than the service's wait.
    LaunchWithRemote(ZYR::RemoteSettingsService::kAnswerWaitSeconds + 1);
    EXPECT_FALSE(Game().RemoteSettingsUpdated());
    http.Answer("remote-settings", 200, R"({"priceHint": 40})");
    RunPolling(1);
    EXPECT_EQ(Game().GetTunables()._priceHint, 100);
    EXPECT_FALSE(Game().RemoteSettingsUpdated());
}

TEST_F(RemoteSettingsGameTest, TheCrossPromotionButtonAndTheMaskFollowTheDocument) {
    http.Answer("remote-settings", 200, R"({"sudokuActive": false, "ShowMask": false})");
    LaunchWithRemote();
    EXPECT_FALSE(Engine().Find("Main/Menu/MainView/SudokuButton")->ActiveSelf());
    EXPECT_FALSE(Game().Parts().presentation._player_Mask->ActiveSelf());
}

TEST_F(RemoteSettingsGameTest, TheCrossPromotionButtonShowsByDefaultAndAsksForItsLink) {
    LaunchWithRemote();
    auto* button = Engine().Find("Main/Menu/MainView/SudokuButton");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_TRUE(Game().Parts().presentation._player_Mask->ActiveSelf());
    ASSERT_TRUE(button->GetComponent<platform::Button>()->Click());
    EXPECT_EQ(EventCount("open_cross_promotion"), 1);
}

TEST_F(RemoteSettingsGameTest, TheRatingCardComesOncePastTheThresholdAndAYesAsksForTheStorePage) {
    http.Answer("remote-settings", 200, R"({"gamesToRateApp": 2})");
    LaunchWithRemote();
    // The card needs more chests than the threshold: with 2 served, 2 chests show nothing and 3
    // bring it up.
    SetChestsOpened(2);  // not more than the threshold yet
    Game().OnNextLevel();
    RunPolling(0.5);
    EXPECT_FALSE(PopupShown(GameController::kRatingPopup));

    SetChestsOpened(3);
    Game().OnNextLevel();
    RunPolling(0.5);
    ASSERT_TRUE(PopupShown(GameController::kRatingPopup));
    // Showing the card must not ask for the store page by itself; only the click below does.
    EXPECT_EQ(EventCount("settings_rate"), 0);
    auto* rate = Engine().Find("Main/Overlay/RatingCard/Card/RateButton");
    ASSERT_NE(rate, nullptr);
    ASSERT_TRUE(rate->GetComponent<platform::Button>()->Click());
    RunPolling(0.5);
    EXPECT_FALSE(PopupShown(GameController::kRatingPopup));
    EXPECT_EQ(EventCount("settings_rate"), 1);
    // The yes is kept in the store, which is how it reaches the next run.
    EXPECT_TRUE(Store().GetBool(GameController::kRatedKey));

    // Said yes: never asked again, not even in a later run.
    Quit();
    LaunchWithRemote();
    SetChestsOpened(5);
    Game().OnNextLevel();
    RunPolling(0.5);
    EXPECT_FALSE(PopupShown(GameController::kRatingPopup));
    // The rate control forces the store page at once.
    Game().OpenAppRatingForced();
    EXPECT_EQ(EventCount("settings_rate"), 1);  // a new run: its own history
}

TEST_F(RemoteSettingsGameTest, NotNowAsksAgainOnlyInALaterRun) {
    LaunchWithRemote();
    // No document is served here, so 11 has to be above the default threshold.
    SetChestsOpened(11);
    Game().OnNextLevel();
    RunPolling(0.5);
    ASSERT_TRUE(PopupShown(GameController::kRatingPopup));
    ASSERT_TRUE(Engine()
                    .Find("Main/Overlay/RatingCard/Card/LaterButton")
                    ->GetComponent<platform::Button>()
                    ->Click());
    RunPolling(0.5);
    EXPECT_FALSE(PopupShown(GameController::kRatingPopup));
    // The chest count is still above the threshold, so only the earlier "later" keeps the card
    // away.
    Game().OnNextLevel();
    RunPolling(0.5);
    EXPECT_FALSE(PopupShown(GameController::kRatingPopup));
    EXPECT_EQ(EventCount("settings_rate"), 0);
    Quit();
    LaunchWithRemote();
    SetChestsOpened(11);
    Game().OnNextLevel();
    RunPolling(0.5);
    EXPECT_TRUE(PopupShown(GameController::kRatingPopup));
}

TEST_F(RemoteSettingsGameTest, TheSettingsApplyOncePerRunEvenWhenDeliveredAgain) {
    http.Answer("remote-settings", 200, R"({"priceHint": 40, "currentBackground": "mountains"})");
    LaunchWithRemote();
    ASSERT_EQ(Game().GetTunables()._priceHint, 40);
    EXPECT_EQ(Game().CurrentBackground(), "mountains");
    // The player changes the background; a second delivery (another caller asking) must not
    // put the remote one back, nor any number.
    Game().ToggleBackground();
    session::Tunables changed = Game().GetTunables();
    // 70 is neither the default 100 nor the served 40, so a reset and a second application would
    // both show.
    changed._priceHint = 70;
    Game().SetTunables(changed);
    remote->Fetch(Engine().GetScheduler());
    RunPolling(0.5);
    EXPECT_EQ(Game().GetTunables()._priceHint, 70);
    EXPECT_EQ(Game().CurrentBackground(), "sky");
    // Two fetches, the start-up's and the one above, make a single request.
    EXPECT_EQ(http.RequestsTo("remote-settings").size(), 1u);
}

TEST_F(RemoteSettingsGameTest, ARemoteThemeWaitsForTheStartUpAndAChangedFilterStaysThePlayers) {
    http.Answer("remote-settings", 200, R"({"_UITheme": 2, "filterType": 3})");
    // Set up by hand instead of through LaunchWithRemote, because the filter must change after
    // Launch but before the first poll.
    ZYR::RemoteSettingsService::Options options;
    options.url = "http://127.0.0.1:47821/remote-settings";
    remote = std::make_unique<ZYR::RemoteSettingsService>(options, &http, nullptr);
    ZYR::RemoteSettingsService::SetCurrent(remote.get());
    Launch(0);
    Game().OnToggleCameraFilter();  // the player picks a filter before the settings arrive
    const int chosen = Game().FilterType();
    RunPolling(0.1);  // the answer arrives before the start-up lets the theme be set
    ASSERT_TRUE(Game().RemoteSettingsUpdated());
    // The settings already count as applied, yet the theme is held back; it must then arrive
    // exactly once.
    EXPECT_EQ(EventCount("Theme_C"), 0);
    RunPolling(3);
    EXPECT_EQ(EventCount("Theme_C"), 1);
    EXPECT_EQ(Game().FilterType(), chosen);
}

TEST_F(RemoteSettingsGameTest, AThemeThePlayerPickedSurvivesTheDocumentAtTheNextLaunch) {
    Launch();
    Game().OnToggleTheme();  // warm paper (1) to evening (2)
    ASSERT_EQ(Game().UITheme(), 2);
    // Shutdown does not save, so the picked theme must already be on disk from the toggle.
    Shutdown();
    http.Answer("remote-settings", 200, R"({"_UITheme": 0, "priceHint": 40})");
    LaunchWithRemote();
    ASSERT_TRUE(Game().RemoteSettingsUpdated());
    // The new price proves the document was applied, so the theme was kept on purpose and not
    // because nothing arrived.
    EXPECT_EQ(Game().GetTunables()._priceHint, 40);
    EXPECT_EQ(Game().UITheme(), 2);
    // The served theme 0 must not appear even briefly before the player's own.
    EXPECT_EQ(EventCount("Theme_A"), 0);
}
