/*
 * Moves values along eased curves and drives timed lists of tweens and callbacks. Advance takes
 * the delay off the running time and passes the rest to Goto, which reads the start value on its
 * first call, applies the eased value and finishes at the end. A sequence overrides Goto to give
 * each step its own local time, so nested tweens move without Advance. Once killed or finished, a
 * tween ignores Goto.
 */
#include "platform/core/Tween.h"

#include <algorithm>

namespace platform {

void Tween::Kill(bool complete) {
    if (!_alive) return;
    if (complete && !_finished) {
        Goto(Duration());
        if (!_alive) return;  // the completion may have killed it already
    }
    _alive = false;
}

void Tween::Finish() {
    if (_finished) return;
    // Set before the callback, so a Kill(true) made inside it cannot complete the tween a second
    // time.
    _finished = true;
    if (_onComplete) {
        auto call = _onComplete;  // the call may replace or drop this tween
        call();
    }
}

void Tween::Goto(float elapsed) {
    if (!_alive || _finished) return;
    if (!_begun) {
        _begun = true;
        Begin();
    }
    const float duration = Duration();
    // A zero duration goes straight to the end instead of dividing by zero.
    const float progress = duration <= 0 ? 1.0f : std::clamp(elapsed / duration, 0.0f, 1.0f);
    Apply(Evaluate(_ease, progress));
    if (elapsed >= duration) Finish();
}

bool Tween::Advance(float dt) {
    if (!_alive || _finished) return true;
    _elapsed += dt;
    if (_elapsed < _delay) return false;
    Goto(_elapsed - _delay);
    return _finished;
}

TweenSequence& TweenSequence::Append(TweenPtr tween) {
    tween->nested = true;
    _lastAppendAt = _duration;
    // After 2 s of steps, a 1 s tween with 0.5 s delay runs from 2.5 to 3.5; a Join counts from 2.
    const float at = _duration + tween->Delay();
    _steps.push_back({at, tween, nullptr});
    _duration = std::max(_duration, at + tween->Duration());
    return *this;
}

TweenSequence& TweenSequence::Join(TweenPtr tween) {
    tween->nested = true;
    const float at = _lastAppendAt + tween->Delay();
    _steps.push_back({at, tween, nullptr});
    _duration = std::max(_duration, at + tween->Duration());
    return *this;
}

TweenSequence& TweenSequence::Insert(float at, TweenPtr tween) {
    tween->nested = true;
    _steps.push_back({at, tween, nullptr});
    _duration = std::max(_duration, at + tween->Duration());
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    _lastAppendAt = _duration;
    _duration += std::max(0.0f, seconds);
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> call) {
    _steps.push_back({_duration, nullptr, std::move(call)});
    return *this;
}

void TweenSequence::Kill(bool complete) {
    if (!_alive) return;
    if (complete && !_finished) Goto(_duration);
    for (auto& s : _steps) {
        // No completion here: with `complete`, the Goto above has already brought the steps to
        // their ends.
        if (s.tween) s.tween->Kill(false);
    }
    _alive = false;
}

void TweenSequence::Goto(float elapsed) {
    if (!_alive || _finished) return;
    _begun = true;
    // Steps run in time order; a callback may kill the sequence, which stops the walk.
    for (size_t i = 0; i < _steps.size() && _alive; ++i) {
        Step& s = _steps[i];
        if (elapsed < s.at) continue;
        if (s.tween) {
            s.tween->Goto(elapsed - s.at);
        } else if (!s.called) {
            s.called = true;
            if (s.call) s.call();
        }
    }
    if (_alive && elapsed >= _duration) Finish();
}

}  // namespace platform
