// Chests and timed gifts: the open-chest button and the chest's coin fountain, the daily free
// gift with its timer and reminder, coins for a rewarded advertisement, the come-back reminder
// set when the game quits, and notifications the player opened.
#include <cmath>
#include <cstdint>

#include "framework/profile/TimeController.h"
#include "framework/profile/TimerDisplayComponent.h"
#include "framework/profile/User.h"
#include "framework/profile/UserController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Saturate.h"
#include "platform/events/GameEvents.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TransformTweens.h"
#include "platform/services/LocalizationTable.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTweens.h"
#include "puzzles/Level.h"
#include "services/AnalyticsController.h"
#include "services/NotificationsController.h"
#include "session/GameController.h"
#include "session/UIPopupRewardCoins.h"

namespace {

constexpr const char* kLastReminderKey = "lastReminderCoins";
// When the daily gift was last claimed (clock seconds), written with its coins.
constexpr const char* kDailyGiftClaimKey = "dailyGiftClaimed";

ZYR::User* Profile() {
    return ZYR::UserController::GetUser(0);
}

void SetOpenChestButtonUsable(platform::Button* button, bool usable) {
    if (button) button->interactable = usable;
}

// Drops the record of a reminder that has already come due, starts its timer at `start` and
// cancels the reminder still pending under its name, so that a new one can take its place.
void ReplaceReminder(ZYR::User& user, const std::string& name, double start) {
    if (user.IsNotificationSet(name) && user.GetTimerTimeRemaining(name) <= 0)
        user.RemoveNotification(name);
    user.SetTimerStartDate(start, name);
    const std::string pending = user.GetNotificationID(name);
    if (!pending.empty()) ZYR::NotificationsController::CancelPendingLocalNotification(pending);
}

}  // namespace

// --- The chest --------------------------------------------------------------------------------

void GameController::ChestCheckOpen() {
    if (_chestChecksAmount <= 2) return;
    SetOpenChestButtonUsable(_chest._openChestButton, true);
    PlaySet(_sounds._victoryShowOpenButton);
    platform::FillTo(Tweens(), *_chest._chestFillButtonOpen, 0, 1, 0.25f,
                     platform::Ease::OutBounce);
}

void GameController::OnOpenChest() {
    if (DEBUG || _chestsOpened < _tunables._startingFreeChests) {
        OpenChest();
        return;
    }
    ZYR::AnalyticsController::CustomEvent("OnOpenChest", RoundPuzzleText());
    OfferRewardedAd(kChestOffer, "OpenChest", [this] { OpenChest(); });
}

void GameController::OpenChest() {
    _chest._victoryCoinsChest->SetActive(true);
    _chest._victoryCoinsChest->transform().localScale = {1, 1};
    _chestsOpened = platform::SaturatingAdd(_chestsOpened, 1);
    ZYR::AnalyticsController::CustomEvent("StartOpenChest", std::to_string(_gamesPlayed));
    SetOpenChestButtonUsable(_chest._openChestButton, false);
    SetActive(_chest._freeChest, false);  // the free chest is used up
    _chestChecksAmount = 0;
    // The chest's coins are booked with the opening, in the same save; the fountain below only
    // counts them up.
    const int before = _coins;
    _coins = platform::SaturatingAdd(_coins, _tunables._chestRewardAmount);
    UpdateHintPrice();
    SaveProgress();
    const int after = _coins;
    platform::FillTo(Tweens(), *_chest._chestFillButtonOpen, 1, 0, 0.25f, platform::Ease::InExpo);
    StartRun(Run::OpenChest, OpenChestSequence(before, after));
}

platform::Sequence GameController::OpenChestSequence(int coinsFrom, int coinsTo) {
    SetActive(_chest._chestSwapVFX, true);
    PlaySet(_sounds._victoryChestOpenExplosion);
    co_await platform::Wait(0.1);
    SetActive(_chest._victoryChest_Open, true);
    SetActive(_chest._victoryChest_Closed, false);
    SetActive(_chest._victoryStarsVFX, false);
    SetActive(_chest._chestCoinsVFX, true);
    StartCoinFountain();
    StartCoroutine(CountCoins(coinsFrom, coinsTo, 3.0f));
    EarnGold.Invoke();
    co_await platform::Wait(0.25);
    platform::FillTo(Tweens(), *_chest._chestFillParent, 1, 0, 0.25f, platform::Ease::InExpo);
    UpdateChestChecks();  // the checks go with the bar
    co_await platform::Wait(2.75);
    SetActive(_chest._chestCoinsVFX, false);
    StopCoinFountain();
}

void GameController::StartCoinFountain() {
    // Optional: without an audio device the fountain is silent.
    if (_chest._victoryCoinFountain) _chest._victoryCoinFountain->Play();
    SetActive(_chest._victoryCoinsChest, true);
}

void GameController::StopCoinFountain() {
    if (_chest._victoryCoinFountain) _chest._victoryCoinFountain->Stop();
    platform::SceneObject* fountain = _chest._victoryCoinsChest;
    platform::ScaleTo(Tweens(), fountain->transform(), {0, 0}, 0.5f)
        ->SetEase(platform::Ease::Linear)
        .OnComplete([fountain] { fountain->SetActive(false); });
}

// --- The daily gift ---------------------------------------------------------------------------

void GameController::InitTimers() {
    ZYR::User* user = Profile();
    if (!user) return;
    user->SetTimerTotalTime(_nameDailyGift, _tunables._timerDailyGift);
    // The store holds the last claim with its coins; the profile's timer is written after them.
    // A timer older than the claim never reached the profile (the game was stopped between the
    // two writes): the day runs from the claim, and its reminder is set again.
    const int64_t claimed = services().Preferences().GetLong(kDailyGiftClaimKey, -1);
    if (claimed < 0 || user->GetTimerStartDate(_nameDailyGift) >= static_cast<double>(claimed))
        return;
    platform::Log::Warning(
        "The daily gift was claimed after the profile's timer last started; "
        "the timer runs from the claim.");
    ReplaceReminder(*user, _nameDailyGift, static_cast<double>(claimed));
    const double remaining = user->GetTimerTimeRemaining(_nameDailyGift);
    if (remaining > 0)
        ScheduleReminder(_nameDailyGift, ZYR::NotificationsController::kDailyGiftTitleKey,
                         ZYR::NotificationsController::kDailyGiftBodyKey, remaining, false);
}

bool GameController::DailyGiftReady() const {
    const ZYR::User* user = Profile();
    // A timer never started reads below zero too: the very first gift is ready at once.
    return user && user->GetTimerTimeRemaining(_nameDailyGift) <= 0;
}

void GameController::OnUpdateFreeCoins(bool bupdate) {
    // The shop's label counts down by itself while the shop is open.
    _shop._freeCoinsTimer->SetEnabled(bupdate);
    if (bupdate) UpdateFreeCoinsTimer();
}

void GameController::UpdateFreeCoinsTimer() {
    // The label is the daily gift's timer display, worded here: the heading and the time while
    // the gift waits, the gift's amount once it is ready. A timer never started shows nothing of
    // its own, so the label is written here at once as well.
    ZYR::TimerDisplayComponent& timer = *_shop._freeCoinsTimer;
    timer.TimerID = _nameDailyGift;
    timer.FullFormat = true;
    timer.HideOnEnd = false;
    timer.Format = [this](const std::string& time, double remaining) {
        auto& text = services().Localization();
        return remaining > 0 ? text.Get("Shop.FreeCoinsIn") + "\n" + time
                             : text.Get("Shop.FreeCoins") + "\n+" +
                                   std::to_string(_tunables._freeCoinsAmount);
    };
    // The gift's looks follow the timer as it runs out, or starts again, with the shop open.
    const auto looks = [this] {
        const bool waiting = !DailyGiftReady();
        SetActive(_shop._freeCoinsNotReady, waiting);
        SetActive(_shop._freeCoinsReady, !waiting);
    };
    timer.CompleteEvent = looks;
    timer.TimerInProgress = looks;
    const ZYR::User* user = Profile();
    const double remaining = user ? user->GetTimerTimeRemaining(_nameDailyGift) : 0;
    _shop._freeCoinsText->SetText(
        timer.Format(ZYR::TimeController::GetTimeDisplay(remaining, timer.FullFormat), remaining));
    looks();
}

void GameController::OnFreeCoins() {
    if (!DailyGiftReady()) return;
    ZYR::AnalyticsController::CustomEvent("OnFreeCoins", std::to_string(_coins));
    // The claim is one store transaction: the coins and the moment they were paid. The profile's
    // timer follows; should the game be stopped before it is written, the next start restarts
    // the timer from the stored claim, so the gift is never paid twice (InitTimers).
    const double claimedAt = std::floor(ZYR::TimeController::NowSec());
    {
        auto& store = services().Preferences();
        auto claim = store.BeginBatch();
        store.SetLong(kDailyGiftClaimKey, static_cast<int64_t>(claimedAt));
        PlaySet(_sounds._addCoins);
        AddCoins(_tunables._freeCoinsAmount, 1.0f);
    }
    ShowCoinsPopup(_tunables._freeCoinsAmount);
    StartDailyGiftNotification(claimedAt);
    UpdateFreeCoinsTimer();
}

void GameController::StartDailyGiftNotification() {
    StartDailyGiftNotification(ZYR::TimeController::NowSec());
}

void GameController::StartDailyGiftNotification(double claimedAt) {
    ZYR::User* user = Profile();
    if (!user) return;
    ReplaceReminder(*user, _nameDailyGift, claimedAt);
    ScheduleReminder(_nameDailyGift, ZYR::NotificationsController::kDailyGiftTitleKey,
                     ZYR::NotificationsController::kDailyGiftBodyKey, _tunables._timerDailyGift,
                     false);
}

void GameController::ShowCoinsPopup(int amount) {
    UIPopupRewardCoins::PopupCoinRewardAmount = amount;
    ShowPopup("FreeCoins");
}

// --- Coins for an advertisement ---------------------------------------------------------------

void GameController::OnAdCoins() {
    if (DEBUG) {
        PlaySet(_sounds._addCoins);
        AddCoins(_tunables._adCoinsAmount, 1.0f);
        ShowCoinsPopup(_tunables._adCoinsAmount);
        return;
    }
    ZYR::AnalyticsController::CustomEvent("OnAdCoins", std::to_string(_coins));
    OfferRewardedAd(kCoinsOffer, "freecoins", [this] {
        ShowCoinsPopup(_tunables._adCoinsAmount);
        PlaySet(_sounds._addCoins);
        AddCoins(_tunables._adCoinsAmount, 1.0f);
        PlaySet(_sounds._gameAddCoins);
    });
}

void GameController::UpdateAdCoinsText() {
    _shop.AdCoinsText_->SetText(services().Localization().Get("Shop.WatchAd") + "\n+" +
                                std::to_string(_tunables._adCoinsAmount));
}

// --- Reminders and opened notifications -------------------------------------------------------

void GameController::StartFreeCoinsComeBack() {
    if (!_tunables._bComebackCoinsNotification || _hasSetOneComebackNot) return;
    _hasSetOneComebackNot = true;
    auto& store = services().Preferences();
    const double now = ZYR::TimeController::NowSec();
    const double last = static_cast<double>(store.GetLong(kLastReminderKey, 0));
    // Only while the gift waits to be claimed, and at most once a minute.
    if (!DailyGiftReady() || now - last < 60) return;
    store.SetLong(kLastReminderKey, static_cast<int64_t>(now));
    ZYR::User* user = Profile();
    if (!user) return;
    ReplaceReminder(*user, _nameDailyGiftComeBack, ZYR::TimeController::NowSec());
    ScheduleReminder(_nameDailyGiftComeBack, ZYR::NotificationsController::kNotOpenedTitleKey,
                     ZYR::NotificationsController::kNotOpenedBodyKey,
                     _tunables._timerDailyGiftComeBack, true);
}

void GameController::ScheduleReminder(const std::string& name, const char* titleKey,
                                      const char* bodyKey, double delay, bool restartTimer) {
    auto& text = services().Localization();
    ZYR::NotificationsController::ScheduleLocalNotification(
        name, {{"title", text.Get(titleKey)}, {"body", text.Get(bodyKey)}}, delay, 0, restartTimer);
}

void GameController::OpenedNotification(const std::string& /*name*/) {
    _notificationOpened = "NOT_Shop";
    if (_openIncomingLinkGames) engine().Events().Send("NOT_Shop");
}

void GameController::OpenedNotificationRemote(const std::string& name) {
    _notificationOpened = name;
    if (_openIncomingLinkGames) engine().Events().Send("NOT_Shop");
}
