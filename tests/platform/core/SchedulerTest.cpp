/*
 * Checks the scheduler that runs coroutines and delayed calls frame by frame. Start runs a
 * sequence up to its first wait, and each later Step resumes those whose wait is over. Sequences
 * and calls are filed under an owner's address, by which they can be counted or stopped together.
 * The tests log each stage of a sequence and drive time by hand, so they can say in which frame it
 * happens.
 */
#include "platform/core/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// A scheduler on a hand-driven clock: each Frame() is one 1/60 s frame.
struct Frames {
    // The clock comes first because the scheduler is built from a reference to it.
    FrameClock clock;
    Scheduler scheduler{clock};
    void Frame(float dt = 1.0f / 60.0f) {
        // The clock moves before the step, so waits are judged against the new time.
        clock.Advance(dt);
        scheduler.Step();
    }
    void FramesFor(double seconds) {
        // The end is measured in unscaled time, so a time scale does not change how many frames
        // run. The tiny margin in the loop keeps rounding from adding an extra frame.
        const double end = clock.UnscaledTime() + seconds;
        while (clock.UnscaledTime() + 1e-6 < end)
            Frame();
    }
};

// Only the address serves as the owner; the value means nothing.
const int kOwner = 0;

Sequence Steps(std::vector<std::string>& log) {
    log.push_back("start");
    co_await NextFrame();
    log.push_back("frame");
    co_await Wait(0.5);
    log.push_back("half second");
    co_await WaitFrames(3);
    log.push_back("three frames");
}

// Coroutine lambdas would dangle (their captures die with the closure), so the sequences under
// test are plain functions whose parameters live in the coroutine frame.
Sequence SetAfter(double seconds, bool& flag) {
    co_await Wait(seconds);
    flag = true;
}

Sequence SetAfterRealtime(double seconds, bool& flag) {
    co_await WaitRealtime(seconds);
    flag = true;
}

Sequence Child(std::vector<std::string>& log) {
    log.push_back("child begins");
    co_await Wait(0.25);
    log.push_back("child ends");
}

// Awaiting a Sequence starts it at once and resumes the waiting one when it has ended.
Sequence Parent(std::vector<std::string>& log) {
    co_await Child(log);
    log.push_back("parent resumes");
}

// Three deep: the outer sequence waits on Parent, which waits on Child.
Sequence Outer(std::vector<std::string>& log) {
    co_await Parent(log);
    log.push_back("outer resumes");
}

// Both references are read after the call has returned, so the variables must outlive the
// sequence.
Sequence SetWhen(const bool& gate, bool& flag) {
    co_await WaitUntil([&gate] { return gate; });
    flag = true;
}

Sequence StopsItsOwner(Scheduler& scheduler, int& steps) {
    ++steps;
    co_await NextFrame();
    ++steps;
    scheduler.StopAll(&kOwner);  // stops this very sequence
    co_await NextFrame();
    ++steps;
}

}  // namespace

TEST(SchedulerTest, SequenceRunsToFirstWaitAtOnceThenFollowsTheClock) {
    Frames f;
    std::vector<std::string> log;
    auto handle = f.scheduler.Start(&kOwner, Steps(log));
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    f.Frame();
    EXPECT_EQ(log.back(), "frame");
    // Wait(0.5) began in the frame just run and takes 30 frames. These are 27, the next two make
    // 29, and the one after them ends the wait.
    f.FramesFor(0.45);
    f.Frame();
    f.Frame();
    EXPECT_EQ(log.back(), "frame");
    f.Frame();
    EXPECT_EQ(log.back(), "half second");
    f.Frame();
    f.Frame();
    EXPECT_TRUE(handle.IsRunning());
    f.Frame();
    EXPECT_EQ(log.back(), "three frames");
    EXPECT_FALSE(handle.IsRunning());
}

TEST(SchedulerTest, WaitUsesScaledTimeAndWaitRealtimeDoesNot) {
    Frames f;
    f.clock.SetTimeScale(0.5f);
    bool scaled = false, real = false;
    f.scheduler.Start(&kOwner, SetAfter(1.0, scaled));
    f.scheduler.Start(&kOwner, SetAfterRealtime(1.0, real));
    // At half scale 1.05 s of real time is only 0.525 s of scaled time. A second more brings it to
    // 1.025 s, past the wait.
    f.FramesFor(1.05);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    f.FramesFor(1.0);
    EXPECT_TRUE(scaled);
}

TEST(SchedulerTest, NestedSequenceIsAwaitedToItsEnd) {
    Frames f;
    std::vector<std::string> log;
    f.scheduler.Start(&kOwner, Parent(log));
    EXPECT_EQ(log, std::vector<std::string>{"child begins"});
    // The child's wait is over after 0.25 s, and the parent goes on only after that.
    f.FramesFor(0.3);
    f.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"child begins", "child ends", "parent resumes"}));
}

TEST(SchedulerTest, WaitUntilAndStopByOwner) {
    Frames f;
    bool gate = false, passed = false, other = false;
    // Holds the same value as kOwner at another address, so stopping one must not touch the other.
    const int otherOwner = 0;
    f.scheduler.Start(&kOwner, SetWhen(gate, passed));
    f.scheduler.Start(&otherOwner, SetAfter(0.1, other));
    f.Frame();
    EXPECT_FALSE(passed);
    gate = true;
    f.scheduler.StopAll(&otherOwner);
    // Longer than the stopped sequence's 0.1 s wait, so its flag would be set by now if it still
    // ran.
    f.FramesFor(0.2);
    EXPECT_TRUE(passed);
    EXPECT_FALSE(other);
    EXPECT_EQ(f.scheduler.RunningCount(&otherOwner), 0);
}

TEST(SchedulerTest, DelayedCallsByNameCancelAndRepeat) {
    Frames f;
    int once = 0, repeating = 0, cancelled = 0;
    f.scheduler.Invoke(&kOwner, "ShowHintBG", 0.5, [&] { ++once; });
    f.scheduler.Invoke(&kOwner, "HideHintBG", 0.5, [&] { ++cancelled; });
    f.scheduler.InvokeRepeating(&kOwner, "UpdateFreeCoinsTimer", 0, 1.0, [&] { ++repeating; });
    EXPECT_TRUE(f.scheduler.IsInvoking(&kOwner, "HideHintBG"));
    // Cancelling by name drops this one call. CancelInvoke without a name, further down, drops all
    // that the owner has left.
    f.scheduler.CancelInvoke(&kOwner, "HideHintBG");
    EXPECT_FALSE(f.scheduler.IsInvoking(&kOwner, "HideHintBG"));
    f.FramesFor(3.05);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(repeating, 4);  // at 0, 1, 2 and 3 seconds
    EXPECT_TRUE(f.scheduler.IsInvoking(&kOwner, "UpdateFreeCoinsTimer"));
    f.scheduler.CancelInvoke(&kOwner);
    f.FramesFor(2);
    EXPECT_EQ(repeating, 4);
}

TEST(SchedulerTest, SequenceMayStopItselfAndItsOwnerSafely) {
    Frames f;
    int steps = 0;
    f.scheduler.Start(&kOwner, StopsItsOwner(f.scheduler, steps));
    f.Frame();
    f.Frame();
    f.Frame();
    // The first step comes from Start and the second from the first frame. The sequence then stops
    // itself, so the remaining frames add nothing.
    EXPECT_EQ(steps, 2);
}

TEST(SchedulerTest, StoppingASequenceStopsTheNestedSequencesItWaitsOn) {
    // Stopped by its handle and by its owner: neither may leave a nested sequence running.
    for (const bool byOwner : {false, true}) {
        SCOPED_TRACE(byOwner ? "StopAll" : "RoutineHandle::Stop");
        Frames f;
        std::vector<std::string> log;
        auto handle = f.scheduler.Start(&kOwner, Outer(log));
        f.Frame();
        // Outer, Parent and Child each count as running, although only Child waits on the clock.
        ASSERT_EQ(f.scheduler.RunningCount(&kOwner), 3);
        if (byOwner)
            f.scheduler.StopAll(&kOwner);
        else
            handle.Stop();
        EXPECT_EQ(f.scheduler.RunningCount(&kOwner), 0);
        // Well past Child's 0.25 s wait, so a nested sequence left running would have logged
        // "child ends".
        f.FramesFor(1.0);
        EXPECT_EQ(log, std::vector<std::string>{"child begins"});
    }
}
