// Winning and losing rounds the way a player does, through the keys: the chest meter with its
// round-clear overlays, the chest screen's pay, the way on to the next round, and the defeat with
// its revive or new game.
#include <gtest/gtest.h>

#include <functional>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Toggle.h"
#include "puzzles/LetterComponent.h"
#include "puzzles/LetterDisplayComponent.h"
#include "support/GameFixture.h"

namespace {

class EndOfRoundTest : public testing_support::GameFixture {
protected:
    // Solves the round from the keyboard and lets the victory play out: the next round under
    // its overlay, or the whole chest screen.
    void Win(bool withAMistake = false) {
        if (withAMistake) TapWrong();
        TapAnswer();
        RunUntil([this] { return EventCount("victory") > _chestScreens || Overlay() >= 1; });
        if (EventCount("victory") > _chestScreens) {
            ++_chestScreens;
            Run(6.5);
        } else {
            Run(2.5);
        }
    }
    float Overlay() { return Game().Parts().roundClear._roundClearCanvasImage->alpha; }
    // Runs frame by frame until the condition holds (at most ten seconds).
    void RunUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 600 && !done(); ++frame)
            Run(kFrame);
    }
    void RunUntilEvent(const std::string& name) {
        RunUntil([this, name] { return EventCount(name) > 0; });
    }
    void Lose() {
        for (int i = 0; i < 6; ++i)
            TapWrong();
    }
    int ChecksOn(const std::vector<platform::Toggle*>& checks) {
        int on = 0;
        for (auto* check : checks)
            on += check && check->IsOn();
        return on;
    }
    int _chestScreens = 0;
    static bool Active(platform::SceneObject* o) { return o && o->ActiveInHierarchy(); }
    // What the grid's active tiles show, "_" for a hidden one.
    static std::string Shown(const WordPuzzles::LetterDisplayComponent& grid) {
        std::string out;
        for (auto* tile : grid.Letters()) {
            if (tile->gameObject().ActiveInHierarchy()) out += tile->LabelText();
        }
        return out;
    }
};

}  // namespace

TEST_F(EndOfRoundTest, FourWinsInARowFillTheMeterAndTheFourthPaysOnTheChestScreen) {
    struct Case {
        bool perfect;
        int score;
        int coins;
    };
    for (const Case c : {Case{true, 15, 20}, Case{false, 10, 10}}) {
        SCOPED_TRACE(c.perfect ? "perfect" : "with a mistake");
        WipeData();
        _chestScreens = 0;
        Launch();
        PressPlay();
        const int coinsBefore = Game().Coins();
        for (int win = 1; win <= 3; ++win) {
            SCOPED_TRACE(win);
            TapAnswer();
            RunUntil([this] { return Overlay() >= 1; });
            Run(0.5 + 3 * 0.25 + 0.05);  // the marks light one by one
            EXPECT_EQ(ChecksOn(Game().Parts().roundClear._roundClearChestChecks), win);
            EXPECT_EQ(Overlay(), 1.0f);
            Run(1.6);
            EXPECT_EQ(Overlay(), 0.0f);
            EXPECT_EQ(Game().ChestChecksAmount(), win);
            EXPECT_EQ(Game().Score(), 0);
            EXPECT_EQ(Game().Coins(), coinsBefore);
            EXPECT_EQ(GameController::GameState, GameController::GameStates::Game);
        }
        EXPECT_EQ(EventCount("victory"), 0);
        Win(!c.perfect);
        EXPECT_EQ(EventCount("victory"), 1);
        EXPECT_EQ(EventCount("VICTORY_BEG"), 1);
        EXPECT_TRUE(Active(Game().Parts().chest._victoryEnvironment));
        EXPECT_EQ(Game().Parts().chest._rewardScoreText->Text(), "+" + std::to_string(c.score));
        EXPECT_EQ(Game().Parts().chest._rewardCoinsText->Text(), "+" + std::to_string(c.coins));
        EXPECT_EQ(Active(Game().Parts().chest._perfectImage), c.perfect);
        EXPECT_EQ(Game().Score(), c.score);
        EXPECT_EQ(Game().Coins(), coinsBefore + c.coins);
        // The full meter is the chest, kept until it is opened (or the screen left without it).
        EXPECT_EQ(Game().ChestChecksAmount(), 4);
        EXPECT_EQ(ChecksOn(Game().Parts().chest._chestChecks), 3);
        EXPECT_TRUE(Game().Parts().chest._openChestButton->interactable);
        // The chest screen waits for the player.
        EXPECT_EQ(GameController::GameState, GameController::GameStates::Victory);
    }
}

TEST_F(EndOfRoundTest, NextLeavesTheChestScreenForANewRoundAndCapsAMeterLeftEarly) {
    Launch();
    PressPlay();
    SetChestMeter(3);
    TapAnswer();
    RunUntilEvent("victory");  // the chest screen has just opened; its sequence has not paid yet
    ASSERT_EQ(EventCount("victory"), 1);
    EXPECT_EQ(Game().ChestChecksAmount(), 4);
    Game().OnNextLevel();
    EXPECT_EQ(Game().ChestChecksAmount(), 2);
    Run(4.5);
    EXPECT_EQ(EventCount("victorycleared"), 1);
    EXPECT_FALSE(Active(Game().Parts().chest._victoryEnvironment));
    EXPECT_EQ(GameController::GameState, GameController::GameStates::Game);
    EXPECT_EQ(Round().Puzzle().Puzzle, "DOG");
    // The rest of the chest screen still paid, and left the capped meter alone.
    EXPECT_EQ(Game().Score(), 15);
    EXPECT_EQ(Game().ChestChecksAmount(), 2);
}

TEST_F(EndOfRoundTest, TheFirstChestIsFreeTheNextOneCostsAWatchedAdvertisement) {
    Launch();
    PressPlay();
    SetChestMeter(3);
    Win();
    const int coins = Game().Coins();
    Game().OnOpenChest();
    EXPECT_EQ(Game().ChestsOpened(), 1);
    EXPECT_EQ(Game().ChestChecksAmount(), 0);
    EXPECT_FALSE(Game().Parts().chest._openChestButton->interactable);
    Run(0.2);  // the lid flies off, then the coins pour out
    EXPECT_EQ(Game().Coins(), coins + 300);
    Run(1.3);
    EXPECT_GT(Game().DisplayCoins(), coins);
    EXPECT_LT(Game().DisplayCoins(), coins + 300);  // counted up over three seconds
    Run(2.0);
    EXPECT_EQ(Game().DisplayCoins(), coins + 300);
    EXPECT_TRUE(Active(Game().Parts().chest._victoryChest_Open));
    EXPECT_FALSE(Active(Game().Parts().chest._victoryChest_Closed));

    // The second chest: nothing without an advertisement, nothing for a skipped one.
    Game().OnNextLevel();
    Run(4.5);
    SetChestMeter(3);
    Win();
    Game().OnOpenChest();
    EXPECT_EQ(Game().ChestsOpened(), 1);
    adProvider.ready = true;
    Game().OnOpenChest();
    SkipAd();
    EXPECT_EQ(Game().ChestsOpened(), 1);
    adProvider.ready = true;
    Game().OnOpenChest();
    clockSec += 15;
    FinishAd();
    EXPECT_EQ(Game().ChestsOpened(), 2);
    Run(0.2);
    EXPECT_EQ(Game().Coins(), coins + 300 + 20 + 300);  // the second chest screen paid 20 too
}

TEST_F(EndOfRoundTest, ALossWithoutAnAdvertisementOffersTheNextGameAndRevealsTheAnswer) {
    Launch();
    PressPlay();
    Lose();
    EXPECT_EQ(GameController::GameState, GameController::GameStates::Defeat);
    EXPECT_EQ(EventCount("DEFEAT"), 1);
    Run(1.9);
    EXPECT_EQ(EventCount("defeat"), 0);
    Run(0.2);
    EXPECT_EQ(EventCount("defeat"), 1);
    Run(3.0);
    Game().ShowReviveButton();
    EXPECT_FALSE(Active(Game().Parts().defeat._defeatContinueContainer));
    EXPECT_TRUE(Active(Game().Parts().defeat._defeatNextGameContainer));
    Run(6.0);
    // The defeat grid spells the whole answer.
    auto& grid = *Game().Parts().defeat._puzzleGrid_defeat;
    EXPECT_TRUE(grid.gameObject().ActiveInHierarchy());
    EXPECT_EQ(Shown(grid), "CAT");

    Game().ReviveNewGame();
    Run(3.0);
    EXPECT_EQ(EventCount("victorycleared"), 1);
    EXPECT_EQ(GameController::GameState, GameController::GameStates::Game);
    EXPECT_EQ(Round().Puzzle().Puzzle, "DOG");
    EXPECT_FALSE(Active(Game().Parts().defeat._defeatEnvironment));
}

TEST_F(EndOfRoundTest, ARevivePaidByAnAdvertisementGoesOnWithTheSamePuzzleOnce) {
    Launch();
    PressPlay();
    Tap("C");
    Lose();
    Run(5.0);
    adProvider.ready = true;
    Game().ShowReviveButton();
    ASSERT_TRUE(Active(Game().Parts().defeat._defeatContinueContainer));
    EXPECT_FALSE(Active(Game().Parts().defeat._defeatNextGameContainer));

    // A skipped video leaves the defeat screen as it was.
    Game().OnRevive();
    SkipAd();
    EXPECT_EQ(GameController::GameState, GameController::GameStates::Defeat);
    adProvider.ready = true;
    Game().OnRevive();
    clockSec += 20;
    FinishAd();
    EXPECT_EQ(GameController::GameState, GameController::GameStates::Game);
    EXPECT_EQ(Game().Tries(), 0);
    EXPECT_EQ(Game().RevivedTimes(), 1);
    Run(7.5);
    EXPECT_FALSE(Active(Game().Parts().defeat._defeatEnvironment));
    // Same puzzle, its found letter and its marked keys.
    EXPECT_EQ(Round().Puzzle().Puzzle, "CAT");
    EXPECT_EQ(Round().FoundLetters(), "C");
    EXPECT_TRUE(Keyboard().FindKey("Z")->Touched() || Keyboard().FindKey("B")->Touched());

    // One revive per round: the next loss offers only the next game.
    Lose();
    Run(5.0);
    adProvider.ready = true;
    Game().ShowReviveButton();
    EXPECT_FALSE(Active(Game().Parts().defeat._defeatContinueContainer));
    EXPECT_TRUE(Active(Game().Parts().defeat._defeatNextGameContainer));
}

TEST_F(EndOfRoundTest, ARevivedRoundIsNeverPerfect) {
    Launch();
    PressPlay();
    SetChestMeter(3);
    Lose();
    Run(5.0);
    SetDebug(true);
    Game().OnRevive();
    SetDebug(false);
    Run(7.5);
    Win();
    EXPECT_EQ(Game().Score(), 10);
    EXPECT_FALSE(Active(Game().Parts().chest._perfectImage));
}

TEST_F(EndOfRoundTest, ASkippedRevivePaysNothingWhenALaterAdvertisementCompletes) {
    Launch();
    PressPlay();
    Lose();
    Run(5.0);
    adProvider.ready = true;
    Game().OnRevive();
    SkipAd();
    const int coins = Game().Coins();
    adProvider.ready = true;
    Game().OnAdCoins();
    clockSec += 20;
    FinishAd();
    EXPECT_EQ(Game().Coins(), coins + 100);
    EXPECT_EQ(GameController::GameState, GameController::GameStates::Defeat);
    EXPECT_EQ(Game().RevivedTimes(), 0);
}

TEST_F(EndOfRoundTest, ARestartKeepsCoinsScoreTheMeterAndThePuzzlesPlayed) {
    Launch();
    PressPlay();
    SetChestMeter(3);
    Win();
    Game().OnOpenChest();
    Run(3.5);
    const int coins = Game().Coins();
    Quit();
    Launch();
    EXPECT_EQ(Game().Coins(), coins);
    EXPECT_EQ(Game().Score(), 15);
    EXPECT_EQ(Game().ChestsOpened(), 1);
    EXPECT_EQ(Game().ChestChecksAmount(), 0);
    ASSERT_NE(Game().FoundPuzzles(), nullptr);
    EXPECT_EQ(Game().FoundPuzzles()->size(), 1u);
    EXPECT_EQ(Round().Puzzle().Puzzle, "DOG");  // CAT was played
}

TEST_F(EndOfRoundTest, ThePuzzleSolvedAgainCountsUpInARunAndGetsANewEntryInTheNext) {
    WriteAsset("Puzzles/en/levels.json", "[]");  // every round comes from the looping pack
    Launch();
    PressPlay();
    Win();
    Run(1.0);
    Win();
    ASSERT_NE(Game().FoundPuzzles(), nullptr);
    ASSERT_EQ(Game().FoundPuzzles()->size(), 1u);
    EXPECT_EQ(Game().FoundPuzzles()->front().TimesSolved, 2);
    Quit();

    Launch();
    PressPlay();
    Win();
    ASSERT_EQ(Game().FoundPuzzles()->size(), 2u);
    const WordPuzzles::PuzzleElement asked("ice cream", "COLD DESSERT", "", "", 0);
    const auto* found = Game().GetFoundPuzzle(asked);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->TimesSolved, 2);
    EXPECT_EQ(Game().GetFoundPuzzle(WordPuzzles::PuzzleElement("ICE", "Cold dessert", "", "", 0)),
              nullptr);
}
