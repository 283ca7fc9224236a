/*
 * Plugs the ad provider and the desktop notifications into the controllers for one run and takes
 * them out again. The constructor hands both to the session as plain pointers while this object
 * keeps ownership; Poll and SetInForeground then serve the running game. Shutdown and the
 * destructor both rely on Release, which detaches before it destroys.
 */
#include "app/GameServices.h"

#include <string>
#include <utility>

#include "framework/profile/TimeController.h"
#include "framework/profile/UserController.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/NotificationDisplay.h"
#include "services/AdsController.h"
#include "services/AnalyticsController.h"
#include "services/ControllerSession.h"
#include "services/NotificationsCollaborators.h"

namespace app {
namespace {

// The game keeps everything on the first profile.
constexpr int kPlayer = 0;

// The callbacks capture nothing and reach the controllers through static calls, so they hold no
// pointer into GameServices. The provider and the preferences are passed as plain pointers and
// must stay alive until the services are detached; the provider may be null.
ZYR::AdsCollaborators AdsCollaborators(platform::SimulatedRewardedVideo* provider,
                                       platform::PreferenceStore& preferences) {
    ZYR::AdsCollaborators c;
    c.provider = provider;
    c.preferences = &preferences;
    // The clock is the session's.
    c.addProfileItem = [](const std::string& item, int amount) {
        ZYR::UserController::AddItemAmount(amount, kPlayer, item);
    };
    c.analyticsEvent = [](const std::string& name, const std::string& value) {
        ZYR::AnalyticsController::CustomEvent(name, value);
    };
    c.setGamePaused = [](bool pause) { ZYR::TimeController::SetPause(pause); };
    return c;
}

}  // namespace

GameServices::GameServices(ZYR::ControllerSession& session, platform::Engine& engine,
                           platform::DataFolder& data, platform::PreferenceStore& preferences,
                           const Settings& settings,
                           std::unique_ptr<platform::NotificationDisplay> display)
    : _session(session),
      _notifications(std::make_unique<platform::DesktopNotifications>(data, std::move(display))) {
    if (settings.ads) {
        _ads = std::make_unique<platform::SimulatedRewardedVideo>(engine, settings.video);
    }
    // Without a provider nothing is started, and no ad is ever loaded.
    _session.AttachAds(AdsCollaborators(_ads.get(), preferences), _ads != nullptr);
    _session.AttachNotifications(ZYR::ProfileNotificationsCollaborators(_notifications.get()));
}

GameServices::~GameServices() {
    Release();
}

void GameServices::Poll() {
    if (_notifications) _notifications->Poll();
}

void GameServices::SetInForeground(bool inForeground) {
    if (_notifications) _notifications->appInForeground = inForeground;
}

bool GameServices::AdOnScreen() const {
    return ZYR::AdsController::IsAdShowing() || (_ads && _ads->Panel());
}

void GameServices::Shutdown() {
    // Release empties both pointers, so a second call stops here and does not write the profile
    // again.
    if (!_notifications && !_ads) return;
    ZYR::UserController::OnShutdown();
    Release();
}

// Runs from Shutdown and once more from the destructor, so DetachServices has to bear a repeated
// call; the resets then find null pointers.
void GameServices::Release() {
    // The controllers let go first, so that nothing can reach a service while it is destroyed.
    _session.DetachServices();
    _ads.reset();
    _notifications.reset();
}

}  // namespace app
