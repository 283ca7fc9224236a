// The modes besides normal play, through the whole game: the player's own puzzle and a puzzle
// from the category list won to the chest screen, puzzles shared and received as links (during
// start-up, twice, broken), the extra-content button and the counters kept between launches.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Popup.h"
#include "platform/ui/RecyclingListView.h"
#include "puzzles/Level.h"
#include "puzzles/PuzzleManager.h"
#include "scene/CategoryScreen.h"
#include "screens/CategoryCatalog.h"
#include "support/GameFixture.h"

namespace {

using testing_support::PuzzleJson;

// The link manager's side of a share, recorded.
class RecordingSharer : public session::PuzzleSharer {
public:
    // The call is recorded before the answer is given, so a share that is refused still adds an
    // entry to the list.
    session::ShareResult SharePuzzle(const std::string& json, const std::string& message) override {
        shared.push_back({json, message});
        return answer;
    }
    struct Share {
        std::string json, message;
    };
    // Entries stand in call order, so a test reads its first share at index 0, its second at 1,
    // and so on.
    std::vector<Share> shared;
    // Shares succeed unless a test puts another result here; the change counts from the next call
    // on.
    session::ShareResult answer = session::ShareResult::Shared();
};

class ModesTest : public testing_support::GameFixture {
protected:
    // Launched and in the game view, as after PLAY.
    void LaunchAndPlay() {
        Launch();
        PressPlay();
    }
    // Solves the round from the keys and lets the chest screen play out, then leaves it.
    void WinToChestScreen() {
        // Event counts add up over the whole test, so the wait compares with the count before this
        // win. Against zero, a test's second win would end the wait at once, on the first win's
        // event.
        const int chestScreens = EventCount("victory");
        TapAnswer();
        // The wait can also end by running out of frames, so the check after it tells a real chest
        // screen from a timeout.
        RunUntil([&] { return EventCount("victory") > chestScreens; });
        ASSERT_GT(EventCount("victory"), chestScreens) << "no chest screen";
        Run(6.5);
        Game().OnNextLevel();
        Run(5.0);
    }
    // The condition is tested before each frame: if it already holds, no time passes. After 900
    // frames the loop gives up without a failure, so the caller has to check the outcome itself.
    void RunUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 900 && !done(); ++frame)
            Run(kFrame);
    }
    std::string Puzzle() { return Round().Puzzle().Puzzle; }
    // The popup is looked up by name and created under the scene's root if there is none, so
    // repeated calls do not add a second one. It needs an active scene, hence a launch first.
    platform::Popup& LinkPopup() {
        if (auto* popup = platform::Popup::Find(Engine(), "LinkGamePopup")) return *popup;
        return Engine()
            .ActiveScene()
            ->Root()
            .CreateChild("LinkGamePopup")
            .AddComponent<platform::Popup>("LinkGamePopup");
    }
    // Launches without letting start-up finish: the post-load wait is still to come.
    void LaunchStillStarting() { Launch(2.0 / 60.0); }
};

TEST_F(ModesTest, ACustomGameWonGoesThroughTheChestScreenAndStartsNothingAfter) {
    LaunchAndPlay();
    ASSERT_TRUE(Game().StartCustomGame("SUN HAT", "Worn at the beach"));
    EXPECT_EQ(GameController::GameType, GameController::GameTypes::Game_Custom);
    EXPECT_EQ(Game().Parts().gameView._categoryTextUI->Text(), "Worn at the beach");
    EXPECT_EQ(Game().Parts().gameView._currentLevelText->Text(), "Level: 1");
    // The game counts as played when it starts; the won counter moves only with the win below.
    EXPECT_EQ(Game().CustomGamesPlayed(), 1);
    WinToChestScreen();
    EXPECT_EQ(Game().GamesWonCustom(), 1);
    EXPECT_EQ(Game().GamesWonNormal(), 0);
    EXPECT_EQ(EventCount("victorycleared_custom"), 1);
    EXPECT_EQ(EventCount("victorycleared"), 0);
    // The editor's screen decides what follows: no round of another mode has begun.
    EXPECT_EQ(GameController::GameType, GameController::GameTypes::Game_Custom);
    EXPECT_EQ(Puzzle(), "SUN HAT");
}

TEST_F(ModesTest, ACategoryGameWonIsMarkedDoneInTheCatalog) {
    // Two Food puzzles and one from Animals: enough to tell the row played from its neighbour, and
    // a category's count from the count of all puzzles.
    WriteAsset("Puzzles/en/puzzles.json", "[" + PuzzleJson("ICE CREAM", "Cold dessert", "Food") +
                                              "," + PuzzleJson("BREAD", "Baked daily", "Food") +
                                              "," + PuzzleJson("HORSE", "Gallops", "Animals") +
                                              "]");
    LaunchAndPlay();
    // This catalog belongs to the test and is a different object from the one in the scene's
    // category screen. What the two share is the store: the place chosen here is what the screen
    // later reopens.
    screens::CategoryCatalog catalog;
    WordPuzzles::PuzzleManager& general = *Game().GeneralPuzzleManager();
    catalog.Build(general.AllPuzzles(), GameController::CurrentLanguageCode);
    ASSERT_TRUE(catalog.OpenCategory("Food"));
    ASSERT_EQ(catalog.RowCount(), 2u);
    // Sorted by clue: "Baked daily" first, so "Cold dessert" is the second row.
    const WordPuzzles::PuzzleElement* picked = catalog.SelectPuzzle(1, Store());
    ASSERT_NE(picked, nullptr);
    ASSERT_TRUE(Game().StartCategorySelectGame(picked->Puzzle, picked->Clue, picked->Category));
    EXPECT_EQ(Round().Puzzle().Category, "Food");
    WinToChestScreen();
    EXPECT_EQ(Game().GamesWonCategory(), 1);
    EXPECT_EQ(EventCount("victorycleared_category"), 1);

    // Back to the list: the scene's category screen has reopened it (and forgotten the place)
    // on Food, at the row played, now done.
    ASSERT_NE(Game().FoundPuzzles(), nullptr);
    const auto& screen = *Engine().FindObjectOfType<scene::CategoryScreen>();
    const screens::CategoryCatalog& shown = screen.Catalog();
    // The stored place is good for one reopening. The scene's screen has used it, so a second
    // attempt finds nothing and returns 0.
    EXPECT_EQ(catalog.Reopen(Store()), 0u);
    EXPECT_EQ(shown.OpenCategoryName(), "Food");
    EXPECT_NE(screen.List().RowFor(1), nullptr);
    EXPECT_TRUE(shown.RowAt(1).done);
    EXPECT_FALSE(shown.RowAt(0).done);
    EXPECT_NE(Game().GetFoundPuzzle(*shown.RowAt(1).puzzle), nullptr);
    // The test's own catalog has not followed the win, so it is given the found puzzles before its
    // rows are read. Of Food's two puzzles ICE CREAM is solved and BREAD is not, which makes
    // (1/2); HORSE belongs to Animals and stays out of the count.
    catalog.RefreshProgress(*Game().FoundPuzzles());
    catalog.ShowCategories();
    EXPECT_EQ(catalog.RowAt(1).title, "Food");
    EXPECT_EQ(catalog.RowAt(1).progressText, "(1/2)");
}

TEST_F(ModesTest, ALinkOpenedDuringStartUpPlaysAfterThePostLoadWaitWithThePopup) {
    LaunchStillStarting();
    Game().SetLinkGame(PuzzleJson("HELLO", "A greeting", "linkgame"));
    // The popup has to exist before the wait ends, because the link's round shows it as it starts.
    platform::Popup& popup = LinkPopup();
    // This short run stays inside the post-load wait and the 3 seconds further down go past it, so
    // the link must be held in between, neither played early nor dropped.
    Run(0.2);
    EXPECT_NE(Puzzle(), "HELLO") << "started before the loading had finished";
    EXPECT_FALSE(popup.IsShown());
    Run(3.0);
    EXPECT_EQ(Puzzle(), "HELLO");
    EXPECT_EQ(Round().Puzzle().Clue, "A greeting");
    EXPECT_EQ(GameController::GameType, GameController::GameTypes::Game_Custom);
    EXPECT_TRUE(popup.IsShown());
    EXPECT_EQ(Game().CustomGamesPlayed(), 1);
}

TEST_F(ModesTest, TheSameLinkTwiceInARowIsPlayedOnceAndAgainAfterAnother) {
    LaunchAndPlay();
    const std::string a = PuzzleJson("HELLO", "A greeting");
    const std::string b = PuzzleJson("GOODBYE", "A parting");
    Game().SetLinkGame(a);
    Game().SetLinkGame(a);
    // The second call is ignored because it repeats the link just played. Only the last link is
    // compared: after GOODBYE the first one plays again, so the four calls make three games.
    EXPECT_EQ(Game().CustomGamesPlayed(), 1);
    Game().SetLinkGame(b);
    EXPECT_EQ(Puzzle(), "GOODBYE");
    Game().SetLinkGame(a);
    EXPECT_EQ(Puzzle(), "HELLO");
    EXPECT_EQ(Game().CustomGamesPlayed(), 3);
}

TEST_F(ModesTest, ABrokenLinkRecordLogsAndStartsNothing) {
    // The brackets balance, so this is well-formed JSON: 200 arrays inside one another, with no
    // puzzle record in them.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    // The records fail at different stages: not JSON, an array in place of an object, missing
    // fields, a blank puzzle, then two that do not fit the board. A row is too short for 12
    // letters, so it takes two four-letter words (9 cells with the space) but not three (14), and
    // seven such words need four rows.
    const std::vector<std::string> broken = {
        "not json at all",
        "[\"HELLO\"]",
        "{}",
        "{\"Puzzle\":\"   \",\"Clue\":\"Blank\"}",
        "{\"Puzzle\":\"ABCDEFGHIJKL\",\"Clue\":\"A word wider than a row\"}",
        "{\"Puzzle\":\"AAAA BBBB CCCC DDDD EEEE FFFF GGGG\",\"Clue\":\"Four rows\"}",
        deep,
    };
    LaunchAndPlay();
    const std::string before = Puzzle();
    for (const std::string& json : broken) {
        // A new capture for each record keeps the expected count at one; a shared one would add up
        // the errors of earlier records.
        platform::LogCapture log;
        Game().SetLinkGame(json);
        EXPECT_EQ(log.Count(platform::LogLevel::Error, "ZYR.QJ.LINK GAME WRONG!"), 1) << json;
        EXPECT_EQ(Puzzle(), before) << json;
        EXPECT_EQ(GameController::GameType, GameController::GameTypes::Game_Normal) << json;
    }
    EXPECT_EQ(Game().CustomGamesPlayed(), 0);
}

TEST_F(ModesTest, SharingBuildsTheLinkRecordAndFillsInTheDefaults) {
    LaunchAndPlay();
    RecordingSharer sharer;
    // The session is given the address of a local object, so the sharer has to outlive the shares
    // made through it; the test takes it away again at the end.
    Game().SetPuzzleSharer(&sharer);
    EXPECT_TRUE(Game().ShareCustomLinkGame("", "", "SUN HAT", "Worn at the beach").shared);
    // The given name and message replace the defaults, and the Ñ must reach the record as it is,
    // not as an escape sequence.
    EXPECT_TRUE(Game().ShareCustomLinkGame("Ana", "Try this", "AÑO", "Doce meses").shared);
    ASSERT_TRUE(Game().StartCustomGame("RAIN", "Falls from clouds"));
    EXPECT_TRUE(Game().ShareCurrentLevel("game").shared);
    ASSERT_EQ(sharer.shared.size(), 3u);
    // The record is compared as text, so the order of the fields and the absence of spaces are
    // part of what is checked, not just the values.
    EXPECT_EQ(sharer.shared[0].json,
              "{\"Index\":0,\"Puzzle\":\"SUN HAT\",\"Clue\":\"Worn at the "
              "beach\",\"Category\":\"linkgame\",\"Username\":\"Puzzle "
              "Enthusiast\",\"Difficulty\":0}");
    EXPECT_EQ(sharer.shared[0].message, "Can you solve this puzzle?");
    EXPECT_EQ(sharer.shared[1].json,
              "{\"Index\":0,\"Puzzle\":\"AÑO\",\"Clue\":\"Doce "
              "meses\",\"Category\":\"linkgame\",\"Username\":\"Ana\",\"Difficulty\":0}");
    EXPECT_EQ(sharer.shared[1].message, "Try this");
    // A share of the round being played carries a username of its own, not the default that an
    // empty name gets, while the category is linkgame as in the other records.
    EXPECT_EQ(sharer.shared[2].json,
              "{\"Index\":0,\"Puzzle\":\"RAIN\",\"Clue\":\"Falls from "
              "clouds\",\"Category\":\"linkgame\",\"Username\":\"Custom Game\",\"Difficulty\":0}");

    // What one game shares, another plays.
    Game().SetLinkGame(sharer.shared[0].json);
    EXPECT_EQ(Puzzle(), "SUN HAT");

    // A link manager that cannot share says why, and so does the session.
    sharer.answer = session::ShareResult::Failed("a character the link cannot carry");
    const session::ShareResult refused = Game().ShareCustomLinkGame("", "", "日本", "Japan");
    EXPECT_FALSE(refused.shared);
    EXPECT_EQ(refused.reason, "a character the link cannot carry");
    // With no sharer set, a share must come back as not shared instead of calling through a null
    // pointer.
    Game().SetPuzzleSharer(nullptr);
    EXPECT_FALSE(Game().ShareCustomLinkGame("", "", "SUN", "Star").shared);
}

TEST_F(ModesTest, TheCategoriesButtonAsksForTheCategoryList) {
    LaunchAndPlay();
    Game().OnChooseCategory();
    EXPECT_EQ(EventCount("open_category_main"), 1);
}

TEST_F(ModesTest, TheExtraContentButtonUnlocksOnTheFifthWin) {
    // Three wins from earlier launches.
    Launch();
    // The counters go straight into the store, and the launch that follows reads them: 2 normal
    // and 1 bilingual win make 3 in total.
    Store().SetInt("_gamesWonNormal", 2);
    Store().SetInt("_gamesWonBilingual", 1);
    Shutdown();
    LaunchAndPlay();
    // The main view has no extra-content button yet: the test gives the session one.
    platform::SceneObject& root = Engine().ActiveScene()->Root().CreateChild("ExtraContent");
    // The parts are copied, changed and attached again, so the session keeps its other parts and
    // only the extra-content ones are replaced.
    session::SessionParts parts = Game().Parts();
    parts.extraContent._extraConentWinsText = &root.AddComponent<platform::Label>();
    parts.extraContent._extraContentButton = &root.AddComponent<platform::Button>();
    parts.extraContent._extraContentLock = &root.CreateChild("Lock");
    Game().Attach(parts);
    const session::ExtraContentParts& extra = Game().Parts().extraContent;

    ASSERT_TRUE(Game().StartCustomGame("SUN", "A star"));
    WinToChestScreen();
    // The label shows the wins still needed: 5 less the 3 stored and this one leaves 1. Wins of
    // every mode used here count towards the same total.
    EXPECT_EQ(extra._extraConentWinsText->Text(), "WIN 1 GAMES");
    EXPECT_FALSE(extra._extraContentButton->interactable);
    EXPECT_TRUE(extra._extraContentLock->ActiveSelf());

    ASSERT_TRUE(Game().StartCustomGame("MOON", "Night light"));
    WinToChestScreen();
    EXPECT_EQ(Game().TotalWins(), 5);
    EXPECT_TRUE(extra._extraContentButton->interactable);
    EXPECT_FALSE(extra._extraContentLock->ActiveSelf());
}

// The session's own texts (the lock's wins, the clue's title) follow a change of language at once.
TEST_F(ModesTest, TheWinsLabelAndTheClueTitleFollowALanguageSwitch) {
    // The Spanish format differs from the English one in its mark as well as its word, so "Pista
    // >" shows that both come from the new table.
    WriteAsset("Localization/es.json",
               "{\"Game.Clue\":\"Pista\",\"Game.ClueTitleFormat\":\"{0} >\","
               "\"Main.WinGames\":\"GANA {0} PARTIDAS\"}");
    LaunchAndPlay();
    const session::ExtraContentParts& extra = Game().Parts().extraContent;
    EXPECT_EQ(extra._extraConentWinsText->Text(), "WIN 5 GAMES");
    EXPECT_EQ(Game().Parts().gameView._categoryTextUI_Title->Text(), "Clue:");
    // The code is given in capitals although the table is es.json, and no frame runs before the
    // checks: the labels must change within the call itself.
    Game().SetLanguage("ES");
    EXPECT_EQ(extra._extraConentWinsText->Text(), "GANA 5 PARTIDAS");
    EXPECT_EQ(Game().Parts().gameView._categoryTextUI_Title->Text(), "Pista >");
}

TEST_F(ModesTest, ModeCountersAndLevelLabelsPersistThroughQuitAndLaunch) {
    LaunchAndPlay();
    ASSERT_TRUE(Game().StartCustomGame("SUN", "A star"));
    WinToChestScreen();
    ASSERT_TRUE(Game().StartCategorySelectGame("ICE CREAM", "Cold dessert", "Test"));
    WinToChestScreen();
    // This round is started and left unsolved, so that after the relaunch the category counters
    // differ: 2 played, 1 won.
    ASSERT_TRUE(Game().StartCategorySelectGame("ICE CREAM", "Cold dessert", "Test"));
    Quit();

    LaunchAndPlay();
    EXPECT_EQ(Game().CustomGamesPlayed(), 1);
    EXPECT_EQ(Game().GamesWonCustom(), 1);
    EXPECT_EQ(Game().CategoryGamesPlayed(), 2);
    EXPECT_EQ(Game().GamesWonCategory(), 1);
    ASSERT_TRUE(Game().StartCustomGame("MOON", "Night light"));
    EXPECT_EQ(Game().Parts().gameView._currentLevelText->Text(), "Level: 2");
    ASSERT_TRUE(Game().StartCategorySelectGame("ICE CREAM", "Cold dessert", "Test"));
    // The level is the mode's wins plus one, not its starts: this is the third category game
    // begun, but with one win the label says 2.
    EXPECT_EQ(Game().Parts().gameView._currentLevelText->Text(), "Level: 2");
    // The solved puzzles came back too: the category puzzle is still done.
    EXPECT_NE(Game().GetFoundPuzzle(Round().Puzzle()), nullptr);
}

TEST_F(ModesTest, ABlankCustomPuzzleStartsNothing) {
    LaunchAndPlay();
    const std::string before = Puzzle();
    // A puzzle of spaces is refused just like an empty one, and before anything is counted, so the
    // round on show and both played counters stay as they were.
    EXPECT_FALSE(Game().StartCustomGame("   ", "Nothing"));
    EXPECT_FALSE(Game().StartCategorySelectGame("", "Nothing", "Test"));
    EXPECT_EQ(Puzzle(), before);
    EXPECT_EQ(Game().CustomGamesPlayed(), 0);
    EXPECT_EQ(Game().CategoryGamesPlayed(), 0);
}

}  // namespace
