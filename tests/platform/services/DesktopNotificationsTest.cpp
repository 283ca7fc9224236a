#include "platform/services/DesktopNotifications.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "tests/platform/services/RecordingDisplay.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

using namespace platform;
using platform::testing::RecordingDisplay;
using platform::testing::TempFolder;

using Json = nlohmann::ordered_json;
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

// Files over the limits for outside JSON are damage: set aside, with one line naming the file
// and the limit, and the service starts afresh.
TEST_F(DesktopNotificationsTest, AFileOverTheJsonLimitsIsSetAsideWithOneLine) {
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    } const cases[] = {
        {"nested deep", R"({"nextId": 3, "pending": )" + deep + "}", "nested deeper"},
        {"too large",
         R"({"pending": [], "pad": ")" + std::string(DataFolder::kMaxReadBytes, ' ') + "\"}",
         "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        { std::ofstream(folder.Path() / "notifications.json") << c.text; }
        LogCapture log;
        auto& s = Launch();
        EXPECT_TRUE(s.Pending().empty());
        ASSERT_EQ(log.Count(LogLevel::Error, ""), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, (folder.Path() / "notifications.json").string()), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, c.reason), 1);
        const auto names = TempFolder::Names(folder.Path());
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0].rfind("notifications.json.broken-", 0), 0u);
        EXPECT_EQ(std::filesystem::file_size(folder.Path() / names[0]), c.text.size());
    }
}

TEST_F(DesktopNotificationsTest, ADailyNotificationFarInThePastMovesOnInsteadOfFiring) {
    for (const double fireAt : {0.0, -1e15, -1e20, -1e300, kStart - 1e-6}) {
        SCOPED_TRACE(fireAt);
        {
            std::ofstream(folder.Path() / "notifications.json")
                << Json{{"pending", {{{"id", "4"}, {"fireAt", fireAt}, {"daily", true}}}}}.dump();
        }
        auto& s = Launch();
        ASSERT_EQ(s.Pending().size(), 1u);
        EXPECT_GT(s.Pending()[0].fireAt, now);
        EXPECT_LE(s.Pending()[0].fireAt, now + kDay);
        s.Start();
        s.Poll();
        EXPECT_TRUE(display->shown.empty());
    }
}

// A stored counter at the end of its range is read as the largest id, logged, and never wraps.
TEST_F(DesktopNotificationsTest, AHugeStoredNextIdIsReadAsTheLargestAndNeverWraps) {
    struct Case {
        const char* nextId;
        std::string expected;
        bool logged;
    } const cases[] = {
        {"9223372036854775806", "9223372036854775806", false},
        {"9223372036854775807", "9223372036854775807", false},
        {"18446744073709551615", "9223372036854775807", true},
        {"1e300", "9223372036854775807", true},
        {"-5", "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nextId);
        {
            std::ofstream(folder.Path() / "notifications.json")
                << R"({"nextId": )" << c.nextId << R"(, "pending": []})";
        }
        LogCapture log;
        auto& s = Launch();
        EXPECT_EQ(log.Count(LogLevel::Warning, "\"nextId\""), c.logged ? 1 : 0);
        EXPECT_EQ(s.ScheduleOnce("A", "", 10), c.expected);
        const std::string second = s.ScheduleOnce("B", "", 10);
        EXPECT_GT(std::stoll(second), 0) << "never wraps to a negative id";
        EXPECT_GE(std::stoll(second), std::stoll(c.expected));
        s.CancelAll();
    }
}

// After the file was lost, ids restart at 1 while the profile may still hold "1" or "5": new ids
// continue past every id the owner says is in use.
TEST_F(DesktopNotificationsTest, NewIdsContinuePastTheIdsStillInUse) {
    auto& s = Launch();
    s.ContinuePast({"5", "not a number", "", "2", "99999999999999999999999"});
    EXPECT_EQ(s.ScheduleOnce("A", "", 10), "9223372036854775807");
    std::filesystem::remove(folder.Path() / "notifications.json");
    auto& fresh = Launch();
    fresh.ContinuePast({"5", "not a number", "", "2"});
    EXPECT_EQ(fresh.ScheduleOnce("A", "", 10), "6");
    fresh.ContinuePast({"3"});
    EXPECT_EQ(fresh.ScheduleOnce("B", "", 10), "7") << "never moves back";
    Launch();
    EXPECT_EQ(service->ScheduleOnce("C", "", 10), "8") << "kept in the file";
}

}  // namespace
