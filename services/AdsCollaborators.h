#pragma once
// What AdsController works with, handed over at its Init.
#include <functional>
#include <string>

namespace platform {
class PreferenceStore;
class RewardedVideoProvider;
}  // namespace platform

namespace ZYR {

// What the ads work with. Pointers must outlive every later call (or be dropped with Reset).
struct AdsCollaborators {
    platform::RewardedVideoProvider* provider = nullptr;
    platform::PreferenceStore* preferences = nullptr;
    // Clock seconds (TimeController.NowSec); the device's local clock when empty.
    std::function<double()> now;
    // Adds to an item of the profile of user 0 ("ads_rewarded"); skipped when empty.
    std::function<void(const std::string& item, int amount)> addProfileItem;
    // Sends one analytics event with its value to both sinks; skipped when empty.
    std::function<void(const std::string& name, const std::string& value)> analyticsEvent;
    // Pauses or resumes game time (TimeController.SetPause); when empty, the engine's time
    // scale is set to 0 or 1.
    std::function<void(bool pause)> setGamePaused;
};

}  // namespace ZYR
