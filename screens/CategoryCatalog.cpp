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
    for (unsigned char c : s) {
        if (c >= 0x80) return platform::text::ToLower(s);
    }
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

uint64_t TextsHash(const std::string& puzzle, const std::string& clue) {
    const uint64_t h = std::hash<std::string>{}(Fold(puzzle));
    return h ^ (std::hash<std::string>{}(Fold(clue)) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

bool SameTexts(const WordPuzzles::PuzzleElement& a, const WordPuzzles::PuzzleElement& b) {
    return Fold(a.Puzzle) == Fold(b.Puzzle) && Fold(a.Clue) == Fold(b.Clue);
}

}  // namespace

void CategoryCatalog::Build(std::span<const WordPuzzles::PuzzleElement> all,
                            const std::string& langcode) {
    _all = all;
    _langcode = langcode;
    _categories.clear();
    _byName.clear();
    _names.clear();
    _byTexts.clear();
    _open.reset();
    _categoryOf.assign(all.size(), kNone);
    _solved.assign(all.size(), false);
    _byTexts.reserve(all.size());
    for (uint32_t i = 0; i < all.size(); ++i) {
        const WordPuzzles::PuzzleElement& p = all[i];
        if (p.Category.empty()) continue;
        auto [it, added] =
            _byName.try_emplace(p.Category, static_cast<uint32_t>(_categories.size()));
        if (added) _categories.push_back({p.Category, {}, false});
        _categories[it->second].members.push_back(i);
        _categoryOf[i] = it->second;
        _byTexts.emplace(TextsHash(p.Puzzle, p.Clue), i);
    }
    _names.reserve(_categories.size());
    for (const Category& c : _categories)
        _names.push_back(c.name);
    std::sort(_names.begin(), _names.end(), [](const std::string& a, const std::string& b) {
        return platform::text::CultureCompare(a, b) < 0;
    });
    _doneCount.assign(_categories.size(), 0);
    _ready = true;
}

bool CategoryCatalog::IsBuiltFor(std::span<const WordPuzzles::PuzzleElement> all,
                                 const std::string& langcode) const {
    return _ready && _langcode == langcode && _all.data() == all.data() &&
           _all.size() == all.size();
}

void CategoryCatalog::RefreshProgress(std::span<const WordPuzzles::FoundPuzzle> found) {
    std::fill(_solved.begin(), _solved.end(), false);
    std::fill(_doneCount.begin(), _doneCount.end(), 0);
    for (const WordPuzzles::FoundPuzzle& f : found) {
        auto [first, last] = _byTexts.equal_range(TextsHash(f.Puzzle.Puzzle, f.Puzzle.Clue));
        for (auto it = first; it != last; ++it) {
            const uint32_t i = it->second;
            if (_solved[i] || !SameTexts(_all[i], f.Puzzle)) continue;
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
    if (!c.sorted) {
        // Sorted once per grouping, the first time the category is opened.
        std::stable_sort(c.members.begin(), c.members.end(), [this](uint32_t a, uint32_t b) {
            return platform::text::CultureCompare(_all[a].Clue, _all[b].Clue) < 0;
        });
        c.sorted = true;
    }
    _open = it->second;
    return true;
}

const std::string& CategoryCatalog::OpenCategoryName() const {
    static const std::string none;
    return _open ? _categories[*_open].name : none;
}

size_t CategoryCatalog::RowCount() const {
    return _open ? _categories[*_open].members.size() : _names.size();
}

CategoryCatalog::Row CategoryCatalog::RowAt(size_t position) const {
    Row row;
    if (position >= RowCount()) return row;
    row.positionText = PositionText(position);
    if (_open) {
        const Category& c = _categories[*_open];
        const uint32_t index = c.members[position];
        row.isCategory = false;
        row.puzzle = &_all[index];
        row.title = row.puzzle->Clue;
        row.category = c.name;
        row.done = _solved[index];
        return row;
    }
    row.category = _names[position];
    row.title = row.category;
    const Progress p = CategoryProgress(row.category);
    row.progressText = ProgressText(p.done, p.total);
    row.done = p.complete;
    return row;
}

const WordPuzzles::PuzzleElement* CategoryCatalog::SelectPuzzle(
    size_t position, platform::PreferenceStore& store) const {
    if (!_open || position >= RowCount()) return nullptr;
    const Category& c = _categories[*_open];
    const WordPuzzles::PuzzleElement& p = _all[c.members[position]];
    // A row without a puzzle text is treated as a category row.
    if (p.Puzzle.empty()) return nullptr;
    store.SetString(kCurrentCategoryKey, c.name);
    store.SetInt(kCurrentIndexKey, static_cast<int>(position));
    return &p;
}

size_t CategoryCatalog::Reopen(platform::PreferenceStore& store) {
    const std::string category = store.GetString(kCurrentCategoryKey, "");
    const int index = store.GetInt(kCurrentIndexKey, 0);
    store.SetString(kCurrentCategoryKey, "");
    store.SetInt(kCurrentIndexKey, 0);
    if (category.empty() || !OpenCategory(category)) {
        ShowCategories();
        return 0;
    }
    // A row past the end (the pack changed since) scrolls to the last one.
    const size_t rows = RowCount();
    if (index < 0 || rows == 0) return 0;
    return std::min(static_cast<size_t>(index), rows - 1);
}

std::string CategoryCatalog::PositionText(size_t position) {
    return "Nº" + std::to_string(position + 1);
}

std::string CategoryCatalog::ProgressText(int done, int total) {
    return "(" + std::to_string(done) + "/" + std::to_string(total) + ")";
}

}  // namespace screens
