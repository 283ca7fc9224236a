/*
 * A test double that logs calls in `calls` and keeps the last privacy choices in public fields.
 * Nothing happens by itself: events reach the listener only through Emit, which a test calls
 * directly or from onShow to answer during the show call.
 */
#include "platform/services/ScriptedRewardedVideo.h"

namespace platform {
namespace {

std::string Call(const char* name, bool flag) {
    return std::string(name) + (flag ? "(true)" : "(false)");
}

}  // namespace

void ScriptedRewardedVideo::Start() {
    calls.push_back("Start");
    _started = true;
}

void ScriptedRewardedVideo::SetUserConsent(bool givesConsent) {
    calls.push_back(Call("SetUserConsent", givesConsent));
    consent = givesConsent;
}

void ScriptedRewardedVideo::SetUserUnderAge(bool underAgeOfConsent) {
    calls.push_back(Call("SetUserUnderAge", underAgeOfConsent));
    underAge = underAgeOfConsent;
}

void ScriptedRewardedVideo::SetDoNotSell(bool value) {
    calls.push_back(Call("SetDoNotSell", value));
    doNotSell = value;
}

void ScriptedRewardedVideo::SetListener(Listener listener) {
    // Tested before the move below, which would leave `listener` in an unspecified state.
    calls.push_back(listener ? "SetListener" : "ClearListener");
    _listener = std::move(listener);
}

void ScriptedRewardedVideo::ShowRewardedVideo() {
    calls.push_back("ShowRewardedVideo");
    ++showCount;
    // Used up before onShow runs, so the callback can set it again to offer another video.
    ready = false;
    if (onShow) onShow(*this);
}

void ScriptedRewardedVideo::Emit(RewardedVideoEvent event, std::string_view error) {
    // A copy: the listener may replace itself.
    if (auto listener = _listener) listener(event, error);
}

}  // namespace platform
