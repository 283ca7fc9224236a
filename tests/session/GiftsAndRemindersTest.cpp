// The shop's gifts and the reminders around them, hints paid by an advertisement, and the hint
// tab's rhythm.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Popup.h"
#include "support/GameFixture.h"

namespace {

class GiftsAndRemindersTest : public testing_support::GameFixture {
protected:
    // The pending notifications kept under a name in the profile.
    const platform::LocalNotification* Pending(const std::string& name) {
        const std::string id = Profile().GetNotificationID(name);
        for (const auto& note : _notifications->Pending()) {
            if (note.id == id) return &note;
        }
        return nullptr;
    }
    bool PopupShown(const std::string& name) {
        auto* popup = platform::Popup::Find(Engine(), name);
        return popup && popup->IsShown();
    }
};

}  // namespace

TEST_F(GiftsAndRemindersTest, TheDailyGiftIsReadyAtFirstLaunchAndWaitsADayOnceClaimed) {
    Launch();
    EXPECT_TRUE(Game().DailyGiftReady());
    Game().OnUpdateFreeCoins(true);
    EXPECT_EQ(Game().Parts().shop._freeCoinsText->Text(), "Shop.FreeCoins\n+200");
    const int coins = Game().Coins();

    Game().OnFreeCoins();
    EXPECT_EQ(Game().Coins(), coins + 200);
    EXPECT_TRUE(PopupShown("FreeCoins"));
    EXPECT_FALSE(Game().DailyGiftReady());
    EXPECT_EQ(Game().Parts().shop._freeCoinsText->Text(), "Shop.FreeCoinsIn\n01 day");
    const auto* reminder = Pending("dailygift");
    ASSERT_NE(reminder, nullptr);
    EXPECT_EQ(reminder->title, "Notifiaction.dailyGift.Title");
    EXPECT_NEAR(reminder->fireAt - clockSec, 86400, 1);

    // The label counts down while the shop is open; a second claim pays nothing.
    AdvanceClock(3601);
    Run(1.1);
    EXPECT_EQ(Game().Parts().shop._freeCoinsText->Text(), "Shop.FreeCoinsIn\n22:59:59");
    Game().OnFreeCoins();
    EXPECT_EQ(Game().Coins(), coins + 200);

    // A day later it is ready again, and claiming it replaces the reminder.
    AdvanceClock(86400);
    EXPECT_TRUE(Game().DailyGiftReady());
    Game().OnFreeCoins();
    EXPECT_EQ(Game().Coins(), coins + 400);
    EXPECT_NE(Pending("dailygift"), nullptr);
    Game().OnUpdateFreeCoins(false);
}

TEST_F(GiftsAndRemindersTest, TheComeBackReminderIsSetOnQuitOnlyWhileTheGiftWaitsToBeClaimed) {
    struct Case {
        const char* name;
        bool claimFirst;
        double secondsSinceLastReminder;
        bool reminded;
    };
    for (const Case c :
         {Case{"gift ready", false, 1e9, true}, Case{"gift claimed", true, 1e9, false},
          Case{"reminded a moment ago", false, 30, false}}) {
        SCOPED_TRACE(c.name);
        Launch();
        if (c.claimFirst) Game().OnFreeCoins();
        Store().SetLong("lastReminderCoins",
                        static_cast<int64_t>(clockSec - c.secondsSinceLastReminder));
        Quit();
        Launch();
        const auto* reminder = Pending("dailygiftNotOpened");
        EXPECT_EQ(reminder != nullptr, c.reminded);
        if (reminder) {
            EXPECT_EQ(reminder->title, "Notifiaction.forgot.Title");
        }
        WipeData();
    }
}

TEST_F(GiftsAndRemindersTest, CoinsForAnAdvertisementArePaidOnlyForAWatchedOne) {
    Launch();
    const int coins = Game().Coins();
    Game().OnAdCoins();  // no advertisement loaded
    EXPECT_EQ(adProvider.showCount, 0);
    adProvider.ready = true;
    Game().OnAdCoins();
    SkipAd();
    EXPECT_EQ(Game().Coins(), coins);
    EXPECT_FALSE(PopupShown("FreeCoins"));
    adProvider.ready = true;
    Game().OnAdCoins();
    AdvanceClock(30);
    FinishAd();
    EXPECT_EQ(Game().Coins(), coins + 100);
    EXPECT_TRUE(PopupShown("FreeCoins"));
    EXPECT_EQ(Game().Parts().shop.AdCoinsText_->Text(), "Shop.WatchAd\n+100");
}

TEST_F(GiftsAndRemindersTest, AHintPaidByAnAdvertisementRevealsALetterForFree) {
    Launch();
    PressPlay();
    SetCoins(0);
    adProvider.ready = true;
    Engine().Events().Send("HintAd_Start");
    SkipAd();
    EXPECT_EQ(Round().FoundLetters(), "");
    // A completion that belongs to another offer reveals nothing: the hint handlers are gone.
    adProvider.ready = true;
    Game().OnAdCoins();
    AdvanceClock(30);
    FinishAd();
    EXPECT_EQ(Round().FoundLetters(), "");
    const int coins = Game().Coins();

    adProvider.ready = true;
    Engine().Events().Send("HintAd_Start");
    AdvanceClock(30);
    FinishAd();
    EXPECT_EQ(platform::text::Length(Round().FoundLetters()), 1u);
    EXPECT_EQ(Game().Coins(), coins);
}

TEST_F(GiftsAndRemindersTest, TheHintTabBlinksThreeTimesBeforeItSlidesInAgain) {
    Launch();
    PressPlay();
    auto* tab = Game().Parts().hintTab._game_Hint_Transform;
    auto* bulb = Game().Parts().hintTab._game_Hint_LightBulb;
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(bulb, nullptr);
    TapWrong();  // the tab nudges a round the player has started
    Game().OnShowGameUI();
    Run(0.5);
    EXPECT_NEAR(tab->localPosition.x, 8, 0.5);
    Run(6.5);  // hidden five seconds after it came in
    EXPECT_NEAR(tab->localPosition.x, 314, 0.5);

    int blinks = 0;
    bool lit = false;
    while (tab->localPosition.x > 300 && blinks < 10) {
        Run(0.25);
        if (bulb->alpha > 0.9f && !lit) ++blinks;
        lit = bulb->alpha > 0.9f;
    }
    // Each show blinks the bulb twice; the first three leave the tab out, the fourth brings it in.
    EXPECT_EQ(blinks, 3 * 2);
}

TEST_F(GiftsAndRemindersTest, OpeningTheGiftReminderTakesThePlayerToTheShop) {
    Launch();
    Game().OnFreeCoins();
    const std::string id = Profile().GetNotificationID("dailygift");
    ASSERT_FALSE(id.empty());
    // A day later the reminder is shown on the desktop, and the player clicks it.
    AdvanceClock(86400 + 1);
    _notifications->Poll();
    ASSERT_EQ(shownNotifications->shown.size(), 1u);
    EXPECT_EQ(shownNotifications->shown[0].id, id);
    shownNotifications->toOpen.push_back(id);
    _notifications->Poll();
    EXPECT_EQ(EventCount("NOT_Shop"), 1);
}

// The game killed in the middle of claiming the gift: its coins and its timer live in two files,
// the store (written first) and the profile (written after it). On disk after the kill: the
// store as the claim left it, every other file as it was before. The relaunch must neither pay
// the gift again nor forget that it was claimed.
TEST_F(GiftsAndRemindersTest, AKillBetweenTheGiftsTwoWritesNeverPaysItTwice) {
    namespace fs = std::filesystem;
    Launch();
    Quit();
    Launch();
    const int coins = Game().Coins();
    ASSERT_TRUE(Game().DailyGiftReady());
    // Everything but the store, as it was before the claim.
    const fs::path before = _assets.Path() / "before-claim";
    fs::create_directories(before);
    for (const auto& entry : fs::directory_iterator(_data.Path())) {
        if (entry.path().filename().string().rfind("preferences.sqlite", 0) != 0)
            fs::copy(entry.path(), before / entry.path().filename(),
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    const double claimedAt = clockSec;
    Game().OnFreeCoins();
    ASSERT_EQ(Game().Coins(), coins + 200);
    Shutdown();  // killed: no quit, no save
    for (const auto& entry : fs::directory_iterator(before))
        fs::copy(entry.path(), _data.Path() / entry.path().filename(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);

    AdvanceClock(60);
    Launch();
    EXPECT_EQ(Game().Coins(), coins + 200);
    EXPECT_FALSE(Game().DailyGiftReady());
    Game().OnFreeCoins();
    EXPECT_EQ(Game().Coins(), coins + 200);
    // The day runs from the claim, and its reminder is there again.
    EXPECT_NEAR(Profile().GetTimerStartDate("dailygift"), claimedAt, 1);
    const auto* reminder = Pending("dailygift");
    ASSERT_NE(reminder, nullptr);
    EXPECT_NEAR(reminder->fireAt, claimedAt + 86400, 1);
    AdvanceClock(86400 - 60);
    EXPECT_TRUE(Game().DailyGiftReady());
}

// A new daily-gift reminder takes the old one's place: the old one is cancelled, never shown.
TEST_F(GiftsAndRemindersTest, ANewGiftReminderCancelsTheOldOne) {
    Launch();
    Game().OnFreeCoins();
    const std::string first = Profile().GetNotificationID("dailygift");
    ASSERT_NE(Pending("dailygift"), nullptr);
    AdvanceClock(3600);
    Game().StartDailyGiftNotification();
    const std::string second = Profile().GetNotificationID("dailygift");
    EXPECT_NE(second, first);
    EXPECT_NE(Pending("dailygift"), nullptr);
    int pending = 0;
    for (const auto& note : _notifications->Pending()) {
        EXPECT_NE(note.id, first);
        ++pending;
    }
    EXPECT_EQ(pending, 1);
}
