#pragma once
// Local notifications for the game: schedules a title and a body under a name of the game's
// choosing, keeps the service's id for that name in the player profile (so the caller can cancel
// or replace it later: cancel the id kept for the name, then schedule anew), can start the
// profile timer of the same name, and tells the game when the player opens one.
//
// The services boot calls Awaken, then Init; Resubscribe and Unsubscribe follow the boot
// component's enable and disable. Everything is static and runs on the main thread.
#include <map>
#include <string>

#include "platform/core/CallbackList.h"
#include "platform/services/LocalNotificationService.h"
#include "services/NotificationsCollaborators.h"

namespace ZYR {

class NotificationsController {
public:
    using Collaborators = NotificationsCollaborators;
    // Read keys: "title" and "body"; others are ignored.
    using Content = std::map<std::string, std::string>;

    // The game's reminders and their localization keys (spelled as the tables spell them).
    static constexpr const char* kDailyGift = "dailygift";
    static constexpr const char* kDailyGiftTitleKey = "Notifiaction.dailyGift.Title";
    static constexpr const char* kDailyGiftBodyKey = "Notifiaction.dailyGift.Body";
    static constexpr const char* kDailyGiftNotOpened = "dailygiftNotOpened";
    static constexpr const char* kNotOpenedTitleKey = "Notifiaction.forgot.Title";
    static constexpr const char* kNotOpenedBodyKey = "Notifiaction.forgot.Body";

    // Subscribes the opened-notification handlers, once each, now or as soon as a service is
    // given.
    static void Awaken();
    static void Resubscribe();
    static void Unsubscribe();

    // Keeps the collaborators without starting anything (the app, before the services boot);
    // subscribes at once if Awaken came first.
    static void SetCollaborators(Collaborators collaborators);
    // Keeps the collaborators, then Init().
    static void Init(Collaborators collaborators);
    // Starts the service if needed and logs the pending notifications. The services boot
    // calls it.
    static void Init();
    // Forgets everything, as before Awaken and Init (tests, and an app closing its service).
    static void Reset();

    // Schedules `delay` seconds from now: once, or every day when `repeat` is above 0 (its
    // value is not used further). Returns the service's id ("" without a service).
    static std::string ScheduleLocalNotification(const std::string& name, const Content& content,
                                                 double delay, double repeat, bool bSetTimer);
    static void CancelPendingLocalNotification(const std::string& id);
    static void CancelAllPendingLocalNotifications();
    static void CancelAllNotificationsLocal();

    // The name kept for the opened notification ("" when none).
    static inline platform::CallbackList<const std::string&> LocalNotificationOpened;
    static inline platform::CallbackList<const std::string&> RemoteNotificationOpened;

private:
    static void Subscribe();
    static void Unhook();
    static void Opened(const platform::OpenedNotification& notification, bool local);
    static double Now();

    static inline Collaborators _collaborators;
    static inline bool _wantSubscribed = false;
};

}  // namespace ZYR
