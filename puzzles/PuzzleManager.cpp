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
    const std::string key = ProgressKey();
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
        const uint32_t index = AddToPool(std::move(p));
        _usedKeys.insert(index);
        _used.push_back(index);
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
        _fitting = CountFitting(MaxChars);
    }
    return &_pool[chosen];
}

void PuzzleManager::EnsureLevel() {
    if (!CurrentLevel) CurrentLevel = std::make_unique<Level>(_roundListener);
}

Level* PuzzleManager::StartOn(const PuzzleElement& record) {
    SetLanguageKeyboard();
    CurrentLevel->StartLevel(record, _keyboard, _letterDisplay);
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
    if (_used.empty()) return;  // an empty list is never written: the last non-empty state stays
    // Written straight from the pool, without copying the records first.
    std::string text = "{\"Items\":[";
    text.reserve(_used.size() * 96);
    for (size_t i = 0; i < _used.size(); ++i) {
        if (i > 0) text += ',';
        AppendPuzzleJson(text, _pool[_used[i]]);
    }
    text += "]}";
    services().Preferences().SetString(ProgressKey(), text);
}

void PuzzleManager::Save() {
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
