/*
 * Groups puzzle records by category, counts the solved ones and serves the result as list rows.
 * Build comes first: it sizes the tables, indexed by record or by category, that the other methods
 * read. RefreshProgress then fills the solved flags and the counts, which RowAt and
 * CategoryProgress only read. The optional _open decides whether rows stand for categories or for
 * one category's puzzles. Records are not copied but reached by index through the two spans.
 */
#include "screens/CategoryCatalog.h"

#include <algorithm>
#include <functional>

#include "platform/storage/PreferenceStore.h"
#include "platform/text/CultureCompare.h"
#include "platform/text/Utf8.h"

namespace screens {
namespace {

// Lower case as the session compares solved puzzles; plain ASCII (most puzzle texts) skips ICU,
// where the root locale's lower case is the same.
std::string Fold(std::string_view s) {
    // Read as unsigned, since a plain char may be signed and would then never reach 0x80. One byte
    // of a multi-byte character sends the whole text to the library.
    for (unsigned char c : s) {
        if (c >= 0x80) return platform::text::ToLower(s);
    }
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Both texts are folded just as SameTexts folds them, or equal texts could land under different
// keys. Different texts may still share a hash, so a hit has to be confirmed with SameTexts.
uint64_t TextsHash(const std::string& puzzle, const std::string& clue) {
    const uint64_t h = std::hash<std::string>{}(Fold(puzzle));
    return h ^ (std::hash<std::string>{}(Fold(clue)) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

bool SameTexts(const WordPuzzles::PuzzleElement& a, const WordPuzzles::PuzzleElement& b) {
    return Fold(a.Puzzle) == Fold(b.Puzzle) && Fold(a.Clue) == Fold(b.Clue);
}

// Starts the id of an own category; a control character, which no category name has.
constexpr char kOwnMark = '\x1F';

}  // namespace

std::string CategoryCatalog::OwnCategoryId(const std::string& name) {
    return std::string(1, kOwnMark) + name;
}

// With 100 shipped records, index 99 is _all[99] and index 100 is _own[0]. There is no range
// check: the index must be below the sum of both sizes.
const WordPuzzles::PuzzleElement& CategoryCatalog::Record(uint32_t index) const {
    return index < _all.size() ? _all[index] : _own[index - _all.size()];
}

void CategoryCatalog::Add(const WordPuzzles::PuzzleElement& p, uint32_t index, bool own) {
    // A record left out here keeps kNone in _categoryOf and gets no _byTexts entry, so
    // RefreshProgress cannot reach it and never uses kNone as an index.
    if (p.Category.empty()) return;
    const std::string id = own ? OwnCategoryId(p.Category) : p.Category;
    // Proposes the next free position; an id already present keeps its old one. The category is
    // therefore appended only when the id was added, which keeps the map and _categories in step.
    auto [it, added] = _byName.try_emplace(id, static_cast<uint32_t>(_categories.size()));
    if (added) _categories.push_back({id, p.Category, own, {}, false});
    _categories[it->second].members.push_back(index);
    _categoryOf[index] = it->second;
    // A multimap, because the same texts may occur in several records, and one solved entry then
    // marks each of them.
    _byTexts.emplace(TextsHash(p.Puzzle, p.Clue), index);
}

void CategoryCatalog::Build(std::span<const WordPuzzles::PuzzleElement> all,
                            const std::string& langcode,
                            std::span<const WordPuzzles::PuzzleElement> own) {
    _all = all;
    _own = own;
    _langcode = langcode;
    _categories.clear();
    _byName.clear();
    _names.clear();
    _byTexts.clear();
    // The old position could name a different category after regrouping.
    _open.reset();
    const size_t total = all.size() + own.size();
    // Sized before the Add calls, which write _categoryOf by record index.
    _categoryOf.assign(total, kNone);
    _solved.assign(total, false);
    _byTexts.reserve(total);
    for (uint32_t i = 0; i < all.size(); ++i)
        Add(all[i], i, false);
    for (uint32_t i = 0; i < own.size(); ++i)
        Add(own[i], static_cast<uint32_t>(all.size() + i), true);
    // The shipped categories first, then the player's own, each by name.
    std::vector<const Category*> order;
    // Pointers into _categories are usable here because nothing is appended to it any more.
    order.reserve(_categories.size());
    for (const Category& c : _categories)
        order.push_back(&c);
    std::sort(order.begin(), order.end(), [](const Category* a, const Category* b) {
        if (a->own != b->own) return !a->own;
        return platform::text::CultureCompare(a->name, b->name) < 0;
    });
    // Holds ids rather than display names, so each entry can be looked up in _byName.
    _names.reserve(order.size());
    for (const Category* c : order)
        _names.push_back(c->id);
    _doneCount.assign(_categories.size(), 0);
    _ready = true;
}

bool CategoryCatalog::IsBuiltFor(std::span<const WordPuzzles::PuzzleElement> all,
                                 const std::string& langcode,
                                 std::span<const WordPuzzles::PuzzleElement> own) const {
    // Compares where the records lie and how many there are, not their contents, so the cost does
    // not grow with the pack.
    return _ready && _langcode == langcode && _all.data() == all.data() &&
           _all.size() == all.size() && _own.data() == own.data() && _own.size() == own.size();
}

// Counts again from zero, so repeated calls do not add up.
void CategoryCatalog::RefreshProgress(std::span<const WordPuzzles::FoundPuzzle> found) {
    std::fill(_solved.begin(), _solved.end(), false);
    std::fill(_doneCount.begin(), _doneCount.end(), 0);
    for (const WordPuzzles::FoundPuzzle& f : found) {
        auto [first, last] = _byTexts.equal_range(TextsHash(f.Puzzle.Puzzle, f.Puzzle.Clue));
        for (auto it = first; it != last; ++it) {
            const uint32_t i = it->second;
            // The solved check comes first, so a puzzle found twice, say in two modes, counts
            // once. SameTexts then drops records that merely share the hash.
            if (_solved[i] || !SameTexts(Record(i), f.Puzzle)) continue;
            _solved[i] = true;
            _doneCount[_categoryOf[i]] += 1;
        }
    }
}

CategoryCatalog::Progress CategoryCatalog::CategoryProgress(const std::string& category) const {
    auto it = _byName.find(category);
    if (it == _byName.end()) return {};
    Progress p;
    p.total = static_cast<int>(_categories[it->second].members.size());
    p.done = _doneCount[it->second];
    // A known category has at least one member, since Add creates it along with its first, so this
    // is never 0 of 0.
    p.complete = p.done >= p.total;
    return p;
}

bool CategoryCatalog::IsCategoryComplete(const std::string& category, int& stepsDone,
                                         int& stepsMax) const {
    const Progress p = CategoryProgress(category);
    stepsDone = p.done;
    stepsMax = p.total;
    return p.complete;
}

void CategoryCatalog::ShowCategories() {
    _open.reset();
}

bool CategoryCatalog::OpenCategory(const std::string& category) {
    auto it = _byName.find(category);
    if (it == _byName.end()) {
        _open.reset();
        return false;
    }
    Category& c = _categories[it->second];
    // Only the member indices move; _solved, _categoryOf and _byTexts go by record index and stay
    // valid. The stable sort leaves equal clues in file order.
    if (!c.sorted) {
        // Sorted once per grouping, the first time the category is opened.
        std::stable_sort(c.members.begin(), c.members.end(), [this](uint32_t a, uint32_t b) {
            return platform::text::CultureCompare(Record(a).Clue, Record(b).Clue) < 0;
        });
        c.sorted = true;
    }
    _open = it->second;
    return true;
}

const std::string& CategoryCatalog::OpenCategoryName() const {
    // A static, so that the returned reference outlives the call when no category is open.
    static const std::string none;
    return _open ? _categories[*_open].name : none;
}

const std::string& CategoryCatalog::OpenCategoryId() const {
    static const std::string none;
    return _open ? _categories[*_open].id : none;
}

size_t CategoryCatalog::RowCount() const {
    return _open ? _categories[*_open].members.size() : _names.size();
}

CategoryCatalog::Row CategoryCatalog::RowAt(size_t position) const {
    Row row;
    // Past the end the caller gets a default row: no title, no puzzle, marked as a category.
    if (position >= RowCount()) return row;
    row.positionText = PositionText(position);
    if (_open) {
        const Category& c = _categories[*_open];
        const uint32_t index = c.members[position];
        row.isCategory = false;
        row.puzzle = &Record(index);
        row.title = row.puzzle->Clue;
        row.category = c.id;
        row.own = c.own;
        row.done = _solved[index];
        return row;
    }
    row.category = _names[position];
    // The lookup cannot miss: Build fills _names from the ids that are the keys of _byName.
    const Category& c = _categories[_byName.at(row.category)];
    row.title = c.name;
    row.own = c.own;
    const Progress p = CategoryProgress(row.category);
    row.progressText = ProgressText(p.done, p.total);
    row.done = p.complete;
    return row;
}

const WordPuzzles::PuzzleElement* CategoryCatalog::SelectPuzzle(
    size_t position, platform::PreferenceStore& store) const {
    if (!_open || position >= RowCount()) return nullptr;
    const Category& c = _categories[*_open];
    const WordPuzzles::PuzzleElement& p = Record(c.members[position]);
    // A row without a puzzle text is treated as a category row.
    if (p.Puzzle.empty()) return nullptr;
    // The id is stored, not the name, because Reopen hands it to OpenCategory. The position counts
    // in clue order, which OpenCategory restores.
    store.SetString(kCurrentCategoryKey, c.id);
    store.SetInt(kCurrentIndexKey, static_cast<int>(position));
    return &p;
}

size_t CategoryCatalog::Reopen(platform::PreferenceStore& store) {
    const std::string category = store.GetString(kCurrentCategoryKey, "");
    const int index = store.GetInt(kCurrentIndexKey, 0);
    // Cleared before the category is tried, so one that no longer exists is forgotten too.
    store.SetString(kCurrentCategoryKey, "");
    store.SetInt(kCurrentIndexKey, 0);
    if (category.empty() || !OpenCategory(category)) {
        ShowCategories();
        return 0;
    }
    // A row past the end (the pack changed since) scrolls to the last one.
    const size_t rows = RowCount();
    // Without the check for no rows, rows - 1 below would wrap round to a huge number.
    if (index < 0 || rows == 0) return 0;
    // A saved row 11 in a category that now has 8 rows gives 7.
    return std::min(static_cast<size_t>(index), rows - 1);
}

std::string CategoryCatalog::PositionText(size_t position) {
    return "Nº" + std::to_string(position + 1);
}

std::string CategoryCatalog::ProgressText(int done, int total) {
    return "(" + std::to_string(done) + "/" + std::to_string(total) + ")";
}

}  // namespace screens
