/*
 * Drives coroutines, delayed calls and tweens from one Step per frame, reading time from the
 * shared clock. A coroutine runs until it suspends and leaves a wait condition in its promise;
 * later steps test that condition and resume it once it holds. Stopping or cancelling just sets a
 * flag, and the entries are removed at the end of a pass, so callbacks may start or stop work
 * while the lists are being walked. The frame number stored with each entry keeps new work from
 * advancing twice in one frame.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"

namespace platform {
namespace {
// A sequence waiting on a nested one would otherwise leave the nested one running to its end: the
// chain of nested sequences goes with the outermost one.
void StopWithChildren(RoutineState& routine) {
    for (RoutineState* r = &routine; r;) {
        r->killed = true;
        // A finished routine may already have lost its coroutine, so its promise must not be read.
        if (!r->handle || r->done) break;
        const auto& wait = r->handle.promise().wait;
        r = wait.kind == WaitCondition::Kind::Child ? wait.child.get() : nullptr;
    }
}
}  // namespace

void Sequence::promise_type::unhandled_exception() {
    // A sequence that throws ends there; the game goes on.
    try {
        // Rethrows the exception in flight to learn its type. Once this returns, the coroutine
        // goes to its final suspend point, where Resume marks it done.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A timed sequence failed: ") + e.what());
    } catch (...) {
        Log::Error("A timed sequence failed with an unknown error.");
    }
}

bool Sequence::promise_type::ChildAwaiter::await_suspend(
    std::coroutine_handle<promise_type> parent) {
    auto& promise = parent.promise();
    // Takes ownership of the child, so its coroutine is destroyed on the early return below.
    Sequence owned(child);
    if (!promise.scheduler)
        return false;  // not started by a scheduler: nothing can drive the child
    auto state = promise.scheduler->StartChild(promise.owner, std::move(owned));
    // Returning false resumes the parent at once. This also covers an empty child sequence, for
    // which StartChild returns null.
    if (!state || state->done) return false;  // finished at once: carry on without suspending
    // The parent's wait is written only after the child has run to its first suspension; sharing
    // the child's state lets the parent still see its flags after Sweep has dropped it from the
    // list.
    promise.wait = WaitCondition{};
    promise.wait.kind = WaitCondition::Kind::Child;
    promise.wait.child = std::move(state);
    return true;
}

bool RoutineHandle::IsRunning() const {
    // The reference is weak, so a handle kept after the sequence was swept simply reports false.
    auto s = _state.lock();
    return s && !s->done && !s->killed;
}

void RoutineHandle::Stop() {
    if (auto s = _state.lock()) StopWithChildren(*s);
}

Scheduler::Scheduler(const FrameClock& clock) : _clock(clock) {}

Scheduler::~Scheduler() {
    for (auto& r : _routines) {
        // Destroying a suspended coroutine also destroys the locals it holds.
        if (r->handle) r->handle.destroy();
        r->handle = {};
    }
}

std::shared_ptr<RoutineState> Scheduler::StartChild(const void* owner, Sequence sequence) {
    if (!sequence.Valid()) return nullptr;
    auto state = std::make_shared<RoutineState>();
    state->handle = sequence.Release();
    state->owner = owner;
    // The promise needs its scheduler and owner before the first resume, because a nested co_await
    // in that first stretch reads both.
    state->handle.promise().scheduler = this;
    state->handle.promise().owner = owner;
    _routines.push_back(state);
    Resume(state);
    return state;
}

RoutineHandle Scheduler::Start(const void* owner, Sequence sequence) {
    return RoutineHandle(StartChild(owner, std::move(sequence)));
}

void Scheduler::StopAll(const void* owner) {
    for (auto& r : _routines) {
        if (r->owner == owner) StopWithChildren(*r);
    }
}

int Scheduler::RunningCount(const void* owner) const {
    return static_cast<int>(std::count_if(_routines.begin(), _routines.end(), [&](const auto& r) {
        return r->owner == owner && !r->done && !r->killed;
    }));
}

void Scheduler::Resume(const std::shared_ptr<RoutineState>& routine) {
    if (routine->done || routine->killed || !routine->handle) return;
    routine->running = true;
    // Cleared before resuming, since the next co_await writes its condition during resume(). A
    // plain suspension that sets none leaves None, which is ready on the next frame.
    routine->handle.promise().wait = WaitCondition{};
    routine->handle.resume();
    routine->running = false;
    // Start resumes outside StepRoutines too; this stamp makes StepRoutines pass over the routine
    // for the rest of the frame.
    routine->suspendedAtFrame = _clock.FrameCount();
    if (routine->handle.done()) routine->done = true;
}

bool Scheduler::Ready(RoutineState& routine) {
    // Counts down in place, so it must run once per frame for each routine. A wait of 0.5 s at 0.2
    // s a frame goes 0.3, 0.1, -0.1 and ends on the third frame; the overshoot is not carried into
    // the next wait.
    auto& wait = routine.handle.promise().wait;
    switch (wait.kind) {
        case WaitCondition::Kind::None:
            return true;
        case WaitCondition::Kind::Seconds:
            wait.seconds -= _clock.DeltaTime();
            // The small tolerance keeps rounding in the summed deltas from costing an extra frame.
            return wait.seconds <= 1e-6;
        case WaitCondition::Kind::UnscaledSeconds:
            wait.seconds -= _clock.UnscaledDeltaTime();
            return wait.seconds <= 1e-6;
        case WaitCondition::Kind::Frames:
            return --wait.frames <= 0;
        case WaitCondition::Kind::Until:
            return !wait.until || wait.until();
        case WaitCondition::Kind::Child:
            // A killed child releases its parent as well. A child that ends in StepRoutines is
            // seen by its parent on the next frame, as the parent stands earlier in the list.
            return !wait.child || wait.child->done || wait.child->killed;
    }
    return true;
}

void Scheduler::Invoke(const void* owner, std::string name, double delay,
                       std::function<void()> call) {
    _invokes.push_back(std::make_shared<Pending>(
        Pending{owner, std::move(name), delay, 0, std::move(call), _clock.FrameCount()}));
}

void Scheduler::InvokeRepeating(const void* owner, std::string name, double delay, double rate,
                                std::function<void()> call) {
    _invokes.push_back(std::make_shared<Pending>(
        Pending{owner, std::move(name), delay, rate, std::move(call), _clock.FrameCount()}));
}

void Scheduler::CancelInvoke(const void* owner, std::string_view name) {
    for (auto& p : _invokes) {
        if (p->owner == owner && p->name == name) p->cancelled = true;
    }
}

void Scheduler::CancelInvoke(const void* owner) {
    for (auto& p : _invokes) {
        if (p->owner == owner) p->cancelled = true;
    }
}

bool Scheduler::IsInvoking(const void* owner, std::string_view name) const {
    return std::any_of(_invokes.begin(), _invokes.end(), [&](const auto& p) {
        return p->owner == owner && p->name == name && !p->cancelled;
    });
}

void Scheduler::ForgetOwner(const void* owner) {
    StopAll(owner);
    CancelInvoke(owner);
    _tweens.Kill(owner);
}

void Scheduler::StepInvokes() {
    // Calls may add to _invokes, which could reallocate it; the copy keeps this loop valid and the
    // entries alive.
    auto snapshot = _invokes;
    for (auto& p : snapshot) {
        if (p->cancelled) continue;
        // A call made during this frame starts counting on the next one.
        if (p->createdAtFrame == _clock.FrameCount()) continue;
        p->remaining -= _clock.DeltaTime();
        if (p->remaining > 1e-6) continue;
        if (p->rate > 0) {
            // Adding the rate to the remainder keeps the rhythm: 0.05 s left, a 0.2 s frame and a
            // rate of 1 leave 0.85.
            p->remaining += p->rate;
            // After a frame longer than the rate, missed repeats are dropped instead of being made
            // up in a burst.
            if (p->remaining <= 0) p->remaining = p->rate;
        } else {
            // Set before the call, so IsInvoking no longer counts this entry while it runs, and
            // the call may schedule itself again under the same name.
            p->cancelled = true;
        }
        auto call = p->call;
        call();
    }
    _invokes.erase(std::remove_if(_invokes.begin(), _invokes.end(),
                                  [](const auto& p) { return p->cancelled; }),
                   _invokes.end());
}

void Scheduler::StepRoutines() {
    // Sequences started during this step (or earlier in this frame) wait for the next frame.
    auto snapshot = _routines;
    for (auto& r : snapshot) {
        if (r->done || r->killed || r->running) continue;
        if (r->suspendedAtFrame == _clock.FrameCount()) continue;
        if (Ready(*r)) Resume(r);
    }
}

void Scheduler::Sweep() {
    auto it = std::remove_if(_routines.begin(), _routines.end(), [](const auto& r) {
        // A coroutine still executing must not be destroyed; one that was killed while running
        // stays listed until a later sweep.
        if (r->running || !(r->done || r->killed)) return false;
        if (r->handle) r->handle.destroy();
        r->handle = {};
        r->done = true;
        return true;
    });
    _routines.erase(it, _routines.end());
}

void Scheduler::Step() {
    // Delayed calls go first, so a sequence they stop does not run this frame. Sweep comes last,
    // when this step's coroutines are suspended again and can be destroyed.
    StepInvokes();
    StepRoutines();
    _tweens.Step(_clock.DeltaTime(), _clock.UnscaledDeltaTime());
    Sweep();
}

}  // namespace platform
