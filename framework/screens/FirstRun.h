#pragma once
// Whether the player is new: no profile yet, or no level unlocked in it.
#include <functional>
#include <optional>

namespace ZYR {

class FirstRun {
public:
    // The last unlocked map of profile 0, or nothing while there is no profile. The profile layer
    // sets it; unset, there is no profile.
    static inline std::function<std::optional<int>()> LastUnlockedMapOfUser0;

    static bool IsFirstRun();
    // The last unlocked map, or 0 without a profile.
    static int LastLevelUnlocked();
};

}  // namespace ZYR
