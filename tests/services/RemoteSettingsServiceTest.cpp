// The remote settings fetch: once per run, a wait that gives up on a silent server, the kept
// document for an offline start, and documents that cannot be used.
#include "services/RemoteSettingsService.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/FrameClock.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/net/ScriptedHttpClient.h"
#include "platform/storage/DataFolder.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

using ZYR::RemoteSettingsService;

constexpr const char* kUrl = "http://127.0.0.1:47821/remote-settings";

struct Delivery {
    bool fromServer;
    bool changed;
    int status;
    nlohmann::json document;
};

class RemoteSettingsServiceTest : public ::testing::Test {
protected:
    RemoteSettingsServiceTest() : folder(temp.Path()), scheduler(clock) {}

    // A fresh run: a new service over the same data folder, its fetch started.
    RemoteSettingsService& Launch(const std::string& url = kUrl) {
        service.reset();
        deliveries.clear();
        RemoteSettingsService::Options options;
        options.url = url;
        service = std::make_unique<RemoteSettingsService>(options, &http, &folder);
        service->Completed.Add(this, [this](bool fromServer, bool changed, int status) {
            deliveries.push_back({fromServer, changed, status, service->Document()});
        });
        service->Fetch(scheduler);
        return *service;
    }
    // Frames of the run: the client's answers, then the scheduler's calls.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 0.1) {
            http.Poll();
            clock.Advance(0.1f);
            scheduler.Step();
        }
    }
    std::string Kept() const {
        return folder.ReadText(RemoteSettingsService::kCacheName).value_or("");
    }

    platform::testing::TempFolder temp;
    platform::DataFolder folder;
    platform::FrameClock clock;
    platform::Scheduler scheduler;
    platform::net::ScriptedHttpClient http;
    std::unique_ptr<RemoteSettingsService> service;
    std::vector<Delivery> deliveries;
    platform::LogCapture log;
};

TEST_F(RemoteSettingsServiceTest, TheAnswerIsDeliveredOnceAndKept) {
    http.Answer("remote-settings", 200, R"({"priceHint": 40})", true);
    Launch();
    Run(1);
    service->Fetch(scheduler);  // the session asks again: no second request
    Run(10);
    ASSERT_EQ(http.RequestsTo("remote-settings").size(), 1u);
    EXPECT_EQ(http.Requests()[0].maxAnswerBytes, RemoteSettingsService::kMaxDocumentBytes);
    // Once by the answer, once more for the caller that asked after it was known.
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_TRUE(deliveries[0].fromServer);
    EXPECT_TRUE(deliveries[0].changed);
    EXPECT_EQ(deliveries[0].status, 200);
    EXPECT_EQ(deliveries[0].document["priceHint"], 40);
    EXPECT_EQ(nlohmann::json::parse(Kept())["priceHint"], 40);
}

TEST_F(RemoteSettingsServiceTest,
       ASilentServerGivesWayToTheDefaultsAndItsLateAnswerWaitsForTheNextLaunch) {
    Launch();
    Run(RemoteSettingsService::kAnswerWaitSeconds + 0.5);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_FALSE(deliveries[0].fromServer);  // nothing kept yet: the defaults stay
    EXPECT_TRUE(deliveries[0].document.empty());
    // The answer comes late: this run does not change under the player...
    http.Answer("remote-settings", 200, R"({"priceHint": 40})");
    Run(1);
    EXPECT_EQ(deliveries.size(), 1u);
    EXPECT_TRUE(service->Document().empty());
    // ...and the next launch, offline, starts from it.
    Launch();
    http.Fail("remote-settings", "connection refused");
    Run(1);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_TRUE(deliveries[0].fromServer);
    EXPECT_FALSE(deliveries[0].changed);
    EXPECT_EQ(deliveries[0].status, 0);
    EXPECT_EQ(deliveries[0].document["priceHint"], 40);
}

TEST_F(RemoteSettingsServiceTest, OfflineTheKeptDocumentIsUsedWithoutWaitingForTheTimeout) {
    ASSERT_TRUE(folder.WriteTextAtomic(RemoteSettingsService::kCacheName, R"({"scoreWin": 7})"));
    http.Fail("remote-settings", "connection refused");
    Launch();
    Run(0.2);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_TRUE(deliveries[0].fromServer);
    EXPECT_EQ(deliveries[0].document["scoreWin"], 7);
}

// What cannot be used falls back on the kept document and leaves it as it was.
struct BadAnswer {
    const char* name;
    long status;
    std::string body;
    const char* logged;  // what the warning says
};

void PrintTo(const BadAnswer& a, std::ostream* os) {
    *os << a.name;
}

class BadAnswerTest : public RemoteSettingsServiceTest,
                      public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(BadAnswerTest, FallsBackOnTheKeptDocumentAndKeepsIt) {
    const std::string kept = R"({"priceHint": 55})";
    ASSERT_TRUE(folder.WriteTextAtomic(RemoteSettingsService::kCacheName, kept));
    http.Answer("remote-settings", GetParam().status, GetParam().body);
    Launch();
    Run(0.5);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_TRUE(deliveries[0].fromServer);
    EXPECT_EQ(deliveries[0].document["priceHint"], 55);
    EXPECT_EQ(Kept(), kept);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, GetParam().logged), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, BadAnswerTest,
    ::testing::Values(BadAnswer{"NotJson", 200, "<html>hello</html>", "is not JSON"},
                      BadAnswer{"CutOff", 200, R"({"priceHint": 40, "scoreW)", "is not JSON"},
                      BadAnswer{"NotAnObject", 200, "[1, 2, 3]", "is not a JSON object"},
                      BadAnswer{"Empty", 200, "", "is not JSON"},
                      BadAnswer{"TooDeep", 200, std::string(40, '[') + std::string(40, ']'),
                                "nested deeper"},
                      // 50 MB: the client stops at the cap, and the cut answer is refused.
                      BadAnswer{"FiftyMegabytes", 200,
                                "{\"heartColor\": \"" + std::string(50u << 20, 'x') + "\"}",
                                "larger than 262144 bytes"},
                      BadAnswer{"ServerError", 500, R"({"error": "damaged"})", "status 500"},
                      BadAnswer{"NotFound", 404, "", "status 404"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteSettingsServiceTest, ADamagedKeptDocumentIsNotUsed) {
    ASSERT_TRUE(folder.WriteTextAtomic(RemoteSettingsService::kCacheName, R"({"priceHint": 4)"));
    http.Fail("remote-settings", "connection refused");
    Launch();
    Run(0.5);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_FALSE(deliveries[0].fromServer);
    EXPECT_TRUE(log.Contains("the kept remote-settings.json"));
}

TEST_F(RemoteSettingsServiceTest, AFileUrlIsReadFromDiskWithinTheCap) {
    const auto file = temp.Path() / "served.json";
    std::ofstream(file) << R"({"freeCoinsAmount": 321})";
    Launch("file://" + file.string());
    Run(0.5);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].document["freeCoinsAmount"], 321);
    EXPECT_TRUE(http.Requests().empty());

    // Too large: refused by its size, before it is read.
    std::ofstream(file, std::ios::trunc)
        << std::string(RemoteSettingsService::kMaxDocumentBytes + 1, ' ');
    Launch("file://" + file.string());
    Run(0.5);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].document["freeCoinsAmount"], 321);  // the kept one
    EXPECT_TRUE(log.Contains("is larger than"));

    Launch("file://" + (temp.Path() / "missing.json").string());
    Run(0.5);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].document["freeCoinsAmount"], 321);
}

TEST_F(RemoteSettingsServiceTest, AServiceGoneBeforeItsAnswerIsNotCalledBack) {
    Launch();
    service.reset();
    http.Answer("remote-settings", 200, "{}");
    Run(RemoteSettingsService::kAnswerWaitSeconds + 1);  // neither the answer nor the wait
    EXPECT_TRUE(deliveries.empty());
    EXPECT_EQ(http.Waiting(), 0u);
}

}  // namespace
