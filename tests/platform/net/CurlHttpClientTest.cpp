/*
 * Runs the client against servers on loopback, which answer from their own threads while the
 * test's thread polls. Fetch sends one request and polls until its completion has stored an
 * answer; tests of queueing and cancelling call Send and Poll themselves and use the server's gate
 * to hold answers at a known point. Bare sockets and a self-signed TLS server supply the faults,
 * and the policy cases need no server.
 */
#include "platform/net/CurlHttpClient.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <functional>
#include <optional>

#include "platform/core/Log.h"
#include "tests/platform/net/LoopbackServer.h"

namespace {

using platform::LogCapture;
using platform::net::CurlClientSettings;
using platform::net::CurlHttpClient;
using platform::net::HttpMethod;
using platform::net::HttpRequest;
using platform::net::HttpResponse;
using platform::net::testing::LoopbackServer;
using platform::net::testing::RawServer;

HttpRequest Get(std::string url) {
    HttpRequest r;
    r.url = std::move(url);
    return r;
}

// Polls until the condition holds or a generous bound passes (a failed test must not hang).
void PollUntil(CurlHttpClient& http, const std::function<bool()>& done) {
    // A steady clock, so a change of the system time cannot stretch or cut the bound.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < until) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The answer of one request.
HttpResponse Fetch(CurlHttpClient& http, HttpRequest request) {
    // Empty until the completion runs, which tells "no completion yet" apart from a response whose
    // fields are all defaults.
    std::optional<HttpResponse> answer;
    http.Send(std::move(request), [&](const HttpResponse& r) { answer = r; });
    PollUntil(http, [&] { return answer.has_value(); });
    EXPECT_TRUE(answer.has_value());
    // Without an answer the check above has already failed the test; the default response lets it
    // run on instead of throwing on an empty optional.
    return answer.value_or(HttpResponse{});
}

// Both limits lie well under the 20 s of PollUntil, so a stuck transfer ends with the client's own
// error before the polling gives up.
CurlClientSettings Quick() {
    CurlClientSettings s;
    s.connectTimeoutSeconds = 2;
    s.timeoutSeconds = 5;
    return s;
}

// Each test gets its own server, with the handlers registered before Start. A client made in a
// test body is destroyed before this member, and the server's destructor opens the gate, so
// handlers still held in /held.json can return and the thread can be joined.
class CurlHttpClientTest : public ::testing::Test {
protected:
    CurlHttpClientTest() {
        server.server.Get("/ok.json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"a":1})", "application/json");
        });
        server.server.Put("/echo.json", [](const httplib::Request& req, httplib::Response& res) {
            // Header and body come back in one string, so a single comparison shows what the
            // client really sent.
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body,
                            "application/json");
        });
        server.server.Get("/boom.json", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content(R"({"error":"boom"})", "application/json");
        });
        // The handler blocks in the gate, which also counts it; tests read that count to know that
        // a request has reached the server.
        server.server.Get("/held.json", [this](const httplib::Request&, httplib::Response& res) {
            server.gate.Wait();
            res.set_content("null", "application/json");
        });
        server.server.Get("/big.json", [](const httplib::Request&, httplib::Response& res) {
            // 5000 bytes lies over the 1000-byte caps set in the tests and under the client's
            // default cap.
            res.set_content(std::string(5000, 'x'), "application/json");
        });
        server.server.Get("/.json", [](const httplib::Request&, httplib::Response& res) {
            res.status = 401;
            res.set_content(R"({"error":"Permission denied"})", "application/json");
        });
        server.Start();
    }

    LoopbackServer server;
};

TEST_F(CurlHttpClientTest, AnAnswerComesOnPollWithItsStatusAndBody) {
    CurlHttpClient http(Quick());
    const HttpResponse ok = Fetch(http, Get(server.Url("/ok.json")));
    EXPECT_TRUE(ok.Ok());
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, R"({"a":1})");
    EXPECT_TRUE(http.IsReachable());

    HttpRequest put;
    put.method = HttpMethod::Put;
    put.url = server.Url("/echo.json");
    put.body = R"({"score":3})";
    // The request names no content type, so the prefix shows that the client adds application/json
    // to a PUT.
    EXPECT_EQ(Fetch(http, put).body, R"(application/json|{"score":3})");
}

TEST_F(CurlHttpClientTest, AServerErrorIsAnAnswerNotATransportFailure) {
    CurlHttpClient http(Quick());
    const HttpResponse boom = Fetch(http, Get(server.Url("/boom.json")));
    // Answered means that a complete response came, whatever its status; Ok also needs a good
    // status. A caller that treats the two alike would take a 500 for a lost connection.
    EXPECT_TRUE(boom.Answered());
    EXPECT_FALSE(boom.Ok());
    EXPECT_EQ(boom.status, 500);
    EXPECT_EQ(boom.body, R"({"error":"boom"})");
}

TEST_F(CurlHttpClientTest, TheLogShowsEachRequestWithoutItsSecrets) {
    CurlHttpClient http(Quick());
    LogCapture log;
    Fetch(http, Get(server.Url("/ok.json?key=APIKEY-SECRET&auth=TOKEN-SECRET")));
    // Plain http to an address outside loopback is refused, so this failure needs no network, and
    // its log line must hide the secret just the same.
    Fetch(http, Get("http://10.1.2.3/x.json?auth=TOKEN-SECRET"));
    // Parameter names stay readable and only their values are replaced. The status follows the
    // redacted query, so the match also proves that the request succeeded.
    EXPECT_EQ(log.Count(platform::LogLevel::Info, "http GET " + server.Url("/ok.json") +
                                                      "?key=<redacted>&auth=<redacted> 200 "),
              1);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning,
                        "http GET http://10.1.2.3/x.json?auth=<redacted> failed"),
              1);
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;
    }
}

// Faults of the connection itself, from a bare socket.
TEST(CurlHttpClientFaults, AResetOrACutBodyIsAFailureWithWhatCame) {
    struct Case {
        const char* what;
        std::string answer;
        bool reset;
        long status;
    };
    // The first server resets without a byte, so there is no status. The second promises 100
    // bytes, sends 5 and closes, so the status line has arrived but the body is short.
    for (const Case& c :
         {Case{"reset before an answer", "", true, 0},
          Case{"cut body", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"a\":", false, 200}}) {
        SCOPED_TRACE(c.what);
        RawServer raw(c.answer, c.reset);
        CurlHttpClient http(Quick());
        const HttpResponse r = Fetch(http, Get(raw.Url("/x.json")));
        EXPECT_FALSE(r.error.empty());
        // In the cut case the status is 200 and this still holds, so a status alone does not prove
        // a whole answer.
        EXPECT_FALSE(r.Answered());
        EXPECT_EQ(r.status, c.status);
    }
}

TEST_F(CurlHttpClientTest, ASlowAnswerEndsAtTheTotalTimeout) {
    CurlClientSettings s = Quick();
    // The gate stays shut during the fetch and holds for up to 10 s, so the total timeout comes
    // first.
    s.timeoutSeconds = 0.3;
    CurlHttpClient http(s);
    const HttpResponse r = Fetch(http, Get(server.Url("/held.json")));
    // The first letter is left out so that the check passes with either case of it.
    EXPECT_NE(r.error.find("imed out"), std::string::npos) << r.error;
    EXPECT_FALSE(r.Answered());
}

TEST_F(CurlHttpClientTest, AnAnswerOverTheCapFails) {
    CurlClientSettings s = Quick();
    s.maxAnswerBytes = 1000;
    CurlHttpClient http(s);
    const HttpResponse r = Fetch(http, Get(server.Url("/big.json")));
    EXPECT_NE(r.error.find("larger than 1000 bytes"), std::string::npos) << r.error;
    EXPECT_FALSE(r.Answered());
    EXPECT_TRUE(Fetch(http, Get(server.Url("/ok.json"))).Ok());  // and the client goes on
}

TEST_F(CurlHttpClientTest, ARequestMayAskForASmallerCapThanTheClients) {
    CurlHttpClient http(Quick());
    HttpRequest request = Get(server.Url("/big.json"));
    // Set on the request, so it binds this transfer alone; the same URL fetched again without it
    // succeeds below.
    request.maxAnswerBytes = 1000;
    const HttpResponse r = Fetch(http, request);
    EXPECT_NE(r.error.find("larger than 1000 bytes"), std::string::npos) << r.error;
    EXPECT_FALSE(r.Answered());
    EXPECT_TRUE(Fetch(http, Get(server.Url("/big.json"))).Ok());  // the client's own cap is larger
}

TEST_F(CurlHttpClientTest, AtMostFourTransfersRunAtOnceAndTheRestWaitInOrder) {
    CurlHttpClient http(Quick());
    std::vector<int> order;
    for (int i = 0; i < 5; ++i)
        http.Send(Get(server.Url("/held.json")),
                  [&order, i](const HttpResponse&) { order.push_back(i); });
    // Waits for four handlers inside the gate, so the counts below are read with four transfers
    // really under way and none able to finish.
    PollUntil(http, [&] { return server.gate.Waiting() == 4; });
    EXPECT_EQ(http.InFlight(), 4u);
    EXPECT_EQ(http.Queued(), 1u);
    server.gate.Open();
    PollUntil(http, [&] { return order.size() == 5; });
    // Must be an ASSERT: back() on an empty vector is undefined if the polling ran out of time.
    ASSERT_EQ(order.size(), 5u);
    // The first four are released together and may end in any order, so just the last place is
    // checked.
    EXPECT_EQ(order.back(), 4);  // the one that waited started last
    // The peak covers the whole run, so it would also show a fifth transfer started before one of
    // the four had ended.
    EXPECT_EQ(http.PeakInFlight(), 4u);
}

TEST_F(CurlHttpClientTest, CancelAllAbandonsATransferUnderWay) {
    CurlHttpClient http(Quick());
    int calls = 0;
    http.Send(Get(server.Url("/held.json")), [&](const HttpResponse&) { ++calls; });
    http.Send(Get(server.Url("/held.json")), [&](const HttpResponse&) { ++calls; });
    // Both requests must have reached the server first; otherwise the test might cancel transfers
    // that had not got that far.
    PollUntil(http, [&] { return server.gate.Waiting() == 2; });
    http.CancelAll();
    EXPECT_EQ(http.InFlight(), 0u);
    // Opened after the cancel, so the server does try to answer. The 50 polls, about 100 ms, give
    // a late completion time to show itself.
    server.gate.Open();
    for (int i = 0; i < 50; ++i) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(calls, 0);
    // And it is still a working client.
    EXPECT_TRUE(Fetch(http, Get(server.Url("/ok.json"))).Ok());
}

TEST_F(CurlHttpClientTest, ACompletionThatCancelsEverythingStopsTheOthers) {
    CurlHttpClient http(Quick());
    int calls = 0;
    for (int i = 0; i < 3; ++i)
        http.Send(Get(server.Url("/ok.json")), [&](const HttpResponse&) {
            ++calls;
            // Called from inside a completion, so the client has to bear its transfers being
            // dropped while it is still delivering results.
            http.CancelAll();
        });
    // Slow polling, so the three usually end within one Poll.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (calls == 0 && std::chrono::steady_clock::now() < until) {
        http.Poll();
        // The long pause lets all three answers arrive between two polls; with short ones the
        // first might complete alone and the other two would be cancelled as ordinary running
        // transfers.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    for (int i = 0; i < 20; ++i)
        http.Poll();
    EXPECT_EQ(calls, 1);
}

TEST(CurlHttpClientPolicy, PlainHttpOnlyToLoopbackAndOnlyHttpAtAll) {
    const std::pair<const char*, bool> cases[] = {
        {"http://127.0.0.1:47821/.json", true}, {"http://127.9.8.7/x.json", true},
        {"http://localhost:1/x.json", true},    {"http://[::1]:1/x.json", true},
        {"https://db.example/x.json", true},    {"http://db.example/x.json", false},
        {"http://10.0.0.1/x.json", false},      {"http://127.0.0.1.example/x.json", false},
        {"http://128.0.0.1/x.json", false},     {"file:///etc/passwd", false},
        {"ftp://127.0.0.1/x", false},           {"not a url", false},
    };
    // RefusalOf returns the reason as text, so an empty string means that the URL is allowed.
    for (const auto& [url, allowed] : cases)
        EXPECT_EQ(CurlHttpClient::RefusalOf(url).empty(), allowed) << url;

    CurlHttpClient http(Quick());
    const HttpResponse r = Fetch(http, Get("http://db.example/LB_TopScores.json"));
    // The refusal reaches the caller through the normal completion, as an error in the response.
    EXPECT_NE(r.error.find("plain http is refused"), std::string::npos) << r.error;
}

// A self-signed certificate for "localhost", made in memory.
struct SelfSigned {
    SelfSigned() {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        // The version field counts from zero, so 2 means X.509 v3.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
        // Naming the subject as issuer and signing with the certificate's own key is what makes it
        // self-signed. The signature covers the fields set above, so signing has to come last.
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
    }
    // The certificate holds its own reference to the key, so both are freed here. The subject name
    // belongs to the certificate and is not freed separately.
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
};

TEST(CurlHttpClientTls, AServerWhoseCertificateIsNotTrustedIsRefused) {
    // Declared before the server that uses its certificate and key, so it is destroyed after it.
    SelfSigned identity;
    platform::net::testing::BasicLoopbackServer<httplib::SSLServer> tls(identity.cert,
                                                                        identity.key);
    bool asked = false;
    tls.server.Get("/.json", [&](const httplib::Request&, httplib::Response& res) {
        asked = true;
        res.set_content("null", "application/json");
    });
    tls.Start();
    CurlHttpClient http(Quick());
    const HttpResponse r =
        Fetch(http, Get("https://localhost:" + std::to_string(tls.port) + "/.json"));
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(r.status, 0);
    // The handshake fails before any HTTP request is sent, so the handler must not have run.
    EXPECT_FALSE(asked);
}

TEST(CurlHttpClientTls, HttpsToAHostThatDoesNotAnswerFails) {
    // A port nothing listens on: bound and closed again.
    int port;
    {
        RawServer closed("", true);
        port = closed.port;
    }
    CurlHttpClient http(Quick());
    const HttpResponse r = Fetch(http, Get("https://127.0.0.1:" + std::to_string(port) + "/.json"));
    EXPECT_FALSE(r.error.empty());
    EXPECT_FALSE(http.IsReachable());
}

TEST_F(CurlHttpClientTest, AProbeOfTheDatabaseRootRenewsReachability) {
    CurlClientSettings s = Quick();
    s.probeUrl = server.Url("/.json");
    // No wait between probes while offline, so the test need not sit out an interval.
    s.probeOfflineSeconds = 0;
    CurlHttpClient http(s);
    EXPECT_FALSE(http.IsReachable());  // nothing has answered yet
    PollUntil(http, [&] { return http.IsReachable(); });
    EXPECT_TRUE(http.IsReachable());  // a 401 is an answer all the same
    // https passes the policy, so this is a real failed connection. Reachability is read right
    // after it with no Poll between, which gives the next probe no chance to renew it.
    Fetch(http, Get("https://127.0.0.1:1/x.json"));
    EXPECT_FALSE(http.IsReachable());
}

}  // namespace
