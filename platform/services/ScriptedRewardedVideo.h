#pragma once
// A rewarded-video provider that does only what its test tells it: it is ready when the test
// says so, records every call the game makes in order, and sends whatever events the test emits.
#include <functional>
#include <string>
#include <vector>

#include "platform/services/RewardedVideoProvider.h"

namespace platform {

class ScriptedRewardedVideo : public RewardedVideoProvider {
public:
    void Start() override;
    bool IsStarted() const override { return _started; }
    void SetUserConsent(bool givesConsent) override;
    void SetUserUnderAge(bool underAgeOfConsent) override;
    void SetDoNotSell(bool doNotSell) override;
    void SetListener(Listener listener) override;
    bool IsRewardedVideoReady() const override { return ready; }
    // Counts the show and uses up the ready video; then runs onShow, if any.
    void ShowRewardedVideo() override;

    // Sends an event to the listener, as the real provider would.
    void Emit(RewardedVideoEvent event, std::string_view error = "");
    bool HasListener() const { return static_cast<bool>(_listener); }

    bool ready = false;
    int showCount = 0;
    // What the game called, in order: "Start", "SetUserConsent(true)", "ShowRewardedVideo", ...
    std::vector<std::string> calls;
    // Runs inside ShowRewardedVideo, for providers that answer at once.
    std::function<void(ScriptedRewardedVideo&)> onShow;

    // The last privacy choices passed in.
    bool consent = false;
    bool underAge = false;
    bool doNotSell = false;

private:
    Listener _listener;
    bool _started = false;
};

}  // namespace platform
