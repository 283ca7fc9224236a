// The real game, killed: the hangman binary plays in the terminal on one data folder, winning
// round after round from its test answer file, and is killed with SIGKILL at a random moment,
// many times over. After each kill the store must hold every win, score and coin the game had
// printed before it died, and over the run some kills must land inside a store write (the
// preloaded recorder shows a page written and not yet flushed).
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>

#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"
#include "tests/app/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using app_testing::ChildProcess;

int EnvInt(const char* name, int def) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : def;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The last number printed after `word` ("Score 25" in a status line, "Score 25, coins 310." in
// an announcement), or nothing when the game printed none.
std::optional<int> LastShown(const std::string& out, const std::string& word) {
    const std::regex number(word + " (\\d+)");
    std::optional<int> last;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), number);
         it != std::sregex_iterator(); ++it)
        last = std::stoi((*it)[1]);
    return last;
}

int Count(const std::string& out, const std::string& text) {
    int n = 0;
    for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1))
        ++n;
    return n;
}

// Whether the process died between writing a page of the store and flushing it: the last call
// on the store's files in the recorder's log is a write.
bool DiedInsideAStoreWrite(const fs::path& log) {
    std::ifstream in(log);
    std::string line, last;
    while (std::getline(in, line)) {
        // The shared-memory index is never flushed; the database and its log are.
        if (line.find("preferences.sqlite") != std::string::npos &&
            line.find("-shm") == std::string::npos)
            last = line;
    }
    return last.rfind("pwrite ", 0) == 0 || last.rfind("write ", 0) == 0;
}

TEST(GameKillTest, EveryWinShownBeforeAKillIsThereAfterIt) {
    const int trials = EnvInt("HANGMAN_GAME_KILLS", 40);
    const unsigned seed = static_cast<unsigned>(EnvInt("HANGMAN_CRASH_SEED", 0));
    std::mt19937 random(seed ? seed : std::random_device{}());
    platform::testing::TempFolder folder;
    const fs::path data = folder.Path() / "data";
    const fs::path answer = folder.Path() / "answer.txt";
    int wonBefore = 0, scoreBefore = 0, coinsBefore = 250;
    int inside = 0, winsShown = 0;
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const fs::path log = folder.Path() / ("calls-" + std::to_string(trial) + ".log");
        ChildProcess game(
            {HANGMAN_BINARY, "--headless", "--data-dir", data.string(), "--test-answer-file",
             answer.string()},
            {std::string("LD_PRELOAD=") + SYSCALL_RECORDER, "HANGMAN_SYSCALL_LOG=" + log.string(),
             // A sanitizer runtime wants to be loaded first; the recorder only passes calls on.
             "ASAN_OPTIONS=verify_asan_link_order=0"});
        ASSERT_TRUE(game.WaitFor("> ")) << game.Output();
        // A few whole wins, then the kill lands while the next answer is being typed, booked
        // and saved, or just after.
        const int wins = std::uniform_int_distribution<int>(0, 2)(random);
        for (int w = 0; w < wins; ++w) {
            game.Write(ReadAll(answer));
            ASSERT_TRUE(game.WaitFor("You found it")) << game.Output();
            ASSERT_TRUE(game.WaitFor("> ")) << game.Output();
        }
        const std::string word = ReadAll(answer);
        // Letter by letter, so that the round in play is written at each one too.
        for (char c : word) {
            if (c == '\n' || c == ' ') continue;
            game.Write(std::string(1, c) + "\n");
        }
        // Half the kills land while the letters are worked on, half just after the win was
        // announced (the moment a save that comes too late would lose it). Every fourth one
        // waits for the recorder to show a store page written and strikes at once, so that
        // kills inside a write do not depend on how fast this machine is.
        if (trial % 4 == 3) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            while (!DiedInsideAStoreWrite(log) && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::microseconds(50));
        } else {
            if (trial % 2) game.WaitFor("You found it", 5);
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<int>(0, 12000)(random)));
        }
        game.Signal(SIGKILL);
        game.Wait(10);
        const std::string& out = game.Output();
        inside += DiedInsideAStoreWrite(log);

        // What the game had shown before it died.
        const int wonShown = wonBefore + Count(out, "You found it");
        winsShown += Count(out, "You found it");
        const int scoreShown = LastShown(out, "Score").value_or(scoreBefore);
        const int coinsShown = std::max(LastShown(out, "Coins").value_or(coinsBefore),
                                        LastShown(out, "coins").value_or(coinsBefore));
        platform::PreferenceStore store(data / "preferences.sqlite");
        const int won = store.GetInt("_gamesWonNormal", 0);
        const int score = store.GetInt("_score", 0);
        const int coins = store.GetInt("_coins", 250);
        EXPECT_GE(won, wonShown) << out;
        EXPECT_GE(score, scoreShown) << out;
        EXPECT_GE(coins, coinsShown) << out;
        // Nothing goes backwards either.
        EXPECT_GE(won, wonBefore);
        EXPECT_GE(score, scoreBefore);
        wonBefore = won;
        scoreBefore = score;
        coinsBefore = coins;
        if (HasFailure()) break;
    }
    std::cout << trials << " kills, " << winsShown << " wins shown, " << wonBefore
              << " won in the store; kills inside a store write: " << inside << "\n";
    RecordProperty("kills_inside_store_write", inside);
    EXPECT_GT(inside, 0) << "no kill landed inside a write: the test proves too little";
}

}  // namespace
