#include "puzzles/PuzzleManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/EngineServices.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/text/Utf8.h"
#include "puzzles/KeyboardComponent.h"
#include "puzzles/PuzzleArrayReader.h"
#include "puzzles/PuzzleArrayWriter.h"
#include "puzzles/PuzzleFileLoader.h"

namespace WordPuzzles {
namespace {

bool IsBlank(const std::string& s) {
    return platform::text::Trim(s).empty();
}

const LanguageList& NoLanguages() {
    static const LanguageList none;
    return none;
}

}  // namespace

std::string PuzzleManager::LangCode() const {
    return platform::text::ToLower(_langCode);
}
std::string PuzzleManager::FileName() const {
    return platform::text::ToLower(_fileName);
}
std::string PuzzleManager::ProgressKey() const {
    return "u_" + FileName() + "_" + LangCode();
}

size_t PuzzleManager::IdentityHash::operator()(const PuzzleElement& p) const {
    const size_t h = std::hash<std::string>{}(p.Clue);
    return h ^ (std::hash<std::string>{}(p.Puzzle) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

uint32_t PuzzleManager::AddToPool(PuzzleElement record) {
    _poolLengths.push_back(static_cast<int>(platform::text::Length(record.Puzzle)));
    _pool.push_back(std::move(record));
    return static_cast<uint32_t>(_pool.size() - 1);
}

void PuzzleManager::Init(const std::string& langcode) {
    if (IsBlank(FileName())) {
        platform::Log::Error("NO FILE NAME!!");
        return;
    }
    Init(FileName(), langcode);
}

void PuzzleManager::Init(const std::string& filename, const std::string& langcode) {
    // A language switch keeps the old language's progress under its own key.
    if (bHasinit) SaveFileProgress();
    bHasinit = true;
    _fileName = filename;
    _langCode = langcode;
    LoadPuzzleFile();
    SetLanguageKeyboard();
}

void PuzzleManager::SetLanguageKeyboard() {
    if (!_keyboard) return;
    _keyboard->SetKeyboard(PuzzleFileLoader::LoadKeyboard(
        services().Assets(), _languages ? *_languages : NoLanguages(), _langCode, true));
}

void PuzzleManager::LoadFilePorgress() {
    _used.clear();
    _usedKeys.clear();
    _unplayed.clear();
    _recent.clear();
    _usedChanged = _listBehind = _usedRewrite = false;
    LoadStoredList(ProgressKey(), false);
    LoadStoredList(RecentKey(), true);
}

void PuzzleManager::LoadStoredList(const std::string& key, bool recent) {
    platform::PreferenceStore& store = services().Preferences();
    const std::string stored = store.GetString(key, "");
    if (stored.empty()) return;
    std::string error;
    // Read in one pass, without a document: the list can hold tens of thousands of records.
    // The reader refuses a list over the size or depth limit of outside JSON, as if damaged.
    auto records = ReadPuzzleArray(stored, PuzzleArrayForm::Wrapped, &error);
    if (!records) {
        // Counted as nothing used; the unreadable value is kept aside so it can still be looked at.
        platform::Log::Error("The stored puzzle progress '" + key + "' cannot be read (" + error +
                             "); it counts as empty and is kept under '" + key + ".broken'.");
        store.SetString(key + ".broken", stored);
        return;
    }
    PuzzleFileLoader::CutLongClues(*records, "The stored puzzle progress '" + key + "'");
    _used.reserve(records->size());
    _usedKeys.reserve(records->size() + _pool.size() / 4);
    _pool.reserve(_pool.size() + records->size());
    _poolLengths.reserve(_pool.size() + records->size());
    for (PuzzleElement& p : *records) {
        // A stored entry without texts is no puzzle; kept, it would come back as an empty round
        // once the used puzzles cycle back into the supply.
        if (p.Clue.empty() || p.Puzzle.empty()) continue;
        if (recent && IsPuzzleUsed(p)) continue;
        const uint32_t index = AddToPool(std::move(p));
        _usedKeys.insert(index);
        _used.push_back(index);
        if (recent) {
            _recent.push_back(index);
            _listBehind = true;
        }
    }
}

void PuzzleManager::LoadPuzzleFile() {
    _pool.clear();
    _poolLengths.clear();
    _current.clear();
    auto records = PuzzleFileLoader::LoadPuzzleFile(
        services().Assets(), _languages ? *_languages : NoLanguages(), FileName(), LangCode());
    _pool.reserve(records.size());
    _poolLengths.reserve(records.size());
    for (PuzzleElement& p : records)
        AddToPool(std::move(p));
    _fileRecords = _pool.size();
    LoadFilePorgress();
    _current.reserve(_fileRecords);
    for (uint32_t i = 0; i < _fileRecords; ++i) {
        const PuzzleElement& p = _pool[i];
        if (p.Clue.empty() || p.Puzzle.empty() || IsPuzzleUsed(p)) continue;
        _current.push_back(i);
    }
    _fitting = CountFitting(MaxChars);
}

bool PuzzleManager::IsPuzzleUsed(const PuzzleElement& puzzle) const {
    return _usedKeys.find(puzzle) != _usedKeys.end();
}

size_t PuzzleManager::CountFitting(int maxChars) const {
    return static_cast<size_t>(std::count_if(
        _current.begin(), _current.end(), [&](uint32_t i) { return _poolLengths[i] <= maxChars; }));
}

void PuzzleManager::MarkUsed(uint32_t index) {
    _used.push_back(index);
    _usedKeys.insert(index);
    if (_usedOnFirstPlay)
        _unplayed.push_back(index);
    else
        _usedChanged = true;
}

void PuzzleManager::MarkPlayed() {
    if (!CurrentLevel || !CurrentLevel->Record() || _pool.empty()) return;
    const auto* record = static_cast<const PuzzleElement*>(CurrentLevel->Record());
    if (record < _pool.data() || record >= _pool.data() + _pool.size()) return;  // a custom round
    const auto index = static_cast<uint32_t>(record - _pool.data());
    const auto it = std::find(_unplayed.begin(), _unplayed.end(), index);
    if (it == _unplayed.end()) return;
    _unplayed.erase(it);
    _recent.push_back(index);
    _usedChanged = true;
}

Level* PuzzleManager::ResumeLevel(const PuzzleElement& puzzle) {
    EnsureLevel();
    if (!bHasinit) return nullptr;
    uint32_t index = 0;
    const auto used = _usedKeys.find(puzzle);
    if (used != _usedKeys.end()) {
        index = *used;
        const auto it = std::find(_unplayed.begin(), _unplayed.end(), index);
        if (it != _unplayed.end()) {
            _unplayed.erase(it);
            _recent.push_back(index);
        }
    } else {
        const auto it = std::find_if(_current.begin(), _current.end(), [&](uint32_t i) {
            return PuzzleElement::Equal(_pool[i], puzzle);
        });
        if (it == _current.end()) return nullptr;
        index = *it;
        if (_poolLengths[index] <= MaxChars) --_fitting;
        _current.erase(it);
        _used.push_back(index);
        _usedKeys.insert(index);
        _recent.push_back(index);
        if (ClearOnComplete && _current.empty()) {
            _current = std::move(_used);
            _used.clear();
            _usedKeys.clear();
            _unplayed.clear();
            _recent.clear();
            _usedRewrite = true;
            _fitting = CountFitting(MaxChars);
        }
    }
    _usedChanged = true;
    return StartOn(_pool[index]);
}

const PuzzleElement* PuzzleManager::GetPuzzle(int maxChars, int /*maxwords*/) {
    const size_t fitting = maxChars == MaxChars ? _fitting : CountFitting(maxChars);
    size_t position = 0;  // position in the current list of the chosen record
    bool leavesList = true;
    if (fitting == 0) {
        if (!_bLoop || _current.empty()) {
            platform::Log::Info("No more puzzles left");
            return nullptr;
        }
        // Nothing fits the limit: hand out a random one anyway; it stays in the list, moved to its
        // end, and can come again.
        position =
            static_cast<size_t>(platform::Random::Range(0, static_cast<int>(_current.size())));
        _current.push_back(_current[position]);
        leavesList = false;  // one copy is erased below, the other stays
    } else {
        // The k-th candidate in list order, chosen at random or the first.
        const size_t k =
            _bRandom ? static_cast<size_t>(platform::Random::Range(0, static_cast<int>(fitting)))
                     : 0;
        if (fitting == _current.size()) {
            position = k;
        } else {
            size_t seen = 0;
            for (position = 0; position < _current.size(); ++position) {
                if (_poolLengths[_current[position]] <= maxChars && seen++ == k) break;
            }
        }
    }
    const uint32_t chosen = _current[position];
    _current.erase(_current.begin() + static_cast<std::ptrdiff_t>(position));
    if (leavesList && _poolLengths[chosen] <= MaxChars) --_fitting;
    MarkUsed(chosen);
    if (ClearOnComplete && _current.empty()) {
        _current = std::move(_used);
        _used.clear();
        _usedKeys.clear();
        _unplayed.clear();
        _recent.clear();
        _usedRewrite = true;
        _fitting = CountFitting(MaxChars);
    }
    return &_pool[chosen];
}

void PuzzleManager::EnsureLevel() {
    if (!CurrentLevel) CurrentLevel = std::make_unique<Level>(_roundListener);
}

Level* PuzzleManager::StartOn(const PuzzleElement& record) {
    SetLanguageKeyboard();
    CurrentLevel->StartLevel(record, _keyboard, _letterDisplay, LangCode());
    return CurrentLevel.get();
}

Level* PuzzleManager::StartLevel() {
    EnsureLevel();
    if (!bHasinit) {
        platform::Log::Error("The puzzle supply '" + FileName() +
                             "' was asked for a round before it was loaded.");
        return nullptr;
    }
    const PuzzleElement* record = GetPuzzle(MaxChars, 0);
    if (!record) return nullptr;
    return StartOn(*record);
}

Level* PuzzleManager::StartLevelCustom(const std::string& clue, const std::string& puzzle,
                                       const std::string& category) {
    EnsureLevel();
    // Texts typed in or carried by a link may come decomposed; a stray accent would be a tile.
    return StartOn(
        PuzzleElement(platform::text::Nfc(puzzle), platform::text::Nfc(clue), category, "", 0));
}

void PuzzleManager::SaveFileProgress() {
    // Nothing new since the last whole write: the stored list is this one.
    if (!_usedChanged && !_listBehind) return;
    platform::PreferenceStore& store = services().Preferences();
    // The recent ones are in the whole list from now on (or, after the list went round, no
    // longer used at all).
    if (store.HasKey(RecentKey())) store.DeleteKey(RecentKey());
    _recent.clear();
    _listBehind = _usedRewrite = false;
    _usedChanged = false;
    if (_used.size() == _unplayed.size())
        return;  // an empty list is never written: the last
                 // non-empty state stays
    // Written straight from the pool, without copying the records first.
    std::string text = "{\"Items\":[";
    text.reserve(_used.size() * 96);
    bool first = true;
    for (const uint32_t index : _used) {
        if (!_unplayed.empty() &&
            std::find(_unplayed.begin(), _unplayed.end(), index) != _unplayed.end())
            continue;
        if (!first) text += ',';
        first = false;
        AppendPuzzleJson(text, _pool[index]);
    }
    text += "]}";
    store.SetString(ProgressKey(), text);
}

void PuzzleManager::SaveRecent() {
    std::string text = "{\"Items\":[";
    for (size_t i = 0; i < _recent.size(); ++i) {
        if (i > 0) text += ',';
        AppendPuzzleJson(text, _pool[_recent[i]]);
    }
    text += "]}";
    services().Preferences().SetString(RecentKey(), text);
    _usedChanged = false;
    _listBehind = true;
}

void PuzzleManager::Save() {
    Save(true);
}

void PuzzleManager::Save(bool compact) {
    // Past a few hundred recent ones a whole write is the cheaper read at the next launch.
    constexpr size_t kMostRecent = 256;
    if (!compact && _usedOnFirstPlay && !_usedRewrite && _usedChanged &&
        _recent.size() <= kMostRecent) {
        SaveRecent();
        return;
    }
    if (!compact && !_usedChanged) return;
    SaveFileProgress();
}

std::span<const PuzzleElement> PuzzleManager::AllPuzzles() const {
    return {_pool.data(), _fileRecords};
}

std::vector<PuzzleElement> PuzzleManager::CurrentPuzzles() const {
    std::vector<PuzzleElement> out;
    out.reserve(_current.size());
    for (uint32_t i : _current)
        out.push_back(_pool[i]);
    return out;
}

std::vector<PuzzleElement> PuzzleManager::UsedPuzzles() const {
    std::vector<PuzzleElement> out;
    out.reserve(_used.size());
    for (uint32_t i : _used)
        out.push_back(_pool[i]);
    return out;
}

}  // namespace WordPuzzles
