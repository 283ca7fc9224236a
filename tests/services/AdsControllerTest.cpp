/*
 * Drives AdsController through a fake provider and a clock the test moves, and counts whether an
 * ad ends in RewardedAdComplete or RewardedAdSkipped. An offer subscribes to both and calls
 * ShowRewardedAd; the provider then emits an event, which is logged and turned into an outcome,
 * for a close by the time since the request. Other tests cover when the provider starts and how
 * stored privacy choices reach it. The controller's state is static, so the test that plays
 * several launches resets it between them.
 */
#include "services/AdsController.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "services/YodoAdsController.h"
#include "tests/services/AdsFixture.h"

namespace {

using platform::LogCapture;
using platform::RewardedVideoEvent;
using ZYR::AdsController;
using ZYR::YodoAdsController;

class AdsControllerTest : public testing_support::AdsFixture {
protected:
    // An offer as the game makes one: subscribe both, show, and unsubscribe in whichever
    // handler comes first.
    void Offer(const std::string& id = "", const std::string& name = "revive") {
        AdsController::RewardedAdComplete.Add(&offer, [this](const std::string& got) {
            ids.push_back(got);
            Unsubscribe();
            ++paid;
        });
        AdsController::RewardedAdSkipped.Add(&offer, [this](const std::string& got) {
            ids.push_back(got);
            Unsubscribe();
            ++skipped;
        });
        handedOver = AdsController::ShowRewardedAd(id, name);
    }
    // Called from inside a running handler, so both events must bear a removal while they are
    // being raised. Leaving both lists at once is what limits an offer to one outcome.
    void Unsubscribe() {
        AdsController::RewardedAdComplete.Remove(&offer);
        AdsController::RewardedAdSkipped.Remove(&offer);
    }

    // Only the address matters: it is the key under which both handlers are added and removed.
    int offer = 0;
    int paid = 0;
    int skipped = 0;
    bool handedOver = false;
    std::vector<std::string> ids;
};

TEST_F(AdsControllerTest, TheCloseRuleCountsAnAdClosedTenSecondsAfterTheRequestAsWatched) {
    StartAds();
    struct Case {
        RewardedVideoEvent event;
        double after;
        bool paid;
    };
    // The limit is inclusive: 9.9 s is skipped and 10.0 s is paid. Time counts only for Closed;
    // Finished pays after 2 s, and ShowFailed does not pay even after 30.
    for (const Case& c : {Case{RewardedVideoEvent::Closed, 9.9, false},
                          Case{RewardedVideoEvent::Closed, 10.0, true},
                          Case{RewardedVideoEvent::Closed, 31.0, true},
                          Case{RewardedVideoEvent::Finished, 2.0, true},
                          Case{RewardedVideoEvent::ShowFailed, 0.5, false},
                          // A show that took long to fail is still not a watched ad.
                          Case{RewardedVideoEvent::ShowFailed, 30.0, false}}) {
        SCOPED_TRACE(std::string(platform::EventName(c.event)) + " after " +
                     std::to_string(c.after));
        paid = skipped = 0;
        provider.ready = true;
        Offer();
        ASSERT_TRUE(handedOver);
        EXPECT_TRUE(AdsController::IsAdShowing());
        now += c.after;
        provider.Emit(c.event, c.event == RewardedVideoEvent::ShowFailed ? "timeout" : "");
        EXPECT_EQ(paid, c.paid ? 1 : 0);
        EXPECT_EQ(skipped, c.paid ? 0 : 1);
        EXPECT_FALSE(AdsController::IsAdShowing());
    }
    // Six cases and six ids: each offer heard exactly one outcome, with the empty id it was made
    // with.
    EXPECT_EQ(ids, std::vector<std::string>(6, ""));
}

TEST_F(AdsControllerTest, AFinishedAdsLateCloseCompletesAgainOnlyForWhoStillListens) {
    StartAds();
    // Unlike an offer, this listener stays subscribed, so it sees what arrives after the offer has
    // left.
    int observer = 0;
    int observedComplete = 0;
    int observedSkip = 0;
    AdsController::RewardedAdComplete.Add(&observer,
                                          [&](const std::string&) { ++observedComplete; });
    AdsController::RewardedAdSkipped.Add(&observer, [&](const std::string&) { ++observedSkip; });

    provider.ready = true;
    Offer();
    now += 6;
    provider.Emit(RewardedVideoEvent::Finished);
    now += 6;
    provider.Emit(RewardedVideoEvent::Closed);  // 12 s after the request
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(skipped, 0);
    // One call came from Finished at 6 s, the second from Closed at 12 s, which passes the
    // ten-second rule by itself.
    EXPECT_EQ(observedComplete, 2);

    provider.ready = true;
    Offer();
    now += 5;
    provider.Emit(RewardedVideoEvent::Finished);
    now += 1;
    provider.Emit(RewardedVideoEvent::Closed);  // early: the skip list, empty of offers
    EXPECT_EQ(paid, 2);
    EXPECT_EQ(skipped, 0);
    // Finished at 5 s brings the third; Closed at 6 s is under ten, so it becomes the one skip.
    EXPECT_EQ(observedComplete, 3);
    EXPECT_EQ(observedSkip, 1);
}

TEST_F(AdsControllerTest, EveryRequestIsCountedAndReportedUnderItsNameOrElseItsId) {
    StartAds();
    struct Case {
        std::string id;
        std::string name;
        std::string reported;
    };
    LogCapture log;
    int n = 0;
    for (const Case& c : {Case{"placement", "AdHint", "AdHint"}, Case{"placement", "", "placement"},
                          Case{"", "", ""}}) {
        SCOPED_TRACE(c.reported);
        analytics.clear();
        now += 100;
        Offer(c.id, c.name);  // nothing ready: counted and reported, then nothing
        EXPECT_FALSE(handedOver);
        EXPECT_EQ(items["ads_rewarded"], ++n);
        EXPECT_EQ(analytics, std::vector<std::string>{"Ad_Rewarded_Show=" + c.reported});
        EXPECT_TRUE(log.Contains("ZYR.Ad Rewarded Showing: " + c.reported));
        EXPECT_DOUBLE_EQ(AdsController::dateRewardedAdStarted, now);
        // No event came, so no handler has removed the offer; it has to leave before the next case
        // adds it again.
        Unsubscribe();
    }
    EXPECT_EQ(provider.showCount, 0);
    EXPECT_FALSE(AdsController::IsAdShowing());
    EXPECT_EQ(paid + skipped, 0);
}

TEST_F(AdsControllerTest, ARequestWhileAnAdIsOnIsRefusedAndKeepsTheFirstAdsStart) {
    StartAds();
    provider.ready = true;
    Offer();
    now += 8;
    provider.ready = true;  // a provider that has the next one early
    EXPECT_FALSE(AdsController::ShowRewardedAd("", "freecoins"));
    EXPECT_EQ(provider.showCount, 1);
    now += 3;
    provider.Emit(RewardedVideoEvent::Closed);  // 11 s after the first request
    // Measured from the refused request it would be only 3 s, and the offer would be skipped.
    EXPECT_EQ(paid, 1);
}

TEST_F(AdsControllerTest, TheProviderStartsOnlyPastTheSecondLaunchOrWithConsent) {
    struct Case {
        int gameRuns;
        bool initYodoStored;
        bool startsAtBoot;
    };
    for (const Case& c : {Case{0, false, false}, Case{1, false, false}, Case{1, true, true},
                          Case{2, false, true}, Case{5, true, true}}) {
        SCOPED_TRACE(std::to_string(c.gameRuns) + (c.initYodoStored ? " with" : " without"));
        // Controller, provider and store all start afresh, so each case is a launch of its own and
        // the call list holds only its own Starts.
        AdsController::Reset();
        provider = {};
        store.DeleteAll();
        store.SetInt("_gameRuns", c.gameRuns);
        if (c.initYodoStored) store.SetBool("initYodo", true);

        AdsController::SetCollaborators(Collaborators());
        EXPECT_FALSE(provider.IsStarted());
        AdsController::Init();  // the boot
        EXPECT_EQ(provider.IsStarted(), c.startsAtBoot);
        EXPECT_EQ(YodoAdsController::HasEnabled(), c.startsAtBoot);
        // A start by launch count stores the flag as well: the case with 2 runs had none before
        // Init.
        EXPECT_EQ(store.GetBool("initYodo"), c.startsAtBoot);
        provider.ready = true;
        EXPECT_EQ(AdsController::IsRewardedAdLoaded("any"), c.startsAtBoot);

        YodoAdsController::EnableYodoAndInit();  // what the consent popup does
        AdsController::Init();                   // and a second boot in the same run
        EXPECT_TRUE(provider.IsStarted());
        EXPECT_TRUE(store.GetBool("initYodo"));
        // Init, EnableYodoAndInit and Init again lead to a single Start, whichever of them came to
        // it first.
        EXPECT_EQ(std::count(provider.calls.begin(), provider.calls.end(), "Start"), 1);
        EXPECT_TRUE(provider.HasListener());
    }
}

TEST_F(AdsControllerTest, StoredPrivacyChoicesReachTheProviderBeforeItStarts) {
    store.SetInt("_gameRuns", 3);
    store.SetBool("ads_consent", true);
    store.SetBool("ads_age", false);
    store.SetBool("ads_sell", true);
    AdsController::Init(Collaborators());
    // The listener is set after Start, and the stored ads_sell of true arrives turned round, as
    // SetDoNotSell(false).
    EXPECT_EQ(provider.calls,
              (std::vector<std::string>{"SetUserConsent(true)", "SetUserUnderAge(false)",
                                        "SetDoNotSell(false)", "Start", "SetListener"}));

    // Later answers are stored and passed on at once; selling is passed on as "do not sell".
    provider.calls.clear();
    AdsController::SetAge(true);
    AdsController::SetConsent(false);
    // The argument says whether selling is allowed, whatever the name: false is stored as ads_sell
    // false and passed on as true.
    YodoAdsController::SetDoNotSell(false);
    EXPECT_EQ(provider.calls,
              (std::vector<std::string>{"SetUserUnderAge(true)", "SetUserConsent(false)",
                                        "SetDoNotSell(true)"}));
    EXPECT_TRUE(store.GetBool("ads_age"));
    EXPECT_FALSE(store.GetBool("ads_consent"));
    EXPECT_FALSE(store.GetBool("ads_sell"));
}

TEST_F(AdsControllerTest, TheAdapterLogsEachEventAroundTheOutcome) {
    StartAds();
    provider.ready = true;
    Offer();
    // Created after Offer, so the lines of the show itself stay out of the exact comparison.
    LogCapture log;
    provider.Emit(RewardedVideoEvent::ShowFailed, "no fill");
    std::vector<std::string> lines;
    for (const auto& line : log.Lines())
        lines.push_back(line.text);
    // The adapter reports the failure, the controller settles the outcome, and only then does the
    // adapter log the error message.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "ZYR.Yodo.RewardVideoDelegate:ShowFailed\nno fill",
                         "ZYR.Yodo.Rewarded video ad show failed.",
                         "ZYR.Rewarded ad was skipped. The user should NOT be rewarded.",
                         "ZYR.Yodo.Rewarded video ad show failed, the error message:no fill",
                     }));

    provider.ready = true;
    Offer();
    now += 10;
    log.Clear();
    provider.Emit(RewardedVideoEvent::Closed);
    // At exactly ten seconds the log holds both the skip note and the completion, and the offer is
    // paid.
    EXPECT_TRUE(log.Contains("ZYR.Rewarded ad was skipped. BUT TIME IS MORE THAN 10"));
    EXPECT_TRUE(log.Contains("ZYR.Rewarded ad has completed. The user should be rewarded now."));

    // Kinds the game does not use change nothing.
    log.Clear();
    provider.Emit(RewardedVideoEvent::Loaded);
    provider.Emit(RewardedVideoEvent::Clicked);
    // Still the one payment from Closed and the one skip from ShowFailed.
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(skipped, 1);
    EXPECT_TRUE(log.Contains("ZYR.Yodo.Rewarded video ad has been clicked."));
}

}  // namespace
