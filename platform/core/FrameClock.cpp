/*
 * Advances both times from one clamped delta: with the default maximum and scale 0.5, a one-second
 * stall adds 1/3 unscaled and 1/6 scaled.
 */
#include "platform/core/FrameClock.h"

#include <algorithm>

namespace platform {

void FrameClock::Advance(float unscaledDelta) {
    _unscaledDelta = std::clamp(unscaledDelta, 0.0f, _maximumDelta);
    _delta = _unscaledDelta * _timeScale;
    _unscaledTime += _unscaledDelta;
    _time += _delta;
    ++_frameCount;
}

}  // namespace platform
