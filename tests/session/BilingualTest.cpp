// Bilingual rounds through the whole game: started from their setup screen, won in each direction
// mode with the next round started under the round-clear card, lost with a new bilingual round
// after "Next game", their progress kept per pair across a restart, the setup screen's swap and
// switches, and broken or missing bilingual files.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Toggle.h"
#include "puzzles/PuzzleManager_Bilingual.h"
#include "scene/BilingualSetupScreen.h"
#include "support/GameFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Every draw takes its smallest value (the first word of the list); the direction draw is set.
class FirstDraws : public platform::RandomSource {
public:
    float value = 0;
    int Range(int minInclusive, int /*maxExclusive*/) override { return minInclusive; }
    float Value() override { return value; }
};

class BilingualTest : public testing_support::GameFixture {
protected:
    BilingualTest() : _scoped(_random) {
        WriteAsset("Bilingual/Easy/en.txt", "DOG\nCAT\nnull\nSUN\nMOON\n");
        WriteAsset("Bilingual/Easy/es.txt", "PERRO\nGATO\nNADA\nSOL\nLUNA\n");
    }

    platform::SceneObject& Find(const std::string& path) {
        auto* o = Engine().Find("Main/" + path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    void Click(const std::string& path) {
        ASSERT_TRUE(Find(path).GetComponent<platform::Button>()->Click()) << path;
        Run(0.3);
    }
    scene::BilingualSetupScreen& Screen() {
        return *Find("Menu/BilingualScreen").GetComponent<scene::BilingualSetupScreen>();
    }
    std::string Text(const std::string& path) {
        return Find(path).GetComponent<platform::Label>()->Text();
    }
    bool On(const char* row) {
        return Find(std::string("Menu/BilingualScreen/Card/") + row + "/Check")
            .GetComponent<platform::Toggle>()
            ->IsOn();
    }
    // Opens the setup screen from the main view's button.
    void OpenSetup() { Click("Menu/MainView/LayoutA/BilingualButton"); }
    void ClickCard(const std::string& name) { Click("Menu/BilingualScreen/Card/" + name); }
    // Plays from the setup screen and waits for the game view.
    void PlayFromSetup() {
        ClickCard("PlayButton");
        Run(1.1);
    }
    std::string Shown() { return Round().Puzzle().Clue + ">" + Round().Puzzle().Puzzle; }
    // "A>B": the icons of the main view's bilingual button, in the next round's order.
    std::string Icons() {
        return Text("Menu/MainView/LayoutA/BilingualButton/IconA/Code") + ">" +
               Text("Menu/MainView/LayoutA/BilingualButton/IconB/Code");
    }
    float Overlay() { return Game().Parts().roundClear._roundClearCanvasImage->alpha; }
    void Win() {
        TapAnswer();
        for (int frame = 0; frame < 600 && Overlay() < 1; ++frame)
            Run(kFrame);
        ASSERT_GE(Overlay(), 1) << "no round-clear card";
        Run(2.5);
    }
    WordPuzzles::PuzzleManager_Bilingual& Supply() { return *Game().BilingualPuzzleManager(); }

    FirstDraws _random;
    platform::ScopedRandomSource _scoped;
    platform::LogCapture _log;
};

TEST_F(BilingualTest, WonRoundsGoOnInEachDirectionMode) {
    struct Case {
        const char* toggle;  // the switch turned on, or none
        float draw;
        Strings rounds;
        std::string iconsAfter;
    };
    const Case cases[] = {
        {nullptr, 0.9f, {"DOG>PERRO", "CAT>GATO", "SUN>SOL"}, "EN>ES"},
        {"SequentialSwaps", 0.9f, {"DOG>PERRO", "GATO>CAT", "SUN>SOL"}, "EN>ES"},
        {"RandomSwaps", 0.9f, {"PERRO>DOG", "CAT>GATO", "SOL>SUN"}, "ES>EN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle ? c.toggle : "fixed");
        WipeData();
        _random.value = c.draw;
        Launch();
        OpenSetup();
        if (c.toggle) ClickCard(c.toggle);
        PlayFromSetup();
        ASSERT_EQ(GameController::GameType, GameController::GameTypes::Game_Bilingual);
        Strings rounds{Shown()};
        for (int i = 0; i < 2; ++i) {
            Win();
            ASSERT_EQ(GameController::GameType, GameController::GameTypes::Game_Bilingual);
            rounds.push_back(Shown());
        }
        EXPECT_EQ(rounds, c.rounds);
        EXPECT_EQ(Game().GamesWonBilingual(), 2);
        EXPECT_EQ(Icons(), c.iconsAfter);
        const bool english = c.iconsAfter == "EN>ES";
        EXPECT_EQ(Text("GameView/CluePanel/Title"),
                  english ? "English -> Español" : "Español -> English");
        EXPECT_EQ(EventCount("victory"), 0);  // no chest screen: the card between rounds
    }
}

TEST_F(BilingualTest, ProgressOfAPairIsKeptAcrossARestartWhateverTheDirection) {
    Launch();
    OpenSetup();
    PlayFromSetup();
    Win();
    Win();  // DOG and CAT won; SUN is the round on the table
    Quit();
    Launch();
    const std::string stored = Store().GetString("BL_en_es", "");
    for (const char* word : {"PERRO", "GATO", "SOL"})
        EXPECT_NE(stored.find(word), std::string::npos) << word;
    EXPECT_EQ(Store().GetInt("_gamesWonBilingual", 0), 2);

    OpenSetup();
    ClickCard("Swap");
    PlayFromSetup();
    EXPECT_EQ(Shown(), "LUNA>MOON");  // the one word of the pair not had yet
}

// The pair the player last started and the count of bilingual rounds come back after a restart.
TEST_F(BilingualTest, ThePairLastPlayedAndTheRoundCountAreKeptAcrossARestart) {
    Launch();
    EXPECT_EQ(Icons(), "EN>ES");
    OpenSetup();
    ClickCard("Swap");
    PlayFromSetup();
    EXPECT_EQ(Game().BilingualGamesPlayed(), 1);
    Win();  // the next bilingual round starts by itself
    EXPECT_EQ(Game().BilingualGamesPlayed(), 2);
    Quit();
    Launch();
    EXPECT_EQ(Icons(), "ES>EN");
    EXPECT_EQ(Game().BilingualGamesPlayed(), 2);
    OpenSetup();
    EXPECT_EQ(Text("Menu/BilingualScreen/Card/ClueLanguage/Name"), "Español");
    EXPECT_EQ(Text("Menu/BilingualScreen/Card/PuzzleLanguage/Name"), "English");
    PlayFromSetup();
    EXPECT_EQ(Text("GameView/CluePanel/Title"), "Español -> English");
    EXPECT_EQ(Game().BilingualGamesPlayed(), 3);
}

TEST_F(BilingualTest, AStoredPairTheGameCannotPlayGivesTheDefaultPair) {
    struct Case {
        const char* clue;
        const char* puzzle;
    } const cases[] = {{"xx", "es"}, {"es", "ES"}, {"fr", "en"}, {"", "es"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clue) + ">" + c.puzzle);
        WipeData();
        Launch(0);
        Store().SetString(GameController::kBilingualClueKey, c.clue);
        Store().SetString(GameController::kBilingualPuzzleKey, c.puzzle);
        Quit();
        platform::LogCapture log;
        Launch();
        EXPECT_EQ(log.Count(platform::LogLevel::Warning, "The stored bilingual pair"), 1);
        EXPECT_EQ(Icons(), "EN>ES");
        OpenSetup();
        PlayFromSetup();
        EXPECT_EQ(Shown(), "DOG>PERRO");
    }
}

TEST_F(BilingualTest, ALostRoundIsFollowedByABilingualRound) {
    Launch();
    OpenSetup();
    PlayFromSetup();
    for (int i = 0; i < 6; ++i)
        TapWrong();
    Run(3.5);
    Game().ShowReviveButton();
    Run(6.0);
    Game().ReviveNewGame();
    Run(3.0);
    EXPECT_EQ(GameController::GameType, GameController::GameTypes::Game_Bilingual);
    EXPECT_EQ(GameController::GameState, GameController::GameStates::Game);
    EXPECT_EQ(Shown(), "CAT>GATO");
    EXPECT_EQ(Text("GameView/CluePanel/Title"), "English -> Español");
    EXPECT_EQ(_log.Count(platform::LogLevel::Warning, "normal round follows"), 0);
}

TEST_F(BilingualTest, SetupScreenSwapsAndSwitchesAndRemembersTheMode) {
    Launch();
    OpenSetup();
    const std::string card = "Menu/BilingualScreen/Card/";
    EXPECT_EQ(Text(card + "ClueLanguage/Name"), "English");
    EXPECT_EQ(Text(card + "PuzzleLanguage/Name"), "Español");
    ClickCard("Swap");
    EXPECT_EQ(Text(card + "ClueLanguage/Name"), "Español");
    EXPECT_EQ(Supply().BL_Lang_A, "es");
    EXPECT_EQ(Icons(), "ES>EN");
    // Choosing the puzzle language as the clue language swaps the two.
    Screen().SetClueLanguage("EN");
    EXPECT_EQ(Screen().langClue, "en");
    EXPECT_EQ(Screen().langPuzzle, "es");
    // Without the language list, a language button steps to the next language.
    ClickCard("ClueLanguage");
    EXPECT_EQ(Screen().langClue, "es");
    EXPECT_EQ(Screen().langPuzzle, "en");

    // One switch on turns the other off; off changes nothing else; both may be off.
    struct Step {
        const char* click;
        bool sequential, random;
        int mode;
    };
    const Step steps[] = {{"SequentialSwaps", true, false, 1},
                          {"RandomSwaps", false, true, 2},
                          {"SequentialSwaps", true, false, 1},
                          {"SequentialSwaps", false, false, 0},
                          {"RandomSwaps", false, true, 2}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.click);
        ClickCard(s.click);
        EXPECT_EQ(On("SequentialSwaps"), s.sequential);
        EXPECT_EQ(On("RandomSwaps"), s.random);
        EXPECT_EQ(Screen().ChosenMode(), s.mode);
    }
    PlayFromSetup();
    EXPECT_EQ(Store().GetInt(GameController::kBilingualModeKey, -1), 2);
    Quit();
    Launch();
    OpenSetup();
    EXPECT_TRUE(On("RandomSwaps"));
    EXPECT_FALSE(On("SequentialSwaps"));
}

// A bilingual game that cannot start says so on the setup screen and leaves the player there.
TEST_F(BilingualTest, NoWordsForThePairStartsNothing) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::string clue, puzzle;
        std::string logged;
    };
    const Case cases[] = {
        // Without its list a language is not offered for bilingual rounds at all.
        {"missing file",
         [this] { std::filesystem::remove(_assets.Path() / "Bilingual/Easy/es.txt"); }, "en", "es",
         "'en' and 'es' start nothing"},
        {"only untranslated words",
         [this] { WriteAsset("Bilingual/Easy/es.txt", "null\nnull\n\n"); }, "en", "es",
         "The bilingual pair BL_en_es has no words"},
        {"unknown language", [] {}, "en", "xx", "'en' and 'xx' start nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WipeData();
        c.prepare();
        Launch();
        _log.Clear();
        OpenSetup();
        Screen().langClue = c.clue;
        Screen().langPuzzle = c.puzzle;
        const auto state = GameController::GameState;
        const std::string puzzle = Round().Puzzle().Puzzle;
        ClickCard("PlayButton");
        // The prepared normal round is still the one the game holds.
        EXPECT_EQ(GameController::GameType, GameController::GameTypes::Game_Normal);
        EXPECT_EQ(GameController::GameState, state);
        EXPECT_EQ(Round().Puzzle().Puzzle, puzzle);
        EXPECT_TRUE(Screen().ActiveScreen);
        EXPECT_FALSE(Text("Menu/BilingualScreen/Card/Problem").empty());
        EXPECT_EQ(_log.Count(platform::LogLevel::Error, c.logged), 1);
        WriteAsset("Bilingual/Easy/es.txt", "PERRO\nGATO\nNADA\nSOL\nLUNA\n");
    }
}

}  // namespace
