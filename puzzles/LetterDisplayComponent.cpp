/*
 * Turns a text into rows of letter tiles and later changes those tiles as a group. SetupGridText
 * makes sure the rows exist, then breaks the text by words or in chunks; a layout that goes ahead
 * switches all rows and tiles off and lets TileFor claim one tile per character, so the active
 * flag marks a tile as in use. The methods that reveal, count or copy letters walk Letters(),
 * which also returns inactive tiles with old letters, and so check that flag themselves.
 */
#include "puzzles/LetterDisplayComponent.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "puzzles/LetterWordComponent.h"
#include "puzzles/Level.h"

namespace WordPuzzles {
namespace {

constexpr float kVictoryStep = 0.15f;
constexpr float kDefeatRevealDelay = 5.5f;
constexpr float kWidestTile = 100.0f;

std::vector<std::string> SplitWords(const std::string& text) {
    // Split at single spaces: two spaces in a row give an empty word.
    std::vector<std::string> words;
    size_t start = 0;
    while (true) {
        const size_t space = text.find(' ', start);
        // On the last word `space` is npos, and npos - start is at least as long as the rest, so
        // substr runs to the end. "AB C" gives "AB" and "C"; an empty text gives one empty word.
        words.push_back(text.substr(start, space - start));
        if (space == std::string::npos) break;
        start = space + 1;
    }
    return words;
}

}  // namespace

void LetterDisplayComponent::Awake() {
    SetupPool();
    if (!_canvasGroup) _canvasGroup = gameObject().GetComponent<platform::OpacityGroup>();
    if (!_canvasGroup) _canvasGroup = &gameObject().AddComponent<platform::OpacityGroup>();
}

void LetterDisplayComponent::Start() {
    if (bAutoStart && !_gridTextSetup) SetupGridText(_lettersString, false);
}

void LetterDisplayComponent::SetupPool() {
    if (_poolReady) return;
    // Awake, SetupGridText and SetupFromCopy all come through here, whichever runs first. The flag
    // keeps a later call from clearing _rows and making a second set.
    _poolReady = true;
    if (!_parent) _parent = &gameObject();
    _rows.clear();
    for (int i = 0; i < _maxRows; ++i)
        MakeRow();
}

platform::SceneObject& LetterDisplayComponent::MakeRow() {
    platform::SceneObject& row =
        _parent->Instantiate(_rowTemplate, "Row" + std::to_string(_rows.size()));
    row.SetAsLastSibling();
    row.SetActive(false);
    _rows.push_back(&row);
    return row;
}

platform::SceneObject& LetterDisplayComponent::TileFor(const std::string& character,
                                                       platform::SceneObject& row) {
    platform::SceneObject* tile = nullptr;
    // The first inactive tile is taken, so ResetPool must run before a layout, or the old tiles
    // count as taken and the pool grows.
    for (platform::SceneObject* pooled : _pool) {
        if (!pooled->ActiveSelf()) {
            tile = pooled;
            break;
        }
    }
    if (!tile) {
        tile = &row.Instantiate(_tileTemplate, "Tile" + std::to_string(_pool.size()));
        tile->SetActive(false);
        _pool.push_back(tile);
    }
    // A reused tile may still sit in another row. Moving it last among its new siblings keeps the
    // characters in reading order, behind idle tiles left there.
    tile->SetParent(row);
    tile->SetAsLastSibling();
    if (auto* letter = tile->GetComponent<LetterComponent>()) {
        // The language goes in before the letter, because a grid tile upper-cases with it when
        // revealed. SetLetter follows SetText since on a grid tile it replaces the text with the
        // hidden mark.
        letter->_caseLanguage = _caseLanguage;
        letter->SetText(character);
        letter->SetLetter(character);
    }
    tile->SetActive(true);
    return *tile;
}

std::vector<LetterComponent*> LetterDisplayComponent::Letters() const {
    std::vector<LetterComponent*> out;
    for (platform::SceneObject* row : _rows) {
        for (const auto& child : row->Children()) {
            if (auto* letter = child->GetComponent<LetterComponent>()) out.push_back(letter);
        }
    }
    return out;
}

void LetterDisplayComponent::ResetPool() {
    for (platform::SceneObject* tile : _pool)
        tile->SetActive(false);
}

void LetterDisplayComponent::DisableRows() {
    for (platform::SceneObject* row : _rows)
        row->SetActive(false);
}

void LetterDisplayComponent::SetupGridText(const std::string& text, bool /*bOrderWords*/) {
    SetupPool();
    _gridTextSetup = true;
    if (_fadeOnShow) SetCanvasGroupAlpha(0);
    if (_orderWords) {
        LayoutWords(text);
    } else {
        LayoutChunks(text);
    }
}

std::vector<size_t> LetterDisplayComponent::ChunkRows(size_t count) const {
    const size_t columns = static_cast<size_t>(std::max(1, _maxColumns));
    std::vector<size_t> rows;
    // With 13 columns, 30 characters give rows of 13, 13 and 4; no characters give no rows. The
    // minimum of one column above keeps this loop advancing.
    for (size_t start = 0; start < count; start += columns)
        rows.push_back(std::min(columns, count - start));
    return rows;
}

void LetterDisplayComponent::LayoutChunks(const std::string& text) {
    ResetPool();
    DisableRows();
    const auto characters = platform::text::SplitCodePoints(text);
    const std::vector<size_t> lengths = ChunkRows(characters.size());
    while (_rows.size() < lengths.size())
        MakeRow();
    size_t next = 0;
    for (size_t r = 0; r < lengths.size(); ++r) {
        platform::SceneObject& row = *_rows[r];
        row.SetActive(true);
        for (size_t i = 0; i < lengths[r] && next < characters.size(); ++i)
            TileFor(characters[next++], row);
    }
    _lettersString = text;
}

bool LetterDisplayComponent::LayoutWords(const std::string& text) {
    const auto words = SplitWords(platform::text::Trim(text));
    const size_t columns = static_cast<size_t>(std::max(1, _maxColumns));
    // All words are checked before a tile is touched, so a refused text leaves the tiles and
    // _lettersString of the previous layout as they were.
    for (const std::string& word : words) {
        if (platform::text::Length(word) > columns) {
            platform::Log::Error("WORD LONGER THAN ROW! Puzzle: " + word);
            return false;
        }
    }
    // Greedy lines: a word joins the current line when the joined line still fits.
    std::vector<std::string> lines;
    for (const std::string& word : words) {
        // The 1 is the joining space. With 13 columns, "HELLO BIG" has 9 characters, and adding
        // "WORLD" would need 9 + 1 + 5 = 15, so "WORLD" opens a new line.
        if (!lines.empty() &&
            platform::text::Length(lines.back()) + 1 + platform::text::Length(word) <= columns) {
            lines.back() += " " + word;
        } else {
            lines.push_back(word);
        }
    }
    ResetPool();
    DisableRows();
    while (_rows.size() < lines.size())
        MakeRow();
    std::string joined;
    for (size_t r = 0; r < lines.size(); ++r) {
        platform::SceneObject& row = *_rows[r];
        row.SetActive(true);
        for (const std::string& c : platform::text::SplitCodePoints(lines[r]))
            TileFor(c, row);
        // The space at a line break gets no tile but goes back into the stored text, so a copy
        // made from it splits into the same words.
        if (r > 0) joined += " ";
        joined += lines[r];
    }
    _lettersString = joined;
    return true;
}

void LetterDisplayComponent::ResetLetters() {
    // Grid tiles then hold the hidden mark as their letter, so a layout has to follow before
    // ShowLetter can match them; Level::StartLevel keeps that order.
    for (LetterComponent* letter : Letters())
        letter->ResetText();
}

void LetterDisplayComponent::ShowLetter(const std::string& s) {
    for (LetterComponent* letter : Letters()) {
        auto* tile = dynamic_cast<LetterWordComponent*>(letter);
        if (tile && tile->gameObject().ActiveSelf() &&
            Level::CompareStrings(tile->Letter(), s, _caseLanguage))
            tile->SetHidden(false);
    }
}

void LetterDisplayComponent::RevealAll() {
    for (LetterComponent* letter : Letters()) {
        auto* tile = dynamic_cast<LetterWordComponent*>(letter);
        if (tile && tile->gameObject().ActiveSelf()) tile->SetHidden(false);
    }
}

float LetterDisplayComponent::Victory() {
    int tiles = 0;
    for (LetterComponent* letter : Letters()) {
        // The tiles counted here must be the ones VictoryWalk steps through, or the returned time
        // drifts from the walk. For 12 letters it is 12 * 0.15 = 1.8 seconds.
        if (letter->gameObject().ActiveSelf() && letter->Letter() != " ") ++tiles;
    }
    StartCoroutine(VictoryWalk());
    return kVictoryStep * static_cast<float>(tiles);
}

platform::Sequence LetterDisplayComponent::VictoryWalk() {
    for (LetterComponent* letter : Letters()) {
        auto* tile = dynamic_cast<LetterWordComponent*>(letter);
        if (!tile || !tile->gameObject().ActiveSelf() || tile->Letter() == " ") continue;
        if (_victorySound) _victorySound();
        tile->StartFoundActions(true);
        co_await platform::Wait(kVictoryStep);
    }
}

void LetterDisplayComponent::SetupFromCopy(const LetterDisplayComponent& wgc) {
    SetupPool();
    ResetPool();
    _caseLanguage = wgc._caseLanguage;
    // This grid's own columns and word setting apply, so its rows may break elsewhere; that is why
    // states are matched by letter below, not by position.
    SetupGridText(wgc._lettersString, false);
    // Only the tiles of the other grid's current layout carry this round's state; hidden tiles
    // left over from a longer puzzle must not paint their old status over it.
    const auto mine = Letters();
    for (LetterComponent* theirs : wgc.Letters()) {
        if (!theirs->gameObject().ActiveSelf()) continue;
        for (LetterComponent* tile : mine) {
            if (tile->gameObject().ActiveSelf() && tile->Letter() == theirs->Letter()) {
                tile->SetLetterStatus(theirs->Status);
            }
        }
    }
}

void LetterDisplayComponent::DefeatTimed() {
    // Calling again restarts the wait instead of queueing a second reveal.
    CancelInvoke("Defeat");
    Invoke("Defeat", kDefeatRevealDelay, [this] { Defeat(); });
}

void LetterDisplayComponent::Defeat() {
    for (LetterComponent* letter : Letters()) {
        auto* tile = dynamic_cast<LetterWordComponent*>(letter);
        // Tiles already shown are skipped, so their pulse does not play again.
        if (tile && tile->gameObject().ActiveSelf() && tile->Hidden()) tile->SetHidden(false);
    }
}

void LetterDisplayComponent::EqualizeTileWidths() {
    // Takes the smallest width among the rows, capped at 100: first tiles of 72 and 60 make every
    // tile 60 wide. With no active tile the cap itself is used.
    float width = kWidestTile;
    for (platform::SceneObject* row : _rows) {
        if (!row->ActiveSelf()) continue;
        for (const auto& child : row->Children()) {
            if (!child->ActiveSelf()) continue;
            width = std::min(width, child->transform().size.x);
            break;  // the first active tile of the row
        }
    }
    for (platform::SceneObject* row : _rows) {
        for (const auto& child : row->Children())
            child->transform().size.x = width;
    }
}

void LetterDisplayComponent::OnShow() {
    if (_fadeOnShow) SetCanvasGroupAlpha(0);
    EqualizeTileWidths();
    if (_fadeOnShow) FadeCanvasGroup(1, 1);
}

void LetterDisplayComponent::OnShowTimed() {
    StartCoroutine(ShowNextFrame());
}

platform::Sequence LetterDisplayComponent::ShowNextFrame() {
    // Puts OnShow off by one frame, so EqualizeTileWidths reads the tile sizes as they stand then,
    // not as they are at the time of the call.
    co_await platform::NextFrame();
    OnShow();
}

void LetterDisplayComponent::FadeCanvasGroup(float to, float time) {
    if (!_canvasGroup) return;
    platform::OpacityGroup* group = _canvasGroup;
    // Stops an earlier fade, or two tweens would write the same alpha. The lambdas below hold the
    // group pointer, not this component.
    Tweens().Kill(group);
    Tweens()
        .ToFloat(
            group, [group] { return group->alpha; }, [group](const float& a) { group->alpha = a; },
            to, time)
        ->SetEase(platform::Ease::Linear);
}

void LetterDisplayComponent::SetCanvasGroupAlpha(float amount) {
    // A fade already running goes on: a grid shown and then laid out anew still fades in.
    if (_canvasGroup) _canvasGroup->alpha = amount;
}

}  // namespace WordPuzzles
