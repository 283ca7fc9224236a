/*
 * Flushes analytics at a steady interval and again on pause, quit and destruction, so held events
 * are not left to the timer alone.
 */
#include "services/AnalyticsFlush.h"

#include "platform/core/FrameClock.h"
#include "platform/scene/Engine.h"
#include "services/AnalyticsController.h"

namespace ZYR {

void AnalyticsFlush::Update() {
    // Real seconds: a game paused for an ad still writes.
    _sinceFlush += engine().Clock().UnscaledDeltaTime();
    if (_sinceFlush < kIntervalSeconds) return;
    // Restarts from zero instead of carrying the excess over, so one long frame causes a single
    // flush.
    _sinceFlush = 0;
    AnalyticsController::Flush();
}

void AnalyticsFlush::OnApplicationPause(bool paused) {
    if (paused) AnalyticsController::Flush();
}

void AnalyticsFlush::OnApplicationQuit() {
    AnalyticsController::Flush();
}

void AnalyticsFlush::OnDestroy() {
    AnalyticsController::Flush();
}

}  // namespace ZYR
