#pragma once
// The outside services of one run of the game: the rewarded-video provider (our simulated video,
// in the window only) and the desktop's local notifications, handed to AdsController and
// NotificationsController through the run's controller session, together with the player profile
// (user 0) and the session's clock.
//
// Made after the engine, the profile and the clock, and gone before the engine. At quit, once
// the engine's quit calls have run (the game schedules its reminders and writes the profile
// there), Shutdown writes the profile a last time and takes both services away from the
// controllers before they are destroyed. The destructor takes them away too, so nothing is ever
// left pointing at a provider or a service that is gone.
#include <memory>

#include "platform/services/SimulatedRewardedVideo.h"

namespace platform {
class DataFolder;
class DesktopNotifications;
class Engine;
class NotificationDisplay;
class PreferenceStore;
}  // namespace platform

namespace ZYR {
class ControllerSession;
}

namespace app {

struct GameServicesSettings {
    bool ads = false;  // a simulated rewarded video; without one no ad is ever loaded
    platform::SimulatedRewardedVideoSettings video;
};

class GameServices {
public:
    using Settings = GameServicesSettings;

    // `display` shows due notifications on the desktop; null: they are only logged.
    // The session must outlive this object.
    GameServices(ZYR::ControllerSession& session, platform::Engine& engine,
                 platform::DataFolder& data, platform::PreferenceStore& preferences,
                 const Settings& settings, std::unique_ptr<platform::NotificationDisplay> display);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // Delivers the notifications that came due; call it from the frame loop.
    void Poll();
    // Whether the game's window is in front, for the notifications the player opens.
    void SetInForeground(bool inForeground);
    // True while an advertisement covers the game: from the hand-over to the provider until its
    // panel is gone (a video that has run to the end stays up until the player closes it).
    bool AdOnScreen() const;

    // The last step of a quit, after the engine's quit calls: writes the profile, then takes
    // the provider and the notifications away from the controllers and destroys them.
    void Shutdown();

    platform::SimulatedRewardedVideo* Ads() const { return _ads.get(); }
    platform::DesktopNotifications* Notifications() const { return _notifications.get(); }

private:
    void Release();

    ZYR::ControllerSession& _session;
    std::unique_ptr<platform::DesktopNotifications> _notifications;
    std::unique_ptr<platform::SimulatedRewardedVideo> _ads;
};

}  // namespace app
