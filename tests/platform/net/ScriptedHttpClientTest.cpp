#include "platform/net/ScriptedHttpClient.h"

#include <gtest/gtest.h>

namespace {

using platform::net::HttpMethod;
using platform::net::HttpRequest;
using platform::net::HttpResponse;
using platform::net::ScriptedHttpClient;

HttpRequest Request(HttpMethod method, std::string url) {
    HttpRequest r;
    r.method = method;
    r.url = std::move(url);
    return r;
}

TEST(ScriptedHttpClient, AnswersComeOnPollAndOnlyForAMatchingPattern) {
    ScriptedHttpClient http;
    std::vector<std::string> answers;
    const auto record = [&](const HttpResponse& r) {
        answers.push_back(std::to_string(r.status) + ":" + r.body + r.error);
    };
    http.Send(Request(HttpMethod::Get, "https://x/a.json"), record);
    http.Send(Request(HttpMethod::Put, "https://x/b.json"), record);
    http.Answer(HttpMethod::Get, "b.json", 200, "get-b");  // the PUT is not a GET
    http.Answer("a.json", 200, "A");
    EXPECT_TRUE(answers.empty());  // nothing inside Send
    http.Poll();
    EXPECT_EQ(answers, std::vector<std::string>{"200:A"});
    EXPECT_EQ(http.Waiting(), 1u);
    http.Fail("b.json", "reset");
    http.Poll();
    EXPECT_EQ(answers, (std::vector<std::string>{"200:A", "0:reset"}));
    // An answer that does not repeat is used up.
    http.Send(Request(HttpMethod::Get, "https://x/a.json"), record);
    http.Poll();
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_EQ(http.Waiting(), 1u);
    EXPECT_EQ(http.Requests().size(), 3u);
}

TEST(ScriptedHttpClient, ARepeatedAnswerStaysAndACancelledRequestNeverCallsBack) {
    ScriptedHttpClient http;
    http.Answer("a.json", 204, "", true);
    int calls = 0;
    const auto id = http.Send(Request(HttpMethod::Get, "https://x/a.json"),
                              [&](const HttpResponse&) { ++calls; });
    http.Cancel(id);
    http.Poll();
    EXPECT_EQ(calls, 0);
    for (int i = 0; i < 3; ++i)
        http.Send(Request(HttpMethod::Get, "https://x/a.json"),
                  [&](const HttpResponse&) { ++calls; });
    http.Poll();
    EXPECT_EQ(calls, 3);
}

TEST(ScriptedHttpClient, ARequestSentByACompletionWaitsForTheNextPoll) {
    ScriptedHttpClient http;
    http.Answer("a.json", 200, "", true);
    int calls = 0;
    http.Send(Request(HttpMethod::Get, "https://x/a.json"), [&](const HttpResponse&) {
        ++calls;
        http.Send(Request(HttpMethod::Get, "https://x/a.json"),
                  [&](const HttpResponse&) { ++calls; });
    });
    http.Poll();
    EXPECT_EQ(calls, 1);
    http.Poll();
    EXPECT_EQ(calls, 2);
}

}  // namespace
