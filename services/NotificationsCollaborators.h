#pragma once
// What NotificationsController works with, handed over at its Init.
#include <functional>
#include <string>

namespace platform {
class LocalNotificationService;
}

namespace ZYR {

// What the notifications work with. The service must outlive every later call (or be
// dropped with Reset). The profile hooks reach the profile of user 0; an empty one is skipped.
struct NotificationsCollaborators {
    platform::LocalNotificationService* service = nullptr;
    // Clock seconds (TimeController.NowSec) for the timers; the local clock when empty.
    std::function<double()> now;
    std::function<void(const std::string& name, const std::string& id)> setNotificationID;
    // The name kept for an id, or "".
    std::function<std::string(const std::string& id)> getNotificationFromID;
    std::function<void(const std::string& name)> removeNotification;
    std::function<void(const std::string& name, double date)> setTimerStartDate;
};

}  // namespace ZYR

namespace ZYR {

// The collaborators of a game that keeps its notification ids and timers in the profile of
// user 0 and reads the framework clock. A desktop service is told the ids the profile holds,
// so that its new ids continue past them.
NotificationsCollaborators ProfileNotificationsCollaborators(
    platform::LocalNotificationService* service);

}  // namespace ZYR
