/*
 * Tests TimerDisplayComponent, which shows a named timer of a user profile on labels and raises
 * callbacks when the timer is missing, running or complete. Two clocks are involved: engine frames
 * decide when the display refreshes, while the fixture's hand-set now decides how much time the
 * timer has left. A test therefore changes the timer or now first, then calls Poll, and reads
 * labels and counters last.
 */
#include "framework/profile/TimerDisplayComponent.h"

#include <gtest/gtest.h>

#include <memory>

#include "ProfileFixture.h"
#include "framework/profile/TimeController.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"

using ZYR::TimeController;
using ZYR::TimerDisplayComponent;

namespace {

class TimerDisplayComponentTest : public testing_support::ProfileFixture {
protected:
    // Poll runs 24 of these frames, which is 0.4 s of engine time.
    static constexpr float kFrame = 1.0f / 60.0f;

    TimerDisplayComponentTest() {
        // Comes first so that a session with a profile exists before the component does.
        Launch();
        auto& object = engine.CreateScene("Main").Root().CreateChild("GiftTimer");
        // The text "--" marks a label the display has not written to.
        label = &object.AddComponent<platform::Label>("--");
        display = &object.AddComponent<TimerDisplayComponent>();
        display->TimerID = "gift";
        display->SecondText = &object.CreateChild("Badge").AddComponent<platform::Label>();
        display->TimerNotFound = [this] { ++notFound; };
        display->TimerInProgress = [this] { ++inProgress; };
        display->CompleteEvent = [this] { ++complete; };
    }

    // Runs long enough for one refresh of the display.
    void Poll() { engine.Run(24, kFrame); }
    // The fixture adds no OpacityGroup itself, so this relies on the display's object having
    // gained one.
    float Alpha() { return display->gameObject().GetComponent<platform::OpacityGroup>()->alpha; }
    // A timer needs both parts, a duration and a start date taken from the clock; calling this
    // again restarts it.
    void StartGift(double duration) {
        Player().SetTimerTotalTime("gift", duration);
        Player().SetTimerStartDate("gift");
    }

    // As a member of the derived class it is destroyed before the base fixture ends the session,
    // so the display goes before the profile it reads.
    platform::Engine engine;
    platform::Label* label = nullptr;
    TimerDisplayComponent* display = nullptr;
    int notFound = 0, inProgress = 0, complete = 0;
};

TEST_F(TimerDisplayComponentTest, AMissingTimerIsReportedOncePerAbsence) {
    // A start date without a duration counts as not found.
    Player().SetTimerStartDate("gift");  // no duration registered since start-up
    platform::LogCapture log;
    for (int i = 0; i < 5; ++i)
        Poll();
    EXPECT_EQ(notFound, 1);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "NO TIMER FOUND WITH NAME gift"), 1);
    EXPECT_EQ(label->Text(), "--");

    // The start date from above is still there, so the duration alone completes the timer.
    Player().SetTimerTotalTime("gift", 60);
    Poll();
    EXPECT_EQ(inProgress, 1);
    Player().DeleteTimer("gift");
    Poll();
    Poll();
    EXPECT_EQ(notFound, 2) << "found in between, so missing again";
}

TEST_F(TimerDisplayComponentTest, ARunningTimerCountsDownEndsOnceAndShowsAgainWhenRestarted) {
    StartGift(60);
    now += 10;
    Poll();
    EXPECT_EQ(label->Text(), "00:50");
    EXPECT_EQ(display->SecondText->Text(), "00:50");
    // 40 of 60 s are gone by now. The in-progress callback marks the start of a run, not each
    // refresh.
    now += 30;
    Poll();
    EXPECT_EQ(label->Text(), "00:20");
    EXPECT_EQ(inProgress, 1);
    EXPECT_EQ(Alpha(), 1);

    now += 20;
    Poll();
    EXPECT_EQ(label->Text(), "00:00");
    EXPECT_EQ(inProgress, 1) << "a remainder of exactly 0 is still in progress";
    EXPECT_EQ(complete, 0);
    // One second past the end completes the timer; the second Poll shows that the callback is not
    // repeated.
    now += 1;
    Poll();
    Poll();
    EXPECT_EQ(complete, 1);
    EXPECT_TRUE(display->Hidden);
    EXPECT_EQ(Alpha(), 0);
    EXPECT_TRUE(display->gameObject().ActiveSelf()) << "hidden, not deactivated";

    // The hidden display must keep polling, or it would miss this restart.
    StartGift(60);
    Poll();
    EXPECT_EQ(inProgress, 2);
    EXPECT_EQ(Alpha(), 1);
    EXPECT_EQ(label->Text(), "01:00");
}

TEST_F(TimerDisplayComponentTest, AnEndedTimerStaysShownWithoutHideOnEnd) {
    display->HideOnEnd = false;
    display->FullFormat = true;
    StartGift(5);
    now += 6;
    Poll();
    EXPECT_EQ(complete, 1);
    // The timer ran out before the first refresh, so completion is raised without a preceding
    // in-progress call.
    EXPECT_EQ(inProgress, 0) << "found already run out";
    EXPECT_EQ(Alpha(), 1);
    EXPECT_EQ(label->Text(), "00:00:00");
    // Takes effect at once, without a refresh and regardless of HideOnEnd.
    display->SetHidden(true);
    EXPECT_EQ(Alpha(), 0);
}

TEST_F(TimerDisplayComponentTest, ThePausedGameDoesNotRefreshButTheTimerRunsOn) {
    StartGift(600);
    Poll();
    EXPECT_EQ(label->Text(), "10:00");
    TimeController::SetPause(true);
    now += 120;
    Poll();
    EXPECT_EQ(label->Text(), "10:00");
    TimeController::SetPause(false);
    // 120 of 600 s passed during the pause, leaving 480 s, or eight minutes.
    Poll();
    EXPECT_EQ(label->Text(), "08:00") << "the wall clock went on meanwhile";
}

TEST_F(TimerDisplayComponentTest, AProfileThatDoesNotExistShowsNothing) {
    display->UserID = 3;
    // Starts the timer on user 0, while the display looks at user 3.
    StartGift(60);
    Poll();
    EXPECT_EQ(label->Text(), "--");
    // Not even the not-found callback fires; a missing profile is a different case from a missing
    // timer.
    EXPECT_EQ(notFound + inProgress + complete, 0);
}

}  // namespace
