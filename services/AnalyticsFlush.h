#pragma once
// Writes out what the analytics sinks hold every few seconds of real time, when the app is
// paused and when it quits, so that a frame never waits for a write and little is lost if the
// game is killed.
#include "platform/scene/Component.h"

namespace ZYR {

class AnalyticsFlush : public platform::Component {
public:
    static constexpr double kIntervalSeconds = 5;

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    double _sinceFlush = 0;
};

}  // namespace ZYR
