#pragma once
// Runs everything that advances with the frames: timed sequences, delayed calls by name and
// tweens. Each is filed under an owner (usually a component) so that the owner can cancel its own
// work, and so that everything of an owner dies with it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FrameClock.h"
#include "platform/core/Sequence.h"
#include "platform/core/TweenManager.h"

namespace platform {

struct RoutineState {
    Sequence::Handle handle;
    const void* owner = nullptr;
    int64_t suspendedAtFrame = -1;
    bool done = false;
    bool killed = false;
    bool running = false;
};

// A weak reference to a running sequence. Stop also stops the nested sequence it waits on.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : _state(std::move(state)) {}
    bool IsRunning() const;
    void Stop();

private:
    std::weak_ptr<RoutineState> _state;
};

class Scheduler {
public:
    explicit Scheduler(const FrameClock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    const FrameClock& Clock() const { return _clock; }
    TweenManager& Tweens() { return _tweens; }

    // Starts a sequence: it runs at once up to its first wait.
    RoutineHandle Start(const void* owner, Sequence sequence);
    void StopAll(const void* owner);
    int RunningCount(const void* owner) const;

    // Delayed calls by (owner, name). A new call under a name does not replace a pending one.
    void Invoke(const void* owner, std::string name, double delay, std::function<void()> call);
    void InvokeRepeating(const void* owner, std::string name, double delay, double rate,
                         std::function<void()> call);
    void CancelInvoke(const void* owner, std::string_view name);
    void CancelInvoke(const void* owner);
    bool IsInvoking(const void* owner, std::string_view name) const;

    // Everything of the owner: sequences, delayed calls and tweens.
    void ForgetOwner(const void* owner);

    // One frame: delayed calls, then sequences, then tweens. Call after the clock advanced.
    void Step();

    // Internal: used by nested sequences.
    std::shared_ptr<RoutineState> StartChild(const void* owner, Sequence sequence);

private:
    struct Pending {
        const void* owner;
        std::string name;
        double remaining;
        double rate;  // <= 0: once
        std::function<void()> call;
        int64_t createdAtFrame;
        bool cancelled = false;
    };

    void Resume(const std::shared_ptr<RoutineState>& routine);
    bool Ready(RoutineState& routine);
    void StepInvokes();
    void StepRoutines();
    void Sweep();

    const FrameClock& _clock;
    std::vector<std::shared_ptr<RoutineState>> _routines;
    std::vector<std::shared_ptr<Pending>> _invokes;
    TweenManager _tweens;
};

}  // namespace platform
