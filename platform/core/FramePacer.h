#pragma once
// Paces the frame loop: how long the last frame took, and the wait that holds the loop to its
// rate. The steady pacer reads the machine's clock and sleeps; the fixed one (headless runs and
// tests) reports the same step every frame and never waits, so a run is the same every time.
namespace platform {

class FramePacer {
public:
    virtual ~FramePacer() = default;
    // At the start of a frame: the seconds since the previous frame started.
    virtual double BeginFrame() = 0;
    // At the end of a frame: waits out what is left of it.
    virtual void EndFrame() = 0;

protected:
    FramePacer() = default;
};

}  // namespace platform
