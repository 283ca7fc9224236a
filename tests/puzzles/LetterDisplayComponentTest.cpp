/*
 * Checks the grid of letter tiles that shows a puzzle: how text is split into rows, how tiles are
 * revealed or hidden, and what victory, defeat and idle time do to them. In the expected strings,
 * rows are joined by "|", "_" is a hidden letter and "." a space. Tiles and rows are kept and
 * reused from one layout to the next, so several tests set a second text on the same grid to see
 * that nothing of the first one remains. Timed effects need the engine to run before they show.
 */
#include "puzzles/LetterDisplayComponent.h"

#include <gtest/gtest.h>

#include "platform/ui/OpacityGroup.h"
#include "tests/puzzles/PuzzleTestScene.h"

namespace {

using namespace puzzles_testing;
using platform::LogLevel;

class LetterDisplayComponentTest : public PuzzleScene {
protected:
    // The looks of the active tiles, space-separated, spaces as "space".
    static std::string Looks(const LetterDisplayComponent& grid) {
        // Tiles of this grid must be LetterWordComponents, as the cast result is used without a
        // check.
        std::string out;
        for (LetterComponent* tile : ActiveTiles(grid)) {
            auto* word = dynamic_cast<LetterWordComponent*>(tile);
            if (!out.empty()) out += " ";
            out += word->IsSpace() ? "space" : Look(*word);
        }
        return out;
    }
    // The index counts active tiles across rows, with spaces included: in "SI NO" the space is 2
    // and N is 3. An index past the end throws.
    static LetterWordComponent& Tile(const LetterDisplayComponent& grid, size_t i) {
        return *dynamic_cast<LetterWordComponent*>(ActiveTiles(grid).at(i));
    }
};

// With rows of 10, "THE QUICK" takes 9 and BROWN no longer fits, while "THREE FOUR" fits exactly.
// The space where a row breaks gets no tile but stays in LettersString, and spaces around the text
// are dropped.
TEST_F(LetterDisplayComponentTest, WordLayoutFillsRowsGreedilyWithWholeWords) {
    struct Case {
        const char* text;
        const char* rows;
        const char* lettersString;
    } cases[] = {
        {"THE QUICK BROWN FOX", "THE QUICK|BROWN FOX", "THE QUICK BROWN FOX"},
        {"ABCDEFGHIJ KL", "ABCDEFGHIJ|KL", "ABCDEFGHIJ KL"},
        {"ONE TWO THREE FOUR FIVE", "ONE TWO|THREE FOUR|FIVE", "ONE TWO THREE FOUR FIVE"},
        {"  ÁRBOL  ", "ÁRBOL", "ÁRBOL"},
    };
    auto& grid = MakeGrid("Grid", 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        grid.SetupGridText(c.text);
        EXPECT_EQ(Tiles(grid), c.rows);
        EXPECT_EQ(grid.LettersString(), c.lettersString);
    }
}

TEST_F(LetterDisplayComponentTest, NewTilesStartHiddenAndSpacesAreBlankTilesWithoutImage) {
    auto& grid = MakeGrid();
    grid.SetupGridText("SI NO");
    EXPECT_EQ(Shown(grid), "__.__");
    EXPECT_EQ(Looks(grid), "hidden hidden space hidden hidden");
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        LetterWordComponent& tile = Tile(grid, i);
        EXPECT_EQ(tile.Hidden(), i != 2);
        EXPECT_EQ(tile.gameObject().Child(0)->ActiveSelf(), i != 2);  // the tile's image
    }
}

TEST_F(LetterDisplayComponentTest, ATileThatWasASpaceGetsItsImageBackAsALetter) {
    auto& grid = MakeGrid();
    grid.SetupGridText("A B");
    grid.SetupGridText("ABC");  // the space's tile is reused for the B
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Tile(grid, i).gameObject().Child(0)->ActiveSelf());
    }
    EXPECT_EQ(Shown(grid), "___");
}

TEST_F(LetterDisplayComponentTest, ASpaceIsAGapWithoutCardOrLineUntilTheTileIsALetterAgain) {
    auto& grid = MakeGrid();
    grid.SetupGridText("A B");
    // Revealing must pass over the space; otherwise it would get a card and look like a letter.
    grid.RevealAll();  // a revealed space stays a gap too
    EXPECT_FALSE(Tile(grid, 1)._background->enabled());
    EXPECT_TRUE(Tile(grid, 0)._background->enabled());
    grid.SetupGridText("ABC");
    EXPECT_TRUE(Tile(grid, 1)._background->enabled());
}

TEST_F(LetterDisplayComponentTest, WordWiderThanARowIsRefusedAndThePreviousLayoutStays) {
    auto& grid = MakeGrid("Grid", 10);
    grid.SetupGridText("THE CAT");
    const size_t pool = grid.PoolSize();
    // The second word has 11 letters for a row of 10. "AN" would fit, but the text is refused as a
    // whole, before any tile is made or changed.
    grid.SetupGridText("AN ABCDEFGHIJK");
    EXPECT_EQ(_log.Count(LogLevel::Error, "WORD LONGER THAN ROW! Puzzle: ABCDEFGHIJK"), 1);
    EXPECT_EQ(Tiles(grid), "THE CAT");
    EXPECT_EQ(grid.LettersString(), "THE CAT");
    EXPECT_EQ(grid.PoolSize(), pool);
}

TEST_F(LetterDisplayComponentTest, ChunkLayoutCutsFixedWidthRowsInStringOrder) {
    auto& grid = MakeGrid("Keys", 13);
    // Without word order the text is cut every 13 characters, so 27 letters leave one alone in the
    // last row.
    grid._orderWords = false;
    grid.SetupGridText("ABCDEFGHIJKLMNÑOPQRSTUVWXYZ");
    EXPECT_EQ(Tiles(grid), "ABCDEFGHIJKLM|NÑOPQRSTUVWXY|Z");
}

// The grid starts with three rows and no tiles. Four words of two letters need a fourth row and 8
// tiles. "XY" uses two of them and the rest wait unused, so the next full layout is made without
// creating more.
TEST_F(LetterDisplayComponentTest, RowsAndTilesAreMadeOnlyWhenALayoutNeedsMore) {
    auto& grid = MakeGrid("Grid", 2);
    EXPECT_EQ(grid.Rows().size(), 3u);
    EXPECT_EQ(grid.PoolSize(), 0u);

    grid.SetupGridText("AB CD EF GH");
    EXPECT_EQ(Tiles(grid), "AB|CD|EF|GH");
    EXPECT_EQ(grid.Rows().size(), 4u);
    EXPECT_EQ(grid.PoolSize(), 8u);

    grid.SetupGridText("XY");
    EXPECT_EQ(Tiles(grid), "XY");
    grid.SetupGridText("IJ KL MN OP");
    EXPECT_EQ(Tiles(grid), "IJ|KL|MN|OP");
    EXPECT_EQ(grid.Rows().size(), 4u);
    EXPECT_EQ(grid.PoolSize(), 8u);
}

// "a" matches À, Á and A, and each tile shows its own accented form instead of the letter asked
// for.
TEST_F(LetterDisplayComponentTest, ShowLetterRevealsEveryTileThatFoldsToItAsItsOwnLetter) {
    auto& grid = MakeGrid();
    grid.SetupGridText("ÀÁ BAR é");
    grid.ShowLetter("a");
    EXPECT_EQ(Shown(grid), "ÀÁ._A_._");
    grid.ShowLetter("E");
    EXPECT_EQ(Shown(grid), "ÀÁ._A_.É");
    EXPECT_EQ(Looks(grid), "found found space hidden found hidden space found");
}

TEST_F(LetterDisplayComponentTest, ResetLettersHidesRevealedTilesAgain) {
    auto& grid = MakeGrid();
    grid.SetupGridText("CAT");
    grid.RevealAll();
    grid.ResetLetters();
    EXPECT_EQ(Shown(grid), "___");
    EXPECT_EQ(Looks(grid), "hidden hidden hidden");
    for (LetterComponent* tile : ActiveTiles(grid))
        EXPECT_EQ(tile->Status, LetterStatus::blank);
}

TEST_F(LetterDisplayComponentTest, VictoryWalksEveryLetterTileAndLastsOneStepPerLetter) {
    auto& grid = MakeGrid();
    int sounds = 0;
    grid._victorySound = [&] { ++sounds; };
    grid.SetupGridText("THE CAT");
    grid.ShowLetter("T");

    // Six letters at 0.15 s each make 0.9 s; the space takes no step. Running for a full second
    // below lets the walk finish.
    EXPECT_FLOAT_EQ(grid.Victory(), 0.9f);
    _engine.RunFor(1.0);

    EXPECT_EQ(sounds, 6);
    EXPECT_EQ(Looks(grid), "final final final space final final final");
    EXPECT_EQ(Shown(grid), "T__.__T");  // the walk colours tiles; it does not reveal them
}

TEST_F(LetterDisplayComponentTest, DefeatCopyShowsFoundLettersFoundAndMissedLettersRed) {
    auto& round = MakeGrid("Round");
    auto& defeat = MakeGrid("Defeat");
    round.SetupGridText("CAT DOG");
    round.ShowLetter("C");
    round.ShowLetter("T");
    round.ShowLetter("O");

    // The copy takes its text and the found letters from the round's grid: C, T and O were
    // revealed there, so A, D and G come out as missed, though all six are shown.
    defeat.SetupFromCopy(round);

    EXPECT_EQ(Shown(defeat), "CAT.DOG");
    EXPECT_EQ(Looks(defeat), "found missed found space missed found missed");
}

TEST_F(LetterDisplayComponentTest, DefeatCopyIgnoresTilesLeftOverFromALongerEarlierPuzzle) {
    auto& round = MakeGrid("Round");
    auto& defeat = MakeGrid("Defeat");
    round.SetupGridText("DOG ANTELOPE");
    round.ShowLetter("A");  // a tile of the second row, which "CAT" leaves unused
    round.SetupGridText("CAT");
    round.ShowLetter("C");

    // The A revealed for ANTELOPE must not count for the A in CAT, which was not found in this
    // round.
    defeat.SetupFromCopy(round);

    EXPECT_EQ(Looks(defeat), "found missed missed");
    EXPECT_EQ(Shown(defeat), "CAT");
}

TEST_F(LetterDisplayComponentTest, DefeatTimedRevealsTheHiddenTilesAfterFiveAndAHalfSeconds) {
    auto& grid = MakeGrid();
    grid.SetupGridText("DOG");
    grid.ShowLetter("O");
    grid.DefeatTimed();
    // Looking at 5 s and again at 6 s brackets the moment of the reveal, so the test doesn't
    // depend on the exact frame.
    _engine.RunFor(5.0);
    EXPECT_EQ(Shown(grid), "_O_");
    _engine.RunFor(1.0);
    EXPECT_EQ(Shown(grid), "DOG");
}

TEST_F(LetterDisplayComponentTest, ALayoutIsInvisibleUntilTheGridIsShownAFrameLater) {
    auto& grid = MakeGrid("Grid", 2);
    grid.SetupGridText("AB CD");
    ASSERT_NE(grid._canvasGroup, nullptr);
    EXPECT_EQ(grid._canvasGroup->alpha, 0.0f);

    // The second row's first tile is narrower: every tile takes the narrowest first-tile width.
    ActiveTiles(grid)[2]->transform().size.x = 40;
    grid.OnShowTimed();
    // Right after the call the width is still 60: the sizes are evened out in a later frame, not
    // inside OnShowTimed.
    EXPECT_EQ(ActiveTiles(grid)[0]->transform().size.x, 60.0f);
    _engine.RunFor(1.5);

    EXPECT_FLOAT_EQ(grid._canvasGroup->alpha, 1.0f);
    for (LetterComponent* tile : ActiveTiles(grid))
        EXPECT_EQ(tile->transform().size.x, 40.0f);
}

TEST_F(LetterDisplayComponentTest, HiddenTilesBlinkNowAndThenAndFoundOnesDoNot) {
    auto& grid = MakeGrid();
    grid.SetupGridText("AB");
    grid.ShowLetter("B");
    Frame();  // the countdown is drawn on the tile's first frame: 24 s with our random source
    // This lands inside the blink, when the hidden tile reads as "."; half a second later it is
    // over and the tile is "_" again. The found B is the same at both moments.
    _engine.RunFor(24.25);
    EXPECT_EQ(Shown(grid), ".B");
    _engine.RunFor(0.5);
    EXPECT_EQ(Shown(grid), "_B");
}

// "ß" stays as it is, because upper-casing it to "SS" would need two characters on one tile.
// Digits and hyphens pass through unchanged.
TEST_F(LetterDisplayComponentTest, RevealedTilesShowTheirLetterUpperCasedOneForOne) {
    auto& grid = MakeGrid();
    grid.SetupGridText("éñß1-");
    grid.RevealAll();
    EXPECT_EQ(Shown(grid), "ÉÑß1-");
}

}  // namespace
