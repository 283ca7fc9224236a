#pragma once
// What the services boot starts and tells, one call per service and moment. The game's set
// (ControllerServiceSet) reaches the static controllers through the run's controller session;
// tests hand the boot a set that records the calls.
namespace platform {
class PreferenceStore;
}

namespace ZYR {

class ServiceSet {
public:
    virtual ~ServiceSet() = default;

    // The store the version check reads and writes, and whether saved profiles are on disk.
    virtual platform::PreferenceStore& Preferences() = 0;
    virtual bool HasSavedProfiles() = 0;

    // Start-up, in the boot's order.
    virtual void AwakenNotifications() = 0;
    virtual void StartConsent() = 0;
    virtual void StartProfiles() = 0;
    virtual void StartOptions() = 0;
    virtual void StartAnalytics() = 0;
    virtual void StartAds() = 0;
    virtual void StartGameServices() = 0;
    virtual void StartNotifications() = 0;

    // The app's moments.
    virtual void ResubscribeNotifications() = 0;
    virtual void UnsubscribeNotifications() = 0;
    virtual void OptionsServicesDisabled() = 0;
    virtual void OptionsPauseChanged(bool paused) = 0;
    virtual void ProfilesPauseChanged(bool paused) = 0;
    virtual void AnalyticsResumed() = 0;
    virtual void OptionsQuit() = 0;
    virtual void ProfilesShutdown() = 0;
};

}  // namespace ZYR
