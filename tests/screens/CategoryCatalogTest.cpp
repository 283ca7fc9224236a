// The category list's model: the grouping of the pack, the order of categories and puzzles, the
// progress from the solved puzzles, and reopening where the player left.
#include "screens/CategoryCatalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"

namespace {

using screens::CategoryCatalog;
using WordPuzzles::FoundPuzzle;
using WordPuzzles::PuzzleElement;

// Eight records in mixed order: two for Animals, three for Food, one each for Nature and Ñandú,
// and one without a category.
std::vector<PuzzleElement> Pack() {
    return {
        {"LION", "Big cat", "Animals"},     {"PIZZA", "Italian dish", "Food"},
        {"NOTHING", "No category", ""},     {"APPLE", "A fruit", "Food"},
        {"SUSHI", "Japanese dish", "Food"}, {"ÑU", "Antílope", "Ñandú"},
        {"NUBE", "Cloud", "Nature"},        {"OWL", "Night bird", "Animals"},
    };
}

// The category is left empty, as a solved puzzle is matched by its word and its clue.
FoundPuzzle Solved(const std::string& puzzle, const std::string& clue) {
    return FoundPuzzle(PuzzleElement(puzzle, clue, ""), nullptr);
}

// Reads the titles in row order, so it lists categories or puzzles depending on what the catalog
// shows at that moment.
std::vector<std::string> Titles(const CategoryCatalog& c) {
    std::vector<std::string> titles;
    for (size_t i = 0; i < c.RowCount(); ++i)
        titles.push_back(c.RowAt(i).title);
    return titles;
}

class CategoryCatalogTest : public ::testing::Test {
protected:
    CategoryCatalogTest() : store(folder.Path() / "preferences.sqlite") {
        catalog.Build(pack, "EN");
    }
    // Kept as a member so that it lives as long as the tests use the catalog, and so that
    // IsBuiltFor can be asked about the very vector given to Build.
    std::vector<PuzzleElement> pack = Pack();
    CategoryCatalog catalog;
    // The folder must stay declared before the store: it has to exist when the store opens its
    // file, and it is destroyed after the store.
    platform::testing::TempFolder folder;
    platform::PreferenceStore store;
};

TEST_F(CategoryCatalogTest, CategoriesAreSortedByNameAndRecordsWithoutOneLeftOut) {
    // The culture-aware order puts Ñ among the N's, where byte order would put it last.
    EXPECT_EQ(Titles(catalog), (std::vector<std::string>{"Animals", "Food", "Ñandú", "Nature"}));
    EXPECT_EQ(catalog.RowAt(0).positionText, "Nº1");
    EXPECT_EQ(catalog.RowAt(3).positionText, "Nº4");
    EXPECT_TRUE(catalog.RowAt(0).isCategory);
    EXPECT_EQ(catalog.RowAt(0).puzzle, nullptr);
    // The pack does hold a record with an empty category, yet that name cannot be opened.
    EXPECT_FALSE(catalog.OpenCategory(""));
}

TEST_F(CategoryCatalogTest, ACategoryListsItsPuzzlesByClue) {
    ASSERT_TRUE(catalog.OpenCategory("Food"));
    EXPECT_EQ(Titles(catalog),
              (std::vector<std::string>{"A fruit", "Italian dish", "Japanese dish"}));
    const CategoryCatalog::Row row = catalog.RowAt(1);
    EXPECT_FALSE(row.isCategory);
    // Asserted first because the next line reads through the pointer; for a category row it is
    // null.
    ASSERT_NE(row.puzzle, nullptr);
    EXPECT_EQ(row.puzzle->Puzzle, "PIZZA");
    EXPECT_EQ(row.progressText, "");
    catalog.ShowCategories();
    EXPECT_EQ(catalog.RowCount(), 4u);
}

TEST_F(CategoryCatalogTest, AnEmptyPackOrOneWithoutCategoriesShowsNothing) {
    const std::vector<PuzzleElement> none = {{"SUN", "A star", ""}};
    // Building again replaces what the fixture had built, so none of its four categories may
    // remain.
    catalog.Build(none, "EN");
    EXPECT_EQ(catalog.RowCount(), 0u);
    catalog.Build({}, "EN");
    EXPECT_EQ(catalog.RowCount(), 0u);
    // Starting from -1 shows that both counts are set to 0 even for a category that does not
    // exist.
    int done = -1, max = -1;
    EXPECT_FALSE(catalog.IsCategoryComplete("Food", done, max));
    EXPECT_EQ(done, 0);
    EXPECT_EQ(max, 0);
}

TEST_F(CategoryCatalogTest, ProgressCountsSolvedPuzzlesInAnyLetterCase) {
    std::vector<PuzzleElement> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.emplace_back("WORD" + std::to_string(i), "Clue " + std::to_string(i), "Words");
    catalog.Build(twelve, "EN");
    std::vector<FoundPuzzle> found;
    for (int i = 0; i < 5; ++i)
        found.push_back(Solved("word" + std::to_string(i), "CLUE " + std::to_string(i)));
    // Not of this pack, or only half the same puzzle: neither counts.
    found.push_back(Solved("WORD7", "Another clue"));
    // Seven entries are now in the list, but only the first five match a puzzle of the pack in
    // both word and clue, hence 5 of 12.
    found.push_back(Solved("CUSTOM", "Typed in"));
    catalog.RefreshProgress(found);
    int done = 0, max = 0;
    EXPECT_FALSE(catalog.IsCategoryComplete("Words", done, max));
    EXPECT_EQ(done, 5);
    EXPECT_EQ(max, 12);
    EXPECT_EQ(catalog.RowAt(0).progressText, "(5/12)");
    EXPECT_FALSE(catalog.RowAt(0).done);

    for (int i = 5; i < 12; ++i)
        found.push_back(Solved("WORD" + std::to_string(i), "Clue " + std::to_string(i)));
    found.push_back(Solved("WORD0", "Clue 0"));  // solved twice, counted once
    // The full list is passed again, and the five counted earlier are not added twice: 5 and 7
    // make 12, and the repeated WORD0 does not make it 13.
    catalog.RefreshProgress(found);
    EXPECT_EQ(catalog.RowAt(0).progressText, "(12/12)");
    EXPECT_TRUE(catalog.RowAt(0).done);
    ASSERT_TRUE(catalog.OpenCategory("Words"));
    EXPECT_TRUE(catalog.RowAt(0).done);
}

TEST_F(CategoryCatalogTest, AccentedTextsMatchInAnyLetterCase) {
    // Ñ and Í lie outside ASCII, so folding the case of plain letters alone would not match these
    // texts.
    catalog.RefreshProgress(std::vector<FoundPuzzle>{Solved("ñu", "ANTÍLOPE")});
    EXPECT_EQ(catalog.CategoryProgress("Ñandú").done, 1);
    EXPECT_EQ(catalog.CategoryProgress("Nature").done, 0);
}

TEST_F(CategoryCatalogTest, TheListReopensOnTheCategoryAndRowLastPlayed) {
    ASSERT_TRUE(catalog.OpenCategory("Food"));
    // The index counts rows of the open category in clue order: 0 is "A fruit", 1 "Italian dish"
    // and 2 "Japanese dish", which is SUSHI. Selecting also stores the category and the row.
    const PuzzleElement* picked = catalog.SelectPuzzle(2, store);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->Puzzle, "SUSHI");
    EXPECT_EQ(store.GetString(CategoryCatalog::kCurrentCategoryKey, ""), "Food");
    EXPECT_EQ(store.GetInt(CategoryCatalog::kCurrentIndexKey, -1), 2);

    // Leaving the category first makes sure that Reopen brings it back from the store and not from
    // what is still showing.
    catalog.ShowCategories();
    EXPECT_EQ(catalog.Reopen(store), 2u);
    EXPECT_EQ(catalog.OpenCategoryName(), "Food");
    // Once reopened, the next opening starts at the categories.
    EXPECT_EQ(catalog.Reopen(store), 0u);
    EXPECT_FALSE(catalog.ShowingPuzzles());
}

TEST_F(CategoryCatalogTest, AStoredPlaceThePackNoLongerHasOpensTheCategories) {
    store.SetString(CategoryCatalog::kCurrentCategoryKey, "Gone");
    store.SetInt(CategoryCatalog::kCurrentIndexKey, 7);
    // An unknown category makes the stored row meaningless, so the 7 is dropped and the list
    // starts at row 0.
    EXPECT_EQ(catalog.Reopen(store), 0u);
    EXPECT_FALSE(catalog.ShowingPuzzles());
    store.SetString(CategoryCatalog::kCurrentCategoryKey, "Animals");
    // Animals has two puzzles, so a stored row of 99 is brought down to 1 instead of pointing past
    // the end.
    store.SetInt(CategoryCatalog::kCurrentIndexKey, 99);
    EXPECT_EQ(catalog.Reopen(store), 1u);  // the last row
    // Reopen limits a row that is too large, but selecting one gives null.
    EXPECT_EQ(catalog.SelectPuzzle(5, store), nullptr);
    catalog.ShowCategories();
    EXPECT_EQ(catalog.SelectPuzzle(0, store), nullptr);  // a category row is no puzzle
}

TEST_F(CategoryCatalogTest, TheGroupingBelongsToOneLanguageAndOnePack) {
    EXPECT_TRUE(catalog.IsBuiltFor(pack, "EN"));
    EXPECT_FALSE(catalog.IsBuiltFor(pack, "ES"));
    // The contents are equal but the vector is another one, so the catalog goes by which pack it
    // was given and not by comparing records.
    const std::vector<PuzzleElement> other = Pack();
    EXPECT_FALSE(catalog.IsBuiltFor(other, "EN"));
}

// The player's own packs: their categories after the shipped ones, tagged, kept apart from a
// shipped category of the same name, with their progress and their place remembered.
TEST_F(CategoryCatalogTest, OwnCategoriesFollowTheShippedOnesTaggedAndApart) {
    const std::vector<PuzzleElement> own = {
        {"ABUELA", "Mamá de mamá", "Familia"},
        {"TÍO", "Hermano de papá", "Familia"},
        {"BOBBY", "Our dog", "Animals"},
    };
    catalog.Build(pack, "EN", own);
    // The own categories are sorted among themselves and put after the shipped ones, so Animals
    // appears twice, at rows 0 and 4.
    EXPECT_EQ(Titles(catalog), (std::vector<std::string>{"Animals", "Food", "Ñandú", "Nature",
                                                         "Animals", "Familia"}));
    for (size_t i = 0; i < catalog.RowCount(); ++i)
        EXPECT_EQ(catalog.RowAt(i).own, i >= 4) << i;
    EXPECT_EQ(catalog.RowAt(0).progressText, "(0/2)");
    EXPECT_EQ(catalog.RowAt(4).progressText, "(0/1)");

    catalog.RefreshProgress(std::vector<FoundPuzzle>{Solved("tío", "Hermano de papá")});
    EXPECT_EQ(catalog.RowAt(5).progressText, "(1/2)");
    // A plain name is looked up among the shipped categories, which have no Familia, so the total
    // is 0.
    EXPECT_EQ(catalog.CategoryProgress("Familia").total, 0) << "an own category is no shipped one";

    // An own category is opened by the id its row carries, which keeps it apart from a shipped one
    // with the same title.
    ASSERT_TRUE(catalog.OpenCategory(catalog.RowAt(5).category));
    EXPECT_EQ(catalog.OpenCategoryName(), "Familia");
    EXPECT_EQ(Titles(catalog), (std::vector<std::string>{"Hermano de papá", "Mamá de mamá"}));
    EXPECT_TRUE(catalog.RowAt(0).own);
    // Clue order puts "Hermano de papá" first, so row 0 is the puzzle solved above and row 1 is
    // ABUELA.
    EXPECT_TRUE(catalog.RowAt(0).done);
    const PuzzleElement* picked = catalog.SelectPuzzle(1, store);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->Puzzle, "ABUELA");
    catalog.ShowCategories();
    // The stored place must lead back to the own category, as the id checked next shows; the title
    // alone would not tell the two kinds apart.
    EXPECT_EQ(catalog.Reopen(store), 1u);
    EXPECT_EQ(catalog.OpenCategoryId(), CategoryCatalog::OwnCategoryId("Familia"));

    // The shipped Animals keeps its own puzzles only.
    ASSERT_TRUE(catalog.OpenCategory("Animals"));
    // BOBBY's clue "Our dog" is not listed, although its category has the same name.
    EXPECT_EQ(Titles(catalog), (std::vector<std::string>{"Big cat", "Night bird"}));
    EXPECT_FALSE(catalog.RowAt(0).own);

    EXPECT_TRUE(catalog.IsBuiltFor(pack, "EN", own));
    // The own puzzles are part of what the grouping was built from, so asking without them means
    // it has to be built again.
    EXPECT_FALSE(catalog.IsBuiltFor(pack, "EN"));
}

}  // namespace
