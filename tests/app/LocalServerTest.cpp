// The game's own server: started when none answers, reused when one does, ended with the game,
// and never a reason for the game to stop.
#include "app/LocalServer.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/Log.h"

namespace {

namespace fs = std::filesystem;

// A port nothing listens on right now.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which asks the kernel to pick an unused one.
    // getsockname then fills in the number it picked, and closing the socket leaves that port for
    // the server under test.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    // The socket API keeps ports in network byte order, so the number is turned back before it is
    // used as a plain int.
    return ntohs(address.sin_port);
}

// Gives each test its own data folder and port, so that servers and files of different tests do
// not meet.
class LocalServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs of the binary apart, the test name the tests within
        // one run.
        _dir = fs::temp_directory_path() /
               ("hangman-local-server-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Only removes what an earlier run left and creates nothing: a test that puts its own
        // files in the folder has to create it first.
        fs::remove_all(_dir);
        _port = FreePort();
    }
    void TearDown() override { fs::remove_all(_dir); }
    app::LocalServer::Options Options(fs::path executable = HANGMAN_SERVER_BINARY) const {
        app::LocalServer::Options options;
        options.dataFolder = _dir;
        options.port = _port;
        options.executable = std::move(executable);
        return options;
    }

    fs::path _dir;
    int _port = 0;
};

TEST_F(LocalServerTest, StartsTheServerOverItsFolderAndEndsItWithTheGame) {
    {
        // The inner block ends the server's lifetime, as the end of the game would, before the
        // checks below it.
        app::LocalServer server(Options());
        ASSERT_TRUE(server.Answering());
        EXPECT_TRUE(server.StartedHere());
        EXPECT_TRUE(app::LocalServer::Answers(_port));
        EXPECT_TRUE(fs::exists(_dir / "server" / "rules.json"));
        EXPECT_TRUE(fs::exists(_dir / "server" / "secret.key"));
    }
    EXPECT_FALSE(app::LocalServer::Answers(_port));
    std::ifstream log(_dir / "server.log");
    std::string first;
    std::getline(log, first);
    EXPECT_EQ(first, "listening on 127.0.0.1:" + std::to_string(_port));
}

TEST_F(LocalServerTest, UsesAServerThatAlreadyAnswersAndLeavesItRunning) {
    app::LocalServer first(Options());
    ASSERT_TRUE(first.Answering());
    {
        // With no program at this path the second object cannot start a server, so an answer can
        // only come from the first.
        app::LocalServer second(Options("/nonexistent/hangman-server"));
        EXPECT_TRUE(second.Answering());
        EXPECT_FALSE(second.StartedHere());
    }
    // The second object is destroyed by now, and that must not have stopped a server it did not
    // start.
    EXPECT_TRUE(app::LocalServer::Answers(_port));
}

TEST_F(LocalServerTest, AServerThatCannotStartIsOneLogLine) {
    // A port taken by something that is not our server: ours cannot listen and stops.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(_port));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The kernel completes connections to a listening socket even though nothing here accepts
    // them, so a connection alone must not count as an answer.
    ASSERT_EQ(::listen(fd, 4), 0);
    const struct {
        const char* what;
        fs::path executable;
    } cases[] = {
        {"no such file", "/nonexistent/hangman-server"},
        {"not executable", _dir / "server.log"},
        {"the port is taken", HANGMAN_SERVER_BINARY},
    };
    fs::create_directories(_dir);
    // A file created this way has no execute permission, which is what the "not executable" case
    // needs.
    std::ofstream(_dir / "server.log") << "";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so the count of 1 below belongs to that case alone.
        platform::LogCapture capture;
        auto options = Options(c.executable);
        options.startSeconds = 2;
        app::LocalServer server(options);
        EXPECT_FALSE(server.Answering());
        EXPECT_FALSE(server.StartedHere());
        EXPECT_EQ(capture.Count(platform::LogLevel::Warning, "leaderboard stays offline"), 1);
    }
    ::close(fd);
}

TEST_F(LocalServerTest, AServerThatIgnoresTheStopSignalIsKilledAfterTheGrace) {
    // Never answers and cannot hear SIGTERM (an ignored signal stays ignored through exec).
    fs::create_directories(_dir);
    const fs::path stubborn = _dir / "stubborn-server";
    const fs::path pidFile = _dir / "stubborn.pid";
    // The shell writes its own process id, and exec keeps that id, so the file names the sleeping
    // process that ignores SIGTERM.
    std::ofstream(stubborn) << "#!/bin/sh\necho $$ > '" << pidFile.string()
                            << "'\ntrap '' TERM\nexec sleep 30\n";
    fs::permissions(stubborn, fs::perms::owner_all);
    auto options = Options(stubborn);
    // Half a second to answer and 0.3 s of grace are far below the 30 s sleep, so the process
    // cannot have ended by itself when it is looked for.
    options.startSeconds = 0.5;
    options.graceSeconds = 0.3;
    platform::LogCapture capture;
    {
        app::LocalServer server(options);
        EXPECT_FALSE(server.Answering());
        EXPECT_FALSE(server.StartedHere());
    }
    EXPECT_EQ(capture.Count(platform::LogLevel::Warning, "did not answer"), 1);
    pid_t pid = 0;
    std::ifstream(pidFile) >> pid;
    ASSERT_GT(pid, 0);
    // Signal 0 delivers nothing and only asks whether the process exists. An ended child that
    // nobody has waited for still counts as existing, so this also requires that it was reaped.
    const bool gone = ::kill(pid, 0) != 0;
    EXPECT_TRUE(gone);
    // Keeps a failed run from leaving the sleeper behind.
    if (!gone) ::kill(pid, SIGKILL);
}

TEST_F(LocalServerTest, AServerLeftBehindByAKilledGameEndsItself) {
    // The "game" is a child process that starts its server and is killed before it can end it.
    const pid_t game = ::fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        app::LocalServer server(Options());
        // A normal exit makes WIFSIGNALED false in the parent, which tells a server that never
        // started from the intended kill. SIGKILL runs no destructors, so nothing in the game can
        // end the server.
        if (!server.Answering()) ::_exit(3);
        ::raise(SIGKILL);
    }
    int status = 0;
    ::waitpid(game, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game's server did not start";
    bool gone = false;
    // The server may need a moment to end: 100 pauses of 50 ms allow 5 s, plus the time the probes
    // take.
    for (int i = 0; i < 100 && !gone; ++i) {
        gone = !app::LocalServer::Answers(_port, 0.2);
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(gone) << "the server outlived the game that started it";
}

TEST_F(LocalServerTest, TheGameDoesNotWaitForItsServerAndHearsWhenItStops) {
    // /bin/false exits at once, standing in for a server that stops soon after its start.
    auto options = Options("/bin/false");
    options.waitUntilAnswering = false;
    platform::LogCapture capture;
    app::LocalServer server(options);
    EXPECT_TRUE(server.StartedHere());
    // Polls for up to about 2 s (100 times 20 ms), since the exit may come after the first call.
    for (int i = 0; i < 100 && server.StartedHere(); ++i) {
        server.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(server.StartedHere());
    EXPECT_EQ(capture.Count(platform::LogLevel::Warning, "hangman-server stopped"), 1);
}

}  // namespace
