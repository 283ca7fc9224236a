#pragma once
// The frame loop's pacer on the machine's steady clock: frames of at least `frameSeconds`,
// the rest of each frame slept away so that an idle game costs next to nothing.
#include <chrono>

#include "platform/core/FramePacer.h"

namespace platform {

class SteadyFramePacer : public FramePacer {
public:
    explicit SteadyFramePacer(double frameSeconds);
    double BeginFrame() override;
    void EndFrame() override;

private:
    using Clock = std::chrono::steady_clock;
    double _frameSeconds;
    Clock::time_point _last;
    Clock::time_point _frameStart;
};

}  // namespace platform
