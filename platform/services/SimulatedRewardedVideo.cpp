/*
 * Plays the part of an ad network with a cycle of load, show and close. Start begins a load
 * sequence on the engine's scheduler, which retries until a video is filled and then sets _ready.
 * ShowRewardedVideo spends that video on a panel whose callbacks become events, and the end of the
 * panel leads through Closed to the next load. _loading, _ready and _panel mark the stage, and
 * each is updated before the matching event goes out, so a listener that calls back in sees the
 * new state.
 */
#include "platform/services/SimulatedRewardedVideo.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/AdvertisementPanel.h"

namespace platform {
namespace {

// NaN and infinity give the fallback, while a negative time becomes 0: -3 gives 0, not the
// default.
double NonNegative(double seconds, double fallback) {
    if (!std::isfinite(seconds)) return fallback;
    return std::max(0.0, seconds);
}

const char* YesNo(bool flag) {
    return flag ? "yes" : "no";
}

std::string Seconds(double seconds) {
    std::ostringstream out;
    out << seconds << " s";
    return out.str();
}

}  // namespace

SimulatedRewardedVideo::SimulatedRewardedVideo(Engine& engine, Settings settings)
    : _engine(engine), _settings(settings) {
    const Settings defaults;
    // A fill rate that is not finite becomes 0, not the default of 1. The check comes first
    // because clamp would let NaN through.
    _settings.fillRate =
        std::isfinite(settings.fillRate) ? std::clamp(settings.fillRate, 0.0f, 1.0f) : 0.0f;
    _settings.loadSeconds = NonNegative(settings.loadSeconds, defaults.loadSeconds);
    _settings.videoSeconds = NonNegative(settings.videoSeconds, defaults.videoSeconds);
}

// The order matters: with the listener gone, dismissing the panel can send no events to the game,
// and forgetting the owner last also drops any sequence the panel's callbacks start on the way
// out.
SimulatedRewardedVideo::~SimulatedRewardedVideo() {
    _listener = nullptr;
    if (_panel) _panel->Dismiss();
    _engine.GetScheduler().ForgetOwner(this);
}

void SimulatedRewardedVideo::Start() {
    if (_started) return;
    _started = true;
    Log::Info(std::string("simulated ads: started (consent ") + YesNo(_consent) + ", under age " +
              YesNo(_underAge) + ", do not sell " + YesNo(_doNotSell) + ")");
    BeginLoading();
}

void SimulatedRewardedVideo::BeginLoading() {
    // Keeps to one load sequence at a time and one video in stock.
    if (!_started || _loading || _ready) return;
    _loading = true;
    _engine.GetScheduler().Start(this, LoadVideo());
}

Sequence SimulatedRewardedVideo::LoadVideo() {
    for (;;) {
        // Every attempt waits the full load time, and _loading stays true across failed ones. With
        // a fill rate of 0.25, a draw of 0.2 brings a video and 0.3 reports LoadFailed and tries
        // again.
        co_await WaitRealtime(_settings.loadSeconds);
        // Random::Value may return exactly 1, so a full fill rate must not depend on it.
        const bool filled = _settings.fillRate >= 1.0f || Random::Value() < _settings.fillRate;
        if (filled) break;
        Emit(RewardedVideoEvent::LoadFailed, "no advertisement to show right now");
    }
    _loading = false;
    _ready = true;
    Emit(RewardedVideoEvent::Loaded);
}

void SimulatedRewardedVideo::ShowRewardedVideo() {
    if (_panel) {
        Emit(RewardedVideoEvent::ShowFailed, "an advertisement is already showing");
        return;
    }
    if (!_ready) {
        Emit(RewardedVideoEvent::ShowFailed, "no advertisement is loaded");
        return;
    }
    Scene* scene = _engine.ActiveScene();
    // A panel in a scene that is unloading would vanish with it, so the last scene in the engine's
    // list is used instead.
    if (!scene || scene->IsUnloading()) {
        const auto scenes = _engine.Scenes();
        scene = scenes.empty() ? nullptr : scenes.back();
    }
    if (!scene) {
        Emit(RewardedVideoEvent::ShowFailed, "no scene to show the advertisement in");
        return;
    }
    _ready = false;
    _panel = &AdvertisementPanel::Build(scene->Root(), _settings.videoSeconds);
    _panel->onFinished = [this] { Emit(RewardedVideoEvent::Finished); };
    _panel->onClicked = [this] { Emit(RewardedVideoEvent::Clicked); };
    _panel->onClosed = [this] {
        // Cleared before Closed is reported; otherwise a listener asking for another show would be
        // told that one is still up.
        _panel = nullptr;
        Closed();
    };
    _panel->onGone = [this] {
        // Its scene went away under it. Tell the game on the next frame, not from inside a
        // scene's destruction, where the listeners' own objects may be half gone.
        _panel = nullptr;
        _engine.GetScheduler().Start(this, ReportGone());
    };
    Log::Info("simulated ads: showing a " + Seconds(_settings.videoSeconds) + " advertisement");
    Emit(RewardedVideoEvent::Shown);
}

Sequence SimulatedRewardedVideo::ReportGone() {
    co_await NextFrame();
    Closed();
}

void SimulatedRewardedVideo::Closed() {
    Emit(RewardedVideoEvent::Closed);
    // Loading starts after the listener has run, so a show requested from inside the Closed event
    // fails with "no advertisement is loaded".
    BeginLoading();
}

void SimulatedRewardedVideo::Emit(RewardedVideoEvent event, std::string_view error) {
    // A copy: a listener may replace itself while it runs.
    if (auto listener = _listener) listener(event, error);
}

}  // namespace platform
