#pragma once
// What the game asks of the device's local notifications: messages shown at a set time, once or
// every day, each known by the id that scheduling returns; cancelling one or all; the pending
// list; clearing what was delivered; and word of a notification the player opened.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/CallbackList.h"

namespace platform {

struct LocalNotification {
    std::string id;
    std::string title;
    std::string body;
    double fireAt = 0;   // wall-clock seconds since 1970-01-01 (UTC)
    bool daily = false;  // fires again every 24 hours after fireAt
};

struct OpenedNotification {
    std::string id;        // the id scheduling returned
    std::string actionId;  // the action button chosen; empty for a plain tap
    bool appInForeground = false;
};

class LocalNotificationService {
public:
    static constexpr double kSecondsPerDay = 86400;

    virtual ~LocalNotificationService() = default;

    virtual void Start() = 0;
    virtual bool IsStarted() const = 0;

    // Returns the new notification's id. A delay that is negative or not a number counts as 0.
    virtual std::string ScheduleOnce(std::string_view title, std::string_view body,
                                     double delaySeconds) = 0;
    virtual std::string ScheduleDaily(std::string_view title, std::string_view body,
                                      double delaySeconds) = 0;
    // An id that is empty or not pending is ignored.
    virtual void Cancel(std::string_view id) = 0;
    virtual void CancelAll() = 0;
    // The pending notifications, soonest first; the answer comes later, on the main thread.
    virtual void ListPending(std::function<void(const std::vector<LocalNotification>&)> done) = 0;
    virtual void ClearDelivered() = 0;

    CallbackList<const OpenedNotification&> localNotificationOpened;
    CallbackList<const OpenedNotification&> remoteNotificationOpened;
};

}  // namespace platform
