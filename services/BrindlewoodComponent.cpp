#include "services/BrindlewoodComponent.h"

#include <utility>

#include "services/ServiceSet.h"
#include "services/VersionCheck.h"

namespace ZYR {

BrindlewoodComponent::BrindlewoodComponent(ServiceSet& services, std::string version)
    : _services(services), _version(std::move(version)) {}

void BrindlewoodComponent::Awake() {
    // The window's loop keeps its own pace (60 logic frames a second, drawn every second one),
    // and there is no mobile-services runtime on a desktop to start.
    _services.AwakenNotifications();
    SingletonComponent::Awake();
    // Before any service reads the store or the profile.
    VersionCheck::Run(_services.Preferences(), _services.HasSavedProfiles(), _version);
    _services.StartConsent();
    _services.StartProfiles();
    _services.StartOptions();
    _services.StartAnalytics();
    _services.StartAds();
    _services.StartGameServices();
    _services.StartNotifications();
}

void BrindlewoodComponent::OnEnable() {
    _services.ResubscribeNotifications();
}

void BrindlewoodComponent::OnDisable() {
    _services.UnsubscribeNotifications();
    _services.OptionsServicesDisabled();
}

void BrindlewoodComponent::AppPauseChanged(bool paused) {
    _services.OptionsPauseChanged(paused);
    _services.ProfilesPauseChanged(paused);
    if (!paused) _services.AnalyticsResumed();
}

void BrindlewoodComponent::AppQuit() {
    _services.OptionsQuit();
}

void BrindlewoodComponent::OnDestroy() {
    _services.ProfilesShutdown();
}

}  // namespace ZYR
