// The real hangman-server binary killed with SIGKILL in the middle of a stream of writes: every
// write it answered 200 is there when it starts again.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <atomic>
#include <regex>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests/app/ChildProcess.h"
#include "tests/server/ServerFixture.h"

namespace server_testing {
namespace {

// Starts the binary on a free port; the port, or -1.
int StartServer(app_testing::ChildProcess& child) {
    // The line break is awaited as well, so that the port is not read while its digits are still
    // coming in.
    if (!child.Started() || !child.WaitFor("listening on 127.0.0.1:", 20) ||
        !child.WaitFor("\n", 5))
        return -1;
    std::smatch match;
    // Kept in a variable because the match points into this string and is read after the search.
    const std::string output = child.Output();
    if (!std::regex_search(output, match, std::regex("listening on 127\\.0\\.0\\.1:(\\d+)")))
        return -1;
    return std::stoi(match[1]);
}

// Port 0 lets the system choose a free port, which StartServer then reads from the output. The
// limit of 0 does not block sign-ups: the test below makes four in a row.
std::vector<std::string> Arguments(const std::filesystem::path& dir) {
    return {HANGMAN_SERVER_BINARY,   "--data-dir", dir.string(), "--port", "0",
            "--sign-ups-per-minute", "0"};
}

TEST(CrashTest, EveryAnsweredWriteSurvivesAKill) {
    const auto dir = FreshFolder("crash");
    constexpr int kWriters = 4;
    std::vector<Account> accounts(kWriters);
    // The highest score answered with 200 for each writer; -1 means none yet.
    std::vector<int> answered(kWriters, -1);
    {
        app_testing::ChildProcess child(Arguments(dir));
        const int port = StartServer(child);
        ASSERT_GT(port, 0) << child.Output();
        // The accounts are made before the writing starts, so each writer has a record of its own
        // and the scores do not mix.
        for (Account& account : accounts) {
            httplib::Client client("127.0.0.1", port);
            const auto answer = client.Post(
                "/identitytoolkit/v3/relyingparty/signupNewUser?key=local", "", "application/json");
            ASSERT_TRUE(answer);
            const auto body = nlohmann::json::parse(answer->body);
            account = {body["localId"], body["idToken"], body["refreshToken"]};
        }
        std::atomic<bool> stop{false};
        std::vector<std::thread> writers;
        for (int w = 0; w < kWriters; ++w) {
            // `w` is captured by value because the loop goes on changing it. Each thread writes
            // only its own element of `answered`, and the main thread reads them after the joins,
            // so no lock is needed.
            writers.emplace_back([&, w] {
                httplib::Client client("127.0.0.1", port);
                // Five seconds at most for an answer, so a request cut off by the kill cannot hold
                // up the join for long.
                client.set_read_timeout(5);
                const Account& me = accounts[static_cast<size_t>(w)];
                for (int score = 0; !stop; ++score) {
                    const auto answer =
                        client.Put("/LB_TopScores/" + me.id + ".json?auth=" + me.idToken,
                                   Record(me.id, score).dump(), "application/json");
                    if (!answer) break;  // the server is gone
                    // Noted only once the 200 has arrived; a write without an answer promises
                    // nothing.
                    if (answer->status == 200) answered[static_cast<size_t>(w)] = score;
                }
            });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        // SIGKILL cannot be caught, so the server gets no chance to save anything on the way out.
        child.Signal(SIGKILL);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Writers usually end by themselves when a request fails; the flag ends any that has not.
        stop = true;
        for (std::thread& writer : writers)
            writer.join();
        child.Wait(10);
    }
    // The same folder as before, so everything it serves must come from what the killed process
    // left there.
    app_testing::ChildProcess again(Arguments(dir));
    const int port = StartServer(again);
    ASSERT_GT(port, 0) << again.Output();
    httplib::Client client("127.0.0.1", port);
    for (int w = 0; w < kWriters; ++w) {
        const Account& me = accounts[static_cast<size_t>(w)];
        // Above 0 means that at least the writes of 0 and 1 were answered; with less, the
        // comparison below would prove little.
        ASSERT_GT(answered[static_cast<size_t>(w)], 0) << "the writes never got going";
        // The token dates from the first run, so the signing secret must have survived the kill as
        // well.
        const auto answer = client.Get("/LB_TopScores/" + me.id + ".json?auth=" + me.idToken);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 200);
        const auto record = nlohmann::json::parse(answer->body);
        ASSERT_TRUE(record.is_object()) << answer->body;
        // The answered write, or the one after it that was stored but not yet answered.
        EXPECT_GE(record["score"].get<int>(), answered[static_cast<size_t>(w)]);
        EXPECT_LE(record["score"].get<int>(), answered[static_cast<size_t>(w)] + 1);
    }
    again.Signal(SIGTERM);
    EXPECT_EQ(again.Wait(10), 0);
    std::filesystem::remove_all(dir);
}

TEST(CrashTest, HelpAndBadArguments) {
    app_testing::ChildProcess help({HANGMAN_SERVER_BINARY, "--help"});
    EXPECT_EQ(help.Wait(10), 0);
    EXPECT_NE(help.Output().find("--data-dir DIR"), std::string::npos);
    // A missing data folder, a port above 65535 and an unknown option all end with 2, which sets
    // wrong usage apart from the 1 of a failed start.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {HANGMAN_SERVER_BINARY},
             {HANGMAN_SERVER_BINARY, "--data-dir", "/tmp/x", "--port", "70000"},
             {HANGMAN_SERVER_BINARY, "--data-dir", "/tmp/x", "--frobnicate", "1"},
         }) {
        app_testing::ChildProcess bad(args);
        EXPECT_EQ(bad.Wait(10), 2) << bad.Output();
    }
}

TEST(CrashTest, ASecondServerOnTheSameFolderStopsWithAReason) {
    const auto dir = FreshFolder("twice");
    app_testing::ChildProcess first(Arguments(dir));
    ASSERT_GT(StartServer(first), 0);
    // Both ask for port 0, so they cannot clash over a port; the folder is all they share.
    app_testing::ChildProcess second(Arguments(dir));
    EXPECT_EQ(second.Wait(10), 1);
    EXPECT_NE(second.Output().find("another hangman-server"), std::string::npos);
    // The first server is still running after the refusal, and SIGINT ends it with 0 as SIGTERM
    // does above.
    first.Signal(SIGINT);
    EXPECT_EQ(first.Wait(10), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace server_testing
