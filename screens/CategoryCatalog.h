#pragma once
// The category list's model: the categories of the general pack with their progress, and the
// puzzles of one category by clue with their done markers. The pack is grouped once per load and
// each category is sorted the first time it is opened, so a pack of 100,000 puzzles costs no more
// per frame than one of ten; the screen's recycling list asks only for the rows it shows.
//
// The player's own packs (UserPackReader) add their categories after the shipped ones, each
// marked as the player's own; an own category keeps apart from a shipped one of the same name.
//
// A puzzle is done when the session holds a solved entry for it in any mode, matched as the
// session matches them (GameController::GetFoundPuzzle): the same texts in any letter case.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "puzzles/PuzzleElement.h"
#include "session/FoundPuzzle.h"

namespace platform {
class PreferenceStore;
}

namespace screens {

class CategoryCatalog {
public:
    static constexpr float kRowHeight = 150;
    // Where the category and the row last played are kept, so the list reopens there.
    static constexpr const char* kCurrentCategoryKey = "_currentCategory";
    static constexpr const char* kCurrentIndexKey = "_currentIndex";

    // One row as the list shows it.
    struct Row {
        bool isCategory = true;
        std::string title;         // the category name, or the puzzle's clue
        std::string positionText;  // "Nº1"
        std::string progressText;  // "(5/12)" on a category row, empty on a puzzle row
        bool done = false;         // a solved puzzle, or a complete category
        std::string category;      // the category's id, for OpenCategory (its name, if shipped)
        bool own = false;          // a category, or a puzzle, of the player's own packs
        const WordPuzzles::PuzzleElement* puzzle = nullptr;  // puzzle rows only
    };
    struct Progress {
        int done = 0;
        int total = 0;
        bool complete = false;
    };

    // Groups the pack's records by category (records without one are left out). Keeps indices
    // into `all`, which must outlive the grouping: rebuild whenever the pack is loaded again.
    // The same holds for `own`, the records of the player's own packs.
    void Build(std::span<const WordPuzzles::PuzzleElement> all, const std::string& langcode,
               std::span<const WordPuzzles::PuzzleElement> own = {});
    // Whether the grouping is of this very pack (same language, same records).
    bool IsBuiltFor(std::span<const WordPuzzles::PuzzleElement> all, const std::string& langcode,
                    std::span<const WordPuzzles::PuzzleElement> own = {}) const;
    bool Ready() const { return _ready; }

    // Marks the puzzles the session has solved; call when the list is shown and after a win.
    void RefreshProgress(std::span<const WordPuzzles::FoundPuzzle> found);

    // Category ids in list order: the shipped names in the culture-aware order, then the own
    // categories' ids (OwnCategoryId) in the same order of their names.
    const std::vector<std::string>& CategoryNames() const { return _names; }
    // The id of an own category: its name behind a mark no shipped name starts with.
    static std::string OwnCategoryId(const std::string& name);
    // 0 of 0 (and false) for a category the pack does not have.
    Progress CategoryProgress(const std::string& category) const;
    bool IsCategoryComplete(const std::string& category, int& stepsDone, int& stepsMax) const;

    // The list: the categories, or one category's puzzles sorted by clue.
    void ShowCategories();
    // False (and the categories shown) when the pack has no such category.
    bool OpenCategory(const std::string& category);
    bool ShowingPuzzles() const { return _open.has_value(); }
    // The name of the category shown (its title), and its id.
    const std::string& OpenCategoryName() const;
    const std::string& OpenCategoryId() const;
    size_t RowCount() const;
    Row RowAt(size_t position) const;

    // A puzzle row was tapped: remembers the category and row in the store and returns the
    // puzzle to start; none for a position that is no puzzle row.
    const WordPuzzles::PuzzleElement* SelectPuzzle(size_t position,
                                                   platform::PreferenceStore& store) const;
    // Opens the list where the player left it (the category and row last played), forgetting
    // them as it does; returns the row to scroll to (0 for the categories).
    size_t Reopen(platform::PreferenceStore& store);

    static std::string PositionText(size_t position);
    static std::string ProgressText(int done, int total);

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    struct Category {
        std::string id;
        std::string name;
        bool own = false;
        std::vector<uint32_t> members;  // pack indices, in file order until sorted
        bool sorted = false;
    };

    // Index i names _all[i], or _own[i - _all.size()] past the shipped records.
    const WordPuzzles::PuzzleElement& Record(uint32_t index) const;
    void Add(const WordPuzzles::PuzzleElement& p, uint32_t index, bool own);

    std::span<const WordPuzzles::PuzzleElement> _all;
    std::span<const WordPuzzles::PuzzleElement> _own;
    std::string _langcode;
    bool _ready = false;
    std::vector<Category> _categories;                     // in first-met order
    std::unordered_map<std::string, uint32_t> _byName;     // id -> _categories index
    std::vector<std::string> _names;                       // sorted
    std::unordered_multimap<uint64_t, uint32_t> _byTexts;  // folded texts' hash -> pack index
    std::vector<uint32_t> _categoryOf;                     // by pack index; kNone when none
    std::vector<bool> _solved;                             // by pack index
    std::vector<int> _doneCount;                           // by _categories index
    std::optional<uint32_t> _open;                         // the category shown, if any
};

}  // namespace screens
