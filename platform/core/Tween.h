#pragma once
// Tweens over object properties, and sequences of tweens, waits and callbacks.
//
// A tween reads its start value when it begins (after its delay), so a tween made now moves from
// wherever the property stands when it starts. Tweens are made through a TweenManager; a tween
// placed in a TweenSequence is driven by the sequence instead.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Easing.h"

namespace platform {

class Tween {
public:
    virtual ~Tween() = default;

    Tween& SetEase(Ease ease) {
        _ease = ease;
        return *this;
    }
    Tween& SetDelay(float seconds) {
        _delay = seconds;
        return *this;
    }
    Tween& OnComplete(std::function<void()> call) {
        _onComplete = std::move(call);
        return *this;
    }
    // Runs on real time, whatever the clock's time scale.
    Tween& SetUnscaled(bool unscaled = true) {
        _unscaled = unscaled;
        return *this;
    }

    // Stops the tween where it stands; with `complete` it jumps to its end first (and calls its
    // completion).
    virtual void Kill(bool complete = false);
    bool IsPlaying() const { return _alive && !_finished; }
    bool IsAlive() const { return _alive; }
    bool Unscaled() const { return _unscaled; }
    const void* Target() const { return _target; }
    virtual float Duration() const { return _duration; }
    float Delay() const { return _delay; }

    // Moves the tween to `elapsed` seconds after its start (its delay not counted). Used by the
    // manager and by sequences.
    virtual void Goto(float elapsed);
    // Advances by dt, delay included; returns true when finished.
    bool Advance(float dt);

    bool nested = false;  // driven by a sequence

protected:
    Tween(const void* target, float duration)
        : _target(target), _duration(duration < 0 ? 0 : duration) {}
    virtual void Begin() {}
    virtual void Apply(float easedProgress) { (void)easedProgress; }
    void Finish();

    const void* _target;
    float _duration;
    Ease _ease = Ease::OutQuad;
    float _delay = 0;
    float _elapsed = 0;  // including delay
    bool _begun = false;
    bool _finished = false;
    bool _alive = true;
    bool _unscaled = false;
    std::function<void()> _onComplete;
};

using TweenPtr = std::shared_ptr<Tween>;

// A tween of one value of type T between its start and `end`.
template <typename T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using Lerp = std::function<T(const T&, const T&, float)>;

    ValueTween(const void* target, Getter get, Setter set, T end, float duration, Lerp lerp)
        : Tween(target, duration),
          _get(std::move(get)),
          _set(std::move(set)),
          _end(std::move(end)),
          _lerp(std::move(lerp)) {}

protected:
    void Begin() override { _start = _get(); }
    void Apply(float p) override { _set(_lerp(_start, _end, p)); }

private:
    Getter _get;
    Setter _set;
    T _start{};
    T _end;
    Lerp _lerp;
};

// Steps at times: tweens appended one after the other, tweens joined to the last appended step,
// waits and callbacks. The sequence itself is a tween and is killed like one.
class TweenSequence : public Tween {
public:
    explicit TweenSequence(const void* target) : Tween(target, 0) { _ease = Ease::Linear; }

    TweenSequence& Append(TweenPtr tween);
    TweenSequence& Join(TweenPtr tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> call);
    TweenSequence& Insert(float at, TweenPtr tween);

    float Duration() const override { return _duration; }
    void Kill(bool complete = false) override;
    void Goto(float elapsed) override;

private:
    struct Step {
        float at;
        TweenPtr tween;
        std::function<void()> call;
        bool called = false;
    };
    std::vector<Step> _steps;
    float _lastAppendAt = 0;
};

}  // namespace platform
