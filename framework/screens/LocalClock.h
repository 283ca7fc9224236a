#pragma once
// The device's local wall-clock time in the units the game stores dates in: 100-ns ticks and
// seconds since 0001-01-01. Screens stamp their closing time with it and the loading screen
// measures its hold with it; both take it as a replaceable function so tests can drive it.
#include <cstdint>

namespace ZYR::LocalClock {

int64_t NowTicks();
double NowSec();

}  // namespace ZYR::LocalClock
