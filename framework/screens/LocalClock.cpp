#include "framework/screens/LocalClock.h"

#include "framework/profile/TimeController.h"

namespace ZYR::LocalClock {

// One clock for the whole game: the time controller's, which tests can set.
int64_t NowTicks() {
    return TimeController::NowTicks();
}
double NowSec() {
    return TimeController::NowSec();
}

}  // namespace ZYR::LocalClock
