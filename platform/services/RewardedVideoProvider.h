#pragma once
// What the game asks of a rewarded-video ad provider: start it, pass the player's privacy
// choices, ask whether a video is ready and show it. The provider answers through one listener
// with an event kind and an error text (empty unless something failed). Events arrive on the
// main thread, possibly from inside ShowRewardedVideo itself.
#include <functional>
#include <string_view>

namespace platform {

enum class RewardedVideoEvent {
    Loaded,      // a video is ready
    LoadFailed,  // no video this time (no fill, no network)
    Shown,       // the video window is up
    ShowFailed,  // asked to show, but could not
    Clicked,     // the player tapped the advertisement
    Finished,    // watched to the end: the reward is earned
    Closed,      // the video window went away
};

// "Loaded", "ShowFailed", ...: the kind's name as our logs write it.
std::string_view EventName(RewardedVideoEvent event);

class RewardedVideoProvider {
public:
    using Listener = std::function<void(RewardedVideoEvent event, std::string_view error)>;

    virtual ~RewardedVideoProvider() = default;

    // Starts the provider; it begins loading its first video. A second call does nothing.
    virtual void Start() = 0;
    virtual bool IsStarted() const = 0;

    // Privacy choices; accepted before and after Start.
    virtual void SetUserConsent(bool givesConsent) = 0;
    virtual void SetUserUnderAge(bool underAgeOfConsent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;

    // The one listener; a new one replaces the old, an empty one silences the provider.
    virtual void SetListener(Listener listener) = 0;

    virtual bool IsRewardedVideoReady() const = 0;
    // Shows the ready video; reports ShowFailed when there is none.
    virtual void ShowRewardedVideo() = 0;
};

}  // namespace platform
