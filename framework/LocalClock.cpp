#include "framework/LocalClock.h"

#include <chrono>
#include <ctime>

namespace ZYR::LocalClock {
namespace {

// Seconds from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t kEpochOffsetSeconds = 62135596800;
constexpr int64_t kTicksPerSecond = 10'000'000;

}  // namespace

int64_t NowTicks() {
    const auto now = std::chrono::system_clock::now();
    const int64_t unixTicks =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Local time, not UTC: stored dates follow the device's clock and zone.
    const int64_t offset = static_cast<int64_t>(local.tm_gmtoff);
    return unixTicks + (kEpochOffsetSeconds + offset) * kTicksPerSecond;
}

double NowSec() {
    return static_cast<double>(NowTicks()) / static_cast<double>(kTicksPerSecond);
}

}  // namespace ZYR::LocalClock
