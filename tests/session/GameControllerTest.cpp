/*
 * Drives a game session through the fixture with launches, key taps, restarts and language
 * switches, then reads the outcome from the controller, the stored preferences, the scene labels
 * and the event counts. Tests that need special stored values or asset files put them in place
 * before Launch, because the session reads them while it starts. PressPlay then opens the round
 * that Launch prepared, taps change the state at once, and Run advances time so that hand-overs
 * and glides can finish. GameState, GameType, MaxWords and CurrentLanguageCode are static on
 * GameController, so they belong to no single instance.
 */
#include "session/GameController.h"

#include <gtest/gtest.h>

#include "platform/scene/Animator.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "puzzles/PuzzleManager.h"
#include "session/StickmanController.h"
#include "support/GameFixture.h"

using GS = GameController::GameStates;
using platform::LogLevel;

namespace {

class GameControllerTest : public testing_support::GameFixture {
protected:
    // The path must lead to an object that has a Label, because neither pointer is checked before
    // it is used.
    std::string LabelAt(const std::string& path) {
        return Engine().Find(path)->GetComponent<platform::Label>()->Text();
    }
};

}  // namespace

TEST_F(GameControllerTest, FirstLaunchPreparesTheFirstRoundBeforePlayIsPressed) {
    Launch();
    GameController& game = Game();
    EXPECT_EQ(game.Coins(), 250);
    EXPECT_EQ(game.GameRuns(), 1);
    // Preparing a round already counts it as played and sets the state to Game, before any press
    // of PLAY.
    EXPECT_EQ(game.GamesPlayed(), 1);
    EXPECT_EQ(GameController::GameState, GS::Game);
    EXPECT_EQ(GameController::CurrentLanguageCode, "en");
    EXPECT_EQ(Store().GetString("CurrentLanguageCode"), "en");
    EXPECT_EQ(Round().Puzzle().Puzzle, "CAT");
    EXPECT_EQ(LabelAt("Main/GameView/CluePanel/Clue"), "Purring pet");
    EXPECT_EQ(LabelAt("Main/GameView/CluePanel/Title"), "Clue:");
    EXPECT_EQ(LabelAt("Main/GameView/LevelText"), "Level: 1");
    EXPECT_EQ(LabelAt("Main/GameView/TriesText"), "0/6");
    EXPECT_EQ(EventCount("GameScreen"), 1);
    // The loading overlay has faded away and is off.
    EXPECT_FALSE(Engine().Find("Main/LoadingOverlay")->ActiveSelf());
}

TEST_F(GameControllerTest, SixthWrongTapLosesAndLaterTapsCountNothing) {
    Launch();
    PressPlay();
    for (int i = 0; i < 5; ++i)
        TapWrong();
    EXPECT_EQ(Game().Tries(), 5);
    EXPECT_EQ(GameController::GameState, GS::Game);
    TapWrong();
    EXPECT_EQ(GameController::GameState, GS::Defeat);
    EXPECT_EQ(EventCount("DEFEAT"), 1);
    EXPECT_EQ(LabelAt("Main/GameView/TriesText"), "6/6");
    Run(1.0);
    // Rope, head, hat, torso and both arms; the legs wait for a seventh and eighth try.
    EXPECT_EQ(Game().Parts().gameView._dummyController->ShownCount(), 6);
    // After the defeat a wrong key must neither raise the tries to 7 nor send a second DEFEAT.
    TapWrong();
    EXPECT_EQ(Game().Tries(), 6);
    EXPECT_EQ(EventCount("DEFEAT"), 1);
}

TEST_F(GameControllerTest, RightLetterThenTheLastLetterWinsAndTheNextRoundFollows) {
    Launch();
    PressPlay();
    EXPECT_TRUE(Tap("C"));
    EXPECT_EQ(EventCount("LETTER_RIGHT"), 1);
    EXPECT_TRUE(Tap("A"));
    EXPECT_TRUE(Tap("T"));
    EXPECT_EQ(EventCount("LETTER_RIGHT"), 2);  // the winning letter sends no LETTER_RIGHT
    EXPECT_EQ(GameController::GameState, GS::Victory);
    TapWrong();  // taps during the victory walk change the keys, not the session
    EXPECT_EQ(Game().Tries(), 0);
    // 0.75 s, the grid's walk over three tiles (0.45 s), then 1 s.
    Run(2.1);
    EXPECT_EQ(GameController::GameState, GS::Victory);
    // The delays add up to 2.2 s, so the checks stand on both sides of that moment: still Victory
    // at 2.1 s, the next round at 2.3 s.
    Run(0.2);
    EXPECT_EQ(GameController::GameState, GS::Game);
    EXPECT_EQ(Game().GamesWonNormal(), 1);
    EXPECT_EQ(Game().GamesPlayed(), 2);
    EXPECT_EQ(Round().Puzzle().Puzzle, "DOG");
    EXPECT_EQ(LabelAt("Main/GameView/LevelText"), "Level: 2");
    ASSERT_NE(Game().FoundPuzzles(), nullptr);
    EXPECT_EQ(Game().FoundPuzzles()->at(0).Puzzle.Puzzle, "CAT");
    EXPECT_EQ(EventCount("VICTORY"), 0);  // no chest meter yet
}

TEST_F(GameControllerTest, ProgressionHandsOverToTheGeneralSupplyAndProgressSurvivesARestart) {
    Launch();
    PressPlay();
    TapAnswer();  // CAT
    // Four seconds outlast the victory walk, so the next answer is tapped into the new round and
    // not the solved one.
    Run(4);
    TapAnswer();  // DOG
    Run(4);
    EXPECT_EQ(Round().Puzzle().Puzzle, "ICE CREAM");
    EXPECT_EQ(Game().GamesWonNormal(), 2);
    Quit();

    Launch();
    EXPECT_EQ(Game().GamesWonNormal(), 2);
    EXPECT_EQ(Game().GameRuns(), 2);
    EXPECT_EQ(Game().GamesPlayed(), 4);  // three before the restart and this launch's round
    // The progression file is used up; the general file cycles.
    EXPECT_EQ(Round().Puzzle().Puzzle, "ICE CREAM");
    // Used puzzles are stored under a key that ends in the language code, and DOG must still be
    // there after the restart.
    EXPECT_TRUE(Store().GetString("u_levels_en").find("DOG") != std::string::npos);
}

TEST_F(GameControllerTest, MaxWordsIsLooseForTheFirstTwentyOneStarts) {
    Launch();
    struct Case {
        int gamesPlayedBefore;
        int maxWords;
    };
    // The count is the one before the start: 20 makes this the 21st start, still loose at 99,
    // while 21 makes it the 22nd, the first held to 3.
    for (const Case c : {Case{0, 99}, Case{20, 99}, Case{21, 3}, Case{40, 3}}) {
        SCOPED_TRACE(c.gamesPlayedBefore);
        SetGamesPlayed(c.gamesPlayedBefore);
        // With a normal round prepared the button would only show it, so another game type is set
        // to force a new start.
        GameController::GameType = GameController::GameTypes::Game_Custom;
        Game().OnPlayButtonMain();  // starts a fresh normal round
        EXPECT_EQ(GameController::MaxWords, c.maxWords);
        EXPECT_EQ(Game().GamesPlayed(), c.gamesPlayedBefore + 1);
    }
}

TEST_F(GameControllerTest, PlayButtonsStartARoundOnlyWhereTheyShould) {
    Launch();
    PressPlay();
    const int played = Game().GamesPlayed();
    Game().OnPlayButtonMain();  // the prepared normal round is shown, nothing new starts
    EXPECT_EQ(Game().GamesPlayed(), played);
    EXPECT_EQ(Round().Puzzle().Puzzle, "CAT");

    for (int i = 0; i < 6; ++i)
        TapWrong();
    // Only the static game type is changed, so the same lost round is tried first as a category
    // game, where the count stays, and then as a normal one, where it rises by one.
    GameController::GameType = GameController::GameTypes::Game_Category;
    Game().OnPlayButtonDefeat();  // a lost category game is not restarted here
    EXPECT_EQ(Game().GamesPlayed(), played);
    GameController::GameType = GameController::GameTypes::Game_Normal;
    Game().OnPlayButtonDefeat();
    EXPECT_EQ(Game().GamesPlayed(), played + 1);
    EXPECT_EQ(GameController::GameState, GS::Game);
    EXPECT_EQ(Game().Tries(), 0);
    // The six wrong letters of the lost round must not carry over into the new one.
    EXPECT_EQ(Round().ErrorLetters(), "");
}

TEST_F(GameControllerTest, ViewSwitchGlidesTheCameraAndRaisesTheCluePanel) {
    Launch();
    auto& camera = Engine().Find("Main/Camera")->transform();
    auto* panel = Engine().Find("Main/GameView/CluePanel")->GetComponent<platform::Animator>();
    Game().GameLevelUp();
    // The height is compared exactly, so the glide has to be over first.
    Run(1.1);
    EXPECT_FLOAT_EQ(camera.Position().y, scene::kGameViewY);
    EXPECT_TRUE(panel->GetBool("UP"));
    Game().GameLevelDown();
    // The state turns to Main at once, while the camera is still on its way down.
    EXPECT_EQ(GameController::GameState, GS::Main);
    Run(1.1);
    EXPECT_FLOAT_EQ(camera.Position().y, scene::kMainViewY);
    EXPECT_FALSE(panel->GetBool("UP"));
}

TEST_F(GameControllerTest, SwitchingLanguageSavesTheOldProgressAndPreparesARound) {
    Launch();
    PressPlay();
    Tap("C");  // played: CAT now counts as used
    Game().SetLanguage("es");
    EXPECT_EQ(Round().Puzzle().Puzzle, "AÑO");
    EXPECT_TRUE(Store().GetString("u_levels_en").find("CAT") != std::string::npos);
    EXPECT_EQ(Store().GetString("CurrentLanguageCode"), "es");
    // Ñ is a letter of its own: N does not find it.
    Tap("N");
    EXPECT_EQ(Game().Tries(), 1);
    Game().SetLanguage("xx");  // not a language of the game: nothing changes
    EXPECT_EQ(GameController::CurrentLanguageCode, "es");
}

TEST_F(GameControllerTest, AStoredLanguageTheGameDoesNotKnowFallsBackWithAWarning) {
    {
        // The inner block closes this store before Launch opens the same preferences.
        platform::PreferenceStore store(_data.Path() / "preferences.sqlite");
        store.SetString("CurrentLanguageCode", "klingon");
    }
    // The capture has to exist before Launch, since the warning is logged during it.
    platform::LogCapture log;
    Launch();
    EXPECT_EQ(log.Count(LogLevel::Warning, "CurrentLanguageCode"), 1);
    EXPECT_EQ(GameController::CurrentLanguageCode, "en");
    EXPECT_EQ(Round().Puzzle().Puzzle, "CAT");
}

TEST_F(GameControllerTest, BrokenPacksLeaveTheGameWithoutARoundButStable) {
    // The two packs break in different ways: this one is valid JSON of the wrong shape, the next
    // cannot be parsed. Each gives one error of its own, and a third says that no round can start.
    WriteAsset("Puzzles/en/levels.json", "{\"not\":\"an array\"}");
    WriteAsset("Puzzles/en/puzzles.json", "[truncated");
    platform::LogCapture log;
    Launch();
    EXPECT_EQ(log.Count(LogLevel::Error, "Puzzles/en/levels"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Puzzles/en/puzzles"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "no round can start"), 1);
    EXPECT_EQ(Game().CurrentLevel(), nullptr);
    EXPECT_EQ(GameController::GameState, GS::Main);
    EXPECT_EQ(LabelAt("Main/GameView/CluePanel/Clue"), "No puzzles");
    PressPlay();
    Tap("A");  // a tap with no round is harmless
    EXPECT_EQ(Game().Tries(), 0);
}

TEST_F(GameControllerTest, MissingKeyboardStillLetsThePuzzleBeSolved) {
    std::filesystem::remove(_assets.Path() / "Puzzles/en/Keyboard.txt");
    platform::LogCapture log;
    Launch();
    PressPlay();
    EXPECT_EQ(log.Count(LogLevel::Error, "Puzzles/en/Keyboard"), 1);
    // Without its file the keyboard falls back to the letters of the puzzle itself, which is
    // enough to type the answer.
    EXPECT_EQ(Keyboard().LettersString(), "CAT");
    TapAnswer();
    EXPECT_EQ(GameController::GameState, GS::Victory);
}

TEST_F(GameControllerTest, BrokenStoredValuesCountAsEmptyAndAreKeptAside) {
    {
        platform::PreferenceStore store(_data.Path() / "preferences.sqlite");
        store.SetString("u_levels_en", "{\"Items\":[{\"Puzzle\":");
        store.SetString("_foundPuzzles", "not json");
        // An intact value beside the broken ones shows that they do not spoil the rest of the
        // store.
        store.SetInt("_coins", 75);
    }
    platform::LogCapture log;
    Launch();
    EXPECT_EQ(log.Count(LogLevel::Error, "u_levels_en"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "_foundPuzzles"), 1);
    // The unreadable list of used puzzles counts as empty, so the progression begins at CAT again.
    EXPECT_EQ(Round().Puzzle().Puzzle, "CAT");
    EXPECT_EQ(Game().Coins(), 75);
    // The raw text is kept under the key with .broken added, so saving a new list under the real
    // key does not destroy it.
    EXPECT_EQ(Store().GetString("_foundPuzzles.broken"), "not json");
    EXPECT_EQ(Store().GetString("u_levels_en.broken"), "{\"Items\":[{\"Puzzle\":");
}
