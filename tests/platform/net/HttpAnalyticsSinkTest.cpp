/*
 * Feeds numbered events to the sink and reads the batches it posts from a scripted client, with no
 * network. Record sends when a batch is full, Flush sends what is there, and one batch at a time
 * is under way; its result is taken when the client is polled. A failed batch stays for a later
 * flush, and a full queue loses its oldest events. The numbers carried as values let the tests
 * check order, loss and repeats.
 */
#include "platform/net/HttpAnalyticsSink.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/net/ScriptedHttpClient.h"

namespace {

using platform::net::HttpAnalyticsSink;
using platform::net::HttpMethod;
using platform::net::ScriptedHttpClient;

// The query carries a recognisable secret that the log test searches for.
constexpr const char* kUrl = "https://stats.example/collect?key=s3cret";

// The number goes in as the value, so a batch can be compared with Range; the timestamp rises with
// it.
platform::AnalyticsEvent Event(int i) {
    return {"StartLevel", std::to_string(i), 1'798'000'000'000 + i};
}

// The values of the events of one posted batch, in order.
std::vector<std::string> Values(const platform::net::HttpRequest& request) {
    std::vector<std::string> values;
    const auto body = nlohmann::json::parse(request.body);
    for (const auto& e : body.at("events"))
        values.push_back(e["params"]["value"].get<std::string>());
    return values;
}

// `to` is left out: Range(3, 6) gives "3", "4", "5", the same form that Values returns.
std::vector<std::string> Range(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i < to; ++i)
        out.push_back(std::to_string(i));
    return out;
}

class HttpAnalyticsSinkTest : public ::testing::Test {
protected:
    // Seven is not a multiple of three, so a full queue drains as 3, 3 and 1 and the partial batch
    // is covered too.
    HttpAnalyticsSink::Settings Small() {
        HttpAnalyticsSink::Settings s;
        s.batchSize = 3;
        s.queueLimit = 7;
        return s;
    }
    ScriptedHttpClient client;
    platform::LogCapture log;
};

TEST_F(HttpAnalyticsSinkTest, SendsFullBatchesAtOnceAndTheRestOnFlushOneAtATime) {
    HttpAnalyticsSink sink(client, kUrl, Small());
    // The third Record fills a batch and posts 0 to 2; events 3 to 6 then queue behind it.
    for (int i = 0; i < 7; ++i)
        sink.Record(Event(i));
    // One batch under way; the next full one waits for its answer.
    ASSERT_EQ(client.Requests().size(), 1u);
    EXPECT_EQ(client.Requests()[0].method, HttpMethod::Post);
    EXPECT_EQ(client.Requests()[0].url, kUrl);
    EXPECT_EQ(Values(client.Requests()[0]), Range(0, 3));
    // This one scripted answer serves all three posts of the test.
    client.Answer("stats.example", 204, "", true);
    client.Poll();  // the first is taken; the second full batch goes at once
    ASSERT_EQ(client.Requests().size(), 2u);
    EXPECT_EQ(Values(client.Requests()[1]), Range(3, 6));
    client.Poll();
    EXPECT_EQ(client.Requests().size(), 2u);  // one event left: it waits for a flush
    sink.Flush();
    client.Poll();
    ASSERT_EQ(client.Requests().size(), 3u);
    EXPECT_EQ(Values(client.Requests()[2]), Range(6, 7));
    EXPECT_EQ(sink.Sent(), 7u);
    EXPECT_EQ(sink.Queued(), 0u);
}

TEST_F(HttpAnalyticsSinkTest,
       OfflineTheQueueStaysBoundedDropsTheOldestAndSendsTheRestInOrderLater) {
    HttpAnalyticsSink sink(client, kUrl, Small());
    for (int i = 0; i < 20; ++i) {
        client.Fail("stats.example", "connection refused");
        sink.Record(Event(i));
        sink.Flush();
        client.Poll();
        EXPECT_LE(sink.Queued(), Small().queueLimit);
    }
    // 20 events recorded less the 7 that the queue may hold. Failed batches count against the
    // limit as well, since nothing was delivered.
    EXPECT_EQ(sink.Dropped(), 13u);
    // Thirteen drops and repeated failures give one warning each, so a long time offline does not
    // flood the log.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "the oldest are dropped"), 1);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "did not take a batch"), 1);
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find("s3cret"), std::string::npos) << line.text;
    // Back online: the seven newest go out in order, in batches.
    client.ClearRequests();
    client.Answer("stats.example", 200, "{}", true);
    // Seven events need three posts; the fourth pass is spare and must not send anything twice.
    for (int i = 0; i < 4; ++i) {
        sink.Flush();
        client.Poll();
    }
    std::vector<std::string> sent;
    for (const auto& request : client.Requests())
        for (const auto& v : Values(request))
            sent.push_back(v);
    EXPECT_EQ(sent, Range(13, 20));
    EXPECT_EQ(sink.Queued(), 0u);
}

TEST_F(HttpAnalyticsSinkTest, WhileABatchHangsTheQueueStaysBoundedToo) {
    HttpAnalyticsSink sink(client, kUrl, Small());
    for (int i = 0; i < 50; ++i) {
        sink.Record(Event(i));
        sink.Flush();
    }
    EXPECT_EQ(client.Requests().size(), 1u);  // no answer yet: one batch under way
    EXPECT_EQ(sink.Queued(), Small().queueLimit);
    // 50 - 1 - 7 = 42. The batch under way is not part of Queued, so the sink holds eight events
    // in all.
    EXPECT_EQ(sink.Dropped(), 50u - 1u - Small().queueLimit);  // the first flush sent one
}

TEST_F(HttpAnalyticsSinkTest, AnErrorStatusKeepsTheBatchForTheNextFlush) {
    HttpAnalyticsSink sink(client, kUrl, Small());
    // The scripted answers are used in order: the first post gets 503 and the retry 200.
    client.Answer("stats.example", 503, "busy");
    client.Answer("stats.example", 200, "{}");
    sink.Record(Event(1));
    sink.Flush();
    client.Poll();
    EXPECT_EQ(sink.Queued(), 1u);
    sink.Flush();
    client.Poll();
    ASSERT_EQ(client.Requests().size(), 2u);
    EXPECT_EQ(Values(client.Requests()[1]), Range(1, 2));
    EXPECT_EQ(sink.Sent(), 1u);
}

TEST_F(HttpAnalyticsSinkTest, ASinkGoneWhileABatchIsUnderWayCancelsIt) {
    {
        HttpAnalyticsSink sink(client, kUrl, Small());
        sink.Record(Event(1));
        sink.Flush();
        EXPECT_EQ(client.Waiting(), 1u);
    }
    EXPECT_EQ(client.Waiting(), 0u);
    client.Answer("stats.example", 200, "{}");
    client.Poll();  // no completion reaches the sink that is gone
}

}  // namespace
