#pragma once
// Timed sequences as C++20 coroutines. A sequence reads as its list of steps:
//
//     Sequence Blink() {
//         co_await Wait(0.5f);      // scaled seconds
//         co_await NextFrame();
//         co_await WaitUntil([this] { return _ready; });
//         co_await Other();         // runs a nested sequence to its end
//     }
//
// A Sequence does nothing until a Scheduler starts it; the scheduler then owns the coroutine and
// resumes it on the frame its wait is over.
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

class Scheduler;
struct RoutineState;

// What a suspended sequence is waiting for.
struct WaitCondition {
    enum class Kind { None, Seconds, UnscaledSeconds, Frames, Until, Child };
    Kind kind = Kind::None;
    double seconds = 0;
    int frames = 0;
    std::function<bool()> until;
    std::shared_ptr<RoutineState> child;
};

class Sequence {
public:
    struct promise_type {
        WaitCondition wait;
        Scheduler* scheduler = nullptr;
        const void* owner = nullptr;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // A nested sequence: started on the same scheduler, and waited for until it ends.
        struct ChildAwaiter {
            std::coroutine_handle<promise_type> child;
            bool await_ready() const noexcept { return false; }
            bool await_suspend(std::coroutine_handle<promise_type> parent);
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Sequence child) { return ChildAwaiter{child.Release()}; }
        template <typename Awaitable>
        Awaitable&& await_transform(Awaitable&& a) {
            return std::forward<Awaitable>(a);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : _handle(h) {}
    Sequence(Sequence&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    // Hands the coroutine over (to the scheduler).
    Handle Release() { return std::exchange(_handle, {}); }

private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

namespace detail {
struct ConditionAwaiter {
    WaitCondition condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) { h.promise().wait = std::move(condition); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits the given scaled seconds (the clock's time scale applies).
inline detail::ConditionAwaiter Wait(double seconds) {
    WaitCondition c;
    c.kind = WaitCondition::Kind::Seconds;
    c.seconds = seconds;
    return {std::move(c)};
}
// Waits real seconds, whatever the time scale.
inline detail::ConditionAwaiter WaitRealtime(double seconds) {
    WaitCondition c;
    c.kind = WaitCondition::Kind::UnscaledSeconds;
    c.seconds = seconds;
    return {std::move(c)};
}
// Waits the given number of frames (at least one).
inline detail::ConditionAwaiter WaitFrames(int frames) {
    WaitCondition c;
    c.kind = WaitCondition::Kind::Frames;
    c.frames = frames < 1 ? 1 : frames;
    return {std::move(c)};
}
inline detail::ConditionAwaiter NextFrame() {
    return WaitFrames(1);
}
// Waits until the predicate holds; checked once per frame.
inline detail::ConditionAwaiter WaitUntil(std::function<bool()> predicate) {
    WaitCondition c;
    c.kind = WaitCondition::Kind::Until;
    c.until = std::move(predicate);
    return {std::move(c)};
}

}  // namespace platform
