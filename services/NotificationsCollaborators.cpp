#include "services/NotificationsCollaborators.h"

#include "framework/TimeController.h"
#include "framework/User.h"
#include "framework/UserController.h"

namespace ZYR {

NotificationsCollaborators ProfileNotificationsCollaborators(
    platform::LocalNotificationService* service) {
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
        if (User* user = UserController::GetUser(0)) user->SetTimerStartDate(date, name);
    };
    return c;
}

}  // namespace ZYR
