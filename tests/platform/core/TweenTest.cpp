/*
 * Steps a local TweenManager by hand at a fixed 1/60 s, so the results depend on the number of
 * steps and not on a clock. The tweens read and write the tests' local variables through getter
 * and setter lambdas, and the address of a variable also serves as the target by which it is found
 * or killed. Sequences take tweens made by the same manager and place them on one timeline.
 */
#include "platform/core/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Easing.h"
#include "platform/core/TweenManager.h"

using namespace platform;

namespace {

// The epsilon stops a sum that lands a hair under `seconds` from causing one step more: 0.5 s at
// the default dt is 30 steps.
void StepFor(TweenManager& m, double seconds, float dt = 1.0f / 60.0f) {
    for (double t = 0; t + 1e-6 < seconds; t += dt)
        m.Step(dt, dt);
}

}  // namespace

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walking the enumerators as integers relies on Linear being first, InOutBounce last and no
    // gaps between; a curve declared outside that range would not be covered.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0), 0, 1e-4);
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1), 1, 1e-4);
    }
    EXPECT_GT(Evaluate(Ease::OutExpo, 0.5f), 0.9f);
    EXPECT_LT(Evaluate(Ease::InExpo, 0.5f), 0.1f);
    EXPECT_NEAR(Evaluate(Ease::InOutCubic, 0.5f), 0.5f, 1e-5);
}

TEST(TweenTest, StartsFromTheValueWhenItBeginsAndCompletesOnce) {
    TweenManager m;
    float value = 0;
    int completions = 0;
    auto t = m.ToFloat(
        &value, [&] { return value; }, [&](const float& v) { value = v; }, 10, 1.0f);
    t->SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ++completions; });
    value = 4;  // moved before the tween begins: the tween starts from here
    StepFor(m, 0.5);
    EXPECT_NEAR(value, 4, 1e-3);
    StepFor(m, 0.5);
    // Half of a linear second from 4 to 10 gives 4 + 6 * 0.5 = 7, while a start at 0 would give 5.
    // One step moves 0.1, so the tolerance allows two steps of slip at the end of the delay.
    EXPECT_NEAR(value, 7, 0.2);
    // Half a second more than the tween needs, so that a second completion would show in the
    // count.
    StepFor(m, 1.0);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t->IsPlaying());
}

TEST(TweenTest, KillByTargetStopsOrCompletes) {
    TweenManager m;
    float a = 0, b = 0;
    m.ToFloat(
        &a, [&] { return a; }, [&](const float& v) { a = v; }, 1, 1);
    m.ToFloat(
        &b, [&] { return b; }, [&](const float& v) { b = v; }, 1, 1);
    StepFor(m, 0.1);
    EXPECT_TRUE(m.IsTweening(&a));
    EXPECT_EQ(m.Kill(&a), 1);
    // b is about a tenth of the way here, so the 1 found below can come only from the jump to the
    // end.
    EXPECT_EQ(m.Kill(&b, true), 1);
    const float frozen = a;
    StepFor(m, 1);
    EXPECT_FLOAT_EQ(a, frozen);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(m.ActiveCount(), 0);
}

TEST(TweenSequenceTest, AppendJoinIntervalAndCallbacksKeepTheirTimes) {
    TweenManager m;
    float x = 0, y = 0;
    std::vector<std::string> log;
    auto seq = m.NewSequence(&x);
    seq->AppendCallback([&] { log.push_back("vfx on"); })
        .AppendInterval(0.5f)
        .Append(m.ToFloat(
            &x, [&] { return x; }, [&](const float& v) { x = v; }, 1, 1.0f))
        .Join(m.ToFloat(
            &y, [&] { return y; }, [&](const float& v) { y = v; }, 2, 0.5f))
        .AppendCallback([&] { log.push_back("done"); });
    // 0.5 of interval plus 1.0 for x; y joins x at 0.5 and ends at 1.0, so it adds nothing.
    EXPECT_FLOAT_EQ(seq->Duration(), 1.5f);
    StepFor(m, 0.25);
    EXPECT_EQ(log, std::vector<std::string>{"vfx on"});
    EXPECT_FLOAT_EQ(x, 0);
    StepFor(m, 0.75);  // 1.0 s in: y (joined, 0.5 s long) has finished, x is half way
    EXPECT_FLOAT_EQ(y, 2);
    EXPECT_GT(x, 0.1f);
    EXPECT_LT(x, 1.0f);
    StepFor(m, 0.6);
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"vfx on", "done"}));
    EXPECT_FALSE(seq->IsPlaying());
}

TEST(TweenSequenceTest, KillStopsEveryStep) {
    TweenManager m;
    float x = 0;
    bool called = false;
    auto seq = m.NewSequence(&x);
    seq->Append(m.ToFloat(
                    &x, [&] { return x; }, [&](const float& v) { x = v; }, 1, 1.0f))
        .AppendCallback([&] { called = true; });
    // The callback is due at 1.0 s, so the further second stepped after the kill would reach it.
    StepFor(m, 0.5);
    seq->Kill();
    const float frozen = x;
    StepFor(m, 1);
    EXPECT_FLOAT_EQ(x, frozen);
    EXPECT_FALSE(called);
    EXPECT_FALSE(seq->IsPlaying());
}
