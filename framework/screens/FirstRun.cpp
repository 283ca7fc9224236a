/*
 * Judges whether the player is new from profile 0's last unlocked map, through a callback.
 */
#include "framework/screens/FirstRun.h"

namespace ZYR {

int FirstRun::LastLevelUnlocked() {
    if (!LastUnlockedMapOfUser0) return 0;
    return LastUnlockedMapOfUser0().value_or(0);
}

bool FirstRun::IsFirstRun() {
    return LastLevelUnlocked() <= 0;
}

}  // namespace ZYR
