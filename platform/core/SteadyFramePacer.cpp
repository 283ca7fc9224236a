/*
 * Measures frame time from start to start and sleeps off what is left of each frame; BeginFrame
 * stamps the time that EndFrame measures from.
 */
#include "platform/core/SteadyFramePacer.h"

#include <thread>

namespace platform {

SteadyFramePacer::SteadyFramePacer(double frameSeconds)
    : _frameSeconds(frameSeconds), _last(Clock::now()), _frameStart(_last) {}

double SteadyFramePacer::BeginFrame() {
    _frameStart = Clock::now();
    const double delta = std::chrono::duration<double>(_frameStart - _last).count();
    _last = _frameStart;
    return delta;
}

void SteadyFramePacer::EndFrame() {
    const double spent = std::chrono::duration<double>(Clock::now() - _frameStart).count();
    // At 0.016 s per frame, 0.010 spent sleeps 0.006; an overrun returns at once.
    if (spent < _frameSeconds)
        std::this_thread::sleep_for(std::chrono::duration<double>(_frameSeconds - spent));
}

}  // namespace platform
