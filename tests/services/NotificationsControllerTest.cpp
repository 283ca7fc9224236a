/*
 * Checks how notifications are scheduled, cancelled, opened and listed through a controller that
 * is called without an instance. The fixture puts the desktop service over a temporary data folder
 * and gives the controller callbacks that read and write the fixture's own maps and clocks, so a
 * test moves time by hand. Scheduling goes from the controller to the service; an opened
 * notification comes back as a service event, has its id turned into a name, and ends in one of
 * the two lists of opened names. Collaborators are handed over before a test schedules anything.
 */
#include "services/NotificationsController.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/core/Log.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/storage/DataFolder.h"
#include "services/ControllerSession.h"
#include "tests/platform/services/RecordingDisplay.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

using platform::LogCapture;
using platform::LogLevel;
using ZYR::NotificationsController;

// The notifications over the desktop service (with a recording display) and a stand-in for the
// profile's name-to-id map and timers.
class NotificationsControllerTest : public ::testing::Test {
protected:
    NotificationsControllerTest() {
        auto recording = std::make_unique<platform::testing::RecordingDisplay>();
        // Taken before the move gives the object away, so this pointer is good only while the
        // first service lives; a test that replaces service must not use display afterwards.
        display = recording.get();
        service = std::make_unique<platform::DesktopNotifications>(data, std::move(recording),
                                                                   [this] { return wallClock; });
        NotificationsController::LocalNotificationOpened.Add(
            this, [this](const std::string& name) { localOpened.push_back(name); });
        NotificationsController::RemoteNotificationOpened.Add(
            this, [this](const std::string& name) { remoteOpened.push_back(name); });
    }

    // Takes the service pointer as it is at the time of the call, so call it again after replacing
    // service. The clocks and maps are read through this, so later changes to them are seen.
    NotificationsController::Collaborators Collaborators() {
        NotificationsController::Collaborators c;
        c.service = service.get();
        c.now = [this] { return clockSec; };
        c.setNotificationID = [this](const std::string& name, const std::string& id) {
            // One id is kept per name, so a second schedule under the same name overwrites the
            // first id.
            ids[name] = id;
        };
        c.getNotificationFromID = [this](const std::string& id) {
            for (const auto& [name, kept] : ids) {
                if (kept == id) return name;
            }
            // An id that no name holds gives an empty name, which is what the handler for an
            // unnamed notification then receives.
            return std::string();
        };
        c.removeNotification = [this](const std::string& name) { ids.erase(name); };
        c.setTimerStartDate = [this](const std::string& name, double date) { timers[name] = date; };
        return c;
    }
    void Boot() {
        NotificationsController::Awaken();
        NotificationsController::Init(Collaborators());
        NotificationsController::Resubscribe();
    }
    static NotificationsController::Content Gift() {
        return {{"title", "Your gift"}, {"body", "Open it!"}, {"colour", "ignored"}};
    }

    platform::testing::TempFolder folder;
    // Must stay between folder and service: members are built in this order and destroyed in
    // reverse, so the service goes before its data and the data before its folder.
    platform::DataFolder data{folder.Path()};
    platform::testing::RecordingDisplay* display = nullptr;
    std::unique_ptr<platform::DesktopNotifications> service;
    // Lets go of the service before it goes.
    ZYR::ControllerSession session;
    // Two separate clocks: wallClock decides when the service fires, clockSec is the date given to
    // timers. Their values are far apart, so using one for the other fails a test.
    double wallClock = 1'700'000'000;
    double clockSec = 63'800'000'000;
    std::map<std::string, std::string> ids;
    std::map<std::string, double> timers;
    std::vector<std::string> localOpened;
    std::vector<std::string> remoteOpened;
};

TEST_F(NotificationsControllerTest, SchedulingAgainWithoutCancellingKeepsBothAndTheNewestId) {
    Boot();
    const std::string first =
        NotificationsController::ScheduleLocalNotification("dailygift", Gift(), 86400, 0, false);
    const std::string second =
        NotificationsController::ScheduleLocalNotification("dailygift", Gift(), 86400, 0, false);
    ASSERT_EQ(service->Pending().size(), 2u);
    EXPECT_NE(first, second);
    EXPECT_EQ(ids, (std::map<std::string, std::string>{{"dailygift", second}}));
    EXPECT_EQ(service->Pending()[0].title, "Your gift");
    EXPECT_EQ(service->Pending()[0].body, "Open it!");
    // The delay counts from the service's clock: 1,700,000,000 + 86,400 = 1,700,086,400.
    EXPECT_DOUBLE_EQ(service->Pending()[0].fireAt, wallClock + 86400);

    // Replacing is the caller's two steps: cancel the kept id, then schedule.
    NotificationsController::CancelPendingLocalNotification(ids["dailygift"]);
    // An empty id cancels nothing: two were pending, the call above took one, and one must still
    // be there.
    NotificationsController::CancelPendingLocalNotification("");
    ASSERT_EQ(service->Pending().size(), 1u);
    // The survivor is the older one. Its id was overwritten in ids, so it can no longer be
    // cancelled by way of its name, only by its own id or by cancelling all.
    EXPECT_EQ(service->Pending()[0].id, first);
    NotificationsController::CancelAllNotificationsLocal();
    EXPECT_TRUE(service->Pending().empty());
}

TEST_F(NotificationsControllerTest, AnyRepeatAboveZeroMakesItDailyAndTheTimerStartsOnlyWhenAsked) {
    Boot();
    struct Case {
        double repeat;
        bool daily;
        bool setTimer;
    };
    // The repeat value acts as a switch and not as an interval: 0.5 and 86400 both give a daily
    // notification, while 0 and -1 give a single one.
    for (const Case& c : {Case{0, false, true}, Case{0.5, true, false}, Case{86400, true, true},
                          Case{-1, false, false}}) {
        SCOPED_TRACE(c.repeat);
        NotificationsController::CancelAllPendingLocalNotifications();
        timers.clear();
        // Moves on in every round so that a date left from an earlier round cannot match: the
        // first round expects 63,800,000,010 and the third 63,800,000,030. The 5 second delay is
        // not added to it.
        clockSec += 10;
        NotificationsController::ScheduleLocalNotification("dailygiftNotOpened", {}, 5, c.repeat,
                                                           c.setTimer);
        ASSERT_EQ(service->Pending().size(), 1u);
        EXPECT_EQ(service->Pending()[0].daily, c.daily);
        EXPECT_EQ(service->Pending()[0].title, "");
        if (c.setTimer)
            EXPECT_EQ(timers, (std::map<std::string, double>{{"dailygiftNotOpened", clockSec}}));
        else
            EXPECT_TRUE(timers.empty());
    }
}

TEST_F(NotificationsControllerTest, OpeningALocalOneClearsTheTrayAndForgetsItsName) {
    Boot();
    service->Start();
    const std::string id =
        NotificationsController::ScheduleLocalNotification("dailygift", Gift(), 5, 0, false);
    NotificationsController::ScheduleLocalNotification("other", Gift(), 5, 0, false);
    wallClock += 10;
    service->Poll();
    ASSERT_EQ(service->Delivered().size(), 2u);
    // Clears made before this point do not matter; the checks below look only at the difference.
    const int clearsBefore = display->clears;

    LogCapture log;
    display->toOpen.push_back(id);
    service->Poll();
    // The name is looked up before it is forgotten; in the other order the handler would get an
    // empty string.
    EXPECT_EQ(localOpened, std::vector<std::string>{"dailygift"});
    EXPECT_EQ(ids.count("dailygift"), 0u);
    EXPECT_EQ(ids.count("other"), 1u);
    // Opening one clears both delivered notifications from the tray, though only the opened one
    // loses its name.
    EXPECT_TRUE(service->Delivered().empty());
    EXPECT_EQ(display->clears, clearsBefore + 1);
    EXPECT_TRUE(log.Contains("Is app in foreground: True"));
    // An empty action id is not logged at all, while "reply" below is.
    EXPECT_FALSE(log.Contains("Action ID: "));

    // A remote one: named and forgotten too, but the tray stays.
    service->remoteNotificationOpened.Invoke({ids["other"], "reply", false});
    EXPECT_EQ(remoteOpened, std::vector<std::string>{"other"});
    EXPECT_EQ(display->clears, clearsBefore + 1);
    EXPECT_TRUE(log.Contains("Action ID: reply"));
    EXPECT_TRUE(log.Contains("Is app in foreground: False"));

    // One nobody named.
    service->localNotificationOpened.Invoke({"999", "", true});
    EXPECT_EQ(localOpened, (std::vector<std::string>{"dailygift", ""}));
}

TEST_F(NotificationsControllerTest, InitStartsOnceClearsTheTrayAndListsWhatIsPending) {
    // Pending from an earlier run.
    {
        // Lives only in this block, so it is gone before its successor reads the same data folder;
        // the pending entry has to pass through the stored data.
        platform::DesktopNotifications earlier(data, nullptr, [this] { return wallClock; });
        earlier.ScheduleOnce("Gift", "Ready tomorrow", 3600);
    }
    service = std::make_unique<platform::DesktopNotifications>(
        data, std::make_unique<platform::testing::RecordingDisplay>(),
        [this] { return wallClock; });
    LogCapture log;
    NotificationsController::Init(Collaborators());
    EXPECT_TRUE(service->IsStarted());
    // The state is logged twice when Init has to start the service, False and then True. The
    // second Init below finds it started and logs True alone.
    EXPECT_EQ(log.Count(LogLevel::Warning, "ZYR.NOTIFICATIONS INITIALIZED.False"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "ZYR.NOTIFICATIONS INITIALIZED.True"), 1);
    EXPECT_FALSE(log.Contains("Notification title:")) << "the list arrives later";
    service->Poll();
    EXPECT_TRUE(log.Contains("Notification request ID: 1"));
    EXPECT_TRUE(log.Contains("Notification title: Gift"));
    EXPECT_TRUE(log.Contains("Notification body: Ready tomorrow"));

    log.Clear();
    // Called without collaborators, it goes on with those given earlier. The pending list is asked
    // for again, so the title appears once more in the cleared log.
    NotificationsController::Init();
    service->Poll();
    EXPECT_EQ(log.Count(LogLevel::Warning, "ZYR.NOTIFICATIONS INITIALIZED."), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "ZYR.NOTIFICATIONS INITIALIZED.True"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Notification title: Gift"), 1);
}

TEST_F(NotificationsControllerTest, HandlersAreSubscribedOnceAndUnsubscribeStopsThem) {
    NotificationsController::Awaken();  // before the service is known
    NotificationsController::SetCollaborators(Collaborators());
    NotificationsController::Init();
    NotificationsController::Resubscribe();
    NotificationsController::Awaken();
    service->localNotificationOpened.Invoke({"1", "", true});
    // Awaken and Resubscribe have both run, Awaken twice; a handler added more than once would
    // make this count larger than 1.
    EXPECT_EQ(localOpened.size(), 1u);

    NotificationsController::Unsubscribe();
    service->localNotificationOpened.Invoke({"1", "", true});
    service->remoteNotificationOpened.Invoke({"1", "", true});
    EXPECT_EQ(localOpened.size(), 1u);
    EXPECT_TRUE(remoteOpened.empty());
}

}  // namespace
