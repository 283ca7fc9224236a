/*
 * Holds two ways of writing a FoundPuzzle list to the same bytes, so that JsonHelper can read what
 * FoundPuzzlesToJson writes.
 */
#include "session/FoundPuzzle.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "puzzles/JsonHelper.h"

using WordPuzzles::FoundPuzzle;
using WordPuzzles::PuzzleElement;

// The saved list reads back whole, and is the text the document writer would give.
TEST(FoundPuzzleTest, TheSavedListIsTheDocumentWritersTextAndReadsBack) {
    // The accented letter and the inner quotes are where two JSON writers would most easily differ
    // in escaping.
    std::vector<FoundPuzzle> list = {
        FoundPuzzle(PuzzleElement("CAFÉ", "Bebida \"negra\"", "Comida")),
        FoundPuzzle(PuzzleElement("CAT", "Purring pet", "Animals"))};
    list[1].TimesSolved = 3;
    const std::string text = WordPuzzles::FoundPuzzlesToJson(list);
    EXPECT_EQ(text, WordPuzzles::JsonHelper::ToJson(list));
    const auto back = WordPuzzles::JsonHelper::FromJson<FoundPuzzle>(text);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ(back->at(0).Puzzle.Clue, "Bebida \"negra\"");
    EXPECT_EQ(back->at(1).TimesSolved, 3);
}
