/*
 * Drives a CountdownComponent frame by frame in a small engine and checks its label text, image
 * fill and end actions. A test sets the fields while the object is inactive, activates it, starts
 * the countdown by StartCountdown or bAutoStart, and advances engine time. Elapsed time is scaled
 * engine time, so a pause through TimeController holds the countdown too. That pause state is
 * static, which is why the fixture resets it before and after each test.
 */
#include "framework/profile/CountdownComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "framework/profile/TimeController.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using ZYR::CountdownComponent;
using ZYR::TimeController;

namespace {

// Frames of a quarter second: exact in binary, so "strictly after Time" is exact too.
constexpr float kFrame = 0.25f;

// The raw pointers refer to objects in the engine's scene and stay valid as long as the engine
// does.
class CountdownComponentTest : public ::testing::Test {
protected:
    CountdownComponentTest() {
        TimeController::Reset();
        object = &engine.CreateScene("Main").Root().CreateChild("Countdown");
        object->SetActive(false);  // configured first, as the scene would be
        countdown = &object->AddComponent<CountdownComponent>();
        countdown->Text = &object->AddComponent<platform::Label>();
        countdown->FillImg = &object->AddComponent<platform::Image>();
        // One end adds two entries in this order, so a size of 2 means one finished countdown and
        // 4 means two.
        countdown->onEndActions = {[this] { ended.push_back("first"); },
                                   [this] { ended.push_back("second"); }};
    }
    ~CountdownComponentTest() override { TimeController::Reset(); }

    float Fill() const { return countdown->FillImg->fillAmount; }
    // Takes an absolute engine time, not a duration, and does nothing if that time has passed. The
    // 1e-9 keeps a tiny rounding shortfall in the summed frames from costing an extra frame.
    void RunUntil(double time, float frame = kFrame) {
        while (engine.Clock().Time() + 1e-9 < time)
            engine.Tick(frame);
    }

    platform::Engine engine;
    platform::SceneObject* object = nullptr;
    CountdownComponent* countdown = nullptr;
    std::vector<std::string> ended;
};

TEST_F(CountdownComponentTest, ItEndsOnTheFirstFrameStrictlyPastItsTimeAndLoopsFromThere) {
    countdown->Time = 1;
    countdown->bAutoStart = true;
    countdown->bLoop = true;
    object->SetActive(true);
    engine.Run(4, kFrame);  // elapsed exactly 1: not yet
    EXPECT_TRUE(ended.empty());
    engine.Tick(kFrame);
    EXPECT_EQ(ended, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(countdown->hasFinished) << "started again on the same frame";
    // The new round counts from the frame that ended the last one, 1.25, not from the nominal end
    // at 1; the overrun is not carried over.
    EXPECT_EQ(countdown->floatTimeStart, 1.25);
    engine.Run(4, kFrame);
    EXPECT_EQ(ended.size(), 2u);
    // Engine time 2.5 is 1.25 after the restart and so past 1; the frame before, at 2.25, was
    // exactly 1 and did not end it.
    engine.Tick(kFrame);
    EXPECT_EQ(ended.size(), 4u);
}

TEST_F(CountdownComponentTest, TheTextShowsTheRemainingSecondsRoundedHalfToEven) {
    countdown->Time = 3;
    object->SetActive(true);
    countdown->StartCountdown();
    struct Sample {
        double at;
        const char* text;
    };
    // The halves tell the rounding apart: with 2.5, 1.5 and 0.5 s left the text is 2, 2 and 0,
    // where rounding half up would give 3, 2 and 1. By 3.5 the countdown is past its end, and the
    // text must show neither a negative number nor a minus sign.
    for (const Sample s : {Sample{0.25, "3"}, Sample{0.5, "2"}, Sample{1.5, "2"}, Sample{2.5, "0"},
                           Sample{2.75, "0"}, Sample{3.5, "0"}}) {
        RunUntil(s.at);
        EXPECT_EQ(countdown->Text->Text(), s.text) << s.at;
    }
    EXPECT_EQ(ended.size(), 2u);
    RunUntil(5);
    EXPECT_EQ(countdown->Text->Text(), "0") << "a finished countdown stops writing";
}

TEST_F(CountdownComponentTest, TheImageFillsOrDrainsWithTheElapsedTime) {
    // The second round reuses the finished component, so it also shows that StartCountdown works
    // again after an end.
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward);
        countdown->Time = 2;
        countdown->bFillForward = forward;
        object->SetActive(true);
        countdown->StartCountdown();
        // The clock runs on between rounds, so the sample times are taken relative to this start.
        const double start = engine.Clock().Time();
        RunUntil(start + 0.5);
        // 0.5 s of 2 s is a quarter, filled going forward or missing when draining.
        EXPECT_FLOAT_EQ(Fill(), forward ? 0.25f : 0.75f);
        RunUntil(start + 2.5);
        // The round ends at 2.25 s, where the bare share would be 1.125 forward or -0.125
        // draining.
        EXPECT_FLOAT_EQ(Fill(), forward ? 1.0f : 0.0f) << "clamped";
    }
}

TEST_F(CountdownComponentTest, EasedStepsFillOneShareOfTheImagePerStep) {
    // 3.2 s in four steps of 0.8 s; at half speed each step's tween ends at mid-step, where the
    // fill rests on its share.
    countdown->Time = 3.2f;
    countdown->animateSeconds = true;
    countdown->animateSecondsdelaymuilt = 0.5f;
    // A leftover fill that StartCountdown must clear at once, before any frame runs.
    countdown->FillImg->fillAmount = 0.9f;
    object->SetActive(true);
    countdown->StartCountdown();
    EXPECT_EQ(Fill(), 0);
    float highest = 0;
    // Each sample falls in the resting half of its step: the first tween ends at 0.4 and is read
    // at 0.6, the second ends at 1.2 and is read at 1.4.
    for (const auto& [at, share] :
         {std::pair{0.6, 0.25f}, {1.4, 0.5f}, {2.2, 0.75f}, {3.0, 1.0f}}) {
        // Written out instead of calling RunUntil so that the fill is seen on every frame, which
        // would reveal a tween that overshoots between samples.
        while (engine.Clock().Time() + 1e-9 < at) {
            engine.Tick(1.0f / 64);
            highest = std::max(highest, Fill());
        }
        EXPECT_NEAR(Fill(), share, 1e-5f) << at;
    }
    EXPECT_LE(highest, 1.0f);
    RunUntil(4);
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_NEAR(Fill(), 1.0f, 1e-5f);
}

// Leaves animateSecondsdelaymuilt at its default; the last step must still have filled the image
// once the 3.2 s are over.
TEST_F(CountdownComponentTest, EasedStepsAtFullLengthEndFull) {
    countdown->Time = 3.2f;
    countdown->animateSeconds = true;
    object->SetActive(true);
    countdown->StartCountdown();
    RunUntil(3.5, 1.0f / 64);
    EXPECT_NEAR(Fill(), 1.0f, 1e-5f);
}

TEST_F(CountdownComponentTest, StoppingDisablingAndPausingHoldTheCountdown) {
    countdown->Time = 2;
    countdown->animateSeconds = true;
    object->SetActive(true);
    countdown->StartCountdown();
    RunUntil(0.5);
    countdown->StopCountdown();
    const float held = Fill();
    // Well past the 2 s, so a countdown that was still running would have ended by now.
    RunUntil(3);
    EXPECT_EQ(Fill(), held);
    EXPECT_TRUE(ended.empty());

    countdown->StartCountdown();
    RunUntil(3.5);
    // Disabled in mid-countdown, without StopCountdown, so the eased steps must halt by
    // themselves.
    countdown->SetEnabled(false);
    const float disabled = Fill();
    RunUntil(4);
    EXPECT_EQ(Fill(), disabled) << "the steps end with the component";

    countdown->animateSeconds = false;
    countdown->SetEnabled(true);
    countdown->StartCountdown();
    TimeController::SetPause(true);
    // 25 s of frames against a 2 s countdown, none of which count while the time scale is 0.
    engine.Run(100, kFrame);
    EXPECT_TRUE(ended.empty()) << "scaled time stands still";
    TimeController::SetPause(false);
    // Eight frames make exactly 2 s, which is not yet past the time; the ninth ends it.
    engine.Run(9, kFrame);
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(CountdownComponentTest, RemoteSettingsReplaceTheTimeOnlyWhenAKeyIsNamed) {
    // Stands in for the fetched settings: it knows one key and returns the caller's default for
    // others.
    const auto remote = [](std::string_view key, float def) {
        return key == "countdownTime" ? 7.0f : def;
    };
    countdown->Time = 3;
    countdown->OnRemoteSettingsFetched(remote);
    EXPECT_EQ(countdown->Time, 3) << "\"none\" keeps the scene's value";
    countdown->Time_Remote = "otherKey";
    countdown->OnRemoteSettingsFetched(remote);
    // The component passes its current Time as the default, so an unknown key changes nothing.
    EXPECT_EQ(countdown->Time, 3) << "an absent key gives the current value";
    countdown->Time_Remote = "countdownTime";
    countdown->OnRemoteSettingsFetched(remote);
    EXPECT_EQ(countdown->Time, 7);
}

}  // namespace
