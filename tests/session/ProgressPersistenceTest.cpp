// What the player earned survives the game closing at any moment: quit (which saves) or killed
// (gone without a save). The chest screen, the round in play, the victory walk, the build's
// version and counters at their limit.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <functional>

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "puzzles/LetterComponent.h"
#include "support/GameFixture.h"

namespace {

using platform::LogLevel;

class ProgressPersistenceTest : public testing_support::GameFixture {
protected:
    enum class Close { Quit, Kill };
    void CloseGame(Close how) {
        if (how == Close::Quit)
            Quit();
        else
            Shutdown();  // no save: only what was already on disk stays
    }
    void RunUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 900 && !done(); ++frame)
            Run(kFrame);
    }
    // Solves the round and waits for the chest screen to open (its sequence just started).
    void WinToChestScreen() {
        TapAnswer();
        RunUntil([this] { return EventCount("victory") > 0; });
        ASSERT_EQ(EventCount("victory"), 1);
    }
    // Writes a raw integer into the store file, as another program or a hand edit could.
    void WriteRawInt(const std::string& key, long long value) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((_data.Path() / "preferences.sqlite").c_str(), &db), SQLITE_OK);
        const std::string sql = "INSERT OR REPLACE INTO prefs (key, type, value) VALUES ('" + key +
                                "', 0, " + std::to_string(value) + ")";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
};

// The fourth win in a row (perfect: +15 score, +20 coins) and the chest (+300), closed at each
// moment of the chest screen: after a relaunch each is there exactly once, and a chest not opened
// yet is still there to open on the next chest screen.
TEST_F(ProgressPersistenceTest, TheChestScreenPaysOnceAndKeepsAnUnopenedChestWheneverItCloses) {
    struct Case {
        const char* moment;
        std::function<void()> reach;
        bool chestWaits;  // the chest is not opened yet when the game closes
    };
    const Case cases[] = {
        {"during the victory walk", [this] { TapAnswer(); }, true},
        {"before the sequence pays", [this] { WinToChestScreen(); }, true},
        {"one second into the sequence",
         [this] {
             WinToChestScreen();
             Run(1.0);
         },
         true},
        {"after the sequence",
         [this] {
             WinToChestScreen();
             Run(6.5);
         },
         true},
        {"after NEXT",
         [this] {
             WinToChestScreen();
             Run(6.5);
             Game().OnNextLevel();
             Run(4.5);
         },
         false},
        {"mid-fountain after OPEN CHEST",
         [this] {
             WinToChestScreen();
             Run(6.5);
             Game().OnOpenChest();
             Run(1.0);
         },
         false},
    };
    for (const Close how : {Close::Quit, Close::Kill}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.moment) + (how == Close::Quit ? ", quit" : ", killed"));
            WipeData();
            Launch();
            PressPlay();
            SetChestMeter(3);
            Quit();  // the full meter on disk, as after three wins
            Launch();
            PressPlay();
            const bool opened = std::string(c.moment).find("OPEN") != std::string::npos;
            c.reach();
            CloseGame(how);

            for (int relaunch = 0; relaunch < 2; ++relaunch) {
                SCOPED_TRACE(relaunch);
                Launch();
                EXPECT_EQ(Game().Score(), 15);
                EXPECT_EQ(Game().GamesWonNormal(), 1);
                EXPECT_EQ(Game().Coins(), 250 + 20 + (opened ? 300 : 0));
                EXPECT_EQ(Game().ChestsOpened(), opened ? 1 : 0);
                EXPECT_EQ(Game().ChestChecksAmount() >= 3, c.chestWaits);
                if (relaunch == 0) Quit();
            }
            if (!c.chestWaits) continue;
            // The kept chest opens on the next chest screen, once.
            PressPlay();
            WinToChestScreen();
            Run(6.5);
            ASSERT_TRUE(Game().Parts().chest._openChestButton->interactable);
            Game().OnOpenChest();
            Run(3.5);
            EXPECT_EQ(Game().ChestsOpened(), 1);
            EXPECT_EQ(Game().Coins(), 250 + 20 + 20 + 300);
            EXPECT_EQ(Game().Score(), 30);
            Quit();
        }
    }
}

// A prepared round nobody played does not use up its puzzle; a round left half-way comes back
// with its letters, its wrong keys and its tries, and is not counted as a new round.
TEST_F(ProgressPersistenceTest, APreparedRoundIsNotUsedAndAHalfPlayedRoundComesBack) {
    for (int launch = 0; launch < 3; ++launch) {
        Launch();
        PressPlay();
        EXPECT_EQ(Round().Puzzle().Puzzle, "CAT");
        Quit();
    }
    Launch();
    EXPECT_EQ(Store().GetString("u_levels_en").find("CAT"), std::string::npos);

    for (const Close how : {Close::Quit, Close::Kill}) {
        SCOPED_TRACE(how == Close::Quit ? "quit" : "killed");
        WipeData();
        Launch();
        PressPlay();
        Tap("C");
        TapWrong();
        TapWrong();
        const std::string wrong = Round().ErrorLetters();
        const int played = Game().GamesPlayed();
        CloseGame(how);

        Launch();
        PressPlay();
        EXPECT_EQ(Round().Puzzle().Puzzle, "CAT");
        EXPECT_EQ(Round().FoundLetters(), "C");
        EXPECT_EQ(Round().ErrorLetters(), wrong);
        EXPECT_EQ(Game().Tries(), 2);
        EXPECT_EQ(Game().GamesPlayed(), played);
        EXPECT_TRUE(Keyboard().FindKey("C")->Touched());
        EXPECT_TRUE(Keyboard().FindKey(wrong.substr(0, 1))->Touched());
        EXPECT_FALSE(Tap("C"));  // the found letter's key is spent
        // Finished, the round is gone from the store: the next launch starts the next puzzle.
        TapAnswer();
        Run(4.0);
        Shutdown();  // killed: the whole lists wait for a pause, the recent entries are stored
        Launch();
        EXPECT_EQ(Round().Puzzle().Puzzle, "DOG");
        EXPECT_EQ(Round().FoundLetters(), "");
        ASSERT_NE(Game().FoundPuzzles(), nullptr);
        ASSERT_EQ(Game().FoundPuzzles()->size(), 1u);
        EXPECT_EQ(Game().FoundPuzzles()->front().Puzzle.Puzzle, "CAT");
        Quit();
    }
}

// Between pauses only what changed is written (the solved entries and used puzzles since the
// last whole write); a kill keeps them, and the next quit folds them into the whole lists.
TEST_F(ProgressPersistenceTest, SolvedAndUsedPuzzlesSurviveAKillAndFoldIntoTheListsAtQuit) {
    WriteAsset("Puzzles/en/levels.json", "[]");  // every round comes from the looping pack
    Launch();
    PressPlay();
    TapAnswer();
    Run(4.0);
    TapAnswer();  // the same puzzle again, in the same run: its entry counts up
    Run(4.0);
    Shutdown();
    Launch();
    ASSERT_NE(Game().FoundPuzzles(), nullptr);
    ASSERT_EQ(Game().FoundPuzzles()->size(), 1u);
    EXPECT_EQ(Game().FoundPuzzles()->front().TimesSolved, 2);
    EXPECT_TRUE(Store().HasKey("_foundPuzzlesRecent"));
    Quit();
    Launch();
    EXPECT_FALSE(Store().HasKey("_foundPuzzlesRecent"));
    EXPECT_FALSE(Store().HasKey("u_puzzles_en_recent"));
    EXPECT_NE(Store().GetString("_foundPuzzles").find("\"TimesSolved\":2"), std::string::npos);
    EXPECT_EQ(Game().FoundPuzzles()->front().TimesSolved, 2);

    Store().SetString("_foundPuzzlesRecent", "{\"Items\":[[[[");
    Shutdown();
    platform::LogCapture log;
    Launch();
    EXPECT_EQ(log.Count(LogLevel::Warning, "_foundPuzzlesRecent"), 1);
    ASSERT_NE(Game().FoundPuzzles(), nullptr);
    EXPECT_EQ(Game().FoundPuzzles()->size(), 1u);
}

TEST_F(ProgressPersistenceTest, ADamagedRoundInProgressIsIgnoredWithALogLine) {
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    for (const std::string& stored :
         {std::string("not json"), std::string("[1,2]"), std::string("{\"Found\":3}"), deep,
          std::string(R"({"Language":"es","Supply":"levels","Puzzle":{"Puzzle":"AÑO",)"
                      R"("Clue":"Doce meses"},"Found":"A","Wrong":"","Tries":0,"Revived":0})"),
          std::string(
              R"({"Language":"en","Supply":"levels","Puzzle":{"Puzzle":"CAT",)"
              R"("Clue":"Purring pet"},"Found":"CAT","Wrong":"","Tries":0,"Revived":0})")}) {
        SCOPED_TRACE(stored.substr(0, 60));
        WipeData();
        {
            platform::PreferenceStore store(_data.Path() / "preferences.sqlite");
            store.SetString("_roundInProgress", stored);
        }
        platform::LogCapture log;
        Launch();
        EXPECT_EQ(log.Count(LogLevel::Warning, "_roundInProgress"), 1);
        EXPECT_EQ(Round().FoundLetters(), "");
        EXPECT_EQ(Game().Tries(), 0);
        EXPECT_FALSE(Store().HasKey("_roundInProgress"));
        Quit();
    }
}

// Letters typed or keys tapped while the won round walks off change nothing: a perfect round
// stays perfect.
TEST_F(ProgressPersistenceTest, StrayLettersDuringTheVictoryWalkKeepThePerfectBonus) {
    Launch();
    PressPlay();
    SetChestMeter(3);
    TapAnswer();
    Tap("Z");
    Tap("Q");
    EXPECT_EQ(Round().ErrorLetters(), "");
    Run(8.0);
    EXPECT_EQ(Game().Score(), 15);
    EXPECT_EQ(Game().Coins(), 250 + 20);
}

// Each thing the player earns or pays is on disk at once: a kill right after it keeps it.
TEST_F(ProgressPersistenceTest, EarningsSurviveAKillRightAfterThem) {
    struct Case {
        const char* what;
        std::function<void()> earn;
        int coins, won, score;
    };
    const Case cases[] = {
        {"a win", [this] { TapAnswer(); }, 250, 1, 0},
        {"a chest-screen win",
         [this] {
             SetChestMeter(3);
             TapAnswer();
         },
         270, 1, 15},
        {"a hint bought", [this] { Game().UseHint(false); }, 250 - 100, 0, 0},
        {"the daily gift", [this] { Game().OnFreeCoins(); }, 250 + 200, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WipeData();
        Launch();
        PressPlay();
        c.earn();
        const int shownCoins = Game().Coins();
        Shutdown();
        Launch();
        EXPECT_EQ(Game().Coins(), shownCoins);
        EXPECT_EQ(Game().Coins(), c.coins);
        EXPECT_EQ(Game().GamesWonNormal(), c.won);
        EXPECT_EQ(Game().Score(), c.score);
    }
}

TEST_F(ProgressPersistenceTest, EachLaunchStoresTheBuildsVersion) {
    Launch();
    EXPECT_EQ(Store().GetString("LastVersion"), HANGMAN_VERSION);
    Store().SetString("LastVersion", "0.0.1");  // as an older build left it
    Quit();
    Launch();
    EXPECT_EQ(Store().GetString("LastVersion"), HANGMAN_VERSION);
}

TEST_F(ProgressPersistenceTest, CountersStopAtTheirMaximumAndAStoredValueOutOfRangeReadsAsIt) {
    Launch();
    Quit();
    WriteRawInt("_coins", 1LL << 40);
    WriteRawInt("_score", INT_MAX - 5);
    WriteRawInt("_gameRuns", INT_MAX);
    platform::LogCapture log;
    Launch();
    EXPECT_EQ(log.Count(LogLevel::Warning, "_coins"), 1);
    EXPECT_EQ(Game().Coins(), INT_MAX);
    EXPECT_EQ(Game().GameRuns(), INT_MAX);
    PressPlay();
    Game().OnFreeCoins();
    EXPECT_EQ(Game().Coins(), INT_MAX);
    SetChestMeter(3);
    TapAnswer();
    Run(8.0);
    EXPECT_EQ(Game().Score(), INT_MAX);
    EXPECT_EQ(Game().Coins(), INT_MAX);
    Quit();
    Launch();
    EXPECT_EQ(Game().Score(), INT_MAX);
    EXPECT_EQ(Game().Coins(), INT_MAX);
}

// A store another program keeps locked runs in memory: the player is told once, on the main
// view, that progress cannot be saved and why; OK closes the card.
TEST_F(ProgressPersistenceTest, ThePlayerIsToldOnceWhenProgressCannotBeSaved) {
    Launch();
    auto* card = Engine().Find("Main/Menu/MainView/SaveProblem");
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->ActiveSelf()) << "saving works: no card";
    Quit();

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((_data.Path() / "preferences.sqlite").c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    Launch();
    card = Engine().Find("Main/Menu/MainView/SaveProblem");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->ActiveSelf());
    auto* body = Engine().Find("Main/Menu/MainView/SaveProblem/Card/Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetComponent<platform::Label>()->Text(),
              "Your progress cannot be saved: " + Store().SaveProblem());
    EXPECT_NE(Store().SaveProblem(), "");
    auto* ok = Engine().Find("Main/Menu/MainView/SaveProblem/Card/OkButton");
    ASSERT_TRUE(ok->GetComponent<platform::Button>()->Click());
    Run(1.0);
    EXPECT_FALSE(card->ActiveSelf());
    // A save that fails later says nothing more.
    PressPlay();
    TapAnswer();
    Run(1.0);
    EXPECT_FALSE(card->ActiveSelf());
    Shutdown();
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
}

}  // namespace
