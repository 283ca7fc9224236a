#include "platform/services/DesktopNotifications.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "tests/platform/services/RecordingDisplay.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

using namespace platform;
using platform::testing::RecordingDisplay;
using platform::testing::TempFolder;

constexpr double kDay = LocalNotificationService::kSecondsPerDay;
constexpr double kStart = 1'700'000'000;

class DesktopNotificationsTest : public ::testing::Test {
protected:
    // A fresh service over the same folder, as a new launch of the game makes.
    DesktopNotifications& Launch() {
        service.reset();
        auto recording = std::make_unique<RecordingDisplay>();
        display = recording.get();
        service = std::make_unique<DesktopNotifications>(data, std::move(recording),
                                                         [this] { return now; });
        return *service;
    }
    std::vector<std::string> PendingIds() const {
        std::vector<std::string> ids;
        for (const auto& n : service->Pending())
            ids.push_back(n.id);
        return ids;
    }

    TempFolder folder;
    DataFolder data{folder.Path()};
    double now = kStart;
    RecordingDisplay* display = nullptr;
    std::unique_ptr<DesktopNotifications> service;
};

TEST_F(DesktopNotificationsTest, PendingNotificationsSurviveARestartAndIdsAreNeverReused) {
    auto& first = Launch();
    const std::string gift = first.ScheduleOnce("Gift", "Your gift is ready", 3600);
    const std::string daily = first.ScheduleDaily("Daily", "Come back", 60);
    const std::string gone = first.ScheduleOnce("Gone", "", 10);
    first.Cancel(gone);
    EXPECT_EQ(PendingIds(), (std::vector<std::string>{daily, gift}));  // soonest first

    auto& second = Launch();
    ASSERT_EQ(PendingIds(), (std::vector<std::string>{daily, gift}));
    EXPECT_EQ(second.Pending()[1].title, "Gift");
    EXPECT_EQ(second.Pending()[1].body, "Your gift is ready");
    EXPECT_DOUBLE_EQ(second.Pending()[1].fireAt, kStart + 3600);
    EXPECT_TRUE(second.Pending()[0].daily);
    const std::string later = second.ScheduleOnce("Later", "", 100);
    EXPECT_EQ((std::set<std::string>{gift, daily, gone, later}).size(), 4u);

    second.CancelAll();
    Launch();
    EXPECT_TRUE(service->Pending().empty());
}

TEST_F(DesktopNotificationsTest, DueNotificationsAreDeliveredOnceStartedAndDailyOnesComeBack) {
    auto& s = Launch();
    const std::string once = s.ScheduleOnce("Once", "body <b>", 30);
    const std::string daily = s.ScheduleDaily("Daily", "every day", 60);
    now += 120;
    s.Poll();
    EXPECT_TRUE(display->shown.empty()) << "nothing is delivered before Start";

    s.Start();
    s.Poll();
    ASSERT_EQ(display->shown.size(), 2u);
    EXPECT_EQ(display->shown[0].id, once);
    EXPECT_EQ(display->shown[0].body, "body <b>");
    EXPECT_EQ(display->shown[1].id, daily);
    EXPECT_EQ(s.Delivered(), (std::vector<std::string>{once, daily}));
    ASSERT_EQ(PendingIds(), std::vector<std::string>{daily});
    EXPECT_DOUBLE_EQ(s.Pending()[0].fireAt, kStart + 60 + kDay);
    s.Poll();
    EXPECT_EQ(display->shown.size(), 2u) << "nothing twice";

    // Three days on, the daily one comes once, not three times, and keeps its time of day.
    now = kStart + 60 + 3 * kDay + 5;
    s.Poll();
    EXPECT_EQ(display->shown.size(), 3u);
    EXPECT_DOUBLE_EQ(s.Pending()[0].fireAt, kStart + 60 + 4 * kDay);

    // What was delivered is not pending after a restart either.
    Launch();
    EXPECT_EQ(PendingIds(), std::vector<std::string>{daily});
}

TEST_F(DesktopNotificationsTest, WhatCameDueWhileTheGameWasClosedIsDroppedOrMovedOn) {
    auto& s = Launch();
    s.ScheduleOnce("Missed", "", 60);
    const std::string kept = s.ScheduleOnce("Kept", "", 10 * kDay);
    const std::string daily = s.ScheduleDaily("Daily", "", 60);
    service.reset();

    now = kStart + 2 * kDay;
    LogCapture log;
    auto& next = Launch();
    EXPECT_TRUE(log.Contains("\"Missed\" came due while the game was closed"));
    EXPECT_EQ(PendingIds(), (std::vector<std::string>{daily, kept}));
    EXPECT_DOUBLE_EQ(next.Pending()[0].fireAt, kStart + 60 + 2 * kDay);
    next.Start();
    next.Poll();
    EXPECT_TRUE(display->shown.empty());
}

TEST_F(DesktopNotificationsTest, AnUnreadableFileIsSetAsideAndTheServiceStartsAfresh) {
    { std::ofstream(folder.Path() / "notifications.json") << "{\"pending\": [ broken"; }
    LogCapture log;
    auto& s = Launch();
    EXPECT_EQ(log.Count(LogLevel::Error, "notifications.json is not readable"), 1);
    EXPECT_TRUE(s.Pending().empty());
    bool setAside = false;
    for (const auto& name : TempFolder::Names(folder.Path()))
        setAside = setAside || name.rfind("notifications.json.broken-", 0) == 0;
    EXPECT_TRUE(setAside);

    const std::string id = s.ScheduleOnce("Fresh", "", 5);
    Launch();
    EXPECT_EQ(PendingIds(), std::vector<std::string>{id});
}

TEST_F(DesktopNotificationsTest, EntriesWithBadFieldsAreSkippedAndTheirIdsStillNotReused) {
    {
        std::ofstream(folder.Path() / "notifications.json")
            << R"({"pending": [{"id": "7", "title": "ok", "fireAt": 1800000000},)"
            << R"({"id": "9", "fireAt": "soon"}, {"title": "no id", "fireAt": 1800000000}]})";
    }
    auto& s = Launch();
    EXPECT_EQ(PendingIds(), std::vector<std::string>{"7"});
    const std::string id = s.ScheduleOnce("New", "", 1);
    EXPECT_GE(std::stoll(id), 10);
}

TEST_F(DesktopNotificationsTest, DelaysThatAreNotTimesFireAtOnce) {
    auto& s = Launch();
    for (double delay : {-5.0, std::nan(""), 0.0}) {
        SCOPED_TRACE(delay);
        s.ScheduleOnce("Now", "", delay);
        EXPECT_DOUBLE_EQ(s.Pending().front().fireAt, now);
        s.CancelAll();
    }
}

TEST_F(DesktopNotificationsTest, ThePendingListAndOpenedNotificationsArriveOnPoll) {
    auto& s = Launch();
    s.Start();
    const std::string a = s.ScheduleOnce("A", "a", 100);
    std::vector<std::string> listed;
    bool answered = false;
    s.ListPending([&](const std::vector<LocalNotification>& pending) {
        answered = true;
        for (const auto& n : pending)
            listed.push_back(n.id + ":" + n.title + ":" + n.body);
    });
    EXPECT_FALSE(answered) << "the answer comes later";

    std::vector<OpenedNotification> opened;
    int key = 0;
    s.localNotificationOpened.Add(&key, [&](const OpenedNotification& n) { opened.push_back(n); });
    display->toOpen.push_back(a);
    s.Poll();
    EXPECT_EQ(listed, std::vector<std::string>{a + ":A:a"});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].id, a);
    EXPECT_EQ(opened[0].actionId, "");
    EXPECT_TRUE(opened[0].appInForeground);

    s.ClearDelivered();
    EXPECT_EQ(display->clears, 1);
}

}  // namespace
