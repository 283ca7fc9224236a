#pragma once
// The game's own service set for the boot: each step reaches its static controller, the ones
// the run's controller session owns through the session (made with `startedByBoot`). Consent and
// analytics are handed in as steps of their own by the app, which builds them.
#include <functional>

#include "services/ServiceSet.h"

namespace platform {
class PreferenceStore;
}

namespace ZYR {

class ControllerSession;
class LocalGameService;

struct ControllerServiceSteps {
    std::function<void()> startConsent;
    std::function<void()> startAnalytics;
    std::function<void()> analyticsResumed;
};

class ControllerServiceSet : public ServiceSet {
public:
    // All must outlive the set; `gameService` may be null (no game service in this run).
    ControllerServiceSet(ControllerSession& session, platform::PreferenceStore& store,
                         LocalGameService* gameService, ControllerServiceSteps steps = {});

    platform::PreferenceStore& Preferences() override { return _store; }
    bool HasSavedProfiles() override;

    void AwakenNotifications() override;
    void StartConsent() override;
    void StartProfiles() override;
    void StartOptions() override;
    void StartAnalytics() override;
    void StartAds() override;
    void StartGameServices() override;
    void StartNotifications() override;

    void ResubscribeNotifications() override;
    void UnsubscribeNotifications() override;
    void OptionsServicesDisabled() override;
    void OptionsPauseChanged(bool paused) override;
    void ProfilesPauseChanged(bool paused) override;
    void AnalyticsResumed() override;
    void OptionsQuit() override;
    void ProfilesShutdown() override;

private:
    ControllerSession& _session;
    platform::PreferenceStore& _store;
    LocalGameService* _gameService;
    ControllerServiceSteps _steps;
};

}  // namespace ZYR
