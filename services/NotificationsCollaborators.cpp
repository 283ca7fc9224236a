/*
 * Builds the hooks through which NotificationsController reaches the framework clock and the
 * profile of user 0. The profile hooks look the user up when they are called, so they follow a
 * profile loaded or replaced later, and do nothing or return an empty string while there is none.
 */
#include "services/NotificationsCollaborators.h"

#include "framework/profile/TimeController.h"
#include "framework/profile/User.h"
#include "framework/profile/UserController.h"
#include "platform/services/DesktopNotifications.h"

namespace ZYR {

// A null service, or one that is not a DesktopNotifications, makes the cast yield null and skips
// the id step; the hooks are built either way.
NotificationsCollaborators ProfileNotificationsCollaborators(
    platform::LocalNotificationService* service) {
    // A desktop service that lost its file would hand out ids the profile still holds.
    if (auto* desktop = dynamic_cast<platform::DesktopNotifications*>(service)) {
        if (const User* user = UserController::GetUser(0)) {
            std::vector<std::string> ids;
            for (const auto& entry : user->notifications)
                ids.push_back(entry.second);
            desktop->ContinuePast(ids);
        }
    }
    NotificationsCollaborators c;
    c.service = service;
    c.now = [] { return TimeController::NowSec(); };
    c.setNotificationID = [](const std::string& name, const std::string& id) {
        if (User* user = UserController::GetUser(0)) user->SetNotificationID(name, id);
    };
    c.getNotificationFromID = [](const std::string& id) {
        const User* user = UserController::GetUser(0);
        return user ? user->GetNotificationFromID(id) : std::string();
    };
    c.removeNotification = [](const std::string& name) {
        if (User* user = UserController::GetUser(0)) user->RemoveNotification(name);
    };
    c.setTimerStartDate = [](const std::string& name, double date) {
        // The profile takes the date first and the name second, the reverse of the hook's order.
        if (User* user = UserController::GetUser(0)) user->SetTimerStartDate(date, name);
    };
    return c;
}

}  // namespace ZYR
