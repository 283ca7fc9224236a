#pragma once
// The pacer of headless runs and tests: every frame lasts exactly `step` seconds of game time
// and none of the machine's, so the frame loop runs as fast as it can and the same every time.
#include "platform/core/FramePacer.h"

namespace platform {

class FixedFramePacer : public FramePacer {
public:
    explicit FixedFramePacer(double step) : _step(step) {}
    double BeginFrame() override { return _step; }
    void EndFrame() override {}

private:
    double _step;
};

}  // namespace platform
