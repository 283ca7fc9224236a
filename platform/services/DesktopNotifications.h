#pragma once
// Local notifications on a desktop: the pending ones are kept in "notifications.json" in the data
// folder (written whole and atomically on every change, so they survive a restart or a crash),
// and while the game runs, the due ones go to the desktop's notification service through a
// NotificationDisplay, or only to the log when there is none.
//
// A desktop has no one to deliver them while the game is closed: a one-off notification that
// came due meanwhile is dropped when the game starts again (the player is back anyway), and a
// daily one moves on to its next time. Poll must be called from the frame loop.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/LocalNotificationService.h"
#include "platform/services/NotificationDisplay.h"

namespace platform {

class DataFolder;

class DesktopNotifications : public LocalNotificationService {
public:
    // Wall-clock seconds since 1970-01-01 (UTC).
    using Clock = std::function<double()>;
    static constexpr std::string_view kFileName = "notifications.json";

    // Reads the pending notifications at once. `display` may be null (only logged); `now`
    // defaults to the system clock.
    DesktopNotifications(DataFolder& data, std::unique_ptr<NotificationDisplay> display,
                         Clock now = {});

    static double SystemNow();

    void Start() override;
    bool IsStarted() const override { return _started; }
    std::string ScheduleOnce(std::string_view title, std::string_view body,
                             double delaySeconds) override;
    std::string ScheduleDaily(std::string_view title, std::string_view body,
                              double delaySeconds) override;
    void Cancel(std::string_view id) override;
    void CancelAll() override;
    void ListPending(std::function<void(const std::vector<LocalNotification>&)> done) override;
    void ClearDelivered() override;

    // Delivers what is due (once started), reports notifications the player opened and answers
    // ListPending. Cheap when there is nothing to do.
    void Poll();

    // Ids handed out earlier that something else still holds (the profile keeps the id of each
    // named reminder): new ids continue past every one of them, so that a lost or damaged file
    // never makes an id come again and cancel the wrong reminder.
    void ContinuePast(const std::vector<std::string>& idsInUse);

    const std::vector<LocalNotification>& Pending() const { return _pending; }
    // Ids delivered since the last ClearDelivered.
    const std::vector<std::string>& Delivered() const { return _delivered; }

    // Whether the game's window has the focus; reported with opened notifications.
    bool appInForeground = true;

private:
    std::string Add(std::string_view title, std::string_view body, double delaySeconds, bool daily);
    void Load();
    void Save();
    void Deliver(const LocalNotification& notification);
    void Sort();

    DataFolder& _data;
    std::unique_ptr<NotificationDisplay> _display;
    Clock _now;
    std::vector<LocalNotification> _pending;  // soonest first
    std::vector<std::string> _delivered;
    std::vector<std::function<void(const std::vector<LocalNotification>&)>> _listRequests;
    long long _nextId = 1;
    bool _started = false;
};

}  // namespace platform
