/*
 * Turns each rewarded-video event kind into the fixed text used for it in logs.
 */
#include "platform/services/RewardedVideoProvider.h"

namespace platform {

std::string_view EventName(RewardedVideoEvent event) {
    switch (event) {
        case RewardedVideoEvent::Loaded:
            return "Loaded";
        case RewardedVideoEvent::LoadFailed:
            return "LoadFailed";
        case RewardedVideoEvent::Shown:
            return "Shown";
        case RewardedVideoEvent::ShowFailed:
            return "ShowFailed";
        case RewardedVideoEvent::Clicked:
            return "Clicked";
        case RewardedVideoEvent::Finished:
            return "Finished";
        case RewardedVideoEvent::Closed:
            return "Closed";
    }
    // Reached only by a value outside the enumerators. With no default case, compilers can warn
    // when a new kind is not handled above.
    return "Unknown";
}

}  // namespace platform
