#pragma once
// Our own rewarded-video provider for the desktop: it "loads" a video after a while (some loads
// bring none, as with a real ad network), and showing it puts a full-window advertisement panel
// in the active scene with a countdown of the video's length and a close button. It reports
// Loaded, LoadFailed, Shown, ShowFailed, Clicked, Finished and Closed as a real provider does;
// closing before the countdown ends is a skip (no Finished). After a close it loads the next one.
//
// Times are real seconds on the engine's frame clock, so a game paused for the ad does not hold
// the ad. The engine must outlive the provider.
#include <string>

#include "platform/core/Sequence.h"
#include "platform/services/RewardedVideoProvider.h"

namespace platform {

class AdvertisementPanel;
class Engine;

struct SimulatedRewardedVideoSettings {
    float fillRate = 1.0f;     // share of loads that bring a video, 0..1
    double loadSeconds = 1.5;  // how long one load takes
    double videoSeconds = 15;  // how long the video runs
};

class SimulatedRewardedVideo : public RewardedVideoProvider {
public:
    using Settings = SimulatedRewardedVideoSettings;

    explicit SimulatedRewardedVideo(Engine& engine, Settings settings = {});
    ~SimulatedRewardedVideo() override;
    SimulatedRewardedVideo(const SimulatedRewardedVideo&) = delete;
    SimulatedRewardedVideo& operator=(const SimulatedRewardedVideo&) = delete;

    void Start() override;
    bool IsStarted() const override { return _started; }
    void SetUserConsent(bool givesConsent) override { _consent = givesConsent; }
    void SetUserUnderAge(bool underAgeOfConsent) override { _underAge = underAgeOfConsent; }
    void SetDoNotSell(bool doNotSell) override { _doNotSell = doNotSell; }
    void SetListener(Listener listener) override { _listener = std::move(listener); }
    bool IsRewardedVideoReady() const override { return _ready; }
    void ShowRewardedVideo() override;

    // The settings in force, after clamping to sensible values.
    const Settings& GetSettings() const { return _settings; }
    // The panel while an ad is up; nullptr otherwise.
    AdvertisementPanel* Panel() const { return _panel; }
    bool IsLoading() const { return _loading; }

private:
    void BeginLoading();
    Sequence LoadVideo();
    Sequence ReportGone();
    void Emit(RewardedVideoEvent event, std::string_view error = "");
    void Closed();

    Engine& _engine;
    Settings _settings;
    Listener _listener;
    AdvertisementPanel* _panel = nullptr;
    bool _started = false;
    bool _loading = false;
    bool _ready = false;
    bool _consent = false;
    bool _underAge = false;
    bool _doNotSell = false;
};

}  // namespace platform
