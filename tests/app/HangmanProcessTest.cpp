// The real hangman binary, run as a player or a second launch would run it: stopped by a signal
// in the middle of a line, launched twice on one data folder, launched with no display, and in
// the player's language.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/InstanceLock.h"
#include "platform/storage/TempFolder.h"
#include "tests/app/ChildProcess.h"

namespace {

using app_testing::ChildProcess;
namespace fs = std::filesystem;

const std::string kHangman = HANGMAN_BINARY;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Terminal(const fs::path& data, const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = {
        kHangman,      "--headless",         "--data-dir",
        data.string(), "--test-answer-file", (data / "answer.txt").string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The level a fresh launch on the folder shows, read from its first status line.
std::string LevelShown(const fs::path& data) {
    ChildProcess game(Terminal(data));
    game.Write("quit\n");
    EXPECT_EQ(game.Wait(), 0) << game.Output();
    const std::string& out = game.Output();
    const size_t at = out.find("Level ");
    return at == std::string::npos ? "" : out.substr(at, out.find(' ', at + 6) - at);
}

// Plays the first round to a win and waits for the next prompt.
void Win(ChildProcess& game, const fs::path& data) {
    ASSERT_TRUE(game.WaitFor("> ")) << game.Output();
    game.Write(ReadAll(data / "answer.txt"));
    ASSERT_TRUE(game.WaitFor("You found it")) << game.Output();
    ASSERT_TRUE(game.WaitFor("> ")) << game.Output();
}

// The signal comes a moment after the winning line was sent, while the game is still working on
// it (the round takes a few hundredths of a second), or just after; the input stays open, so a
// game that missed the stop would wait for the next line for ever.
TEST(HangmanProcessTest, AStopSignalMidLineEndsTheGameAtOnceAndItSaves) {
    const int delaysMicroseconds[] = {0, 500, 2000, 5000, 10000, 20000};
    int trial = 0;
    for (int delay : delaysMicroseconds) {
        const int signal = ++trial % 2 ? SIGTERM : SIGINT;
        SCOPED_TRACE("signal " + std::to_string(signal) + " after " + std::to_string(delay) +
                     " us");
        platform::testing::TempFolder data;
        ChildProcess game(Terminal(data.Path()));
        ASSERT_TRUE(game.WaitFor("> ")) << game.Output();
        game.Write(ReadAll(data.Path() / "answer.txt"));
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        game.Signal(signal);
        ASSERT_EQ(game.Wait(10), 0) << "still running with its input open:\n" << game.Output();
        EXPECT_NE(game.Output().find("Bye!"), std::string::npos) << game.Output();
        // The ordinary quit saved: a win the player was shown is there at the next launch.
        if (game.Output().find("You found it") != std::string::npos)
            EXPECT_EQ(LevelShown(data.Path()), "Level 2");
        else
            EXPECT_NE(LevelShown(data.Path()), "");
    }
}

TEST(HangmanProcessTest, ASecondLaunchHandsItsCommandLineToTheRunningGame) {
    platform::testing::TempFolder data;
    ChildProcess first(Terminal(data.Path()));
    Win(first, data.Path());

    ChildProcess second(Terminal(data.Path(), {"--skip-loading-hold"}));
    EXPECT_EQ(second.Wait(), 0) << second.Output();
    EXPECT_EQ(second.Output(), "Hangman is already running; your command line was handed to it.\n");

    // The first game plays on and saves what it won; the second never wrote over it.
    first.Write("quit\n");
    EXPECT_EQ(first.Wait(), 0) << first.Output();
    EXPECT_EQ(LevelShown(data.Path()), "Level 2");
}

TEST(HangmanProcessTest, AGameThatCannotBeReachedIsStillSaidToBeRunning) {
    platform::testing::TempFolder data;
    // The lock is held (here by the test) but nothing listens for a hand-over.
    app::InstanceLock held(data.Path());
    ASSERT_EQ(held.GetState(), app::InstanceLock::State::Held);
    ChildProcess second(Terminal(data.Path()));
    const auto code = second.Wait();
    ASSERT_TRUE(code.has_value()) << second.Output();
    EXPECT_NE(*code, 0);
    EXPECT_NE(second.Output().find("Hangman is already running"), std::string::npos)
        << second.Output();
    EXPECT_FALSE(fs::exists(data.Path() / "preferences.sqlite"));
}

TEST(HangmanProcessTest, WithNoDisplayTheWindowSaysSoInOneLine) {
    struct Case {
        std::vector<std::string> env;
        std::vector<std::string> unset;
    } cases[] = {
        {{}, {"DISPLAY", "WAYLAND_DISPLAY"}},
        {{"DISPLAY=", "WAYLAND_DISPLAY="}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env.empty() ? "unset" : "empty");
        platform::testing::TempFolder data;
        ChildProcess game({kHangman, "--data-dir", data.Path().string()}, c.env, c.unset);
        const auto code = game.Wait();
        ASSERT_TRUE(code.has_value()) << game.Output();
        EXPECT_NE(*code, 0);
        EXPECT_EQ(game.Output(),
                  "no graphical display found; use --headless to play in the terminal\n");
    }
}

TEST(HangmanProcessTest, TheTerminalSpeaksTheSystemsLanguage) {
    platform::testing::TempFolder data;
    ChildProcess game(Terminal(data.Path()), {"LANGUAGE=es", "LANG=es_ES.UTF-8"}, {"LC_ALL"});
    game.Write("quit\n");
    EXPECT_EQ(game.Wait(), 0) << game.Output();
    EXPECT_NE(game.Output().find("Pista: "), std::string::npos) << game.Output();
    EXPECT_NE(game.Output().find("Nivel 1"), std::string::npos) << game.Output();
}

TEST(HangmanProcessTest, ADamagedProfileIsNamedByItsFullPath) {
    platform::testing::TempFolder data;
    std::ofstream(data.Path() / "save_users_data.json") << "{\"users\": [";
    ChildProcess game(Terminal(data.Path()));
    game.Write("quit\n");
    EXPECT_EQ(game.Wait(), 0) << game.Output();
    EXPECT_NE(game.Output().find((data.Path() / "save_users_data.json").string() + " is not"),
              std::string::npos)
        << game.Output();
}

// Under a virtual display, on this machine's sound setup (none, in CI): what the window prints is
// the game's own log, each line tagged with its level, and no line of a library's own.
TEST(HangmanProcessTest, AWindowedLaunchPrintsOnlyTheGamesOwnLog) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
    // Xvfb picks a free display and writes its number.
    ChildProcess xvfb({"/bin/sh", "-c",
                       "exec Xvfb -displayfd 1 -nolisten tcp -screen 0 600x1000x24 2>/dev/null"});
    ASSERT_TRUE(xvfb.WaitFor("\n")) << xvfb.Output();
    const std::string display = ":" + xvfb.Output().substr(0, xvfb.Output().find('\n'));
    platform::testing::TempFolder data;
    ChildProcess window({kHangman, "--data-dir", data.Path().string(), "--skip-loading-hold"},
                        {"DISPLAY=" + display});
    ASSERT_TRUE(window.WaitFor("first frame of the main view")) << window.Output();
    window.Signal(SIGTERM);
    EXPECT_EQ(window.Wait(), 0) << window.Output();
    std::istringstream lines(window.Output());
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(line.rfind("[info] ", 0) == 0 || line.rfind("[warn] ", 0) == 0 ||
                    line.rfind("[error] ", 0) == 0)
            << line;
    }
    xvfb.Signal(SIGTERM);
    xvfb.Wait();
}

}  // namespace
