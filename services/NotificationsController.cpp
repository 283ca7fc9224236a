/*
 * Passes the game's notification requests to the service and turns an opened notification back
 * into the name it was scheduled under. Scheduling files the service's id under the name through
 * the profile hooks; Opened looks that id up, removes the entry and tells the game's listeners.
 * The handlers are hooked to the service only when there is both a service and a wish to
 * subscribe, so Awaken and SetCollaborators may come in either order. Init needs the service to
 * have been given first.
 */
#include "services/NotificationsController.h"

#include "framework/screens/LocalClock.h"
#include "platform/core/Log.h"

namespace ZYR {
namespace {

using platform::Log;

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// The key our handlers are filed under in the service's lists.
const int kSubscriber = 0;

// Uses find because the map is const and operator[] would insert; a missing key gives an empty
// title or body.
std::string Read(const NotificationsController::Content& content, const char* key) {
    auto it = content.find(key);
    return it == content.end() ? std::string() : it->second;
}

}  // namespace

void NotificationsController::Awaken() {
    _wantSubscribed = true;
    Subscribe();
}

void NotificationsController::Resubscribe() {
    Awaken();
}

void NotificationsController::Unsubscribe() {
    // Cleared so that a later SetCollaborators does not hook the handlers again.
    _wantSubscribed = false;
    Unhook();
}

void NotificationsController::Subscribe() {
    auto* service = _collaborators.service;
    // Both Awaken and SetCollaborators lead here; whichever comes second passes this check and
    // hooks the handlers.
    if (!service || !_wantSubscribed) return;
    // Add replaces an earlier subscription under the same key: each handler is there once.
    service->localNotificationOpened.Add(
        &kSubscriber, [](const platform::OpenedNotification& n) { Opened(n, true); });
    service->remoteNotificationOpened.Add(
        &kSubscriber, [](const platform::OpenedNotification& n) { Opened(n, false); });
}

void NotificationsController::Unhook() {
    if (auto* service = _collaborators.service) {
        service->localNotificationOpened.Remove(&kSubscriber);
        service->remoteNotificationOpened.Remove(&kSubscriber);
    }
}

void NotificationsController::SetCollaborators(Collaborators collaborators) {
    // Runs while _collaborators still names the old service, since Unhook takes it from there;
    // after the assignment the old one would keep calling our handlers. The old service must
    // therefore still exist at this point.
    if (collaborators.service != _collaborators.service) Unhook();
    _collaborators = std::move(collaborators);
    Subscribe();
}

void NotificationsController::Init(Collaborators collaborators) {
    SetCollaborators(std::move(collaborators));
    Init();
}

void NotificationsController::Init() {
    auto* service = _collaborators.service;
    if (!service) {
        Log::Warning("ZYR.NOTIFICATIONS: no notification service was given.");
        return;
    }
    // Read before starting: a service that already runs is not started again, and its delivered
    // notifications are not cleared.
    const bool wasStarted = service->IsStarted();
    Log::Warning(std::string("ZYR.NOTIFICATIONS INITIALIZED.") + TrueFalse(wasStarted));
    if (!wasStarted) {
        service->Start();
        // The state after starting, so that the line tells whether the start worked.
        const bool started = service->IsStarted();
        Log::Warning(std::string("ZYR.NOTIFICATIONS INITIALIZED.") + TrueFalse(started));
        if (started) service->ClearDelivered();
    }
    if (!service->IsStarted()) return;
    service->ListPending([](const std::vector<platform::LocalNotification>& pending) {
        for (const auto& n : pending) {
            Log::Info("Notification request ID: " + n.id);
            Log::Info("Notification title: " + n.title);
            Log::Info("Notification body: " + n.body);
        }
    });
}

void NotificationsController::Reset() {
    // Comes before the collaborators are dropped, since Unhook finds the service through them.
    Unhook();
    _collaborators = {};
    _wantSubscribed = false;
    LocalNotificationOpened.Clear();
    RemoteNotificationOpened.Clear();
}

std::string NotificationsController::ScheduleLocalNotification(const std::string& name,
                                                               const Content& content, double delay,
                                                               double repeat, bool bSetTimer) {
    auto* service = _collaborators.service;
    if (!service) {
        Log::Warning("ZYR.Notification " + name + " not scheduled: no notification service.");
        return {};
    }
    const std::string title = Read(content, "title");
    const std::string body = Read(content, "body");
    // Only whether repeat is above 0 counts: 86400 and 1 both schedule daily, 0 or below schedules
    // once.
    const std::string id = repeat > 0 ? service->ScheduleDaily(title, body, delay)
                                      : service->ScheduleOnce(title, body, delay);
    if (_collaborators.setNotificationID) _collaborators.setNotificationID(name, id);
    if (bSetTimer && _collaborators.setTimerStartDate)
        _collaborators.setTimerStartDate(name, Now());
    return id;
}

void NotificationsController::CancelPendingLocalNotification(const std::string& id) {
    // Only the service is told; the name and id kept in the profile stay.
    if (auto* service = _collaborators.service) service->Cancel(id);
}

void NotificationsController::CancelAllPendingLocalNotifications() {
    if (auto* service = _collaborators.service) service->CancelAll();
}

void NotificationsController::CancelAllNotificationsLocal() {
    CancelAllPendingLocalNotifications();
}

void NotificationsController::Opened(const platform::OpenedNotification& n, bool local) {
    if (!n.actionId.empty()) Log::Info("Action ID: " + n.actionId);
    Log::Info(std::string("Is app in foreground: ") + TrueFalse(n.appInForeground));
    if (local && _collaborators.service) _collaborators.service->ClearDelivered();
    // Looked up by the notification's own id: that is the id the profile keeps. (An action id
    // names a button, and our notifications have none.)
    std::string name;
    if (_collaborators.getNotificationFromID) name = _collaborators.getNotificationFromID(n.id);
    // Removed before the listeners run, so one that schedules again under the same name keeps its
    // new id. An id without a name skips the removal, and the listeners then get an empty string.
    if (!name.empty() && _collaborators.removeNotification) _collaborators.removeNotification(name);
    if (local)
        LocalNotificationOpened.Invoke(name);
    else
        RemoteNotificationOpened.Invoke(name);
}

double NotificationsController::Now() {
    return _collaborators.now ? _collaborators.now() : LocalClock::NowSec();
}

}  // namespace ZYR
