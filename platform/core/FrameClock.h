#pragma once
// Frame timing. The frame loop (or a test) advances the clock by hand once per frame; nothing in
// the game reads the wall clock for its animations.
#include <cstdint>

namespace platform {

class FrameClock {
public:
    // Starts a new frame that lasted `unscaledDelta` seconds (clamped to MaximumDelta so that a
    // stall, a debugger or a suspended window does not fast-forward every animation at once).
    void Advance(float unscaledDelta);

    float DeltaTime() const { return _delta; }
    float UnscaledDeltaTime() const { return _unscaledDelta; }
    double Time() const { return _time; }
    double UnscaledTime() const { return _unscaledTime; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    int64_t FrameCount() const { return _frameCount; }

    float MaximumDelta() const { return _maximumDelta; }
    void SetMaximumDelta(float seconds) { _maximumDelta = seconds; }

private:
    float _delta = 0;
    float _unscaledDelta = 0;
    double _time = 0;
    double _unscaledTime = 0;
    float _timeScale = 1;
    float _maximumDelta = 1.0f / 3.0f;
    int64_t _frameCount = 0;
};

}  // namespace platform
