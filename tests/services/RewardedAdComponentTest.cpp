/*
 * Drives a rewarded-ad button through whole rounds: readiness checks, press, pause, outcome. Most
 * tests script the provider's events and set the watching time by hand; the last one uses a
 * simulated ad with a real panel. The component is configured while its object is inactive and the
 * ads are started before it is switched on. A press goes from the button through the component to
 * the ads controller and its provider, and the outcome returns as either Complete or Skipped,
 * which the fixture counts.
 */
#include "services/RewardedAdComponent.h"

#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/services/AdvertisementPanel.h"
#include "platform/services/SimulatedRewardedVideo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "tests/services/AdsFixture.h"

namespace {

using platform::RewardedVideoEvent;
using ZYR::AdsController;
using ZYR::RewardedAdComponent;

constexpr float kFrame = 1.0f / 60.0f;

// A free-coins button as the scene makes one: the opacity group on the button's parent panel.
class RewardedAdComponentTest : public testing_support::AdsFixture {
protected:
    RewardedAdComponentTest() {
        auto& root = engine.CreateScene("Main").Root();
        auto& panel = root.CreateChild("FreeCoins");
        group = &panel.AddComponent<platform::OpacityGroup>();
        auto& object = panel.CreateChild("WatchButton");
        object.SetActive(false);  // set up while off, as a scene is built
        button = &object.AddComponent<platform::Button>();
        ads = &object.AddComponent<RewardedAdComponent>();
        ads->button = button;
        ads->AdPlacement = "coins";
        ads->AnalyticsLocation = "freecoins";
        ads->AdReady.Add(this, [this] { ++readyCalls; });
        ads->AdNotReady.Add(this, [this] { ++notReadyCalls; });
        ads->Complete.Add(this, [this] { ++completes; });
        ads->Skipped.Add(this, [this] { ++skips; });
    }
    // Call this last, after the ads are started and PauseOnPlay is set, because the component
    // makes its first check as soon as it becomes active.
    void Bring() { ads->gameObject().SetActive(true); }
    // Frames of real time, whatever the game's time scale.
    void RunReal(double seconds) { engine.Run(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

    platform::Engine engine;
    platform::OpacityGroup* group = nullptr;
    platform::Button* button = nullptr;
    RewardedAdComponent* ads = nullptr;
    int readyCalls = 0;
    int notReadyCalls = 0;
    int completes = 0;
    int skips = 0;
};

TEST_F(RewardedAdComponentTest, TheButtonFollowsReadinessAndEachChangeIsReportedOnce) {
    StartAds();
    Bring();
    // The first check is at once and always reports.
    EXPECT_EQ(notReadyCalls, 1);
    EXPECT_FALSE(button->interactable);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);

    provider.ready = true;
    engine.RunFor(3.0);
    // Three seconds hold several checks, yet only the change from not ready to ready is reported.
    EXPECT_EQ(readyCalls, 1);
    EXPECT_TRUE(button->interactable);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);

    // Paused game time holds the checks.
    engine.Clock().SetTimeScale(0);
    provider.ready = false;
    RunReal(2.0);
    EXPECT_TRUE(button->interactable);
    engine.Clock().SetTimeScale(1);
    // With game time running again, 0.6 seconds is enough for the next check; other tests use the
    // same step to let the button notice an ad.
    engine.RunFor(0.6);
    EXPECT_EQ(notReadyCalls, 2);
    EXPECT_FALSE(button->interactable);

    // Not checked while disabled.
    ads->SetEnabled(false);
    provider.ready = true;
    engine.RunFor(2.0);
    EXPECT_EQ(readyCalls, 1);
}

TEST_F(RewardedAdComponentTest, PauseOnPlayHoldsGameTimeUntilEitherOutcome) {
    StartAds();
    ads->PauseOnPlay = true;
    Bring();
    struct Case {
        RewardedVideoEvent event;
        double after;
        int completes;
        int skips;
    };
    // Finishing pays, and so does closing after 12 seconds, but closing after 3 seconds counts as
    // skipped. Game time must run again in all three cases.
    for (const Case& c :
         {Case{RewardedVideoEvent::Finished, 15, 1, 0}, Case{RewardedVideoEvent::Closed, 3, 0, 1},
          Case{RewardedVideoEvent::Closed, 12, 1, 0}}) {
        SCOPED_TRACE(std::to_string(c.after));
        completes = skips = 0;
        provider.ready = true;
        engine.RunFor(0.6);
        ASSERT_TRUE(button->Click());
        EXPECT_EQ(engine.Clock().TimeScale(), 0.0f);
        EXPECT_EQ(analytics.back(), "Ad_Rewarded_Show=freecoins");
        // No frame runs between the press and the event, so the time watched comes from this clock
        // alone and not from the paused game time.
        now += c.after;
        provider.Emit(c.event);
        EXPECT_EQ(engine.Clock().TimeScale(), 1.0f);
        // The window's close after a finished video reaches nobody.
        now += 20;
        // In the second case this close comes 3 + 20 = 23 seconds after the press, long enough to
        // pay. A handler still attached would therefore add a completion to the skip.
        provider.Emit(RewardedVideoEvent::Closed);
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(skips, c.skips);
    }
}

TEST_F(RewardedAdComponentTest, AProviderThatFailsAtOnceLeavesTheGameRunning) {
    StartAds();
    ads->PauseOnPlay = true;
    Bring();
    provider.ready = true;
    // The failure arrives inside the show call, before Click has returned.
    provider.onShow = [](platform::ScriptedRewardedVideo& p) {
        p.Emit(RewardedVideoEvent::ShowFailed, "no fill");
    };
    engine.RunFor(0.6);
    ASSERT_TRUE(button->Click());
    // Pausing after the show call would come later than the outcome that lifts the pause, and the
    // game would stay stopped.
    EXPECT_EQ(engine.Clock().TimeScale(), 1.0f);
    EXPECT_EQ(skips, 1);
    EXPECT_FALSE(ads->IsWaitingForAd());
}

TEST_F(RewardedAdComponentTest, APressWithNoAdLeavesNoHandlerForTheNextOffersAd) {
    StartAds();
    ads->PauseOnPlay = true;
    Bring();
    provider.ready = true;
    engine.RunFor(0.6);
    provider.ready = false;  // gone between two checks
    // The press still goes through because no check has run since the ad went away, so the button
    // is still interactable. It ends as a skip, with no pause left and nothing shown.
    ASSERT_TRUE(button->Click());
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(engine.Clock().TimeScale(), 1.0f);
    EXPECT_EQ(provider.showCount, 0);

    // Another offer's ad completes: this button pays nothing for it.
    provider.ready = true;
    ASSERT_TRUE(AdsController::ShowRewardedAd("", "revive"));
    provider.Emit(RewardedVideoEvent::Finished);
    // The finish event is shared by all offers, so a handler left by the refused press would pay
    // here.
    EXPECT_EQ(completes, 0);
}

TEST_F(RewardedAdComponentTest, AButtonDestroyedDuringItsAdHearsNothingAndUnpausesTheGame) {
    StartAds();
    ads->PauseOnPlay = true;
    Bring();
    provider.ready = true;
    engine.RunFor(0.6);
    ASSERT_TRUE(button->Click());
    ads->gameObject().Destroy();
    engine.Tick(kFrame);
    // Once the component is gone nothing else would lift its pause, so it has to do so while being
    // destroyed.
    EXPECT_EQ(engine.Clock().TimeScale(), 1.0f);
    // The event belongs to the controller and outlives the button; a handler left in it would call
    // into a destroyed component.
    EXPECT_TRUE(AdsController::RewardedAdComplete.Empty());
    provider.Emit(RewardedVideoEvent::Finished);
    EXPECT_EQ(completes, 0);
}

// The whole road with our own provider: the panel, its countdown in real time while the game is
// paused, an early close past the tenth second, and the reward.
TEST_F(RewardedAdComponentTest, WatchingTheSimulatedAdPaysThroughTheCloseButton) {
    platform::SimulatedRewardedVideo simulated(engine, {1.0f, 1.0, 15.0});
    store.SetInt("_gameRuns", 2);
    auto collaborators = Collaborators();
    collaborators.provider = &simulated;
    // Watching time has to be measured in unscaled time, since the game clock stands still while
    // the ad is up.
    collaborators.now = [this] { return engine.Clock().UnscaledTime(); };
    AdsController::Init(collaborators);
    ads->PauseOnPlay = true;
    Bring();
    engine.RunFor(1.6);
    ASSERT_TRUE(button->interactable);

    ASSERT_TRUE(button->Click());
    platform::AdvertisementPanel* panel = simulated.Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(AdsController::IsAdShowing());
    EXPECT_EQ(engine.Clock().TimeScale(), 0.0f);
    RunReal(9.0);
    // The ad lasts 15 seconds and 9 have passed, so 6 are left.
    EXPECT_EQ(panel->Countdown().Text(), "Reward in 6 s");
    EXPECT_EQ(completes, 0);
    RunReal(1.5);
    ASSERT_TRUE(panel->CloseButton().Click());  // 10.5 s after the request, before the end
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(skips, 0);
    EXPECT_FALSE(AdsController::IsAdShowing());
    EXPECT_EQ(engine.Clock().TimeScale(), 1.0f);
    engine.Tick(kFrame);
    EXPECT_EQ(engine.Find("Main/RewardedAdPanel"), nullptr);

    // Closed early this time: no reward.
    engine.RunFor(1.6);
    ASSERT_TRUE(button->Click());
    RunReal(4.0);
    ASSERT_TRUE(simulated.Panel()->CloseButton().Click());
    // The counters are not reset between the two ads: the one completion is from the first, and
    // closing after 4 seconds adds only the skip.
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(skips, 1);
    AdsController::Reset();  // before the provider goes
}

}  // namespace
